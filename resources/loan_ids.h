// The controls of the loan amortization dialog ("AMORT").
#pragma once

#include "resources/control_ids.h"

namespace LoanControl {
enum : int {
    kPreparedForField = 130,
    kDueDateField = 131,
    kFrequencyList = 132,
    kPaymentsField = 133,
    kRateField = 134,
    kPrincipalField = 135,
    kBalloonField = 136,
    kPaymentText = 137, // the result
    kScheduleButton = 138,
};

// clang-format off
inline constexpr FieldName kFieldNames[] = {
    {kPaymentsField,    "payments"},
    {kRateField,        "rate"},
    {kPrincipalField,   "principal"},
    {kBalloonField,     "balloon"},
    {kDueDateField,     "first-due-date"},
    {kPreparedForField, "prepared-for", 40},
    {kFrequencyList,    "frequency"},
    {kPaymentText,      "payment"},
};
// clang-format on
} // namespace LoanControl
