// The controls of the annuity dialog ("Annuity"), shared by the annuity due
// and the ordinary annuity.
#pragma once

#include "resources/control_ids.h"

namespace AnnuityControl {
enum : int {
    kPresentValueButton = 46, // the value modes
    kFutureValueButton = 47,
    kPaymentsPerYearField = 30, // never the unknown
    kPaymentsField = 31,
    kRateField = 32,
    kValueField = 33, // present or future value, as the mode says
    kPaymentField = 34,
    kBalloonField = 35, // Present Value only
    kUnknownGroup = 207,
};

// clang-format off
inline constexpr FieldName kFieldNames[] = {
    {kPaymentsPerYearField, "payments-per-year"},
    {kPaymentsField,        "payments"},
    {kRateField,            "rate"},
    {kValueField,           "value"},
    {kPaymentField,         "payment"},
    {kBalloonField,         "balloon"},
    {kPresentValueButton,   "value-mode"},
};
// clang-format on
} // namespace AnnuityControl
