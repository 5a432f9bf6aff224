// The dated cash flows' present value and rate of return, and the lines of
// their box checked and read into flows. Every expected figure was worked out
// apart from this code: a short script summing amount / (1 + r)^(days / 365)
// with the days between the dates from a calendar library, and its rate of
// return found by 300 plain bisections over (-99.9999 %, 1000 %).

#include "calc/investment/dated_flows.h"

#include "forms/dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

DayNumber Day(int month, int day, int year) {
    return DateToDayNumber(CalcDate{static_cast<std::int16_t>(month), static_cast<std::int16_t>(day),
                                    static_cast<std::int16_t>(year), 1});
}

// The five flows over fifteen months.
std::vector<DatedFlow> FiveFlows() {
    return {{Day(1, 1, 2008), -10000.00},
            {Day(3, 1, 2008), 2750.00},
            {Day(10, 30, 2008), 4250.00},
            {Day(2, 15, 2009), 3250.00},
            {Day(4, 1, 2009), 2750.00}};
}

TEST(DatedFlowFormulas, RatesAndValuesOfWorkedCases) {
    struct Case {
        const char* name;
        std::vector<DatedFlow> flows;
        double ratePercent;
        double npv; // at the rate
        double irr; // percent a year
    } const cases[] = {
        // 2086.647602..., 37.336253...
        {"five flows over fifteen months", FiveFlows(), 9.0, 2086.647602, 37.336253},
        {"the same out of order",
         {FiveFlows()[3], FiveFlows()[0], FiveFlows()[4], FiveFlows()[2], FiveFlows()[1]},
         9.0,
         2086.647602,
         37.336253},
        {"the outlay in two flows on one date",
         {{Day(1, 1, 2008), -6000.00},
          FiveFlows()[1],
          FiveFlows()[2],
          {Day(1, 1, 2008), -4000.00},
          FiveFlows()[3],
          FiveFlows()[4]},
         9.0,
         2086.647602,
         37.336253},
        // 365 days: exactly a year, so 1100 / 1.1 - 1000 = 0.
        {"a common year at its own rate",
         {{Day(1, 1, 2023), -1000}, {Day(1, 1, 2024), 1100}},
         10.0,
         0.0,
         10.0},
        // 366 days: 1.1^(365/366) - 1 = 9.971359 %.
        {"a leap year", {{Day(1, 1, 2024), -1000}, {Day(1, 1, 2025), 1100}}, 0.0, 100.0, 9.971359},
        {"from the end of February to the 29th",
         {{Day(2, 28, 2023), -1000}, {Day(2, 29, 2024), 1100}},
         0.0,
         100.0,
         9.971359},
        // 109,572 days: 2^(365/109572) - 1 = 0.231164 %.
        {"the whole range of the date fields",
         {{Day(1, 1, 1900), -1}, {Day(12, 31, 2199), 2}},
         0.0,
         1.0,
         0.231164},
        {"a loss", {{Day(1, 1, 2023), -1000}, {Day(1, 1, 2024), 900}}, 0.0, -100.0, -10.0},
        {"close to -100 %", {{Day(1, 1, 2023), -1000}, {Day(1, 1, 2024), 1}}, 0.0, -999.0, -99.9},
        // Money received first and paid back later: the same rate.
        {"borrowing", {{Day(1, 1, 2023), 1000}, {Day(1, 1, 2024), -1100}}, 0.0, -100.0, 10.0},
    };
    for (const Case& c : cases) {
        const DatedResults results = EvaluateDatedFlows(c.flows, c.ratePercent);
        EXPECT_NEAR(results.npv, c.npv, 5e-7) << c.name;
        ASSERT_EQ(results.irr.search, RateSearch::Found) << c.name;
        EXPECT_NEAR(100.0 * results.irr.rate, c.irr, 5e-6) << c.name;
    }
}

TEST(DatedFlowFormulas, TotalsAndDatesOfTheFlowsInAnyOrder) {
    const std::vector<DatedFlow> flows = {FiveFlows()[4], FiveFlows()[0], FiveFlows()[2], FiveFlows()[1],
                                          FiveFlows()[3]};
    const DatedResults results = EvaluateDatedFlows(flows, 9.0);
    EXPECT_EQ(results.paidOut, 10000.00);
    EXPECT_EQ(results.received, 13000.00);
    EXPECT_EQ(results.firstDay, Day(1, 1, 2008));
    EXPECT_EQ(results.lastDay, Day(4, 1, 2009));
    EXPECT_EQ(DatedDayText(results.firstDay), "1/1/2008");
    EXPECT_EQ(DatedDayText(results.lastDay), "4/1/2009");
}

// Flows of one sign (or that add to one sign on their dates) have no rate.
TEST(DatedFlowFormulas, NoSignChangeHasNoRate) {
    struct Case {
        const char* name;
        std::vector<DatedFlow> flows;
    } const cases[] = {
        {"all received", {{Day(1, 1, 2023), 100}, {Day(6, 1, 2023), 200}}},
        {"all paid out", {{Day(1, 1, 2023), -100}, {Day(6, 1, 2023), -200}}},
        {"opposite flows on one date", {{Day(1, 1, 2023), -100}, {Day(1, 1, 2023), 300}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvaluateDatedFlows(c.flows, 5.0).irr.search, RateSearch::NoSignChange) << c.name;
    }
    // Both flows on one date: the value is their sum at every rate.
    EXPECT_EQ(EvaluateDatedFlows(cases[2].flows, 5.0).npv, 200.0);
}

// -1000, then 2300 after 365 days and -1320 after 730: with v = 1 / (1 + r),
// 1320 v^2 - 2300 v + 1000 = 0 gives v = 1/1.1 and v = 1/1.2, so 10 % and
// 20 %; the one nearer the discount rate is shown. 10 - v + 10 v^2 has no
// real root at all.
TEST(DatedFlowFormulas, TwoSignChangesGiveTheRateNearestTheDiscountRate) {
    const std::vector<DatedFlow> twoRates = {
        {Day(1, 1, 2023), -1000}, {Day(1, 1, 2024), 2300}, {Day(12, 31, 2024), -1320}};
    const struct {
        double discount;
        double irr;
    } cases[] = {{0.0, 10.0},  {5.0, 10.0},   {14.9, 10.0}, {15.1, 20.0},
                 {25.0, 20.0}, {900.0, 20.0}, {-50.0, 10.0}};
    for (const auto& c : cases) {
        const DatedResults results = EvaluateDatedFlows(twoRates, c.discount);
        ASSERT_EQ(results.irr.search, RateSearch::Found) << c.discount;
        EXPECT_NEAR(100.0 * results.irr.rate, c.irr, 1e-6) << c.discount;
    }
    EXPECT_NEAR(EvaluateDatedFlows(twoRates, 5.0).npv, -6.802721, 5e-7);

    const std::vector<DatedFlow> noRate = {
        {Day(1, 1, 2023), 10}, {Day(1, 1, 2024), -1}, {Day(12, 31, 2024), 10}};
    const DatedResults none = EvaluateDatedFlows(noRate, 5.0);
    EXPECT_EQ(none.irr.search, RateSearch::NoRoot);
}

// The search is bracketed on ln(1 + r): each rate it tries lies above -100 %,
// it ends within the solver's tolerance in few evaluations, and a rate above
// every one a field shows is an infinity, never an overflowed number.
TEST(DatedFlowFormulas, TheSearchStaysAboveMinus100AndEndsSoon) {
    const DatedRate five = DatedRateOfReturn(MakeDatedSeries(FiveFlows()), 0.09);
    EXPECT_LE(five.evaluations, 40);
    const DatedSeries series = MakeDatedSeries(FiveFlows());
    // Within 1e-8 of the rate, the value changes sign.
    EXPECT_GT(DatedPresentValue(series, five.rate - 1e-8), 0.0);
    EXPECT_LT(DatedPresentValue(series, five.rate + 1e-8), 0.0);

    const DatedResults huge =
        EvaluateDatedFlows(std::vector<DatedFlow>{{Day(1, 1, 2023), -1}, {Day(1, 2, 2023), 1000}}, 0.0);
    ASSERT_EQ(huge.irr.search, RateSearch::Found);
    EXPECT_TRUE(std::isinf(huge.irr.rate));

    // 1000 paid and 0.01 back after 300 years: a rate just above -100 %.
    const DatedResults tiny =
        EvaluateDatedFlows(std::vector<DatedFlow>{{Day(1, 1, 1900), -1000}, {Day(12, 31, 2199), 0.01}}, 0.0);
    ASSERT_EQ(tiny.irr.search, RateSearch::Found);
    EXPECT_GT(tiny.irr.rate, -1.0);
    EXPECT_LT(tiny.irr.rate, -0.03);
    // 0.0234^365 - 1 rounds to -1 as a double: the rate is the nearest above it.
    const DatedResults underflow = EvaluateDatedFlows(
        std::vector<DatedFlow>{{Day(1, 2, 2023), -1000000}, {Day(1, 3, 2023), 23400}}, 0.0);
    ASSERT_EQ(underflow.irr.search, RateSearch::Found);
    EXPECT_GT(underflow.irr.rate, -1.0);
    EXPECT_LT(underflow.irr.rate, -0.999999);
}

// The most flows a Calculate is asked to bear: a flow a day, one paid out
// then the rest received. The rate found makes the value 0 to within the
// tolerance's worth of the flows.
TEST(DatedFlowFormulas, TenThousandFlowsFindTheirRate) {
    std::vector<DatedFlow> flows;
    const DayNumber first = Day(1, 1, 2000);
    flows.push_back({first, -1000000.0});
    for (int k = 1; k < 10000; ++k) {
        flows.push_back({first + k, 150.0});
    }
    const DatedResults results = EvaluateDatedFlows(flows, 9.0);
    ASSERT_EQ(results.irr.search, RateSearch::Found);
    const DatedSeries series = MakeDatedSeries(flows);
    EXPECT_GT(DatedPresentValue(series, results.irr.rate - 1e-8), 0.0);
    EXPECT_LT(DatedPresentValue(series, results.irr.rate + 1e-8), 0.0);
    EXPECT_LE(results.irr.evaluations, 40);
}

TEST(DatedFlowFormulas, LinesAreCheckedAsCalculateChecksThem) {
    struct Case {
        const char* line;
        DatedFault fault;
    } const cases[] = {
        {"3/15/2024 -10000", DatedFault::None},
        {"10/1/2024 2750.50", DatedFault::None},
        {"  3-15-2024   +5  ", DatedFault::None},
        {"2/29/2024 5", DatedFault::None},
        {"1/1/1900 5", DatedFault::None},
        {"12/31/2199 5", DatedFault::None},
        {"3/15/2024 -999999999.99", DatedFault::None}, // 13 characters, as an amount field holds
        {"", DatedFault::NotComplete},
        {"3/15/2024", DatedFault::NotComplete},
        {"3/15/2024 5 6", DatedFault::NotComplete},
        {"3/15/2024 abc", DatedFault::NotComplete},
        {"3/15/2024 1.234", DatedFault::NotComplete},
        {"3/15/2024 1e5", DatedFault::NotComplete},
        {"3/15/2024\t5", DatedFault::NotComplete},
        {"2/30/2023 5", DatedFault::BadDate},
        {"2/29/2023 5", DatedFault::BadDate},
        {"13/1/2020 5", DatedFault::BadDate},
        {"1/1/1899 5", DatedFault::BadDate},
        {"1/1/2200 5", DatedFault::BadDate},
        {"3/15/24 5", DatedFault::BadDate},
        {"3/15 5", DatedFault::BadDate},
        {"x 5", DatedFault::BadDate},
        {"3/15/2024 -9999999999.99", DatedFault::TooLarge},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = {"1/1/2020 1", c.line};
        const DatedCheck check = CheckDatedLines(lines);
        EXPECT_EQ(check.fault, c.fault) << '"' << c.line << '"';
        EXPECT_EQ(check.line, c.fault == DatedFault::None ? 2u : 1u) << '"' << c.line << '"';
    }
}

TEST(DatedFlowFormulas, MessagesNameTheLineFromOne) {
    EXPECT_EQ(DatedFaultMessage({DatedFault::NotComplete, 0}), "Cash Flow on line 1 not complete!");
    EXPECT_EQ(DatedFaultMessage({DatedFault::BadDate, 2}), "Date on line 3 not valid!");
    EXPECT_EQ(DatedFaultMessage({DatedFault::TooLarge, 9999}), "Cash Flow on line 10000 too large!");
    EXPECT_EQ(DatedFaultMessage({DatedFault::None, 0}), "");
}

TEST(DatedFlowFormulas, TheKeystrokeFilterTakesWhatCanStillBecomeAFlow) {
    struct Case {
        const char* line;
        bool passes;
    } const cases[] = {
        {"", true},
        {"3", true},
        {"3/1", true},
        {"3/1/2024 ", true},
        {"3/1/2024 -", true},
        {"3/1/2024 -5.", true},
        {"3/1/2024 5.25", true},
        {"3-1-2024 1", true},
        {"a", false},
        {"3.1", false},
        {"3/1/2024 5 ", true},
        {"3/1/2024 5 6", false},
        {"3/1/2024 5.255", false},
        {"3/1/2024 x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DatedLinePasses(c.line), c.passes) << '"' << c.line << '"';
    }
}

TEST(DatedFlowFormulas, ParsedFlowsAndWhetherTheyAreEnough) {
    const std::vector<std::string> lines = {"3/15/2024 -10000", "10/1/2024 2750.50", "10/1/2024 -0"};
    const std::vector<DatedFlow> flows = ParseDatedLines(lines);
    ASSERT_EQ(flows.size(), 3u);
    EXPECT_EQ(flows[0].day, Day(3, 15, 2024));
    EXPECT_EQ(flows[0].amount, -10000.0);
    EXPECT_EQ(flows[1].amount, 2750.50);
    EXPECT_FALSE(std::signbit(flows[2].amount)) << "-0 is 0";
    EXPECT_TRUE(DatedFlowsComplete(flows));
    EXPECT_FALSE(DatedFlowsComplete(std::vector<DatedFlow>(flows.begin(), flows.begin() + 1))) << "one flow";
    EXPECT_FALSE(DatedFlowsComplete(std::vector<DatedFlow>{{1, 0.0}, {2, 0.0}})) << "all zero";
}

} // namespace
