// Discounted cash flow: the lines of the cash-flow box, the formulas and the
// texts of the results.

#include "calc/investment/cash_flow.h"
#include "forms/forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace {

enum Row : int { kNpvRow = 2, kIrrRow = 3, kRoiRow = 4, kPaybackRow = 5, kPiRow = 6 };

// What the result fields show after a computation over the lines.
struct Shown {
    std::string npv, pi, payback, irr, roi;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
        return out << "NPV " << s.npv << ", PI " << s.pi << ", payback " << s.payback << ", IRR " << s.irr
                   << ", ROI " << s.roi;
    }
};

std::string ShownRow(int row) {
    return CashFlowResultText(kCashFlowFields[row], ValueSlots[row]);
}

// Parses the lines as Calculate does and runs the computation over them with
// the arrays set, as only a Calculate sets them.
Shown Compute(double flowsPerYear, double ratePercent, const std::vector<std::string>& lines) {
    std::vector<double> out(lines.size());
    std::vector<double> in(lines.size());
    ParseCashFlowLines(lines, out.data(), in.data());
    ValueSlots[0] = flowsPerYear;
    ValueSlots[1] = ratePercent;
    ValueSlots[kFlowCountSlot] = static_cast<double>(lines.size());
    CashFlowOut = out.data();
    CashFlowIn = in.data();
    ComputeCashFlow(0, 0, 508);
    CashFlowOut = nullptr;
    CashFlowIn = nullptr;
    return {ShownRow(kNpvRow), ShownRow(kPiRow), ShownRow(kPaybackRow), ShownRow(kIrrRow), ShownRow(kRoiRow)};
}

const std::vector<std::string> kFiveYears = {"1000 0", "0 300", "0 400", "0 500", "0 200"};

struct FormulaCase {
    const char* name;
    double F;
    double rate;
    std::vector<std::string> lines;
    Shown shown;
};

// clang-format off
const FormulaCase kFormulaCases[] = {
    {"five years at 10 %",                 1, 10,  kFiveYears, {"115.57",   "1.12",  "3.15", "15.322",    "35.000"}},
    {"two flows a year",                   2, 10,  kFiveYears, {"244.99",   "1.24",  "1.41", "30.644",    "70.000"}},
    {"no discount: no NPV, PI, payback",   1, 0,   kFiveYears, {"0.00",     "0.00",  "0.00", "15.322",    "35.000"}},
    {"discounted beyond the IRR",          1, 30,  kFiveYears, {"-234.94",  "0.77",  "None", "15.322",    "35.000"}},
    {"inflows below the outflow",          1, 10,  {"1000 0", "0 300", "0 300"},
                                                               {"-479.34",  "0.52",  "0.00", "0 or Less", "30.000"}},
    {"NPV positive beyond 1000 %",         1, 10,  {"1000 0", "0 20000"},
                                                               {"17181.82", "18.18", "0.06", "> 1000",    "2000.000"}},
    // (1 + 1)^k is exact, so the NPV is exactly 0, and the payback is the last period.
    {"NPV exactly 0",                      1, 100, {"100 0", "0 200"},
                                                               {"0.00",     "1.00",  "1.00", "100.000",   "200.000"}},
    // A first line that also receives counts as a period of the ROI.
    {"first line receives too",            1, 10,  {"1000 100", "0 600", "0 600"},
                                                               {"141.32",   "1.14",  "1.72", "21.525",    "43.333"}},
    // Roots at 10, 20 and 30 %: the scan stops at the first, where the NPV is exactly 0.
    {"three sign changes, roots on the scan", 1, 10, {"1000 0", "0 3600", "4310 0", "0 1716"},
                                                               {"0.00",     "1.00",  "3.00", "10.000",    "33.371"}},
    // Roots at 5, 15 and 25 %: the first one is refined from the samples 0 and 0.1.
    {"three sign changes, refined",        1, 0,   {"1000000 0", "0 3450000", "3957500 0", "0 1509375"},
                                                               {"0.00",     "0.00",  "0.00", "5.000",     "33.346"}},
    // No period runs into a deficit and the last discounted net flow is 0:
    // nothing to interpolate in.
    {"payback with a last net flow of 0",  1, 10,  {"100 150", "50 50"},
                                                               {"50.00",    "1.34",  "None", "> 1000",    "66.667"}},
    {"payback without a deficit",          1, 10,  {"100 150", "50 60"},
                                                               {"59.09",    "1.41",  "None", "> 1000",    "70.000"}},
    // The secant leaves the bracket and wanders off towards ever larger rates.
    {"IRR search that does not settle",    1, 10,  {"0 0", "0 7943", "32 0", "0 0", "0 631", "0 501", "0 100000",
                                                    "316 0", "398107 0", "0 0", "0 316228"},
                                                               {"421.49",   "1.00",  "274.04", "Not Found", "10.674"}},
    // The secant reaches rates where only line 0 still counts: two equal values.
    {"IRR search on a flat secant",        1, 10,  {"4 0", "0 0", "0 0", "0 10000", "0 126", "1 0", "0 79433",
                                                    "0 0", "316228 0", "0 0", "0 251189", "0 0", "631 0"},
                                                               {"1552.93",  "1.01",  "2.00", "Not Found", "8.961"}},
};
// clang-format on

TEST(CashFlowFormulas, ResultsAsShown) {
    for (const FormulaCase& c : kFormulaCases) {
        EXPECT_EQ(Compute(c.F, c.rate, c.lines), c.shown) << c.name;
    }
}

TEST(CashFlowFormulas, TheFlowCountAndTheKnownSlotsStay) {
    Compute(2, 10, kFiveYears);
    EXPECT_EQ(ValueSlots[0], 2.0);
    EXPECT_EQ(ValueSlots[1], 10.0);
    EXPECT_EQ(ValueSlots[kFlowCountSlot], 5.0);
}

// Without flows there is nothing to compute, and nothing to show but zeros
// and what the divisions by zero leave, which no field shows.
TEST(CashFlowFormulas, NoFlowsAtAll) {
    const double counts[] = {0.0, -3.0, NAN, INFINITY};
    for (const double count : counts) {
        ValueSlots[0] = 1;
        ValueSlots[1] = 10;
        ValueSlots[kFlowCountSlot] = count;
        ComputeCashFlow(0, 0, 508);
        EXPECT_EQ(ShownRow(kNpvRow), "0.00") << count;
        EXPECT_EQ(ShownRow(kIrrRow), "0 or Less") << count;
        EXPECT_EQ(ShownRow(kPiRow), "") << count;
    }
    // Arrays that are not set count as no flows, whatever element 7 says.
    ValueSlots[kFlowCountSlot] = 5;
    ComputeCashFlow(0, 0, 508);
    EXPECT_EQ(ShownRow(kIrrRow), "0 or Less");
}

TEST(CashFlowFormulas, PresentValueOfFlows) {
    const double flows[] = {1000, 1100, 1210, -1331};
    struct Case {
        const char* name;
        int count;
        double rate;
        double expected;
    } const cases[] = {
        {"plain sum at 0", 4, 0.0, 1979.0},
        {"each discounted its own periods", 3, 0.1, 3000.0},
        {"the count bounds the sum", 1, 0.1, 1000.0},
        {"no flows", 0, 0.1, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PresentValueOfFlows(c.count, c.rate, flows), c.expected, 1e-9) << c.name;
    }
    // Added from k = 0 upward: the 1 is lost against 1e16 before -1e16 comes.
    const double order[] = {1e16, 1.0, -1e16};
    EXPECT_EQ(PresentValueOfFlows(3, 0.0, order), 0.0);
}

// The computation's own walk over the flows ends early, but must give the
// definition's sums to the last bit, at every rate the searches use.
TEST(CashFlowFormulas, PresentValuesOfGiveTheDefinitionsSumsExactly) {
    std::mt19937 random(508);
    std::uniform_real_distribution<double> cents(-1e6, 1e6);
    std::uniform_int_distribution<int> magnitude(-2, 11);
    const double rates[] = {0.0, 1e-12, 0.001, 0.00833, 0.1,   0.25, 1.0,
                            3.7, 10.0,  10.1,  1e6,     -0.05, -1.0, -1.5};
    for (int trial = 0; trial < 40; ++trial) {
        const int count = 1 + static_cast<int>(random() % 3000);
        std::vector<double> out(static_cast<std::size_t>(count));
        std::vector<double> in(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            // Amounts of every size, some zero, some negative, as typed.
            const double scale = std::pow(10.0, magnitude(random)) / 1e6;
            out[k] = random() % 4 == 0 ? 0.0 : std::round(cents(random) * scale * 100) / 100;
            in[k] = random() % 4 == 0 ? 0.0 : std::round(std::fabs(cents(random)) * scale * 100) / 100;
        }
        const CashFlowSeries series = MakeCashFlowSeries(count, out.data(), in.data());
        for (const double rate : rates) {
            const PresentValues pv = PresentValuesOf(series, rate);
            const double inExpected = PresentValueOfFlows(count, rate, in.data());
            const double outExpected = PresentValueOfFlows(count, rate, out.data());
            // Both NaN at a rate of -1 where 0 / 0 comes up, or both the same number.
            EXPECT_TRUE(pv.in == inExpected || (std::isnan(pv.in) && std::isnan(inExpected)))
                << "trial " << trial << " rate " << rate << ": " << pv.in << " against " << inExpected;
            EXPECT_TRUE(pv.out == outExpected || (std::isnan(pv.out) && std::isnan(outExpected)))
                << "trial " << trial << " rate " << rate << ": " << pv.out << " against " << outExpected;
        }
    }
}

TEST(CashFlowFormulas, ASeriesBoundsEveryAmount) {
    const double out[] = {5, -700, 0};
    const double in[] = {0, 20, NAN};
    EXPECT_EQ(MakeCashFlowSeries(2, out, in).largest, 700.0);
    EXPECT_TRUE(std::isinf(MakeCashFlowSeries(3, out, in).largest)) << "a NaN bounds nothing";
    EXPECT_EQ(MakeCashFlowSeries(0, out, in).count, 0);
    EXPECT_EQ(MakeCashFlowSeries(3, nullptr, in).count, 0);
}

TEST(CashFlowLines, SplitOnSpacesOnly) {
    struct Case {
        const char* line;
        const char* out;
        const char* in;
    } const cases[] = {
        {"1000 0", "1000", "0"}, {"  1000    250.5  ", "1000", "250.5"},
        {"1 2 3", "1", "2"},     {"1\t2", "1\t2", ""},
        {"1000", "1000", ""},    {"", "", ""},
        {"     ", "", ""},
    };
    for (const Case& c : cases) {
        const CashFlowAmounts amounts = SplitCashFlowLine(c.line);
        EXPECT_EQ(amounts.out, c.out) << '"' << c.line << '"';
        EXPECT_EQ(amounts.in, c.in) << '"' << c.line << '"';
    }
}

TEST(CashFlowLines, TheKeystrokeFilterTestsBothAmounts) {
    struct Case {
        const char* line;
        bool passes;
    } const cases[] = {
        {"", true},      {"1000.50 20", true},   {"-5 +3", true},    {".5 7.", true},
        {"1000", true},  {"1 2 anything", true}, // a third amount is never looked at
        {"10a", false},  {"1 2a", false},        {"1.2.3 4", false}, {"1 2.345", false},
        {"5- 3", false}, {"1\t2", false},        {"1e5 2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CashFlowLinePasses(c.line), c.passes) << '"' << c.line << '"';
    }
}

TEST(CashFlowLines, CheckPassPerLine) {
    const std::string spaces(78, ' ');
    struct Case {
        const char* name;
        std::string line;
        CashFlowFault fault;
    } const cases[] = {
        {"whole", "1000 0", CashFlowFault::None},
        {"eleven characters each", "12345678.90 -1234567.89", CashFlowFault::None},
        {"a third amount is ignored", "1 2 3", CashFlowFault::None},
        {"the second amount missing", "1000", CashFlowFault::NotComplete},
        {"an empty line", "", CashFlowFault::NotComplete},
        {"only spaces", "   ", CashFlowFault::NotComplete},
        {"twelve characters", "123456789.00 1", CashFlowFault::TooLarge},
        {"twelve characters second", "1 -12345678.90", CashFlowFault::TooLarge},
        {"missing comes before too large", "123456789.00", CashFlowFault::NotComplete},
        {"a tab joins the amounts", "1\t2", CashFlowFault::NotComplete},
        {"a letter pasted in", "1000 abc", CashFlowFault::NotComplete},
        {"an exponent pasted in", "1e300 5", CashFlowFault::NotComplete},
        {"a terminator pasted in",
         std::string("12\0"
                     "3 4",
                     6),
         CashFlowFault::NotComplete},
        // The line is read through 80 characters: the second amount is cut off.
        {"cut at 80 characters", spaces + "1 2", CashFlowFault::NotComplete},
        {"long but whole within 80", "1 2" + spaces + "junk", CashFlowFault::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckCashFlowLine(c.line), c.fault) << c.name;
    }
}

TEST(CashFlowLines, CheckPassStopsAtTheFirstLineAtFault) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        CashFlowFault fault;
        std::size_t line;
    } const cases[] = {
        {"whole", {"1000 0", "0 1100"}, CashFlowFault::None, 2},
        {"a trailing empty line", {"1000 0", "0 1100", ""}, CashFlowFault::NotComplete, 2},
        {"a missing amount", {"1000 0", "0", "0 123456789012"}, CashFlowFault::NotComplete, 1},
        {"too large before incomplete", {"1000 0", "0 123456789012", "0"}, CashFlowFault::TooLarge, 1},
        {"a single line passes the check", {"1000 0"}, CashFlowFault::None, 1},
        {"the empty box is one empty line", {""}, CashFlowFault::NotComplete, 0},
    };
    for (const Case& c : cases) {
        const CashFlowCheck check = CheckCashFlowLines(c.lines);
        EXPECT_EQ(check.fault, c.fault) << c.name;
        EXPECT_EQ(check.line, c.line) << c.name;
    }
}

TEST(CashFlowLines, ParsedIntoBothArraysAndSummed) {
    const std::vector<std::string> lines = {"1000 0", " -50.25  300.5 7", "+0.5 .75"};
    double out[3] = {};
    double in[3] = {};
    const CashFlowTotals totals = ParseCashFlowLines(lines, out, in);
    EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{1000, -50.25, 0.5}));
    EXPECT_EQ(std::vector<double>(in, in + 3), (std::vector<double>{0, 300.5, 0.75}));
    EXPECT_DOUBLE_EQ(totals.out, 950.25);
    EXPECT_DOUBLE_EQ(totals.in, 301.25);
}

TEST(CashFlowLines, CompleteFlowsNeedTwoLinesAndBothSumsAboveZero) {
    struct Case {
        const char* name;
        std::size_t count;
        CashFlowTotals totals;
        bool complete;
    } const cases[] = {
        {"two lines", 2, {1000, 1400}, true},
        {"a single line", 1, {1000, 1400}, false},
        {"all zero", 5, {0, 0}, false},
        {"no inflows", 3, {1000, 0}, false},
        {"outflows below 0", 3, {-5, 1400}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CashFlowsComplete(c.count, c.totals), c.complete) << c.name;
    }
}

TEST(CashFlowResults, TextsOfTheMarkersAndTheLimits) {
    struct Case {
        int row;
        double value;
        const char* shown;
    } const cases[] = {
        {kIrrRow, kIrrZeroOrLess, "0 or Less"},
        {kIrrRow, kIrrBeyondLimit, "> 1000"},
        {kIrrRow, kIrrNotFound, "Not Found"},
        {kIrrRow, -0.5, "-0.500"},
        {kPaybackRow, kPaybackNone / 4, "None"},
        {kPaybackRow, -0.001, "None"},
        {kPaybackRow, 0.0, "0.00"},
        {kNpvRow, -1.0, "-1.00"}, // markers belong to their own rows
        {kRoiRow, -2.0, "-2.000"},
        {kNpvRow, -1.0E12, "-1000000000000.00"},
        {kNpvRow, 1.0E12, ""},
        {kPiRow, INFINITY, ""},
        {kPiRow, NAN, ""},
        {kPaybackRow, NAN, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CashFlowResultText(kCashFlowFields[c.row], c.value), c.shown)
            << kCashFlowFields[c.row].id << ": " << c.value;
    }
}

} // namespace
