// The depreciation's schedule window at its longest, 99 years of the
// declining balance: the window made with its asset, the schedule built and
// set into its multi-line control, the window painted and closed again, on
// the platform that QT_QPA_PLATFORM names (offscreen in the suite). Each
// timed window is handed an asset of its own and must show that asset's
// whole text, read back from its control outside the timing; a wrong one is
// reported as an error instead of a figure, and the program then exits
// non-zero. Message boxes are answered at once, so that a refusal fails
// the check instead of waiting for a click.

#include "bench/checked.h"
#include "bench/windows.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calc/investment/depreciation.h"
#include "calc/investment/depreciation_schedule.h"
#include "platform/core/observe.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/start/application.h"
#include "resources/depreciation_ids.h"

namespace {

using DepreciationControl::kScheduleText;

// The message boxes shown, answered at once with their first button.
Observer gObserver;

// 99 years at 200 % from 1000000.00 to 1000.00, each variant a cost a cent
// apart: as many lines, a text of its own.
constexpr int kVariants = 8;
struct Variant {
    Asset asset;
    std::string text;
};

std::vector<Variant> MakeVariants() {
    std::vector<Variant> variants;
    for (int v = 0; v < kVariants; ++v) {
        const Asset asset{DepreciationMethod::DecliningBalance, 1000000.0 + 0.01 * v, 1000.0, kLongestLife,
                          200.0};
        variants.push_back({asset, DepreciationScheduleText(asset).value_or("")});
    }
    return variants;
}

// Whether the window is up, no box was shown, and its control holds the
// whole text, the 99th year's line in it. The control ends its lines as the
// text does.
bool Shows(HWND window, const Variant& variant, std::vector<char>& shown) {
    if (!IsWindow(window) || !IsWindowVisible(window) || !gObserver.messageBoxes.empty()) {
        return false;
    }
    const int length = GetDlgItemText(window, kScheduleText, shown.data(), static_cast<int>(shown.size()));
    return length >= 0 && static_cast<std::size_t>(length) < shown.size() && variant.text == shown.data() &&
           variant.text.find("\r\n     99 ") != std::string::npos;
}

void BM_OpenLongestDepreciationSchedule(benchmark::State& state) {
    const std::vector<Variant> variants = MakeVariants();
    std::vector<char> shown(variants[0].text.size() + 64, '\0');
    const HWND checked = CreateDialogParam(ProgramInstance(), "DEPSCH", HWND{}, DEPSCHPROC,
                                           reinterpret_cast<LPARAM>(&variants[0].asset));
    Drain();
    UpdateWindow(checked);
    const bool good = Shows(checked, variants[0], shown);
    if (IsWindow(checked)) {
        DestroyWindow(checked);
    }
    Drain();
    if (!good) {
        FailBenchmark(state, "the 99-year schedule window does not show its schedule's text");
        return;
    }
    long wrong = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const Variant& variant = variants[next++ % kVariants];
        const HWND window = CreateDialogParam(ProgramInstance(), "DEPSCH", HWND{}, DEPSCHPROC,
                                              reinterpret_cast<LPARAM>(&variant.asset));
        UpdateWindow(window);
        state.PauseTiming();
        wrong += Shows(window, variant, shown) ? 0 : 1;
        state.ResumeTiming();
        DestroyWindow(window);
        Drain();
    }
    if (wrong > 0) {
        char message[120];
        std::snprintf(message, sizeof message, "%ld timed windows showed another text than their asset's",
                      wrong);
        FailBenchmark(state, message);
    }
}
BENCHMARK(BM_OpenLongestDepreciationSchedule)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, &gObserver);
}
