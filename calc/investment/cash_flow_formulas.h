// What the discounted cash flow's formulas and its dialog share: the rows of
// the results, whose ValueSlots elements the computation writes.
#pragma once

#include "calc/investment/cash_flow.h"

enum Row : int {
    kNpvRow = 2,
    kIrrRow = 3,
    kRoiRow = 4,
    kPaybackRow = 5,
    kPiRow = 6,
};
