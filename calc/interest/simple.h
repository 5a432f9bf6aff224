// The simple interest calculator: a number of days (which a start and an end
// date can supply), an annual rate, a present and a future value under interest
// that is not compounded, on a year of 365 days (exact simple interest) or of
// 360 (the bankers' rule). Any one of the four is solved from the others.
#pragma once

#include "forms/forms.h"
#include "platform/types.h"

// Rows 0-3 are the days, the rate, PV and FV; rows 4-5 the start and end date.
extern const FieldSpec kSimpleFields[6];

BOOL SMPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Solves the ValueSlots element of the unknown (52-55) from elements 0-3 and
// the year basis in element 6. An unknown rate or number of days needs FV
// greater than PV, and is 0 (below its row's minimum) otherwise. Any other id
// changes nothing.
void ComputeSimpleInterest(int unknown, int selector, int command);
