// The dated cash flows' chart: the net present value against the rate with
// the rate of return and the discount rate marked, a bar a date on a time
// axis labelled with the years, and the description a screen reader reads.

#include "chart/dated_chart.h"

#include "forms/dates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DayNumber Day(int month, int day, int year) {
    return DateToDayNumber(CalcDate{static_cast<std::int16_t>(month), static_cast<std::int16_t>(day),
                                    static_cast<std::int16_t>(year), 1});
}

// The five flows of the formulas' test, the outlay split over its date.
DatedFlowFigures FiveFlows() {
    return {9.0,
            {{Day(4, 1, 2009), 2750.00},
             {Day(1, 1, 2008), -6000.00},
             {Day(3, 1, 2008), 2750.00},
             {Day(10, 30, 2008), 4250.00},
             {Day(2, 15, 2009), 3250.00},
             {Day(1, 1, 2008), -4000.00}}};
}

TEST(DatedChart, MarksTheRateOfReturnAndTheDiscountRate) {
    const Chart chart = MakeDatedFlowChart(FiveFlows());
    ASSERT_EQ(chart.panels.size(), 2u);
    const ChartPanel& curve = chart.panels[0];
    EXPECT_EQ(curve.xAxis, XAxis::Rate);
    EXPECT_EQ(curve.xLow, 0.0);
    EXPECT_GT(curve.xHigh, 37.336);
    ASSERT_EQ(curve.markers.size(), 2u);
    EXPECT_NEAR(curve.markers[0].x, 37.336253, 1e-5);
    EXPECT_EQ(curve.markers[0].label, "IRR 37.336 %");
    EXPECT_EQ(curve.markers[1].label, "NPV 2086.65 at 9.000 %");
    EXPECT_EQ(chart.totals, "NPV 2086.65 at 9.000 %; IRR 37.336 %");
    // The curve falls through 0 at the rate of return.
    EXPECT_GT(curve.lines[0].y.front(), 0.0);
    EXPECT_LT(curve.lines[0].y.back(), 0.0);
}

// -152.43 at 40 %: the sum of the flows / 1.4^(days / 365), worked out apart.
TEST(DatedChart, ABarADateOnAnAxisOfYears) {
    const Chart chart = MakeDatedFlowChart(FiveFlows());
    const ChartPanel& time = chart.panels[1];
    EXPECT_EQ(time.xAxis, XAxis::Payments);
    ASSERT_EQ(time.bars.size(), 5u) << "the two flows of 1/1/2008 in one bar";
    EXPECT_DOUBLE_EQ((time.bars[0].x0 + time.bars[0].x1) / 2, 0.0);
    EXPECT_EQ(time.bars[0].first, -10000.0);
    EXPECT_DOUBLE_EQ((time.bars[4].x0 + time.bars[4].x1) / 2, 456.0) << "4/1/2009 is 456 days on";
    ASSERT_EQ(time.yearTicks.size(), 2u);
    EXPECT_EQ(time.yearTicks[0].label, "2008");
    EXPECT_EQ(time.yearTicks[1].label, "2009");
    EXPECT_EQ(time.yLow, -10000.0);
    EXPECT_EQ(time.yHigh, 4250.0);
    EXPECT_EQ(
        chart.description,
        "Net present value from 3000.00 at 0 % to -152.43 at 40 %, crossing zero at the internal rate of "
        "return of 37.336 %; at the discount rate of 9.000 % it is 2086.65. Net flows of 5 dates, "
        "1/1/2008 to 4/1/2009, range from -10000.00 to 4250.00.");
}

// A negative rate of return widens the axis below 0; flows of one sign have
// no rate to mark.
TEST(DatedChart, NegativeAndMissingRates) {
    const Chart loss = MakeDatedFlowChart({0.0, {{Day(1, 1, 2023), -1000}, {Day(1, 1, 2024), 900}}});
    EXPECT_LT(loss.panels[0].xLow, -10.0);
    EXPECT_GE(loss.panels[0].xLow, -99.0);
    ASSERT_FALSE(loss.panels[0].markers.empty());
    EXPECT_EQ(loss.panels[0].markers[0].label, "IRR -10.000 %");

    const Chart none = MakeDatedFlowChart({5.0, {{Day(1, 1, 2023), 100}, {Day(1, 1, 2024), 200}}});
    EXPECT_EQ(none.totals, "NPV 290.48 at 5.000 %; IRR Not Found");
    ASSERT_EQ(none.panels[0].markers.size(), 1u) << "the discount rate alone";
}

} // namespace
