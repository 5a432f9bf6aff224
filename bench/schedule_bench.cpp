// The longest schedule the size estimate accepts, 766 monthly payments: built
// as text in its block, and shown in the schedule window (the text set into
// its multi-line control and the window painted, on the platform that
// QT_QPA_PLATFORM names; offscreen in the suite). Each benchmark
// first checks its result once: the text, and for the window the text's
// pixels on the screen; a wrong one is reported as an error instead of a
// figure, and the program then exits non-zero. Message boxes are answered at
// once, as the tests answer them, so that a refused schedule fails the check
// instead of waiting for a click.

#include "bench/checked.h"
#include "bench/longest_loan.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/annuity/loan.h"
#include "calc/annuity/schedule.h"
#include "forms/dates.h"
#include "forms/forms.h"
#include "platform/core/observe.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/start/application.h"
#include "platform/testing/testing.h"
#include "resources/menu.h"
#include "resources/schedule_ids.h"
#include "state/app_state.h"

namespace {

constexpr const char* kToday = "12/31/2199";
constexpr const char* kLastLine = "     766     9/31/63 ";

// The text is whole when it holds the last payment's line, ends with the last
// year's totals and keeps within the limit.
bool CheckText(benchmark::State& state, bool built, const char* text) {
    const std::size_t length = built ? std::strlen(text) : 0;
    if (built && ScheduleFits(12, 766) && length <= kScheduleTextLimit && std::strstr(text, kLastLine) &&
        std::strstr(text, "      Annual Totals:")) {
        return true;
    }
    char message[120];
    std::snprintf(message, sizeof message, "the longest schedule was %s (%zu characters)",
                  built ? "built wrong" : "not built", length);
    FailBenchmark(state, message);
    return false;
}

void BM_BuildLongestSchedule(benchmark::State& state) {
    const ScheduleData loan = LongestLoan();
    std::vector<char> block(kScheduleBlockSize, '\0');
    if (!CheckText(state, WriteScheduleText(loan, kToday, block), block.data())) {
        return;
    }
    for (auto _ : state) {
        // The build's block comes zero-filled, as its allocation gives it.
        std::memset(block.data(), 0, block.size());
        const bool built = WriteScheduleText(loan, kToday, block);
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["characters"] = static_cast<double>(std::strlen(block.data()));
}
BENCHMARK(BM_BuildLongestSchedule)->Unit(benchmark::kMicrosecond);

constexpr int kScheduleText = ScheduleControl::kScheduleText;

void Drain() {
    MSG msg;
    while (PeekMessage(&msg, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
}

// The message boxes shown, answered at once with their first button.
Observer gObserver;

// The dark pixels the text control shows on the screen, as last painted.
long InkShown(HWND window) {
    const ShownPixels shown = ShownPixelsForTesting(GetDlgItem(window, kScheduleText));
    long ink = 0;
    for (const std::uint32_t pixel : shown.pixels) {
        const int red = (pixel >> 16) & 0xFF;
        const int green = (pixel >> 8) & 0xFF;
        const int blue = pixel & 0xFF;
        ink += red + green + blue < 3 * 96 ? 1 : 0;
    }
    return ink;
}

// At least this many more dark pixels with the text than without it: the
// window's lines of characters come to some 3,600, while the scroll bars that
// the text brings come to a few hundred.
constexpr long kLeastTextInk = 1500;

// The window shows the whole text, and has painted it: the control counts
// each line break as two characters, as the text has them, and set empty and
// painted it shows far fewer dark pixels than with the text painted again.
// `text` is set into the control once more for the comparison.
bool CheckShown(benchmark::State& state, HWND window, const char* text) {
    const std::size_t expected = std::strlen(text);
    const int shown = GetWindowTextLength(GetDlgItem(window, kScheduleText));
    char message[160];
    if (!gObserver.messageBoxes.empty()) {
        std::snprintf(message, sizeof message, "the box \"%s\" was shown",
                      gObserver.messageBoxes.front().text.c_str());
        FailBenchmark(state, message);
        return false;
    }
    if (!IsWindow(window) || !IsWindowVisible(window) || shown != static_cast<int>(expected)) {
        std::snprintf(message, sizeof message, "the window shows %d characters of %zu", shown, expected);
        FailBenchmark(state, message);
        return false;
    }
    SetDlgItemText(window, kScheduleText, "");
    UpdateWindow(window);
    const long empty = InkShown(window);
    SetDlgItemText(window, kScheduleText, text);
    UpdateWindow(window);
    const long full = InkShown(window);
    if (full - empty < kLeastTextInk) {
        std::snprintf(message, sizeof message, "the text painted %ld dark pixels, %ld without it", full,
                      empty);
        FailBenchmark(state, message);
        return false;
    }
    return true;
}

// The text of the longest schedule set into the window's control, and the
// window painted.
void BM_ShowLongestSchedule(benchmark::State& state) {
    const ShownLoan loan = LongestLoan();
    std::vector<char> block(kScheduleBlockSize, '\0');
    WriteScheduleText(std::get<ScheduleData>(loan), kToday, block);
    const HWND window =
        CreateDialogParam(ProgramInstance(), "SCH", HWND{}, SCHPROC, reinterpret_cast<LPARAM>(&loan));
    Drain();
    UpdateWindow(window);
    if (CheckShown(state, window, block.data())) {
        for (auto _ : state) {
            SetDlgItemText(window, kScheduleText, "");
            SetDlgItemText(window, kScheduleText, block.data());
            UpdateWindow(window);
        }
    }
    DestroyWindow(window);
    Drain();
}
BENCHMARK(BM_ShowLongestSchedule)->Unit(benchmark::kMillisecond);

// The whole of Schedule: the window made, the schedule built and shown, the
// window painted and closed again. Checked once before it is timed.
void BM_OpenLongestSchedule(benchmark::State& state) {
    const ShownLoan loan = LongestLoan();
    const auto handed = reinterpret_cast<LPARAM>(&loan);
    std::vector<char> block(kScheduleBlockSize, '\0');
    char today[16];
    TodayText(today, sizeof today);
    WriteScheduleText(std::get<ScheduleData>(loan), today, block);
    const HWND checked = CreateDialogParam(ProgramInstance(), "SCH", HWND{}, SCHPROC, handed);
    Drain();
    UpdateWindow(checked);
    const bool shown = CheckShown(state, checked, block.data());
    if (IsWindow(checked)) {
        SendMessage(checked, WM_CLOSE, 0, 0);
    }
    Drain();
    if (!shown) {
        return;
    }
    for (auto _ : state) {
        const HWND window = CreateDialogParam(ProgramInstance(), "SCH", HWND{}, SCHPROC, handed);
        Drain();
        UpdateWindow(window);
        SendMessage(window, WM_CLOSE, 0, 0);
        Drain();
    }
}
BENCHMARK(BM_OpenLongestSchedule)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::string whyNot;
    if (!StartPlatform(argc, argv, &whyNot)) {
        std::fprintf(stderr, "%s\n", whyNot.c_str());
        return 1;
    }
    SetModuleResources(kModuleResources);
    SetObserver(&gObserver);
    if (!InitializeCheckedBenchmarks(&argc, argv)) {
        return 2;
    }
    const int result = RunCheckedBenchmarks();
    SetObserver(nullptr);
    return result;
}
