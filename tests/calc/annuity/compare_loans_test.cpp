// The compared loans without a window: each loan's payment, interest, total
// cost, annual percentage rate and last due date against an independent
// computation, the due date against the schedule's last row, and which loan
// the comparison names.

#include "calc/annuity/compare_loans.h"
#include "calc/annuity/loan.h"
#include "calc/annuity/schedule.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

ScheduleData Loan(int perYear, int n, double R, double L, double B, int month = 1, int day = 15,
                  int year = 2025) {
    ScheduleData loan;
    loan.month = static_cast<std::int16_t>(month);
    loan.day = static_cast<std::int16_t>(day);
    loan.year = static_cast<std::int16_t>(year % 100);
    loan.fullYear = static_cast<std::int16_t>(year);
    loan.perYear = static_cast<std::int16_t>(perYear);
    loan.payments = static_cast<std::int16_t>(n);
    loan.annualRate = R;
    loan.principal = L;
    loan.balloon = B;
    return loan;
}

std::string Shown(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The figures were worked out apart from the program, in double precision:
// A = (L - B / F) / (F - 1) * F * i with i = R / 100 / P and F = (1 + i)^n;
// interest n A + B - L; cost n A + B + fees; and the rate j at which
// A (1 - (1 + j)^-n) / j + B (1 + j)^-n = L - fees, found by 300 halvings of
// [1e-12, 100], then APR = 100 P j. For instance, the first two rows:
//   i = 0.005, F = 1.005^360 = 6.022575, A = 200000 * 0.005 * F / (F - 1) = 1199.101050,
//   interest 360 A - 200000 = 231676.38;
//   i = 0.0045833, A = 1135.578003, cost 360 A + 4000 = 412808.08, and
//   the payments worth 196000 at j = 0.00473653 a month: APR 5.683836.
// The single payment: 1010.00 a month after 950.00 was had, j = 1010 / 950 - 1.
struct CostCase {
    const char* name;
    int perYear;
    int n;
    double rate;
    double principal;
    double fees;
    double balloon;
    const char* payment;
    const char* interest;
    const char* cost;
    double apr; // the independent value
    const char* lastDue;
};
// clang-format off
constexpr CostCase kCostCases[] = {
    // name                               P   n     R      L          fees     B         payment      interest     cost         APR        last due
    {"30 years at 6 %",                   12, 360,  6.0,   200000.0,  0.0,     0.0,      "1199.10",   "231676.38", "431676.38", 6.0,       "12/15/2054"},
    {"30 years at 5.5 % with 4000 points",12, 360,  5.5,   200000.0,  4000.0,  0.0,      "1135.58",   "208808.08", "412808.08", 5.683836,  "12/15/2054"},
    {"15 years at 5.5 %",                 12, 180,  5.5,   200000.0,  0.0,     0.0,      "1634.17",   "94150.04",  "294150.04", 5.5,       "12/15/2039"},
    {"30 years at 6 % with 2000 fees",    12, 360,  6.0,   200000.0,  2000.0,  0.0,      "1199.10",   "231676.38", "433676.38", 6.093989,  "12/15/2054"},
    {"a single payment",                  12, 1,    12.0,  1000.0,    50.0,    0.0,      "1010.00",   "10.00",     "1060.00",   75.789474, "1/15/2025"},
    {"quarterly with a balloon",          4,  20,   8.0,   50000.0,   1500.0,  10000.0,  "2646.27",   "12925.37",  "64425.37",  9.115591,  "10/15/2029"},
    {"annual with a negative balloon",    1,  10,   5.0,   10000.0,   200.0,   -1000.0,  "1374.55",   "2745.50",   "12945.50",  5.444419,  "1/15/2034"},
    {"the longest, 9999 months",          12, 9999, 1.0,   100000.0,  1000.0,  0.0,      "83.35",     "733451.20", "834451.20", 1.010121,  "3/15/2858"},
    {"the least rate with fees",          12, 360,  0.001, 100000.0,  100.0,   0.0,      "277.82",    "15.04",     "100115.04", 0.007653,  "12/15/2054"},
};
// clang-format on

TEST(CompareLoans, EachLoanCostsWhatAnIndependentComputationSays) {
    for (const CostCase& c : kCostCases) {
        SCOPED_TRACE(c.name);
        const ScheduleData loan = Loan(c.perYear, c.n, c.rate, c.principal, c.balloon);
        const LoanCost cost = CostOf({loan, c.fees});
        EXPECT_EQ(Shown("%-.2f", cost.payment), c.payment);
        EXPECT_EQ(Shown("%-.2f", cost.totalInterest), c.interest);
        EXPECT_EQ(Shown("%-.2f", cost.totalCost), c.cost);
        ASSERT_TRUE(cost.apr.has_value());
        // Within the solver's tolerance of 1e-8 a period, and shown as the
        // independent value rounds.
        EXPECT_NEAR(*cost.apr, c.apr, 100.0 * c.perYear * 1.0E-8 + 1.0E-6);
        EXPECT_EQ(Shown("%-.3f", *cost.apr), Shown("%-.3f", c.apr));
        char due[32];
        std::snprintf(due, sizeof due, "%d/%d/%d", cost.lastMonth, cost.lastDay, cost.lastYear);
        EXPECT_STREQ(due, c.lastDue);
        // The loan dialog's own payment, to the bit.
        EXPECT_EQ(cost.payment, ComputedLoanPayment(loan));
    }
}

TEST(CompareLoans, WithoutFeesTheRateIsTheAnnualRateItself) {
    for (const double rate : {0.001, 5.5, 6.0, 17.25, 999.0}) {
        ScheduleData loan = Loan(12, 360, rate, 200000.0, 0.0);
        loan.payment = ComputedLoanPayment(loan);
        EXPECT_EQ(AnnualPercentageRate(loan, 0.0), rate) << rate;
    }
}

// Fees so large that no rate up to the solver's limit makes the payments
// worth what is left: 900 of 1000 (the rate would be about 1054 % a year).
TEST(CompareLoans, ARateBeyondTheSolversReachIsNone) {
    const LoanCost cost = CostOf({Loan(12, 12, 10.0, 1000.0, 0.0), 900.0});
    EXPECT_FALSE(cost.apr.has_value());
    EXPECT_EQ(Shown("%-.2f", cost.totalCost), "1954.99") << "the other results stand";
}

// The schedule steps its due dates on its own; the last one the comparison
// shows must be the schedule's last row, at every frequency and across years.
TEST(CompareLoans, TheLastDueDateIsTheSchedulesLastRow) {
    const struct {
        int perYear;
        int n;
        int month;
        int day;
        int year;
    } cases[] = {
        {12, 1, 12, 31, 1999}, {12, 13, 12, 31, 1999}, {12, 360, 2, 29, 2024}, {4, 7, 11, 30, 2025},
        {2, 9, 7, 1, 2099},    {1, 30, 6, 15, 2190},   {12, 9999, 1, 1, 2199},
    };
    for (const auto& c : cases) {
        ScheduleData loan = Loan(c.perYear, c.n, 6.0, 10000.0, 0.0, c.month, c.day, c.year);
        const LoanCost cost = CostOf({loan, 0.0});
        loan.payment = cost.payment;
        SchedulePayments rows(loan);
        SchedulePayment row{};
        SchedulePayment last{};
        while (rows.Next(row)) {
            last = row;
        }
        EXPECT_EQ(last.number, c.n);
        EXPECT_EQ(cost.lastMonth, last.month) << c.perYear << " " << c.n;
        EXPECT_EQ(cost.lastDay, last.day) << c.perYear << " " << c.n;
        EXPECT_EQ(cost.lastYear, last.fullYear) << c.perYear << " " << c.n;
    }
}

TEST(CompareLoans, TheLowestTotalCostNamesTheLoanOrTheLoansThatTieToTheCent) {
    using Costs = std::array<std::optional<double>, 3>;
    const struct {
        const char* name;
        Costs costs;
        const char* lowest;
    } cases[] = {
        {"Loan B lowest", {431676.38, 412808.08, std::nullopt}, "Loan B"},
        {"Loan A lowest", {294150.04, 431676.38, 412808.08}, "Loan A"},
        {"a tie to the cent", {100.004, 200.0, 100.001}, "Loan A and Loan C"},
        {"a cent apart", {100.01, 100.00, 100.02}, "Loan B"},
        {"all three tie", {50.0, 50.0, 50.0}, "Loan A, Loan B and Loan C"},
        {"Loan B empty", {300.0, std::nullopt, 200.0}, "Loan C"},
        {"none", {std::nullopt, std::nullopt, std::nullopt}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LowestTotalCost(c.costs), c.lowest) << c.name;
    }
}

} // namespace
