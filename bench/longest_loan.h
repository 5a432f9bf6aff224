// The loan of the longest monthly schedule, which the schedule and printing
// benchmarks both measure.
#pragma once

#include "calc/annuity/loan.h"

// 766 payments on 100000 at 7 %, the first due 12/31/2199, for a name of the
// full 40 characters, with its payment computed as Calculate computes it.
ScheduleData LongestLoan();
