// The annuity calculators' dialog, shared by the annuity due and the ordinary
// annuity; its procedure sets the caption for the kind and the value mode.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/annuity_ids.h"
#include "resources/dialog_styles.h"

namespace {

using namespace AnnuityControl;

// clang-format off
constexpr ControlTemplate kAnnuityControls[] = {
    // id                             class      style           text                       x    y    cx   cy
    {kPresentValueButton,             C::Button, kChoiceFirst,   "Present Value",           48,  16,  60,  10},   // value mode 46
    {kFutureValueButton,              C::Button, kChoice,        "Future Value",            116, 16,  56,  10},   // value mode 47
    {kNoId,                           C::Button, BS_GROUPBOX,    "Select for Calculation:", 44,  4,   132, 28},
    {LabelOf(kPaymentsPerYearField),  C::Static, kLabel,         "Payments per Year:",      48,  44,  66,  8},
    {kPaymentsPerYearField,           C::Edit,   kEntry,         "",                        120, 40,  24,  12},   // never the unknown
    {UnknownButtonOf(kPaymentsField), C::Button, kUnknownFirst,  "-->",                     20,  64,  22,  10},   // unknown: field 31
    {UnknownButtonOf(kRateField),     C::Button, kUnknown,       "-->",                     20,  84,  22,  10},   // unknown: field 32
    {UnknownButtonOf(kValueField),    C::Button, kUnknown,       "-->",                     20,  104, 22,  10},   // unknown: field 33
    {UnknownButtonOf(kPaymentField),  C::Button, kUnknown,       "-->",                     20,  124, 22,  10},   // unknown: field 34
    {UnknownButtonOf(kBalloonField),  C::Button, kUnknown,       "-->",                     20,  144, 20,  10},   // unknown: field 35
    {kUnknownGroup,                   C::Button, BS_GROUPBOX,    "Unknown",                 4,   48,  40,  116},
    {LabelOf(kPaymentsField),         C::Static, kLabel,         "Number of Payments:",     48,  64,  70,  8},
    {kPaymentsField,                  C::Edit,   kEntry,         "",                        120, 64,  32,  12},
    {LabelOf(kRateField),             C::Static, kLabel,         "Annual Rate (%):",        48,  84,  56,  8},
    {kRateField,                      C::Edit,   kEntry,         "",                        120, 84,  40,  12},
    {LabelOf(kValueField),            C::Static, kLabel,         "Present Value ($):",      48,  104, 60,  8},    // follows the value mode
    {kValueField,                     C::Edit,   kEntry,         "",                        120, 104, 60,  12},
    {LabelOf(kPaymentField),          C::Static, kLabel,         "Periodic Payment ($):",   48,  124, 70,  8},
    {kPaymentField,                   C::Edit,   kEntry,         "",                        120, 124, 60,  12},
    {LabelOf(kBalloonField),          C::Static, kLabel,         "Balloon Payment ($):",    48,  144, 68,  8},
    {kBalloonField,                   C::Edit,   kEntry,         "",                        120, 144, 60,  12},   // Present Value only
    {IDOK,                            C::Button, kDefaultButton, "Calculate",               48,  164, 40,  14},
    {IDCANCEL,                        C::Button, kButton,        "Cancel",                  120, 164, 40,  14},
};
// clang-format on

} // namespace

const DialogTemplate kAnnuityTemplate = {
    "Annuity", "Ordinary Annuity (Loan)", kCalculatorStyle, kSansSerif8, 16, 16, 184, 180, kAnnuityControls,
};
