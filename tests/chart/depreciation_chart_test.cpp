// The depreciation's chart without a window: a bar a year whose parts are the
// schedule's own lines, its words, and its cursor.

#include "calc/investment/depreciation_schedule.h"
#include "chart/chart.h"
#include "chart/chart_layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One line a year of the schedule's text, as a reader of it takes it.
struct TextLine {
    int year;
    std::string depreciation;
    std::string bookValue;
};

// A line counts as a year when it scans to an integer and three words; any other line is dropped.
// The accumulated figure is scanned just to reach the book value behind it. The width 31 leaves
// room for the terminating NUL in the 32-byte arrays.
std::vector<TextLine> YearLines(const std::string& text) {
    std::vector<TextLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        int year = 0;
        char depreciation[32];
        char accumulated[32];
        char book[32];
        if (std::sscanf(line.c_str(), " %d %31s %31s %31s", &year, depreciation, accumulated, book) == 4) {
            lines.push_back({year, depreciation, book});
        }
    }
    return lines;
}

TEST(DepreciationChart, EachBarIsItsYearsLineOfTheSchedule) {
    // Straight line on the first asset takes (30000 - 7500) / 10 = 2250 a year. The last asset has
    // nothing to lose, cost and salvage both being 5000, so its one bar is all book value.
    const Asset cases[] = {
        {DepreciationMethod::StraightLine, 30000.0, 7500.0, 10, 200.0},
        {DepreciationMethod::SumOfYearsDigits, 30000.0, 7500.0, 10, 200.0},
        // The salvage floor stops it in year 10 (22.12 of the 100.66 the factor would take).
        {DepreciationMethod::DecliningBalance, 2400.0, 300.0, 10, 200.0},
        {DepreciationMethod::DecliningBalance, 1000.0, 0.0, 99, 150.0},
        {DepreciationMethod::StraightLine, 5000.0, 5000.0, 1, 200.0},
    };
    for (const Asset& asset : cases) {
        const Chart chart = MakeDepreciationChart(asset);
        const std::vector<TextLine> lines = YearLines(DepreciationScheduleText(asset).value());
        ASSERT_EQ(chart.panels.size(), 1u);
        const ChartPanel& panel = chart.panels[0];
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(asset.life)) << asset.life;
        ASSERT_EQ(panel.bars.size(), lines.size());
        ASSERT_EQ(panel.x.size(), lines.size());
        // Carries the book value from bar to bar: the cost before year 1, then the first part of
        // the bar just checked. For a cost of 2400 with 480 taken in year 1, the second bar must
        // stand 1920 high.
        double startOfYear = asset.cost;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const ChartBar& bar = panel.bars[k];
            const std::string at =
                "year " + std::to_string(lines[k].year) + " of " + std::to_string(asset.life);
            // The schedule gives rounded text, so the bar's doubles are compared after the same
            // formatting, not as numbers.
            EXPECT_EQ(AmountText(bar.first), lines[k].bookValue) << at;
            EXPECT_EQ(AmountText(bar.second), lines[k].depreciation) << at;
            // Each bar stands as high as the book value at its year's start.
            EXPECT_NEAR(bar.first + bar.second, startOfYear, 1e-6) << at;
            // A bar is one year wide and centred on its year, so year 1 runs from 0.5 to 1.5 and
            // touches year 2. Whole and half numbers are exact in binary, which lets these lines
            // compare doubles for equality.
            EXPECT_EQ(bar.x0, lines[k].year - 0.5) << at;
            EXPECT_EQ(bar.x1, lines[k].year + 0.5) << at;
            EXPECT_EQ(panel.x[k], lines[k].year) << at;
            startOfYear = bar.first;
        }
        // Book value never rises, so the first bar is the tallest and the cost is the top of the
        // axis. The x range ends at the outer edges of the bars: 0.5 to 10.5 for ten years.
        EXPECT_EQ(panel.yLow, 0.0);
        EXPECT_NEAR(panel.yHigh, asset.cost, 1e-6);
        EXPECT_EQ(panel.xLow, 0.5);
        EXPECT_EQ(panel.xHigh, asset.life + 0.5);
    }
}

TEST(DepreciationChart, TitleTotalsDescriptionAndValueLine) {
    const Asset asset{DepreciationMethod::DecliningBalance, 2400.0, 300.0, 10, 200.0};
    const Chart chart = MakeDepreciationChart(asset);
    EXPECT_EQ(chart.title, "Depreciation Chart");
    EXPECT_EQ(chart.totals,
              "Declining Balance over 10 years; total depreciation 2100.00; book value left 300.00");
    // The factor takes 200 / 10 = 20 % a year: 480 of 2400 in year 1. After nine years 2400 *
    // 0.8^9 = 322.12 is left, so year 10 can take 22.12 before it meets the salvage value of 300.
    EXPECT_EQ(chart.description,
              "Book value falls from 2400.00 to 300.00 over 10 years by the Declining Balance method; "
              "depreciation 480.00 in year 1 and 22.12 in year 10, the most 480.00 in year 1; total "
              "depreciation 2100.00.");
    EXPECT_EQ(chart.panels[0].barLegendFirst, "Book value at year end");
    EXPECT_EQ(chart.panels[0].barLegendSecond, "Depreciation for the year");
    // Points are counted from 0 and -1 means no cursor, so year 1 is point 0 and year 10 is point
    // 9. From no cursor, Next enters at the first point.
    EXPECT_EQ(MoveCursor(chart, -1, CursorMove::Next), 0);
    EXPECT_EQ(MoveCursor(chart, -1, CursorMove::Last), 9);
    // 3.4 lies nearest to year 3, which is point 2.
    EXPECT_EQ(NearestPoint(chart, 3.4), 2);
    EXPECT_EQ(ValueLineText(chart, 0), "Year 1: depreciation 480.00, accumulated 480.00, book value 1920.00");
    EXPECT_EQ(ValueLineText(chart, 9), "Year 10: depreciation 22.12, accumulated 2100.00, book value 300.00");
    EXPECT_EQ(ValueLineText(chart, 10), "");

    // An asset of no years, as no Calculate leaves it, still makes a chart.
    const Chart empty = MakeDepreciationChart(Asset{DepreciationMethod::StraightLine, 100.0, 0.0, 0, 200.0});
    // The panel must exist even without bars; at(0) throws if it does not.
    EXPECT_TRUE(empty.panels.at(0).bars.empty());
    EXPECT_EQ(MoveCursor(empty, -1, CursorMove::Next), -1);
    EXPECT_EQ(empty.description, "The asset has no years of useful life.");
}

// Texts measured as a fixed-pitch font would.
class FixedMeasure final : public TextMeasure {
public:
    // A fixed width per byte keeps the layout independent of the fonts installed where the test
    // runs.
    int Width(TextRole role, std::string_view text) override {
        return static_cast<int>(text.size()) * (role == TextRole::Title ? 7 : 6);
    }
    int Height(TextRole role) override { return role == TextRole::Title ? 14 : 11; }
};

TEST(DepreciationChart, TheYearsAxisStartsAtYearOne) {
    FixedMeasure measure;
    for (const int life : {1, 10, 99}) {
        const Chart chart =
            MakeDepreciationChart(Asset{DepreciationMethod::StraightLine, 990.0, 0.0, life, 200.0});
        // The wide rectangle has room for many ticks and the small one for few; the limits on the
        // first and last tick must hold in both.
        for (const RECT bounds : {RECT{0, 0, 1200, 800}, RECT{0, 0, 300, 200}}) {
            const ChartLayout layout = LayOutChart(chart, bounds, measure);
            ASSERT_EQ(layout.panels.size(), 1u);
            const std::vector<ChartTick>& ticks = layout.panels[0].xTicks;
            ASSERT_FALSE(ticks.empty()) << life;
            EXPECT_GE(ticks.front().value, 1.0) << life << ": no year 0";
            EXPECT_LE(ticks.back().value, life) << life;
        }
    }
}

} // namespace
