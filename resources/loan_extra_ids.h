// The controls of the loan with extra payments dialog ("LOANXTRA"). The
// frequency list comes first and the one-time box last, so that the items
// between them (151-165) are the printout's label-and-value lines.
#pragma once

#include "resources/control_ids.h"

namespace LoanExtraControl {
enum : int {
    kFrequencyList = 150,
    kPreparedForField = 151,
    kDueDateField = 152,
    kPaymentsField = 153,
    kRateField = 154,
    kPrincipalField = 155,
    kBalloonField = 156,
    kExtraField = 157,      // the extra paid with every payment from ...
    kExtraStartField = 158, // ... this payment number on
    kPaymentText = 159,     // the results from here on
    kPaymentsMadeText = 160,
    kLastDueDateText = 161,
    kLastPaymentText = 162,
    kTotalInterestText = 163,
    kInterestSavedText = 164,
    kTimeSavedText = 165,
    kOneTimeBox = 166, // one-time extras, "payment-number amount" a line
    kScheduleButton = 167,
};

// clang-format off
inline constexpr FieldName kFieldNames[] = {
    {kPaymentsField,    "payments"},
    {kRateField,        "rate"},
    {kPrincipalField,   "principal"},
    {kBalloonField,     "balloon"},
    {kExtraField,       "extra-per-period"},
    {kExtraStartField,  "extra-from-payment"},
    {kDueDateField,     "first-due-date"},
    {kPreparedForField, "prepared-for", 40},
    {kFrequencyList,    "frequency"},
    {kOneTimeBox,       "one-time-extras"},
    {kPaymentText,       "payment"},
    {kPaymentsMadeText,  "payments-made"},
    {kLastDueDateText,   "last-due-date"},
    {kLastPaymentText,   "last-payment"},
    {kTotalInterestText, "total-interest"},
    {kInterestSavedText, "interest-saved"},
    {kTimeSavedText,     "time-saved"},
};
// clang-format on
} // namespace LoanExtraControl
