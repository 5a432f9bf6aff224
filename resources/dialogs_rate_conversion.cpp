// The interest rate conversion dialog: a nominal rate, how often it is
// compounded, and the effective annual rate it amounts to; either rate is
// the unknown.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/dialog_styles.h"
#include "resources/rate_conversion_ids.h"

namespace {

using namespace RateConversionControl;

// clang-format off
constexpr DWORD kCompoundingListStyle = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP;  // one line high, not sorted

constexpr ControlTemplate kRateConversionControls[] = {
    // id                                  class       style                  text                            x    y   cx  cy
    {UnknownButtonOf(kNominalRateField),   C::Button,  kUnknownFirst,         "-->",                          15,  20, 22, 10},
    {UnknownButtonOf(kEffectiveRateField), C::Button,  kUnknown,              "-->",                          15,  56, 22, 10},
    {kUnknownGroup,                        C::Button,  BS_GROUPBOX,           "Unknown",                      6,   6,  40, 66},
    {LabelOf(kNominalRateField),           C::Static,  kLabel,                "Nominal Annual Rate (%):",     52,  20, 84, 8},
    {kNominalRateField,                    C::Edit,    kEntry,                "",                             140, 18, 40, 12},
    {LabelOf(kCompoundingList),            C::Static,  kLabel,                "Compounded:",                  52,  38, 84, 8},
    {kCompoundingList,                     C::ListBox, kCompoundingListStyle, "",                             140, 38, 60, 14},
    {LabelOf(kEffectiveRateField),         C::Static,  kLabel,                "Effective Annual Rate (%):",   52,  56, 88, 8},
    {kEffectiveRateField,                  C::Edit,    kEntry,                "",                             140, 54, 40, 12},
    {LabelOf(kPeriodicRateText),           C::Static,  kLabel,                "Periodic Rate (%):",           52,  80, 84, 8},
    {kPeriodicRateText,                    C::Static,  kLabel,                "",                             140, 80, 60, 8},    // the result
    {IDOK,                                 C::Button,  kDefaultButton,        "Calculate",                    52,  98, 40, 14},
    {IDCANCEL,                             C::Button,  kButton,               "Cancel",                       140, 98, 40, 14},
};
// clang-format on

} // namespace

// clang-format off
const DialogTemplate kRateConversionTemplate = {
    "RateConv", "Interest Rate Conversion", kCalculatorStyle, kSansSerif8, 24, 20, 206, 118, kRateConversionControls,
};
// clang-format on
