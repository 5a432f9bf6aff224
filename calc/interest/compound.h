// The compound interest calculator: compounding periods per year, number of
// periods, annual rate, present and future value; any one of the last four is
// solved from the others.
#pragma once

#include "forms/forms.h"
#include "platform/types.h"
#include "resources/compound_ids.h"

// Field 10 (periods per year) is never the unknown.
// clang-format off
inline constexpr FieldSpec kCompoundFields[5] = {
    // id                                   minimum  length  class  format
    {CompoundControl::kPeriodsPerYearField, 1.0,     4,      1,     "%-.0f"}, // compounding periods per year, m
    {CompoundControl::kPeriodsField,        1.0,     10,     2,     "%-.3f"}, // number of compounding periods, n
    {CompoundControl::kRateField,           0.001,   8,      2,     "%-.3f"}, // annual rate in percent, R
    {CompoundControl::kPresentValueField,   0.01,    13,     5,     "%-.2f"}, // present value, PV
    {CompoundControl::kFutureValueField,    0.01,    13,     5,     "%-.2f"}, // future value, FV
};
// clang-format on

BOOL CICPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Solves ValueSlots element of the unknown (11-14) from elements 0-4; any other
// id changes nothing.
void ComputeCompoundInterest(int unknown, int selector, int command);
