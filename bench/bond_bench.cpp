// The bond's Calculate with the yield unknown: the coupon schedule and the
// yield solve, at the first example of a five-year semiannual bond and at the
// worst case, a monthly bond over the whole calendar (3600 coupons) at a price
// whose yield lies beyond the solver's range, so that every one of its 1,000
// scan samples is taken. Each benchmark first computes its case once and checks
// the yield as the dialog would show it, and the number of evaluations of the
// yield function that its solve takes: a scan cut short can give the same
// blank yield at a fraction of the work. A wrong one is reported as an error
// instead of a figure, and the program then exits non-zero.

#include "bench/checked.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "calc/annuity/solver.h"
#include "calc/investment/bond.h"
#include "forms/forms.h"
#include "resources/bond_ids.h"
#include "resources/menu.h"

namespace {

constexpr int kYieldField = BondControl::kYieldField;

struct YieldCase {
    double par;
    double couponRate;
    double price;
    double couponsPerYear;
    CalcDate purchase;
    CalcDate maturity;
    const char* shownYield; // "" when the yield field is blanked
    int evaluations;        // of the yield function: scan samples plus halvings
};

constexpr CalcDate Date(int month, int day, int year) {
    return {static_cast<std::int16_t>(month), static_cast<std::int16_t>(day), static_cast<std::int16_t>(year),
            1};
}

// 11 scan samples, the last at 10.001 % a year, and 19 halvings.
const YieldCase kFirstExample = {1000, 8, 916.94, 2, Date(1, 1, 1995), Date(6, 15, 2000), "10.000", 30};
// Every scan sample up to 1000 % a year, and no halving.
const YieldCase kWorstCase = {1000, 8, 0.01, 12, Date(1, 1, 1900), Date(12, 31, 2199), "", 1000};

int gEvaluations = 0;

double CountedYieldFunction(std::int16_t flag, double r, double C, double n, double PV, double P) {
    ++gEvaluations;
    return BondYieldFunction(flag, r, C, n, PV, P);
}

// The evaluations of the solve that Calculate has just made, replayed with
// the same arguments through a counting yield function; -1 when the replay
// does not reach the same yield.
int EvaluationsOfTheSolve() {
    const double m = ValueSlots[kCouponsPerYearSlot];
    gEvaluations = 0;
    const double r = SolveRate(CountedYieldFunction, m, ValueSlots[kPaymentCountSlot], ValueSlots[2],
                               ValueSlots[kPeriodicPaymentSlot], ValueSlots[0], 0);
    return 100.0 * m * r == ValueSlots[3] ? gEvaluations : -1;
}

// What Calculate computes once the fields are read and the dates checked.
void Calculate(const YieldCase& c) {
    ValueSlots[0] = Opaque(c.par);
    ValueSlots[1] = Opaque(c.couponRate);
    ValueSlots[2] = Opaque(c.price);
    ValueSlots[kCouponsPerYearSlot] = Opaque(c.couponsPerYear);
    BondCouponSchedule(c.purchase, c.maturity);
    ComputeBond(kYieldField, 0, kCmdCorporateBond);
    Keep(ValueSlots[3]);
}

void RunCase(benchmark::State& state, const YieldCase& c) {
    Calculate(c);
    const std::string shown = ShownText(kBondFields[3], ValueSlots[3]);
    const int evaluations = EvaluationsOfTheSolve();
    if (shown != c.shownYield || evaluations != c.evaluations) {
        char message[200];
        std::snprintf(message, sizeof message,
                      "yield shown as \"%s\" (%.10g) after %d evaluations, expected \"%s\" after %d",
                      shown.c_str(), ValueSlots[3], evaluations, c.shownYield, c.evaluations);
        FailBenchmark(state, message);
        return;
    }
    for (auto _ : state) {
        Calculate(c);
    }
}

void BM_BondYieldFirstExample(benchmark::State& state) {
    RunCase(state, kFirstExample);
}
BENCHMARK(BM_BondYieldFirstExample)->Unit(benchmark::kMicrosecond);

void BM_BondYieldWholeCalendarBeyondRange(benchmark::State& state) {
    RunCase(state, kWorstCase);
}
BENCHMARK(BM_BondYieldWholeCalendarBeyondRange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!InitializeCheckedBenchmarks(&argc, argv)) {
        return 2;
    }
    return RunCheckedBenchmarks();
}
