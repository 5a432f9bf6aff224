// The bank discount calculator: a note whose interest, the discount, is taken
// in advance from its face value (the future value) at a discount rate, so that
// the proceeds (the present value) are the face value less the discount. A
// number of days (which a start and an end date can supply), the discount rate,
// PV and FV, on a year of 360 days; any one of the four is solved from the
// others.
#pragma once

#include "forms/forms.h"
#include "platform/types.h"
#include "resources/dated_ids.h"

// Rows 0-3 are the days, the discount rate, PV and FV; rows 4-5 the start and
// end date.
// clang-format off
inline constexpr FieldSpec kBankDiscountFields[6] = {
    // id                              minimum  length  class  format
    {DatedControl::kDaysField,         1.0,     6,      1,     "%-.0f"}, // number of days
    {DatedControl::kRateField,         0.001,   8,      2,     "%-.3f"}, // annual discount rate in percent
    {DatedControl::kPresentValueField, 0.01,    13,     5,     "%-.2f"}, // present value (the proceeds), PV
    {DatedControl::kFutureValueField,  0.01,    13,     5,     "%-.2f"}, // future value (the face value), FV
    {DatedControl::kStartDateField,    8.0,     10,     7,     ""},      // start date
    {DatedControl::kEndDateField,      8.0,     10,     7,     ""},      // end date
};
// clang-format on

BOOL BKDPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Solves the ValueSlots element of the unknown (52-55) from elements 0-3 and
// the year basis in element 6. Impossible cases store a value the preset
// limits reject: PV or FV is 0 when the discount would take the whole face
// value or more; the rate or the days are 1.0E12 unless FV is greater than PV
// and less than 1000 times it. Any other id changes nothing.
void ComputeBankDiscount(int unknown, int selector, int command);
