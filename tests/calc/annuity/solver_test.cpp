#include "calc/annuity/solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "forms/math_guard.h"
#include "resources/menu.h"

namespace {

constexpr std::int16_t kAnnuityDue = kCmdAnnuityDue;
constexpr std::int16_t kOrdinaryAnnuity = kCmdOrdinaryAnnuity;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Sample {
    double rate;
    double value;
};

// Every evaluation the solver asks for, in order, and the function that answers it.
RateFunction gTarget = nullptr;
std::vector<Sample> gSamples;

double Recording(std::int16_t kindCode, double rate, double payment, double periods, double value,
                 double finalAmount) {
    const double f = gTarget(kindCode, rate, payment, periods, value, finalAmount);
    gSamples.push_back({rate, f});
    return f;
}

// The value argument carries the root, so one function serves every bracket.
double Linear(std::int16_t, double rate, double, double, double value, double) {
    return rate - value;
}

// Negative below 0.025, positive from it on, except that the second halving
// sample (the sixth evaluation with one payment a year) answers gMidpointAnswer.
double gMidpointAnswer = 0.0;
double StepWithMidpointAnswer(std::int16_t, double rate, double, double, double, double) {
    if (gSamples.size() == 5) {
        return gMidpointAnswer;
    }
    return rate < 0.025 ? -1.0 : 1.0;
}

// NaN at the third sample (2.001 % with one payment a year), negative elsewhere.
double NaNAtThirdSample(std::int16_t, double, double, double, double, double) {
    return gSamples.size() == 2 ? kNaN : -1.0;
}

// The caller's conversion: the annual percentage in the rate field's format.
std::string ShownAnnualRate(double periodsPerYear, double rate) {
    char text[64];
    std::snprintf(text, sizeof text, "%-.3f", (100.0 * periodsPerYear) * rate);
    return text;
}

class SolverTest : public ::testing::Test {
protected:
    double Solve(RateFunction target, double periodsPerYear, double periods, double value, double payment,
                 double finalAmount, std::int16_t kindCode) {
        gTarget = target;
        gSamples.clear();
        return SolveRate(Recording, periodsPerYear, periods, value, payment, finalAmount, kindCode);
    }

    // The scan ends at its first sample that is not negative; what follows is halving.
    static int ScanSamples() {
        for (std::size_t i = 0; i < gSamples.size(); ++i) {
            if (!(gSamples[i].value < 0.0)) {
                return static_cast<int>(i) + 1;
            }
        }
        return static_cast<int>(gSamples.size());
    }

    static int Halvings() { return static_cast<int>(gSamples.size()) - ScanSamples(); }

    // Scan sample k lies at the annual rate 0.001 % + k %.
    static void ExpectScanGrid(double periodsPerYear) {
        for (int k = 0; k < ScanSamples(); ++k) {
            EXPECT_NEAR(gSamples[k].rate * periodsPerYear, 0.00001 + 0.01 * k, 1.0E-12)
                << "scan sample " << k;
        }
    }
};

enum class Outcome { Rate, BeyondLimit, NotFound };

struct AnnuityCase {
    const char* name;
    RateFunction function;
    double periodsPerYear;
    double periods;
    double value;
    double payment;
    double finalAmount;
    std::int16_t kindCode;
    Outcome outcome;
    int scanSamples;
    int halvings;
    const char* shown; // annual rate as the rate field shows it, for Outcome::Rate
};

// clang-format off
constexpr AnnuityCase kAnnuityCases[] = {
    // name                     function           P     n      value     payment  final  kind  outcome               scan  half shown
    {"loan 360 at 7%",          AnnuityPvFunction, 12,   360,   100000,   665.30,  0,     504,  Outcome::Rate,        8,    17, "7.000"},
    {"sinking fund 6%",         AnnuityFvFunction, 12,   120,   16387.93, 100,     0,     504,  Outcome::Rate,        7,    17, "6.000"},
    {"annuity due saving 6%",   AnnuityFvFunction, 12,   120,   16469.87, 100,     0,     503,  Outcome::Rate,        7,    17, "6.000"},
    {"due lease with balloon",  AnnuityPvFunction, 12,   36,    10000,    241.19,  3000,  503,  Outcome::Rate,        10,   17, "8.622"},
    {"yearly, 20 halvings",     AnnuityPvFunction, 1,    10,    1000,     129.50,  0,     504,  Outcome::Rate,        6,    20, "4.999"},
    {"first sample >= 0",       AnnuityPvFunction, 12,   360,   100000,   200,     0,     504,  Outcome::NotFound,    1,    0,  ""},
    {"no change up to 1000%",   AnnuityPvFunction, 12,   360,   100000,   100000,  0,     504,  Outcome::BeyondLimit, 1000, 0,  ""},
    {"P 9999 near 5%",          AnnuityPvFunction, 9999, 20000, 100000,   5.25,    0,     504,  Outcome::NotFound,    6,    0,  ""},
    {"P 9999 near 12%",         AnnuityPvFunction, 9999, 20000, 100000,   5.62,    0,     504,  Outcome::Rate,        13,   7,  "11.923"},
};
// clang-format on

// Every failure and sample count as the annuity sees them, and for each success
// the bracket property: not positive at the result, positive 1.0E-8 above it.
TEST_F(SolverTest, AnnuityRatesSampleCountsAndFailures) {
    for (const AnnuityCase& row : kAnnuityCases) {
        SCOPED_TRACE(row.name);
        const double r = Solve(row.function, row.periodsPerYear, row.periods, row.value, row.payment,
                               row.finalAmount, row.kindCode);
        EXPECT_EQ(ScanSamples(), row.scanSamples);
        EXPECT_EQ(Halvings(), row.halvings);
        ExpectScanGrid(row.periodsPerYear);
        switch (row.outcome) {
        case Outcome::BeyondLimit: EXPECT_EQ(r, kRateBeyondLimit); break;
        case Outcome::NotFound: EXPECT_EQ(r, kRateNotFound); break;
        case Outcome::Rate: {
            EXPECT_EQ(ShownAnnualRate(row.periodsPerYear, r), row.shown);
            auto f = [&](double rate) {
                return row.function(row.kindCode, rate, row.payment, row.periods, row.value, row.finalAmount);
            };
            EXPECT_LE(f(r), 0.0);
            EXPECT_GT(f(r + 1.0E-8), 0.0);
            break;
        }
        }
    }
}

TEST_F(SolverTest, KnownPeriodicRates) {
    EXPECT_NEAR(Solve(AnnuityPvFunction, 12, 360, 100000, 665.30, 0, kOrdinaryAnnuity), 0.0058333011,
                1.0E-10);
    EXPECT_NEAR(Solve(AnnuityFvFunction, 12, 120, 16387.93, 100, 0, kOrdinaryAnnuity), 0.0049999932, 1.0E-10);
}

// SolveRate takes (periods, value, payment, final amount, kind code); the function
// takes (kind code, rate, payment, periods, value, final amount).
TEST_F(SolverTest, PassesCallerArgumentsInTheFunctionsOrder) {
    struct Seen {
        std::int16_t kindCode;
        double payment, periods, value, finalAmount;
    };
    static Seen seen;
    seen = {};
    RateFunction probe = [](std::int16_t kindCode, double, double payment, double periods, double value,
                            double finalAmount) {
        seen = {kindCode, payment, periods, value, finalAmount};
        return 1.0;
    };
    EXPECT_EQ(SolveRate(probe, 12, 360, 100000, 665.30, 7.5, kAnnuityDue), kRateNotFound);
    EXPECT_EQ(seen.kindCode, kAnnuityDue);
    EXPECT_EQ(seen.payment, 665.30);
    EXPECT_EQ(seen.periods, 360);
    EXPECT_EQ(seen.value, 100000);
    EXPECT_EQ(seen.finalAmount, 7.5);
}

struct BracketCase {
    const char* name;
    double periodsPerYear;
    double root; // per period
    Outcome outcome;
    int scanSamples;
    int halvings;
};

// clang-format off
constexpr BracketCase kBracketCases[] = {
    // name                                P       root             outcome               scan  half
    {"change at second sample, lo = r0",   1,      0.005,           Outcome::Rate,        2,    20},
    {"change at 998.001% is accepted",     1,      9.975,           Outcome::Rate,        999,  20},
    {"change at 999.001% is beyond limit", 1,      9.985,           Outcome::BeyondLimit, 1000, 0},
    {"root at first sample",               1,      0.00001,         Outcome::NotFound,    1,    0},
    {"P 1000, second sample accepted",     1000,   0.005 / 1000,    Outcome::Rate,        2,    10},
    {"P 1002, second sample rejected",     1002,   0.005 / 1002,    Outcome::NotFound,    2,    0},
    {"tolerance met at 40th halving",      1.0E-6, 25000.3,         Outcome::Rate,        4,    40},
    {"cap of 40 halvings",                 1.0E-7, 250000.3,        Outcome::NotFound,    4,    40},
};
// clang-format on

// The bracket's ends, the limit tested before the sign, the start-rate test in
// annual against periodic terms, and the halving cap, on a straight line.
TEST_F(SolverTest, BracketEndsLimitAndHalvingCap) {
    for (const BracketCase& row : kBracketCases) {
        SCOPED_TRACE(row.name);
        const double r = Solve(Linear, row.periodsPerYear, 0, row.root, 0, 0, 0);
        EXPECT_EQ(ScanSamples(), row.scanSamples);
        EXPECT_EQ(Halvings(), row.halvings);
        ExpectScanGrid(row.periodsPerYear);
        switch (row.outcome) {
        case Outcome::BeyondLimit: EXPECT_EQ(r, kRateBeyondLimit); break;
        case Outcome::NotFound: EXPECT_EQ(r, kRateNotFound); break;
        case Outcome::Rate:
            EXPECT_LE(r, row.root);
            EXPECT_LT(row.root - r, 1.0E-8);
            break;
        }
    }
}

// An exact zero, or a NaN, at a midpoint ends the halving with that midpoint.
TEST_F(SolverTest, ZeroOrNaNAtMidpointEndsHalving) {
    struct {
        const char* name;
        double answer;
    } const rows[] = {
        {"exact zero", 0.0},
        {"NaN", kNaN},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gMidpointAnswer = row.answer;
        const double r = Solve(StepWithMidpointAnswer, 1, 0, 0, 0, 0, 0);
        ASSERT_EQ(gSamples.size(), 6u);
        EXPECT_EQ(r, gSamples[5].rate);
    }
}

// A sign change between the first two samples starts the bracket at the first
// sample, not at zero, so the first midpoint is 0.00001 + 0.005.
TEST_F(SolverTest, SecondSampleChangeStartsBracketAtFirstSample) {
    Solve(Linear, 1, 0, 0.005, 0, 0, 0);
    ASSERT_EQ(ScanSamples(), 2);
    EXPECT_NEAR(gSamples[2].rate, 0.00501, 1.0E-15);
}

TEST_F(SolverTest, NaNEndsTheScanLikeANonNegativeValue) {
    const double r = Solve(NaNAtThirdSample, 1, 0, 0, 0, 0, 0);
    ASSERT_GE(gSamples.size(), 3u);
    EXPECT_TRUE(std::isnan(gSamples[2].value));
    // Everything after the NaN is negative, so the lower end climbs to it.
    EXPECT_EQ(gSamples.size(), 3u + 20u);
    EXPECT_LE(r, gSamples[2].rate);
    EXPECT_LT(gSamples[2].rate - r, 1.0E-8);
}

struct FunctionCase {
    const char* name;
    RateFunction function;
    std::int16_t kindCode;
    double rate;
    double payment;
    double periods;
    double value;
    double finalAmount;
    double expected;
};

// Values chosen so that each function's stated zero, or a replacement value of
// the math-error rule, gives the expected result.
const double kFv12 = 100.0 * (std::pow(1.01, 12) - 1.0) / 0.01;
const double kPv12 = 100.0 * (1.0 - std::pow(1.01, -12)) / 0.01 + 500.0 * std::pow(1.01, -12);
const double kPv12Due = 100.0 * 1.01 * (1.0 - std::pow(1.01, -12)) / 0.01 + 500.0 * std::pow(1.01, -12);
// clang-format off
const FunctionCase kFunctionCases[] = {
    // name                         function           kind  rate  payment periods value         final  expected
    {"fv zero, ordinary",           AnnuityFvFunction, 504,  0.01, 100,    12,     kFv12,        0,     0.0},
    {"fv zero, due",                AnnuityFvFunction, 503,  0.01, 100,    12,     kFv12 * 1.01, 0,     0.0},
    {"fv kind 0 is ordinary",       AnnuityFvFunction, 0,    0.01, 100,    12,     kFv12,        0,     0.0},
    {"fv ignores final amount",     AnnuityFvFunction, 504,  0.01, 100,    12,     kFv12,        1.0E6, 0.0},
    {"pv zero with balloon",        AnnuityPvFunction, 504,  0.01, 100,    12,     kPv12,        500,   0.0},
    {"pv zero, due with balloon",   AnnuityPvFunction, 503,  0.01, 100,    12,     kPv12Due,     500,   0.0},
    // a power that overflows is 2.0E12, not infinity
    {"fv overflowing power",        AnnuityFvFunction, 504,  0.5,  100,    1.0E6,  1000,         0,     ((kMathOverflowResult - 1.0) / 1000) * 100 - 0.5},
    // a power that underflows is -2.0E12, not zero
    {"pv underflowing power",       AnnuityPvFunction, 504,  0.5,  100,    1.0E6,  1000,         10,    0.5 - ((1.0 - kMathErrorResult) * 100 + (kMathErrorResult * 10) * 0.5) / 1000},
};
// clang-format on

TEST(RateFunctionTest, ZerosAndMathErrorReplacements) {
    for (const FunctionCase& row : kFunctionCases) {
        SCOPED_TRACE(row.name);
        const double f =
            row.function(row.kindCode, row.rate, row.payment, row.periods, row.value, row.finalAmount);
        EXPECT_NEAR(f, row.expected, 1.0E-12 * std::max(1.0, std::fabs(row.expected)));
    }
}

} // namespace
