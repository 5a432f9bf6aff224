// The depreciation's chart, from the rows of its schedule.

#include "calc/investment/depreciation_schedule.h"
#include "chart/chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace {

std::string YearsText(int count) {
    return std::to_string(count) + (count == 1 ? " year" : " years");
}

// The enumerator's value is the index into the name table, so the two must keep the same order. A
// value past the table gives an empty name.
const char* MethodName(DepreciationMethod method) {
    const auto row = static_cast<std::size_t>(method);
    return row < std::size(kDepreciationMethodNames) ? kDepreciationMethodNames[row] : "";
}

// How the book value falls, year by year, in words for a screen reader.
std::string DepreciationDescription(const Asset& asset, const std::vector<DepreciationYear>& years) {
    // An asset without years has no first or last row to read, so it is answered before those are
    // taken.
    if (years.empty()) {
        return "The asset has no years of useful life.";
    }
    const DepreciationYear& first = years.front();
    const DepreciationYear& last = years.back();
    // On equal amounts the earliest year wins, so depreciation that is the same every year is
    // reported as largest in year 1.
    const auto largest = std::max_element(years.begin(), years.end(), [](const auto& a, const auto& b) {
        return a.depreciation < b.depreciation;
    });
    std::string text = "Book value falls from " + AmountText(asset.cost) + " to " +
                       AmountText(last.bookValue) + " over " + YearsText(last.year) + " by the " +
                       MethodName(asset.method) + " method";
    text += "; depreciation " + AmountText(first.depreciation) + " in year 1 and " +
            AmountText(last.depreciation) + " in year " + std::to_string(last.year);
    text += ", the most " + AmountText(largest->depreciation) + " in year " + std::to_string(largest->year);
    text += "; total depreciation " + AmountText(last.accumulated) + ".";
    return text;
}

} // namespace

// Computes the schedule once and keeps it in the chart; the bars, the totals and the description
// all read those same rows, so they cannot disagree.
Chart MakeDepreciationChart(const Asset& asset) {
    Chart chart;
    chart.kind = ChartKind::Depreciation;
    chart.title = "Depreciation Chart";
    chart.years = DepreciationYears(asset);
    const int life = static_cast<int>(chart.years.size());

    // Year y's bar stands over y - 0.5 to y + 0.5; the axis counts the years
    // from 1.
    ChartPanel panel{.xAxis = XAxis::Period, .xLow = 0.5, .xHigh = std::max(1, life) + 0.5};
    panel.barLegendFirst = "Book value at year end";
    panel.barLegendSecond = "Depreciation for the year";
    for (const DepreciationYear& row : chart.years) {
        panel.x.push_back(row.year);
        panel.bars.push_back({row.year - 0.5, row.year + 0.5, row.bookValue, row.depreciation});
        // The range must hold the book value and also its sum with the year's depreciation: 800
        // left after a charge of 200 needs the axis to reach 1000. Values that are not finite are
        // left out of it.
        for (const double value : {row.bookValue, row.bookValue + row.depreciation}) {
            if (std::isfinite(value)) {
                panel.yLow = std::min(panel.yLow, value);
                panel.yHigh = std::max(panel.yHigh, value);
            }
        }
    }
    chart.panels.push_back(std::move(panel));

    // Without years there is no last row to quote, and the totals stay empty; the description
    // handles that case itself.
    if (life > 0) {
        chart.totals = std::string(MethodName(asset.method)) + " over " + YearsText(life) +
                       "; total depreciation " + AmountText(chart.years.back().accumulated) +
                       "; book value left " + AmountText(chart.years.back().bookValue);
    }
    chart.description = DepreciationDescription(asset, chart.years);
    return chart;
}
