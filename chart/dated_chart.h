// The chart of the dated cash flows: their net present value against the
// discount rate with the internal rate of return marked, as the cash-flow
// chart has it, and each date's flow as a bar on a time axis of the dates.
#pragma once

#include "calc/investment/dated_flows.h"
#include "chart/chart.h"

#include <vector>

// The figures of a dated cash flows calculation: the discount rate in percent
// a year and the flows, in any order.
struct DatedFlowFigures {
    double ratePercent;
    std::vector<DatedFlow> flows;
};

// The chart of the flows: the net present value from 0 % (or a round rate
// below the lowest mark, when the rate of return or the discount rate is
// negative) to a round rate past both marks, or to 100 % when there are none;
// the rate of return marked where the computation finds it, the discount rate
// with its net present value; then a bar a date (flows on one date added) at
// its days from the earliest date, the axis labelled with the years. The
// values come from the computation's own functions.
Chart MakeDatedFlowChart(const DatedFlowFigures& figures);
