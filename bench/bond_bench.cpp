// The bond's Calculate with the yield unknown: the coupon schedule and the
// yield solve, at the first example of a five-year semiannual bond and at the
// worst case, a monthly bond over the whole calendar (3600 coupons) at prices
// whose yield lies beyond the solver's range, so that every one of its 1,000
// scan samples is taken. Every timed Calculate is given a price of its own, so
// no answer kept from an earlier one can stand in for the work. The link
// routes Calculate's calls of the yield function through a counter (see
// CMakeLists.txt), so the evaluations counted are those of the very solves
// timed: a scan cut short can give the same blank yield at a fraction of the
// work. The first example's price is worked out from a yield of its own by the
// closed formula, and the solved yield must come back within the solver's
// tolerance of it. A wrong yield or count fails the benchmark: it is reported
// as an error instead of a figure, and the program then exits non-zero.

#include "bench/checked.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "calc/annuity/solver.h"
#include "calc/investment/bond.h"
#include "forms/forms.h"
#include "resources/bond_ids.h"
#include "resources/menu.h"

// The yield function as the library defines it, and the counter the linker
// puts in its place for every call from another object file.
extern "C" double RealBondYieldFunction(std::int16_t flag, double r, double C, double n, double PV,
                                        double P) __asm__("__real__Z17BondYieldFunctionsddddd");
extern "C" double CountedBondYieldFunction(std::int16_t flag, double r, double C, double n, double PV,
                                           double P) __asm__("__wrap__Z17BondYieldFunctionsddddd");

namespace {

long gEvaluations = 0;
// The case the next timed solve is given; it runs on from one run of a
// benchmark to the next, so that no run starts on the case its last one ended on.
long gNextCase = 0;

} // namespace

double CountedBondYieldFunction(std::int16_t flag, double r, double C, double n, double PV, double P) {
    ++gEvaluations;
    return RealBondYieldFunction(flag, r, C, n, PV, P);
}

namespace {

constexpr int kYieldField = BondControl::kYieldField;
constexpr double kPar = 1000;
constexpr double kCouponRate = 8;

constexpr CalcDate Date(int month, int day, int year) {
    return {static_cast<std::int16_t>(month), static_cast<std::int16_t>(day), static_cast<std::int16_t>(year),
            1};
}

// What Calculate computes once the fields are read and the dates checked.
void Calculate(double price, double couponsPerYear, const CalcDate& purchase, const CalcDate& maturity) {
    ValueSlots[0] = Opaque(kPar);
    ValueSlots[1] = Opaque(kCouponRate);
    ValueSlots[2] = Opaque(price);
    ValueSlots[kCouponsPerYearSlot] = Opaque(couponsPerYear);
    BondCouponSchedule(purchase, maturity);
    ComputeBond(kYieldField, 0, kCmdCorporateBond);
    Keep(ValueSlots[3]);
}

// The first example: 11 coupons a half year apart from 1/1/1995 to 6/15/2000,
// 8 % on 1000, priced at 916.94 for a yield of 10.000 %.
constexpr CalcDate kFirstPurchase = Date(1, 1, 1995);
constexpr CalcDate kFirstMaturity = Date(6, 15, 2000);
constexpr double kFirstCoupons = 11;

// The price of the first example's bond at the periodic yield: the closed
// formula, apart from the solver and the yield function.
double PriceAt(double periodic) {
    const double coupon = kCouponRate * kPar / 100 / 2;
    const double v = std::pow(1.0 + periodic, -kFirstCoupons);
    return coupon * (1.0 - v) / periodic + kPar * v;
}

// The k-th solve's yield: 8 % to 12 % a year, a different one for each of
// 2^20 solves in a row.
double FirstExampleYield(long k) {
    return 0.08 + 0.04 * static_cast<double>(k & 0xFFFFF) / 0x100000;
}

void BM_BondYieldFirstExample(benchmark::State& state) {
    Calculate(916.94, 2, kFirstPurchase, kFirstMaturity);
    const std::string shown = ShownText(kBondFields[3], ValueSlots[3]);
    if (shown != "10.000") {
        FailBenchmark(state, ("the first example's yield shown as \"" + shown + "\"").c_str());
        return;
    }
    long k = 0;
    long wrong = 0;
    long& next = gNextCase;
    double lastShown = 0;
    double lastExpected = 0;
    gEvaluations = 0;
    for (auto _ : state) {
        ++k;
        const double annual = FirstExampleYield(next++);
        Calculate(PriceAt(annual / 2), 2, kFirstPurchase, kFirstMaturity);
        // The solver's periodic result lies at most 1.0E-8 below the yield.
        const double solved = ValueSlots[3] / 200;
        if (!(solved <= annual / 2 + 1.0E-12 && solved >= annual / 2 - 1.0E-8 - 1.0E-12) ||
            ValueSlots[kPaymentCountSlot] != kFirstCoupons) {
            ++wrong;
            lastShown = ValueSlots[3];
            lastExpected = 100 * annual;
        }
    }
    // 9 to 13 scan samples and some 19 halvings a solve.
    const double perSolve = static_cast<double>(gEvaluations) / static_cast<double>(k);
    if (wrong > 0 || perSolve < 25.0) {
        char message[200];
        std::snprintf(message, sizeof message,
                      "%ld of %ld yields solved wrong (%.10g %% for %.10g %%), %.1f evaluations a solve",
                      wrong, k, lastShown, lastExpected, perSolve);
        FailBenchmark(state, message);
        return;
    }
    state.counters["evaluations"] = perSolve;
}
BENCHMARK(BM_BondYieldFirstExample)->Unit(benchmark::kMicrosecond);

// Monthly from 1/1/1900 to 12/31/2199 at prices of 0.01 to 5.00: coupons of
// 6.67 a month on so little money yield more than 1000 % a year, so every
// scan sample is taken, no halving follows, and the yield field is blanked.
void BM_BondYieldWholeCalendarBeyondRange(benchmark::State& state) {
    const CalcDate purchase = Date(1, 1, 1900);
    const CalcDate maturity = Date(12, 31, 2199);
    long k = 0;
    long wrong = 0;
    long& next = gNextCase;
    gEvaluations = 0;
    for (auto _ : state) {
        ++k;
        const double price = 0.01 * static_cast<double>(1 + next++ % 500);
        Calculate(price, 12, purchase, maturity);
        wrong +=
            ShownText(kBondFields[3], ValueSlots[3]).empty() && ValueSlots[kPaymentCountSlot] == 3600 ? 0 : 1;
    }
    if (wrong > 0 || gEvaluations != 1000 * k) {
        char message[200];
        std::snprintf(message, sizeof message,
                      "%ld of %ld yields not blanked; %ld evaluations of the yield function, expected %ld",
                      wrong, k, gEvaluations, 1000 * k);
        FailBenchmark(state, message);
        return;
    }
    state.counters["evaluations"] = static_cast<double>(gEvaluations) / static_cast<double>(k);
}
BENCHMARK(BM_BondYieldWholeCalendarBeyondRange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!InitializeCheckedBenchmarks(&argc, argv)) {
        return 2;
    }
    return RunCheckedBenchmarks();
}
