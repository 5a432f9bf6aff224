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

// The net present value at the periodic rate r: PV(r, In) - PV(r, Out).
double NetPresentValue(const CashFlowSeries& flows, double r);

// The internal rate of return as a nominal annual percentage for F flows a
// year, or kIrrBeyondLimit or kIrrNotFound. It is sought only for flows that
// return more than they cost (the plain sum of In above that of Out); the
// computation shows kIrrZeroOrLess for the others, and so does a chart.
double InternalRateOfReturn(const CashFlowSeries& flows, double F);
