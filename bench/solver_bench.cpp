#include <benchmark/benchmark.h>

#include "calc/annuity/solver.h"

namespace {

// A 30-year monthly loan at 7 %: 8 scan samples and 17 halvings.
void BM_SolveRateTypicalLoan(benchmark::State& state) {
    for (auto _ : state) {
        double payment = 665.30;
        benchmark::DoNotOptimize(payment);
        benchmark::DoNotOptimize(SolveRate(AnnuityPvFunction, 12, 360, 100000, payment, 0, 504));
    }
}
BENCHMARK(BM_SolveRateTypicalLoan);

// A payment equal to the present value: no sign change up to 1000 % a year, so
// all 1,000 scan samples are taken before the solver gives up.
void BM_SolveRateWorstCaseScan(benchmark::State& state) {
    for (auto _ : state) {
        double payment = 100000;
        benchmark::DoNotOptimize(payment);
        benchmark::DoNotOptimize(SolveRate(AnnuityPvFunction, 12, 360, 100000, payment, 0, 504));
    }
}
BENCHMARK(BM_SolveRateWorstCaseScan);

} // namespace

BENCHMARK_MAIN();
