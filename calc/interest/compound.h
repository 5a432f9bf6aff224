// The compound interest calculator: compounding periods per year, number of
// periods, annual rate, present and future value; any one of the last four is
// solved from the others.
#pragma once

#include "forms/forms.h"
#include "platform/types.h"

// Field 10 (periods per year) is never the unknown.
extern const FieldSpec kCompoundFields[5];

BOOL CICPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Solves ValueSlots element of the unknown (11-14) from elements 0-4; any other
// id changes nothing.
void ComputeCompoundInterest(int unknown, int selector, int command);
