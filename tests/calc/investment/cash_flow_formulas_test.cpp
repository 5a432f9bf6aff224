// The discounted cash flow's present values over the flows, and the lines of
// the cash-flow box split, checked and read into the flows.

#include "calc/investment/cash_flow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Flow k is divided by (1 + rate)^k, so the first counts in full. At 0.1 the first three are worth
// 1000 + 1100 / 1.1 + 1210 / 1.21 = 3000, and at 0 the four add up to 1979 with the negative one
// taken off.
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
    // Doubles of this size lie 2 apart, so 1e16 + 1 rounds back to 1e16 and the total is exactly
    // 0. A sum that carried the lost part along would give 1.
    EXPECT_EQ(PresentValueOfFlows(3, 0.0, order), 0.0);
}

// The computation's own walk over the flows ends early, but must give the
// definition's sums to the last bit, at every rate the searches use.
TEST(CashFlowFormulas, PresentValuesOfGiveTheDefinitionsSumsExactly) {
    // The fixed seed repeats the same flows in each run, so a trial named in a failure can be run
    // again.
    std::mt19937 random(508);
    std::uniform_real_distribution<double> cents(-1e6, 1e6);
    std::uniform_int_distribution<int> magnitude(-2, 11);
    // Besides ordinary rates there are 0, one that barely changes the divisor, and large ones
    // whose later terms soon vanish. At -0.05 the divisors shrink as k grows, -1 makes them 0 from
    // k = 1 on, and -1.5 makes their sign alternate.
    const double rates[] = {0.0, 1e-12, 0.001, 0.00833, 0.1,   0.25, 1.0,
                            3.7, 10.0,  10.1,  1e6,     -0.05, -1.0, -1.5};
    for (int trial = 0; trial < 40; ++trial) {
        const int count = 1 + static_cast<int>(random() % 3000);
        std::vector<double> out(static_cast<std::size_t>(count));
        std::vector<double> in(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            // Amounts of every size, some zero, some negative, as typed.
            const double scale = std::pow(10.0, magnitude(random)) / 1e6;
            // The scale bounds an amount by a power of ten from 10^-2 to 10^11, and the rounding
            // leaves whole cents. Outflows keep their sign, while inflows are made positive.
            out[k] = random() % 4 == 0 ? 0.0 : std::round(cents(random) * scale * 100) / 100;
            in[k] = random() % 4 == 0 ? 0.0 : std::round(std::fabs(cents(random)) * scale * 100) / 100;
        }
        const CashFlowSeries series = MakeCashFlowSeries(count, out.data(), in.data());
        for (const double rate : rates) {
            // One call gives both sums, and each is compared with == and no tolerance. NaN is not
            // equal to itself, so that case needs isnan on both sides.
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

// The bound is the largest absolute amount in either array, so -700 gives 700. Only the first
// count entries matter: with 2 the NaN at index 2 plays no part, with 3 it makes the bound
// infinite. A null array gives an empty series.
TEST(CashFlowFormulas, ASeriesBoundsEveryAmount) {
    const double out[] = {5, -700, 0};
    const double in[] = {0, 20, NAN};
    EXPECT_EQ(MakeCashFlowSeries(2, out, in).largest, 700.0);
    EXPECT_TRUE(std::isinf(MakeCashFlowSeries(3, out, in).largest)) << "a NaN bounds nothing";
    EXPECT_EQ(MakeCashFlowSeries(0, out, in).count, 0);
    EXPECT_EQ(MakeCashFlowSeries(3, nullptr, in).count, 0);
}

// Spaces around the amounts are skipped, and what follows the second amount is dropped. A tab is
// an ordinary character, so it stays inside the first amount and leaves the second empty.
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

// The filter judges a line still being typed, so an empty or half-finished one passes here
// although the check pass calls it incomplete. An amount may have a leading sign, one point and at
// most two decimals.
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
    // With 78 spaces in front, "1 2" takes characters 79 to 81, so the 2 falls outside the 80 that
    // are read. With the spaces behind it, the junk starts at character 82 and is not seen.
    const std::string spaces(78, ' ');
    struct Case {
        const char* name;
        // A std::string can carry a terminator in mid-line. That row gives its length, 6, and
        // splits the literal after the \0, because "\03" would be read as a single octal escape.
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
        // The index from 0 of the first line at fault, or the number of lines when there is none.
        // A later fault does not show: the lone "0" at index 1 is reported, not the long amount at
        // index 2.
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

// Line k fills element k of both arrays, which the caller must make large enough. The totals keep
// the signs, 1000 - 50.25 + 0.5 = 950.25 out and 0 + 300.5 + 0.75 = 301.25 in, and the third
// amount, 7, is ignored.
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

// Every amount the filter lets through converts to the very double that the
// standard library's strtod makes of it.
TEST(CashFlowLines, ConvertedAsStrtodConvertsThem) {
    // The hand-picked tokens cover the edges: signs and points without a digit, from which strtod
    // makes 0, and "-0", which must keep its sign.
    std::vector<std::string> tokens = {"+5",          "-0",          "-",       "+",          ".",
                                       "-.",          "5.",          ".5",      "+.75",       "0.10",
                                       "99999999999", "-9999999999", "00012.3", "12345678.91"};
    std::mt19937 random(111);
    const std::string digits = "0123456789";
    for (int k = 0; k < 2000; ++k) {
        std::string token = random() % 3 == 0 ? "-" : "";
        const std::size_t whole = random() % 9;
        for (std::size_t d = 0; d < whole; ++d) {
            token += digits[random() % 10];
        }
        if (random() % 2) {
            token += '.';
            for (std::size_t d = random() % 3; d > 0; --d) {
                token += digits[random() % 10];
            }
        }
        // An empty token becomes 0, since with nothing before the space the second amount would be
        // taken for the first.
        tokens.push_back(token.empty() ? "0" : token);
    }
    std::vector<std::string> lines;
    for (const std::string& token : tokens) {
        ASSERT_TRUE(CashFlowLinePasses(token + " 1")) << token;
        // The same token stands in both places, so that each column's conversion is tested.
        lines.push_back(token + " " + token);
    }
    std::vector<double> out(lines.size());
    std::vector<double> in(lines.size());
    ParseCashFlowLines(lines, out.data(), in.data());
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const double expected = std::strtod(tokens[k].c_str(), nullptr);
        // The bytes are compared because == takes -0.0 and 0.0 as equal, and a lost sign would go
        // unnoticed.
        EXPECT_EQ(std::memcmp(&out[k], &expected, sizeof expected), 0) << tokens[k] << ": " << out[k];
        EXPECT_EQ(std::memcmp(&in[k], &expected, sizeof expected), 0) << tokens[k] << ": " << in[k];
    }
}

// A single line passes the check pass but is refused here. Each sum must be above 0 by itself:
// 1000 out with 0 in is not enough, nor is 1400 in with outflows that sum to -5.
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

} // namespace
