// The bond calculators' dialog, shared by the corporate and the Treasury bond;
// its procedure sets the Treasury caption and fixes its frequency.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/dialog_styles.h"

namespace {

// One item high: the scroll bar's arrows step through the frequencies. A tab
// stop like the entry fields, so that the keyboard reaches it.
constexpr DWORD kOneLineList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP;

// clang-format off
constexpr ControlTemplate kBondControls[] = {
    // id   class       style           text                      x    y    cx   cy
    {270,   C::Static,  kLabel,         "Interest is Paid:",      54,  10,  54,  8},
    {70,    C::ListBox, kOneLineList,   "",                       108, 10,  76,  12},  // payments a year
    {271,   C::Static,  kLabel,         "Par Value ($):",         54,  28,  64,  8},
    {71,    C::Edit,    kEntry,         "",                       124, 26,  60,  12},
    {272,   C::Static,  kLabel,         "Coupon Rate (%):",       54,  44,  60,  8},
    {72,    C::Edit,    kEntry,         "",                       124, 42,  40,  12},
    {273,   C::Static,  kLabel,         "Maturity Date:",         54,  60,  50,  8},
    {73,    C::Edit,    kEntry,         "",                       124, 58,  46,  12},
    {274,   C::Static,  kLabel,         "Date Purchased:",        54,  76,  56,  8},
    {74,    C::Edit,    kEntry,         "",                       124, 74,  46,  12},
    {85,    C::Button,  kUnknownFirst,  "-->",                    22,  96,  22,  10},  // unknown: field 75
    {86,    C::Button,  kUnknown,       "-->",                    22,  112, 22,  10},  // unknown: field 76
    {kNoId, C::Button,  BS_GROUPBOX,    "Unknown",                6,   82,  40,  48},
    {275,   C::Static,  kLabel,         "Present Value ($):",     54,  98,  60,  8},
    {75,    C::Edit,    kEntry,         "",                       124, 96,  60,  12},
    {276,   C::Static,  kLabel,         "Yield to Maturity (%):", 54,  114, 70,  8},
    {76,    C::Edit,    kEntry,         "",                       124, 112, 40,  12},
    {1,     C::Button,  kDefaultButton, "Calculate",              54,  172, 40,  14},
    {2,     C::Button,  kButton,        "Cancel",                 124, 172, 40,  14},
    {277,   C::Static,  kLabel,         "Periodic Payment ($):",  54,  132, 72,  8},
    {77,    C::Static,  kLabel,         "0.0",                    130, 132, 59,  8},   // result, up to 12 digits and 2 decimals
    {278,   C::Static,  kLabel,         "Number of Payments:",    54,  144, 72,  8},
    {78,    C::Static,  kLabel,         "0",                      130, 144, 58,  8},   // result
    {279,   C::Static,  kLabel,         "Accrued Interest ($):",  54,  156, 70,  8},
    {79,    C::Static,  kLabel,         "0.0",                    130, 156, 59,  8},   // result, up to 12 digits and 2 decimals
};
// clang-format on

} // namespace

const DialogTemplate kBondTemplate = {
    "Bond", "Corporate Bond", kCalculatorStyle, kSansSerif8, 12, 18, 190, 192, kBondControls,
};
