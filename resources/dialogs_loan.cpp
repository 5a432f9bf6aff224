// The loan amortization dialog and the schedule window it opens.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/dialog_styles.h"

namespace {

// clang-format off
constexpr DWORD kNameEntry     = kEntry | ES_AUTOHSCROLL;                                      // longer than it is wide
constexpr DWORD kFrequencyList = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP;  // one line high, not sorted
constexpr DWORD kNextButton    = BS_PUSHBUTTON | WS_TABSTOP;                                   // in the group before it

constexpr ControlTemplate kAmortControls[] = {
    // id   class        style           text                       x    y    cx   cy
    {330,   C::Static,   kLabel,         "Prepared for:",           2,   6,   46,  8},
    {130,   C::Edit,     kNameEntry,     "",                        48,  4,   126, 12},
    {331,   C::Static,   kLabel,         "First Payment Due Date:", 20,  24,  80,  8},
    {131,   C::Edit,     kEntry,         "",                        104, 22,  48,  12},
    {332,   C::Static,   kLabel,         "Payments are Made:",      20,  40,  70,  8},
    {132,   C::ListBox,  kFrequencyList, "",                        106, 40,  70,  14},
    {333,   C::Static,   kLabel,         "Number of Payments:",     20,  58,  70,  8},
    {133,   C::Edit,     kEntry,         "",                        104, 56,  32,  12},
    {334,   C::Static,   kLabel,         "Annual Rate (%):",        20,  76,  56,  8},
    {134,   C::Edit,     kEntry,         "",                        104, 74,  40,  12},
    {335,   C::Static,   kLabel,         "Loan Principal ($):",     20,  94,  64,  8},
    {135,   C::Edit,     kEntry,         "",                        104, 92,  60,  12},
    {336,   C::Static,   kLabel,         "Balloon Payment ($):",    20,  112, 68,  8},
    {136,   C::Edit,     kEntry,         "",                        104, 110, 60,  12},
    {337,   C::Static,   kLabel,         "Periodic Payment ($):",   20,  132, 70,  8},
    {137,   C::Static,   kLabel,         "0.0",                     104, 132, 62,  8},   // the result
    {1,     C::Button,   kDefaultButton, "Calculate",               6,   150, 40,  14},
    {138,   C::Button,   kNextButton,    "Schedule",                68,  150, 40,  14},
    {2,     C::Button,   kButton,        "Cancel",                  130, 150, 40,  14},
};

// Sizable, and the text fills it; Enter makes a line break in the text.
constexpr DWORD kScheduleStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
constexpr DWORD kScheduleText  = ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL |
                                 WS_HSCROLL | WS_TABSTOP;
constexpr FontSpec kCourier10  = {"Courier", 10};

constexpr ControlTemplate kScheduleControls[] = {
    // id   class        style           text  x    y    cx   cy
    {9,     C::Edit,     kScheduleText,  "",   0,   0,   162, 118}, // no border; not read-only
};
// clang-format on

} // namespace

const DialogTemplate kAmortTemplate = {
    "AMORT", "Loan Amortization", kCalculatorStyle, kSansSerif8, 22, 16, 178, 172, kAmortControls,
};

const DialogTemplate kSchTemplate = {
    "SCH", "Loan Amortization Schedule", kScheduleStyle, kCourier10, 6, 18, 162, 118, kScheduleControls,
};
