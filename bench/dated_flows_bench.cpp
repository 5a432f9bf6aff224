// Calculate's work over 10,000 dated flows, the target being under 5 ms: the
// check of the lines, their reading into flows and the computation, as
// Calculate runs them after reading the box. Two cases: one change of sign (a
// flow a day, one outlay then returns), where the rate is the only one, and
// three (an outlay, returns, a second outlay, returns), where the walk from
// the discount rate seeks the nearest. Each counts the present values the
// search works out, reported as "evaluations", so that a search that stopped
// early cannot pass for a fast one; and each first checks its results as
// their fields would show them, a wrong one reported as an error instead of a
// figure (the program then exits non-zero).

#include "bench/checked.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calc/investment/dated_flows.h"
#include "forms/dates.h"

namespace {

constexpr int kFlows = 10000;
// 1/1/2000.
constexpr DayNumber kFirstDay = 730120;

struct Shown {
    const char* npv;
    const char* irr;
};

struct BenchCase {
    double ratePercent;
    std::vector<std::string> lines;
    Shown expected;
    int mostEvaluations; // what the search may take: beyond this it does more than it needs
};

std::string Line(DayNumber day, const char* amount) {
    return DatedDayText(day) + " " + amount;
}

// 1,000,000 paid on the first day, then 150 received on each of the next
// 9,999 days: a rate of return of 3.241 % a year. The figures were worked
// out apart, by a script summing the flows' present values and bisecting
// over a scan of 6,000 rates for every change of sign.
BenchCase OneSignChange() {
    BenchCase c{9.0, {}, {}, 40};
    c.lines.push_back(Line(kFirstDay, "-1000000"));
    for (int k = 1; k < kFlows; ++k) {
        c.lines.push_back(Line(kFirstDay + k, "150"));
    }
    c.expected = {"-424691.56", "3.241"};
    return c;
}

// The same with a second outlay of 400,000 on day 5,000: three changes of
// sign, the walk going out from the discount rate on both sides; the one rate
// there is, 0.712 %, lies below it.
BenchCase ThreeSignChanges() {
    BenchCase c = OneSignChange();
    c.lines[5000] = Line(kFirstDay + 5000, "-400000");
    c.lines[5001] = Line(kFirstDay + 5001, "150");
    c.expected = {"-547585.67", "0.712"};
    c.mostEvaluations = 200;
    return c;
}

DatedResults Calculate(const BenchCase& c) {
    const DatedCheck check = CheckDatedLines(c.lines);
    benchmark::DoNotOptimize(check);
    const std::vector<DatedFlow> flows = ParseDatedLines(c.lines);
    return EvaluateDatedFlows(flows, Opaque(c.ratePercent));
}

bool CheckCase(benchmark::State& state, const BenchCase& c) {
    char message[200];
    const DatedCheck check = CheckDatedLines(c.lines);
    if (check.fault != DatedFault::None || c.lines.size() != static_cast<std::size_t>(kFlows)) {
        std::snprintf(message, sizeof message, "line %zu of %zu refused", check.line, c.lines.size());
        FailBenchmark(state, message);
        return false;
    }
    const DatedResults results = Calculate(c);
    const std::string npv = DatedResultText(kDatedFlowFields[1], results.npv);
    const std::string irr = results.irr.search == RateSearch::Found
                                ? DatedResultText(kDatedFlowFields[2], 100.0 * results.irr.rate)
                                : std::string("Not Found");
    if (npv != c.expected.npv || irr != c.expected.irr || results.irr.evaluations > c.mostEvaluations) {
        std::snprintf(message, sizeof message,
                      "NPV \"%s\", IRR \"%s\" in %d evaluations; expected \"%s\", \"%s\"", npv.c_str(),
                      irr.c_str(), results.irr.evaluations, c.expected.npv, c.expected.irr);
        FailBenchmark(state, message);
        return false;
    }
    return true;
}

void RunCalculate(benchmark::State& state, const BenchCase& c) {
    if (!CheckCase(state, c)) {
        return;
    }
    int evaluations = 0;
    for (auto _ : state) {
        const DatedResults results = Calculate(c);
        Keep(results.irr.rate);
        evaluations = results.irr.evaluations;
    }
    state.counters["evaluations"] = evaluations;
}

const BenchCase kOneSignChange = OneSignChange();
const BenchCase kThreeSignChanges = ThreeSignChanges();

void BM_CalculateTenThousandFlowsOneSignChange(benchmark::State& state) {
    RunCalculate(state, kOneSignChange);
}
BENCHMARK(BM_CalculateTenThousandFlowsOneSignChange)->Unit(benchmark::kMicrosecond);

void BM_CalculateTenThousandFlowsThreeSignChanges(benchmark::State& state) {
    RunCalculate(state, kThreeSignChanges);
}
BENCHMARK(BM_CalculateTenThousandFlowsThreeSignChanges)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!InitializeCheckedBenchmarks(&argc, argv)) {
        return 2;
    }
    return RunCheckedBenchmarks();
}
