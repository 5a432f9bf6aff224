// Calculate's work in Compare Loans at its longest: three loans of 9999
// monthly payments, each with fees, so that each runs the rate solver over
// the longest loan, and the comparison of their costs. The check comes first:
// a wrong figure fails the run instead of reporting a time.

#include "bench/checked.h"
#include <benchmark/benchmark.h>

#include "calc/annuity/compare_loans.h"
#include "calc/annuity/loan.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

ComparedLoan LongLoan(double rate, double fees) {
    ComparedLoan compared;
    ScheduleData& loan = compared.loan;
    loan.month = 12;
    loan.day = 31;
    loan.year = 99;
    loan.fullYear = 2199;
    loan.payments = 9999;
    loan.annualRate = Opaque(rate);
    loan.principal = Opaque(100000.0);
    loan.perYear = 12;
    compared.fees = Opaque(fees);
    return compared;
}

struct Comparison {
    std::array<LoanCost, 3> costs;
    std::string lowest;
};

Comparison Compare(const std::array<ComparedLoan, 3>& loans) {
    Comparison result;
    std::array<std::optional<double>, 3> totals;
    for (std::size_t k = 0; k < loans.size(); ++k) {
        result.costs[k] = CostOf(loans[k]);
        totals[k] = result.costs[k].totalCost;
    }
    result.lowest = LowestTotalCost(totals);
    return result;
}

// The figures of an independent computation (see compare_loans_test.cpp):
// 100000 over 9999 months at 1 % with 1000 in fees costs 834451.20 at an
// annual percentage rate of 1.010. The highest rate is nearly the most at which
// the loan dialog shows a payment for 9999 months ((1 + i)^n stays below 1E21).
void BM_CalculateThreeLongestLoans(benchmark::State& state) {
    const std::array<ComparedLoan, 3> loans = {LongLoan(1.0, 1000.0), LongLoan(3.0, 5000.0),
                                               LongLoan(5.5, 20000.0)};
    const Comparison check = Compare(loans);
    char cost[32];
    std::snprintf(cost, sizeof cost, "%.2f", check.costs[0].totalCost);
    if (std::string(cost) != "834451.20" || !check.costs[0].apr ||
        std::fabs(*check.costs[0].apr - 1.010121) > 1e-5 || !check.costs[2].apr ||
        !(*check.costs[2].apr > 5.5) || check.lowest != "Loan A") {
        FailBenchmark(state, "the comparison is not the independent computation's");
        return;
    }
    for (auto _ : state) {
        const Comparison result = Compare(loans);
        Keep(result.costs[2].apr.value_or(0.0));
    }
}
BENCHMARK(BM_CalculateThreeLongestLoans)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!InitializeCheckedBenchmarks(&argc, argv)) {
        return 2;
    }
    return RunCheckedBenchmarks();
}
