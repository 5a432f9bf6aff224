// Calculate's work over the most flows the cash-flow box holds: 65,535
// characters make 13,107 lines of the shortest whole flow ("9 0", "0 1", each
// line but the last ended by "\r\n"). Measured: the computation alone, and the
// check pass, the conversion and the computation together, as Calculate runs
// them after reading the lines. Each benchmark first computes its case once and
// checks every result as its field would show it; a wrong one is reported as
// an error instead of a figure, and the program then exits non-zero.

#include "bench/checked.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calc/investment/cash_flow.h"
#include "resources/menu.h"

namespace {

// The most lines of at least three characters that 65,535 characters hold,
// with a line break of two characters between each two.
constexpr int kLargestSet = (65535 + 2) / 5;
static_assert(kLargestSet * 3 + (kLargestSet - 1) * 2 <= 65535);
static_assert((kLargestSet + 1) * 3 + kLargestSet * 2 > 65535);

struct Shown {
    const char* npv;
    const char* irr;
    const char* roi;
    const char* payback;
    const char* pi;
};

struct BenchCase {
    double flowsPerYear;
    double ratePercent;
    std::vector<std::string> lines;
    Shown expected;
};

// 9 paid at once, then 1 received every month: the rate of return is about
// 1/9 a month, where the discounting soon makes later flows count for nothing.
BenchCase MonthlyReturns() {
    BenchCase c{12, 10, std::vector<std::string>(kLargestSet, "0 1"), {}};
    c.lines[0] = "9 0";
    c.expected = {"111.00", "133.333", "133.333", "0.78", "13.33"};
    return c;
}

// 1 paid every month for the first half and 2 received every month for the
// second: the rate of return lies close to 0 (0.127 % a year), where every one
// of the 13,107 flows counts at every step of the search, and the secant
// search leaves it for ever larger rates until two values are equal, so that
// the rate is sought again within the scan's first step. The rate is not 0,
// so a search skipped there cannot give the same result.
BenchCase RateNearZero() {
    BenchCase c{12, 0, std::vector<std::string>(kLargestSet, "0 2"), {}};
    for (int k = 0; k < kLargestSet / 2; ++k) {
        c.lines[static_cast<std::size_t>(k)] = "1 0";
    }
    c.expected = {"0.00", "0.127", "0.183", "0.00", "0.00"};
    return c;
}

struct Flows {
    std::vector<double> out;
    std::vector<double> in;
};

Flows Parse(const BenchCase& c) {
    Flows flows{std::vector<double>(c.lines.size()), std::vector<double>(c.lines.size())};
    ParseCashFlowLines(c.lines, flows.out.data(), flows.in.data());
    return flows;
}

void Compute(const BenchCase& c, Flows& flows) {
    ValueSlots[0] = c.flowsPerYear;
    ValueSlots[1] = c.ratePercent;
    ValueSlots[kFlowCountSlot] = static_cast<double>(c.lines.size());
    CashFlowOut = flows.out.data();
    CashFlowIn = flows.in.data();
    ComputeCashFlow(0, 0, kCmdCashFlow);
    CashFlowOut = nullptr;
    CashFlowIn = nullptr;
}

// Runs Calculate's passes once over the case; false (the benchmark skipped
// with the reason) when a line is refused or a result is not the expected one.
bool CheckCase(benchmark::State& state, const BenchCase& c) {
    char message[200];
    const CashFlowCheck check = CheckCashFlowLines(c.lines);
    Flows flows = Parse(c);
    if (check.fault != CashFlowFault::None || c.lines.size() != static_cast<std::size_t>(kLargestSet)) {
        std::snprintf(message, sizeof message, "line %zu of %zu refused", check.line, c.lines.size());
        FailBenchmark(state, message);
        return false;
    }
    Compute(c, flows);
    const char* expected[] = {c.expected.npv, c.expected.irr, c.expected.roi, c.expected.payback,
                              c.expected.pi};
    for (int row = 2; row < 7; ++row) {
        const std::string shown = CashFlowResultText(kCashFlowFields[row], ValueSlots[row]);
        if (shown != expected[row - 2]) {
            std::snprintf(message, sizeof message, "field %d shows \"%s\", expected \"%s\"",
                          kCashFlowFields[row].id, shown.c_str(), expected[row - 2]);
            FailBenchmark(state, message);
            return false;
        }
    }
    return true;
}

void RunCompute(benchmark::State& state, const BenchCase& c) {
    if (!CheckCase(state, c)) {
        return;
    }
    Flows flows = Parse(c);
    for (auto _ : state) {
        Compute(c, flows);
        benchmark::DoNotOptimize(ValueSlots);
        benchmark::ClobberMemory();
    }
}

void RunPasses(benchmark::State& state, const BenchCase& c) {
    if (!CheckCase(state, c)) {
        return;
    }
    Flows flows = Parse(c);
    for (auto _ : state) {
        const CashFlowCheck check = CheckCashFlowLines(c.lines);
        benchmark::DoNotOptimize(check);
        const CashFlowTotals totals = ParseCashFlowLines(c.lines, flows.out.data(), flows.in.data());
        benchmark::DoNotOptimize(totals);
        Compute(c, flows);
        benchmark::DoNotOptimize(ValueSlots);
        benchmark::ClobberMemory();
    }
}

const BenchCase kMonthlyReturns = MonthlyReturns();
const BenchCase kRateNearZero = RateNearZero();

void BM_ComputeLargestSetMonthlyReturns(benchmark::State& state) {
    RunCompute(state, kMonthlyReturns);
}
BENCHMARK(BM_ComputeLargestSetMonthlyReturns)->Unit(benchmark::kMicrosecond);

void BM_ComputeLargestSetRateNearZero(benchmark::State& state) {
    RunCompute(state, kRateNearZero);
}
BENCHMARK(BM_ComputeLargestSetRateNearZero)->Unit(benchmark::kMicrosecond);

void BM_CalculatePassesLargestSetMonthlyReturns(benchmark::State& state) {
    RunPasses(state, kMonthlyReturns);
}
BENCHMARK(BM_CalculatePassesLargestSetMonthlyReturns)->Unit(benchmark::kMicrosecond);

void BM_CalculatePassesLargestSetRateNearZero(benchmark::State& state) {
    RunPasses(state, kRateNearZero);
}
BENCHMARK(BM_CalculatePassesLargestSetRateNearZero)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!InitializeCheckedBenchmarks(&argc, argv)) {
        return 2;
    }
    return RunCheckedBenchmarks();
}
