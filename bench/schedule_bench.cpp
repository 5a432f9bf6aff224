// The longest schedule the size estimate accepts, 766 monthly payments: built
// as text in its block, and shown in the schedule window (the text set into
// its multi-line control and the window painted, on the platform that
// QT_QPA_PLATFORM names; offscreen in the suite). Each benchmark
// first checks its result once: the text, its payment lines read back and
// checked by plain arithmetic, and for the window the text's pixels on the
// screen. The timed builds and windows then cycle through loans at rates of
// their own, each text checked beforehand, and every timed one must give its
// loan's text (the build's checksum, the window's whole text). A wrong one is
// reported as an error instead of a figure, and the program then exits
// non-zero. Message boxes are answered at
// once, as the tests answer them, so that a refused schedule fails the check
// instead of waiting for a click.

#include "bench/checked.h"
#include "bench/longest_loan.h"
#include "bench/schedule_lines.h"
#include "bench/windows.h"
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
// year's totals and keeps within the limit, and its payment lines amortize the
// loan.
bool CheckText(benchmark::State& state, bool built, const char* text, const ScheduleData& loan) {
    const std::size_t length = built ? std::strlen(text) : 0;
    const std::string fault =
        built ? PaymentLinesFault(text, loan.principal, loan.annualRate, 12, 766, ExtraColumn::Without) : "";
    if (built && ScheduleFits(12, 766) && length <= kScheduleTextLimit && std::strstr(text, kLastLine) &&
        std::strstr(text, "      Annual Totals:") && fault.empty()) {
        return true;
    }
    char message[260];
    std::snprintf(message, sizeof message, "the longest schedule was %s (%zu characters) %s",
                  built ? "built wrong" : "not built", length, fault.c_str());
    FailBenchmark(state, message);
    return false;
}

// The longest loan at 7.00 % to 7.07 %: as many payments, a text of its own.
constexpr int kVariants = 8;
ScheduleData VariantLoan(int v) {
    ScheduleData loan = LongestLoan();
    loan.annualRate += 0.01 * v;
    loan.payment = ComputedLoanPayment(loan);
    return loan;
}

// The variant the next timed build or window is given; it runs on from one
// run of a benchmark to the next.
std::size_t gNextVariant = 0;

struct Variant {
    ScheduleData loan;
    std::vector<char> text; // as built, zero-filled to the block's size
    unsigned long long checksum = 0;
};

// Each variant's text built once dated `today` and checked; false (the
// benchmark skipped with the reason) when one is wrong.
bool MakeVariants(benchmark::State& state, const char* today, std::vector<Variant>& variants) {
    for (int v = 0; v < kVariants; ++v) {
        Variant variant{VariantLoan(v), std::vector<char>(kScheduleBlockSize, '\0'), 0};
        if (!CheckText(state, WriteScheduleText(variant.loan, today, variant.text), variant.text.data(),
                       variant.loan)) {
            return false;
        }
        variant.checksum = BlockChecksum(variant.text.data(), variant.text.size());
        variants.push_back(std::move(variant));
    }
    return true;
}

void BM_BuildLongestSchedule(benchmark::State& state) {
    std::vector<Variant> variants;
    if (!MakeVariants(state, kToday, variants)) {
        return;
    }
    std::vector<char> block(kScheduleBlockSize, '\0');
    long wrong = 0;
    for (auto _ : state) {
        const Variant& variant = variants[gNextVariant++ % kVariants];
        // The build's block comes zero-filled, as its allocation gives it.
        std::memset(block.data(), 0, block.size());
        const bool built = WriteScheduleText(variant.loan, kToday, block);
        wrong += built && BlockChecksum(block.data(), block.size()) == variant.checksum ? 0 : 1;
    }
    FailOnWrong(state, wrong, "builds");
    state.counters["characters"] = static_cast<double>(std::strlen(block.data()));
}
BENCHMARK(BM_BuildLongestSchedule)->Unit(benchmark::kMicrosecond);

constexpr int kScheduleText = ScheduleControl::kScheduleText;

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

// Whether the window's control holds the variant's whole text.
bool ShowsText(HWND window, const Variant& variant, std::vector<char>& shown) {
    const int length = GetDlgItemText(window, kScheduleText, shown.data(), static_cast<int>(shown.size()));
    return length >= 0 && static_cast<std::size_t>(length) < shown.size() &&
           std::strcmp(shown.data(), variant.text.data()) == 0;
}

// The text of the longest schedule set into the window's control, and the
// window painted.
void BM_ShowLongestSchedule(benchmark::State& state) {
    std::vector<Variant> variants;
    if (!MakeVariants(state, kToday, variants)) {
        return;
    }
    const ShownLoan loan = variants[0].loan;
    const HWND window =
        CreateDialogParam(ProgramInstance(), "SCH", HWND{}, SCHPROC, reinterpret_cast<LPARAM>(&loan));
    Drain();
    UpdateWindow(window);
    std::vector<char> shown(kScheduleBlockSize + 1, '\0');
    if (CheckShown(state, window, variants[0].text.data())) {
        long wrong = 0;
        for (auto _ : state) {
            const Variant& variant = variants[gNextVariant++ % kVariants];
            SetDlgItemText(window, kScheduleText, "");
            SetDlgItemText(window, kScheduleText, variant.text.data());
            UpdateWindow(window);
            // Reading the text back costs a part of showing it: not timed.
            state.PauseTiming();
            wrong += ShowsText(window, variant, shown) ? 0 : 1;
            state.ResumeTiming();
        }
        FailOnWrong(state, wrong, "windows");
    }
    DestroyWindow(window);
    Drain();
}
BENCHMARK(BM_ShowLongestSchedule)->Unit(benchmark::kMillisecond);

// The whole of Schedule: the window made, the schedule built and shown, the
// window painted and closed again. Checked once before it is timed.
void BM_OpenLongestSchedule(benchmark::State& state) {
    char today[16];
    TodayText(today, sizeof today);
    std::vector<Variant> variants;
    if (!MakeVariants(state, today, variants)) {
        return;
    }
    // Each variant's loan as the schedule window is handed it.
    std::vector<ShownLoan> loans;
    for (const Variant& variant : variants) {
        loans.emplace_back(variant.loan);
    }
    const HWND checked =
        CreateDialogParam(ProgramInstance(), "SCH", HWND{}, SCHPROC, reinterpret_cast<LPARAM>(&loans[0]));
    Drain();
    UpdateWindow(checked);
    const bool painted = CheckShown(state, checked, variants[0].text.data());
    if (IsWindow(checked)) {
        SendMessage(checked, WM_CLOSE, 0, 0);
    }
    Drain();
    if (!painted) {
        return;
    }
    std::vector<char> shown(kScheduleBlockSize + 1, '\0');
    long wrong = 0;
    for (auto _ : state) {
        const std::size_t k = gNextVariant++ % kVariants;
        const Variant& variant = variants[k];
        const HWND window =
            CreateDialogParam(ProgramInstance(), "SCH", HWND{}, SCHPROC, reinterpret_cast<LPARAM>(&loans[k]));
        Drain();
        UpdateWindow(window);
        state.PauseTiming();
        wrong += IsWindow(window) && ShowsText(window, variant, shown) ? 0 : 1;
        state.ResumeTiming();
        SendMessage(window, WM_CLOSE, 0, 0);
        Drain();
    }
    FailOnWrong(state, wrong, "windows");
}
BENCHMARK(BM_OpenLongestSchedule)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, &gObserver);
}
