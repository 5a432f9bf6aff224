// The rate solver at a typical case and at its 1,000-sample worst case. Every
// timed solve is given a case of its own, so no answer kept from an earlier
// call can stand in for the work: the typical loan's payment is worked out
// from a rate of its own by the closed formula, and the solved rate must come
// back within the solver's tolerance of it; the worst case's payment grows by
// a cent a solve, and each must take all 1,000 samples. The evaluations of the
// rate function are counted in every solve, and a solve that got a wrong rate
// or took a wrong number of evaluations fails the benchmark: it is reported as
// an error instead of a figure, and the program then exits non-zero.

#include "bench/checked.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "calc/annuity/solver.h"
#include "resources/menu.h"

namespace {

constexpr std::int16_t kOrdinaryAnnuity = kCmdOrdinaryAnnuity;

constexpr double kPerYear = 12;
constexpr double kPeriods = 360;
constexpr double kPrincipal = 100000;

long gEvaluations = 0;
// The case the next timed solve is given; it runs on from one run of a
// benchmark to the next, so that no run starts on the case its last one ended on.
long gNextCase = 0;

double CountedPvFunction(std::int16_t kindCode, double rate, double payment, double periods, double value,
                         double finalAmount) {
    ++gEvaluations;
    return AnnuityPvFunction(kindCode, rate, payment, periods, value, finalAmount);
}

// The level payment that pays off the principal over the periods at the
// periodic rate: the closed formula, apart from the solver and its function.
double PaymentAt(double rate) {
    return kPrincipal * rate / (1.0 - std::pow(1.0 + rate, -kPeriods));
}

// The periodic rate of the k-th typical loan: 30 years monthly at 5 % to 9 %
// a year, a different rate for each of 2^20 solves in a row.
double TypicalRate(long k) {
    return (0.05 + 0.04 * static_cast<double>(k & 0xFFFFF) / 0x100000) / kPerYear;
}

// The solver's result lies at most 1.0E-8 below the rate and never above it;
// a little room is left for the rounding of the payment.
bool SolvedNear(double solved, double rate) {
    return solved <= rate + 1.0E-12 && solved >= rate - 1.0E-8 - 1.0E-12;
}

void BM_SolveRateTypicalLoan(benchmark::State& state) {
    long k = 0;
    long wrong = 0;
    long& next = gNextCase;
    double lastSolved = 0.0;
    double lastRate = 0.0;
    gEvaluations = 0;
    for (auto _ : state) {
        ++k;
        const double rate = TypicalRate(next++);
        const double solved =
            SolveRate(CountedPvFunction, Opaque(kPerYear), Opaque(kPeriods), Opaque(kPrincipal),
                      Opaque(PaymentAt(rate)), Opaque(0.0), kOrdinaryAnnuity);
        if (!SolvedNear(solved, rate)) {
            ++wrong;
            lastSolved = solved;
            lastRate = rate;
        }
    }
    // Each solve scans up to its bracket (5 to 9 samples) and halves it a
    // dozen times and more: fewer evaluations, a step of it skipped.
    const double perSolve = static_cast<double>(gEvaluations) / static_cast<double>(k);
    if (wrong > 0 || perSolve < 20.0) {
        char message[200];
        std::snprintf(message, sizeof message,
                      "%ld of %ld rates solved wrong (%.10g for %.10g), %.1f evaluations a solve", wrong, k,
                      lastSolved, lastRate, perSolve);
        FailBenchmark(state, message);
        return;
    }
    state.counters["evaluations"] = perSolve;
}
BENCHMARK(BM_SolveRateTypicalLoan);

// A payment of the present value or more: no sign change up to 1000 % a year,
// so all 1,000 scan samples are taken before the solver gives up.
void BM_SolveRateWorstCaseScan(benchmark::State& state) {
    long k = 0;
    long wrong = 0;
    long& next = gNextCase;
    gEvaluations = 0;
    for (auto _ : state) {
        ++k;
        const double payment = kPrincipal + 0.01 * static_cast<double>(next++ & 0xFFFFF);
        const double solved = SolveRate(CountedPvFunction, Opaque(kPerYear), Opaque(kPeriods),
                                        Opaque(kPrincipal), Opaque(payment), Opaque(0.0), kOrdinaryAnnuity);
        wrong += solved == kRateBeyondLimit ? 0 : 1;
    }
    if (wrong > 0 || gEvaluations != 1000 * k) {
        char message[160];
        std::snprintf(message, sizeof message,
                      "%ld of %ld solves found a rate; %ld evaluations, expected %ld", wrong, k, gEvaluations,
                      1000 * k);
        FailBenchmark(state, message);
        return;
    }
    state.counters["evaluations"] = static_cast<double>(gEvaluations) / static_cast<double>(k);
}
BENCHMARK(BM_SolveRateWorstCaseScan);

} // namespace

int main(int argc, char** argv) {
    if (!InitializeCheckedBenchmarks(&argc, argv)) {
        return 2;
    }
    return RunCheckedBenchmarks();
}
