// Calculate's work over the most flows the cash-flow box holds: 65,535
// characters make 13,107 lines of the shortest whole flow ("9 0", "0 1", each
// line but the last ended by "\r\n"). Measured: the computation alone, and the
// check pass, the conversion and the computation together, as Calculate runs
// them after reading the lines. Each benchmark first computes its case once and
// checks every result as its field would show it. The timed Calculates then
// cycle through variants of the case, each with one line of its own, and each
// must give its variant's results (and the parse its variant's totals): a
// pass that kept an earlier answer, or read no line, gives another variant's.
// A wrong one is reported as an error instead of a figure, and the program
// then exits non-zero.

#include "bench/checked.h"
#include <benchmark/benchmark.h>

#include <array>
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
    // The first of the lines its variants vary, where a flow still counts.
    std::size_t variedLine = 1;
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
    c.variedLine = kLargestSet / 2;
    return c;
}

struct Flows {
    std::vector<double> out;
    std::vector<double> in;
};

Flows Parse(const std::vector<std::string>& lines) {
    Flows flows{std::vector<double>(lines.size()), std::vector<double>(lines.size())};
    ParseCashFlowLines(lines, flows.out.data(), flows.in.data());
    return flows;
}

void Compute(const BenchCase& c, std::size_t count, Flows& flows) {
    ValueSlots[0] = c.flowsPerYear;
    ValueSlots[1] = c.ratePercent;
    ValueSlots[kFlowCountSlot] = static_cast<double>(count);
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
    Flows flows = Parse(c.lines);
    if (check.fault != CashFlowFault::None || c.lines.size() != static_cast<std::size_t>(kLargestSet)) {
        std::snprintf(message, sizeof message, "line %zu of %zu refused", check.line, c.lines.size());
        FailBenchmark(state, message);
        return false;
    }
    Compute(c, c.lines.size(), flows);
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

// The results Calculate writes, slots 2-6.
using Results = std::array<double, 5>;
Results ResultsNow() {
    return {ValueSlots[2], ValueSlots[3], ValueSlots[4], ValueSlots[5], ValueSlots[6]};
}

// The case with one line receiving 1 more than it does: as many lines, as
// many characters, a result of its own.
constexpr int kVariants = 8;
struct Variant {
    std::vector<std::string> lines;
    Flows flows;
    double totalOut = 0;
    double totalIn = 0;
    Results results{};
};

// The variants the timed runs cycle through, each parsed and computed once
// here; false (the benchmark skipped with the reason) when the parse's totals
// are not the lines' own, counted apart from it, or two variants in a row come
// out alike, so that a pass that reads no line could not be told from one that
// does.
bool MakeVariants(benchmark::State& state, const BenchCase& c, std::vector<Variant>& variants) {
    for (int v = 0; v < kVariants; ++v) {
        Variant variant;
        variant.lines = c.lines;
        std::string& line = variant.lines[c.variedLine + static_cast<std::size_t>(v)];
        line[2] = static_cast<char>(line[2] + 1);
        for (const std::string& text : variant.lines) {
            variant.totalOut += text[0] - '0';
            variant.totalIn += text[2] - '0';
        }
        variant.flows =
            Flows{std::vector<double>(variant.lines.size()), std::vector<double>(variant.lines.size())};
        const CashFlowTotals totals =
            ParseCashFlowLines(variant.lines, variant.flows.out.data(), variant.flows.in.data());
        Compute(c, variant.lines.size(), variant.flows);
        variant.results = ResultsNow();
        if (totals.out != variant.totalOut || totals.in != variant.totalIn ||
            (!variants.empty() && variants.back().results == variant.results)) {
            char message[200];
            std::snprintf(message, sizeof message, "variant %d: totals %.17g out, %.17g in of %.17g, %.17g%s",
                          v, totals.out, totals.in, variant.totalOut, variant.totalIn,
                          variants.empty() || variants.back().results != variant.results
                              ? ""
                              : "; its results are the last one's");
            FailBenchmark(state, message);
            return false;
        }
        variants.push_back(std::move(variant));
    }
    return true;
}

// The variant the next timed Calculate is given; it runs on from one run of a
// benchmark to the next.
std::size_t gNextVariant = 0;

void FailOnWrong(benchmark::State& state, long wrong) {
    if (wrong > 0) {
        char message[100];
        std::snprintf(message, sizeof message, "%ld timed Calculates gave another variant's results", wrong);
        FailBenchmark(state, message);
    }
}

void RunCompute(benchmark::State& state, const BenchCase& c) {
    std::vector<Variant> variants;
    if (!CheckCase(state, c) || !MakeVariants(state, c, variants)) {
        return;
    }
    long wrong = 0;
    for (auto _ : state) {
        Variant& variant = variants[gNextVariant++ % kVariants];
        Compute(c, variant.lines.size(), variant.flows);
        wrong += ResultsNow() == variant.results ? 0 : 1;
    }
    FailOnWrong(state, wrong);
}

// The check pass, the parse into the same arrays each time, as Calculate
// reads the box, and the computation.
void RunPasses(benchmark::State& state, const BenchCase& c) {
    std::vector<Variant> variants;
    if (!CheckCase(state, c) || !MakeVariants(state, c, variants)) {
        return;
    }
    Flows flows = Parse(c.lines);
    long wrong = 0;
    for (auto _ : state) {
        const Variant& variant = variants[gNextVariant++ % kVariants];
        const CashFlowCheck check = CheckCashFlowLines(variant.lines);
        const CashFlowTotals totals = ParseCashFlowLines(variant.lines, flows.out.data(), flows.in.data());
        Compute(c, variant.lines.size(), flows);
        wrong += check.fault == CashFlowFault::None && totals.out == variant.totalOut &&
                         totals.in == variant.totalIn && ResultsNow() == variant.results
                     ? 0
                     : 1;
    }
    FailOnWrong(state, wrong);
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
