// The controls of the two dated interest dialogs, simple interest ("Simple")
// and bank discount ("Bkd"): the same fields under the same ids, so that one
// set of steps serves both; only the simple interest dialog has the year basis
// buttons.
#pragma once

#include "resources/control_ids.h"

namespace DatedControl {
enum : int {
    kExactBasisButton = 46,  // "Simple" only: 365 days a year
    kBankersRuleButton = 47, // "Simple" only: 360 days a year
    kStartDateField = 50,
    kEndDateField = 51,
    kDaysField = 52,
    kRateField = 53,
    kPresentValueField = 54,
    kFutureValueField = 55,
    kInterestText = 56, // FV - PV after a Calculate within the limits
    kDayBox = 233,      // the end date's weekday
};

// clang-format off
inline constexpr FieldName kBankDiscountFieldNames[] = {
    {kDaysField,         "days"},
    {kRateField,         "rate"},
    {kPresentValueField, "present-value"},
    {kFutureValueField,  "future-value"},
    {kStartDateField,    "start-date"},
    {kEndDateField,      "end-date"},
    {kInterestText,      "interest"},
};
inline constexpr FieldName kSimpleFieldNames[] = {
    {kDaysField,         "days"},
    {kRateField,         "rate"},
    {kPresentValueField, "present-value"},
    {kFutureValueField,  "future-value"},
    {kStartDateField,    "start-date"},
    {kEndDateField,      "end-date"},
    {kInterestText,      "interest"},
    {kExactBasisButton,  "year-basis"},
};
// clang-format on
} // namespace DatedControl
