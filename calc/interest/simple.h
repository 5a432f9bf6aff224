// The simple interest calculator: a number of days (which a start and an end
// date can supply), an annual rate, a present and a future value under interest
// that is not compounded, on a year of 365 days (exact simple interest) or of
// 360 (the bankers' rule). Any one of the four is solved from the others.
#pragma once

#include "forms/forms.h"
#include "platform/types.h"
#include "resources/dated_ids.h"

// Rows 0-3 are the days, the rate, PV and FV; rows 4-5 the start and end date.
// clang-format off
inline constexpr FieldSpec kSimpleFields[6] = {
    // id                              minimum  length  class  format
    {DatedControl::kDaysField,         1.0,     6,      1,     "%-.0f"}, // number of days
    {DatedControl::kRateField,         0.001,   8,      2,     "%-.3f"}, // annual rate in percent
    {DatedControl::kPresentValueField, 0.01,    13,     5,     "%-.2f"}, // present value, PV
    {DatedControl::kFutureValueField,  0.01,    13,     5,     "%-.2f"}, // future value, FV
    {DatedControl::kStartDateField,    8.0,     10,     7,     ""},      // start date
    {DatedControl::kEndDateField,      8.0,     10,     7,     ""},      // end date
};
// clang-format on

BOOL SMPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Solves the ValueSlots element of the unknown (52-55) from elements 0-3 and
// the year basis in element 6. An unknown rate or number of days needs FV
// greater than PV, and is 0 (below its row's minimum) otherwise. Any other id
// changes nothing.
void ComputeSimpleInterest(int unknown, int selector, int command);
