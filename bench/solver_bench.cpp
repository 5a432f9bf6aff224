// The rate solver at a typical case and at its 1,000-sample worst case.
// Each benchmark first solves its case once and checks the rate and the number
// of evaluations; a wrong one is reported as an error instead of a figure, and
// the program then exits non-zero.

#include "bench/checked.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "calc/annuity/solver.h"
#include "resources/menu.h"

namespace {

constexpr std::int16_t kOrdinaryAnnuity = kCmdOrdinaryAnnuity;

struct SolveCase {
    double periodsPerYear;
    double periods;
    double value;
    double payment;
    double finalAmount;
    std::int16_t kindCode;
    double expectedRate; // periodic rate, or one of the failure results
    double tolerance;
    int evaluations; // scan samples plus halvings
};

// A 30-year monthly loan at 7 %: 8 scan samples and 17 halvings.
constexpr SolveCase kTypicalLoan = {12, 360, 100000, 665.30, 0, kOrdinaryAnnuity, 0.0058333011, 1.0E-10, 25};

// A payment equal to the present value: no sign change up to 1000 % a year, so
// all 1,000 scan samples are taken before the solver gives up.
constexpr SolveCase kWorstCaseScan = {12,  360, 100000, 100000, 0, kOrdinaryAnnuity, kRateBeyondLimit,
                                      0.0, 1000};

int gEvaluations = 0;

double CountedPvFunction(std::int16_t kindCode, double rate, double payment, double periods, double value,
                         double finalAmount) {
    ++gEvaluations;
    return AnnuityPvFunction(kindCode, rate, payment, periods, value, finalAmount);
}

// Solves the case once, counting evaluations; false (the benchmark skipped
// with the reason) when the rate or the count is not the expected one.
bool CheckCase(benchmark::State& state, const SolveCase& c) {
    gEvaluations = 0;
    const double rate = SolveRate(CountedPvFunction, Opaque(c.periodsPerYear), Opaque(c.periods),
                                  Opaque(c.value), Opaque(c.payment), Opaque(c.finalAmount), c.kindCode);
    if (std::fabs(rate - c.expectedRate) <= c.tolerance && gEvaluations == c.evaluations) {
        return true;
    }
    char message[160];
    std::snprintf(message, sizeof message, "solved rate %.10g after %d evaluations, expected %.10g after %d",
                  rate, gEvaluations, c.expectedRate, c.evaluations);
    FailBenchmark(state, message);
    return false;
}

void RunCase(benchmark::State& state, const SolveCase& c) {
    if (!CheckCase(state, c)) {
        return;
    }
    for (auto _ : state) {
        Keep(SolveRate(AnnuityPvFunction, Opaque(c.periodsPerYear), Opaque(c.periods), Opaque(c.value),
                       Opaque(c.payment), Opaque(c.finalAmount), c.kindCode));
    }
}

void BM_SolveRateTypicalLoan(benchmark::State& state) {
    RunCase(state, kTypicalLoan);
}
BENCHMARK(BM_SolveRateTypicalLoan);

void BM_SolveRateWorstCaseScan(benchmark::State& state) {
    RunCase(state, kWorstCaseScan);
}
BENCHMARK(BM_SolveRateWorstCaseScan);

} // namespace

int main(int argc, char** argv) {
    if (!InitializeCheckedBenchmarks(&argc, argv)) {
        return 2;
    }
    return RunCheckedBenchmarks();
}
