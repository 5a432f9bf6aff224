// Calculate's computations of the depreciation and the rate conversion, and
// the longest depreciation schedule's text: 99 years of the declining
// balance, which walks every year before the one asked for. Each benchmark
// first checks its result once; a wrong one is reported as an error instead
// of a figure, and the program then exits non-zero.

#include "bench/checked.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "calc/interest/rate_conversion.h"
#include "calc/investment/depreciation.h"
#include "forms/forms.h"
#include "resources/menu.h"
#include "resources/rate_conversion_ids.h"

namespace {

// The last year of a 99-year life at 200 %: the book value is then
// 1000000 x (97/99)^99 = 132592.03..., above the salvage value of 1000, so
// the floor never stops it and every year is worked.
void SetLongestAsset() {
    double* v = ValueSlots;
    v[0] = Opaque(1000000.0);
    v[1] = Opaque(1000.0);
    v[2] = Opaque(99.0);
    v[3] = Opaque(99.0);
    v[4] = Opaque(200.0);
    v[kMethodSlot] = static_cast<double>(DepreciationMethod::DecliningBalance);
}

std::string Cents(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void BM_DepreciationCalculate(benchmark::State& state) {
    SetLongestAsset();
    ComputeDepreciation(0, 0, kCmdDepreciation);
    if (Cents(ValueSlots[kBookValueSlot]) != "132592.03") {
        FailBenchmark(state, ("the 99th year's book value was " + Cents(ValueSlots[kBookValueSlot])).c_str());
        return;
    }
    for (auto _ : state) {
        SetLongestAsset();
        ComputeDepreciation(0, 0, kCmdDepreciation);
        Keep(ValueSlots[kBookValueSlot]);
    }
}
BENCHMARK(BM_DepreciationCalculate);

void BM_LongestDepreciationScheduleText(benchmark::State& state) {
    const Asset asset{DepreciationMethod::DecliningBalance, 1000000.0, 1000.0, kLongestLife, 200.0};
    const std::optional<std::string> text = DepreciationScheduleText(asset);
    if (!text ||
        text->find("     99           2733.86      867407.97       132592.03") == std::string::npos) {
        FailBenchmark(state, "the 99-year schedule lacks its last year");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(DepreciationScheduleText(asset));
    }
}
BENCHMARK(BM_LongestDepreciationScheduleText);

// Daily compounding, the most compoundings a year, both ways.
void BM_RateConversionCalculate(benchmark::State& state) {
    const auto convert = [](int unknown) {
        ValueSlots[0] = Opaque(5.25);
        ValueSlots[1] = Opaque(5.390);
        ValueSlots[kCompoundingsSlot] = Opaque(365.0);
        ComputeRateConversion(unknown, 0, kCmdRateConversion);
    };
    convert(RateConversionControl::kEffectiveRateField);
    if (FormatField(kRateConversionFields[1], ValueSlots[1]) != "5.390") {
        FailBenchmark(state, "5.25 % daily was not 5.390 % effective");
        return;
    }
    for (auto _ : state) {
        convert(RateConversionControl::kEffectiveRateField);
        convert(RateConversionControl::kNominalRateField);
        Keep(ValueSlots[0]);
    }
}
BENCHMARK(BM_RateConversionCalculate);

} // namespace

int main(int argc, char** argv) {
    if (!InitializeCheckedBenchmarks(&argc, argv)) {
        return 1;
    }
    return RunCheckedBenchmarks();
}
