/*
 * Turns a set of dated flows into a chart of two panels: net present value sampled across a range
 * of discount rates, and a bar per date on an axis of days. The flows first become one series,
 * which feeds the search for the rate of return, the curve and the bars alike. The rate found and
 * the given rate then fix the ends of the rate axis, so both must be settled before the curve is
 * sampled. The totals and the description come last, because they quote the curve's end values and
 * the extremes gathered while the bars were made.
 */
#include "chart/dated_chart.h"

#include "forms/dates.h"
#include "forms/number_text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Each bar is this share of the time axis wide, at least a day, so that a
// single date still shows.
constexpr double kBarShare = 1.0 / 150;

std::string RatePercentText(double percent) {
    return FormatNumber("%.3f", percent);
}

// Widens the panel's value range to hold the value. Infinite or NaN values are passed over, since
// one of them would leave the axis without a usable scale.
void Include(ChartPanel& panel, double value) {
    if (std::isfinite(value)) {
        panel.yLow = std::min(panel.yLow, value);
        panel.yHigh = std::max(panel.yHigh, value);
    }
}

// A rate of the axis: round, past `value` in the direction of `direction`.
double RoundPast(double value, double step, double direction) {
    // The result lies strictly beyond the value: with a step of 5, 12 goes up to 15 and 10 also
    // goes to 15, so a mark never sits on the edge. The 1e-9 makes 9.9999999999 count as 10.
    return direction > 0 ? (std::floor(value / step + 1e-9) + 1) * step
                         : (std::ceil(value / step - 1e-9) - 1) * step;
}

// The time panel: a bar per date and a tick in the middle of each calendar
// year it covers, labelled with the year.
ChartPanel TimePanel(const DatedSeries& series, double& lowest, double& highest) {
    const double span = (series.lastDay - series.firstDay);
    // Half a bar's width in days: a span of 3000 days gives 10, and spans up to 150 days give the
    // minimum of 0.5. The axis is widened by the same amount so that the end bars fit.
    const double half = std::max(0.5, span * kBarShare / 2);
    ChartPanel panel{.xAxis = XAxis::Payments, .xLow = -half, .xHigh = span + half};
    panel.barLegendFirst = "Net flow of the date";
    for (std::size_t k = 0; k < series.amounts.size(); ++k) {
        const double day = series.years[k] * 365.0;
        panel.bars.push_back({day - half, day + half, series.amounts[k], 0.0});
        Include(panel, series.amounts[k]);
        lowest = std::min(lowest, series.amounts[k]);
        highest = std::max(highest, series.amounts[k]);
    }
    CalcDate first;
    CalcDate last;
    DayNumberToDate(series.firstDay, first);
    DayNumberToDate(series.lastDay, last);
    for (int year = first.year; year <= last.year; ++year) {
        const CalcDate start{1, 1, static_cast<std::int16_t>(year), 1};
        const CalcDate end{12, 31, static_cast<std::int16_t>(year), 1};
        // The first and last years are cut to the days the series covers. From 1 July 2023 to 31
        // December 2024, 2023 runs from day 0 to 183 and its label stands at 91.5.
        const double from = std::max<double>(DateToDayNumber(start), series.firstDay) - series.firstDay;
        const double to = std::min<double>(DateToDayNumber(end), series.lastDay) - series.firstDay;
        panel.yearTicks.push_back({(from + to) / 2, std::to_string(year)});
    }
    return panel;
}

} // namespace

Chart MakeDatedFlowChart(const DatedFlowFigures& figures) {
    Chart chart;
    chart.kind = ChartKind::CashFlow;
    chart.title = "Dated Cash Flow Chart";
    const DatedSeries series = MakeDatedSeries(figures.flows);
    const double rate = figures.ratePercent;
    // At -100 % the discount factor's base is zero, and below that negative, so such a rate gets
    // no mark and no present value.
    const bool hasRate = std::isfinite(rate) && rate > -100.0;
    const DatedRate found = DatedRateOfReturn(series, hasRate ? rate / 100.0 : 0.0);
    const double irr = 100.0 * found.rate;
    const bool hasIrr = found.search == RateSearch::Found && std::isfinite(irr) && irr < kPresetLimit;
    const std::string irrShown = hasIrr ? RatePercentText(irr) + " %" : std::string("Not Found");

    // From 0 % (or below the lowest mark) to the round rate past both marks.
    const double farthest = std::max({hasIrr ? irr : 0.0, hasRate ? rate : 0.0, 0.0});
    // Zero takes part in both extremes, so the axis includes 0 % even when both marks lie on one
    // side of it.
    const double nearest = std::min({hasIrr ? irr : 0.0, hasRate ? rate : 0.0, 0.0});
    const double step = RoundStep(std::max(farthest - nearest, 1.0) / 4);
    const double high = farthest > 0.0 ? RoundPast(farthest, step, 1.0) : 100.0;
    // The floor of -99 keeps every sample above -100 %, where discounting breaks down.
    const double low = nearest < 0.0 ? std::max(RoundPast(nearest, step, -1.0), -99.0) : 0.0;

    ChartPanel curve{.xAxis = XAxis::Rate, .xLow = low, .xHigh = high};
    ChartLine npv{"Net present value", LineStyle::Solid, {}};
    for (int j = 0; j <= kRateSamples; ++j) {
        const double percent = low + (high - low) * j / kRateSamples;
        const double value = DatedPresentValue(series, percent / 100.0);
        curve.x.push_back(percent);
        npv.y.push_back(value);
        Include(curve, value);
    }
    curve.lines.push_back(std::move(npv));
    // A rate of return between -100 and -99 % falls off the clamped axis: it gets no marker but is
    // still named in the totals.
    if (hasIrr && irr >= low && irr <= high) {
        curve.markers.push_back({irr, 0.0, PointMark::Ringed, "IRR " + irrShown});
    }
    const double npvAtRate = hasRate ? DatedPresentValue(series, rate / 100.0) : 0.0;
    if (hasRate) {
        curve.markers.push_back({rate, npvAtRate, PointMark::Ringed,
                                 "NPV " + AmountText(npvAtRate) + " at " + RatePercentText(rate) + " %"});
        Include(curve, npvAtRate);
    }
    chart.panels.push_back(std::move(curve));

    double lowest = 0.0;
    double highest = 0.0;
    chart.panels.push_back(TimePanel(series, lowest, highest));

    chart.totals = hasRate ? "NPV " + AmountText(npvAtRate) + " at " + RatePercentText(rate) + " %; " : "";
    chart.totals += "IRR " + irrShown;
    // Read back from the chart because npv was moved into it; its first and last samples belong to
    // the low and high rates quoted below.
    const std::vector<double>& values = chart.panels[0].lines[0].y;
    std::string text = "Net present value from " + AmountText(values.front()) + " at " +
                       FormatNumber("%g", low) + " % to " + AmountText(values.back()) + " at " +
                       FormatNumber("%g", high) + " %";
    text += hasIrr ? ", crossing zero at the internal rate of return of " + irrShown
                   : "; internal rate of return " + irrShown;
    if (hasRate) {
        text += "; at the discount rate of " + RatePercentText(rate) + " % it is " + AmountText(npvAtRate);
    }
    const std::size_t dates = series.amounts.size();
    text += ". Net flows of " + std::to_string(dates) + (dates == 1 ? " date" : " dates") + ", " +
            DatedDayText(series.firstDay) + " to " + DatedDayText(series.lastDay) + ", range from " +
            AmountText(lowest) + " to " + AmountText(highest) + ".";
    chart.description = text;
    return chart;
}
