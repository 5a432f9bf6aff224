// The bond calculators' dialog, shared by the corporate and the Treasury bond;
// its procedure sets the Treasury caption and fixes its frequency.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/bond_ids.h"
#include "resources/dialog_styles.h"

namespace {

using namespace BondControl;

// One item high: the scroll bar's arrows step through the frequencies. A tab
// stop like the entry fields, so that the keyboard reaches it.
constexpr DWORD kOneLineList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP;

// clang-format off
constexpr ControlTemplate kBondControls[] = {
    // id                          class       style           text                      x    y    cx  cy
    {LabelOf(kFrequencyList),      C::Static,  kLabel,         "Interest is Paid:",      54,  10,  54, 8},
    {kFrequencyList,               C::ListBox, kOneLineList,   "",                       108, 10,  76, 12},  // payments a year
    {LabelOf(kParValueField),      C::Static,  kLabel,         "Par Value ($):",         54,  28,  64, 8},
    {kParValueField,               C::Edit,    kEntry,         "",                       124, 26,  60, 12},
    {LabelOf(kCouponRateField),    C::Static,  kLabel,         "Coupon Rate (%):",       54,  44,  60, 8},
    {kCouponRateField,             C::Edit,    kEntry,         "",                       124, 42,  40, 12},
    {LabelOf(kMaturityField),      C::Static,  kLabel,         "Maturity Date:",         54,  60,  50, 8},
    {kMaturityField,               C::Edit,    kEntry,         "",                       124, 58,  46, 12},
    {LabelOf(kPurchaseField),      C::Static,  kLabel,         "Date Purchased:",        54,  76,  56, 8},
    {kPurchaseField,               C::Edit,    kEntry,         "",                       124, 74,  46, 12},
    {UnknownButtonOf(kPriceField), C::Button,  kUnknownFirst,  "-->",                    22,  96,  22, 10},  // unknown: field 75
    {UnknownButtonOf(kYieldField), C::Button,  kUnknown,       "-->",                    22,  112, 22, 10},  // unknown: field 76
    {kNoId,                        C::Button,  BS_GROUPBOX,    "Unknown",                6,   82,  40, 48},
    {LabelOf(kPriceField),         C::Static,  kLabel,         "Present Value ($):",     54,  98,  60, 8},
    {kPriceField,                  C::Edit,    kEntry,         "",                       124, 96,  60, 12},
    {LabelOf(kYieldField),         C::Static,  kLabel,         "Yield to Maturity (%):", 54,  114, 70, 8},
    {kYieldField,                  C::Edit,    kEntry,         "",                       124, 112, 40, 12},
    {IDOK,                         C::Button,  kDefaultButton, "Calculate",              54,  172, 40, 14},
    {IDCANCEL,                     C::Button,  kButton,        "Cancel",                 124, 172, 40, 14},
    {LabelOf(kPaymentText),        C::Static,  kLabel,         "Periodic Payment ($):",  54,  132, 72, 8},
    {kPaymentText,                 C::Static,  kLabel,         "0.0",                    130, 132, 59, 8},   // result, up to 12 digits and 2 decimals
    {LabelOf(kPaymentCountText),   C::Static,  kLabel,         "Number of Payments:",    54,  144, 72, 8},
    {kPaymentCountText,            C::Static,  kLabel,         "0",                      130, 144, 58, 8},   // result
    {LabelOf(kAccruedText),        C::Static,  kLabel,         "Accrued Interest ($):",  54,  156, 70, 8},
    {kAccruedText,                 C::Static,  kLabel,         "0.0",                    130, 156, 59, 8},   // result, up to 12 digits and 2 decimals
};
// clang-format on

} // namespace

const DialogTemplate kBondTemplate = {
    "Bond", "Corporate Bond", kCalculatorStyle, kSansSerif8, 12, 18, 190, 192, kBondControls,
};
