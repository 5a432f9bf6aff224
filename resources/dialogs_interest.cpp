// The interest calculators' dialogs.

#include "resources/dialogs.h"

#include "platform/types.h"

namespace {

constexpr DWORD kCalculatorStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr FontSpec kSansSerif8 = {"MS Sans Serif", 8};

constexpr DWORD kLabel = SS_LEFT | WS_GROUP;
constexpr DWORD kEntry = ES_LEFT | WS_BORDER | WS_GROUP | WS_TABSTOP;
constexpr DWORD kUnknownFirst = BS_AUTORADIOBUTTON | WS_GROUP;
constexpr DWORD kUnknown = BS_AUTORADIOBUTTON;
constexpr DWORD kDefaultButton = BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP;

using C = ControlClass;

constexpr ControlTemplate kCompoundControls[] = {
    // id   class      style           text                             x    y    cx   cy
    {210, C::Static, kLabel,         "Compounding Periods per Year:", 14,  8,   104, 8},
    {10,  C::Edit,   kEntry,         "",                              118, 8,   24,  12},
    {21,  C::Button, kUnknownFirst,  "-->",                           22,  40,  22,  10},
    {22,  C::Button, kUnknown,       "-->",                           22,  60,  22,  10},
    {23,  C::Button, kUnknown,       "-->",                           22,  80,  22,  10},
    {24,  C::Button, kUnknown,       "-->",                           22,  100, 22,  10},
    {103, C::Button, BS_GROUPBOX,    "Unknown",                       6,   24,  40,  92},
    {211, C::Static, kLabel,         "Number of Periods:",            54,  40,  64,  8},
    {11,  C::Edit,   kEntry,         "",                              118, 40,  44,  12},
    {212, C::Static, kLabel,         "Annual Rate (%):",              54,  60,  56,  8},
    {12,  C::Edit,   kEntry,         "",                              118, 60,  40,  12},
    {213, C::Static, kLabel,         "Present Value ($):",            54,  80,  60,  8},
    {13,  C::Edit,   kEntry,         "",                              118, 80,  60,  12},
    {214, C::Static, kLabel,         "Future Value ($):",             54,  100, 60,  8},
    {14,  C::Edit,   kEntry,         "",                              118, 100, 60,  12},
    {1,   C::Button, kDefaultButton, "Calculate",                     54,  124, 40,  14},
    {2,   C::Button, kButton,        "Cancel",                        118, 124, 40,  14},
};

} // namespace

const DialogTemplate kCompoundTemplate = {
    "Compound", "Compound Interest", kCalculatorStyle, kSansSerif8, 12, 18, 184, 146, kCompoundControls,
};
