// The loan with extra payments at its longest: Calculate's work over the most
// payments with a one-time extra on every line the box can name, and the
// longest schedule with extras that its text holds, built as text and shown
// in the schedule window (offscreen in the suite). Each benchmark first checks
// its result once and reports an error instead of a figure when it is wrong.

#include "bench/checked.h"
#include <benchmark/benchmark.h>

#include "calc/annuity/loan.h"
#include "calc/annuity/loan_extra.h"
#include "calc/annuity/schedule.h"
#include "forms/forms.h"
#include "platform/core/observe.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/start/application.h"
#include "resources/menu.h"
#include "resources/schedule_ids.h"
#include "state/app_state.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kToday = "12/31/2199";

ScheduleData MonthlyLoan(int n, double rate, double principal) {
    ScheduleData loan;
    std::snprintf(loan.preparedFor, sizeof loan.preparedFor, "%s",
                  "A name of exactly forty characters......");
    loan.month = 12;
    loan.day = 31;
    loan.year = 99;
    loan.fullYear = 2199;
    loan.payments = static_cast<std::int16_t>(n);
    loan.annualRate = rate;
    loan.principal = principal;
    loan.perYear = 12;
    loan.payment = ComputedLoanPayment(loan);
    return loan;
}

// 9999 monthly payments at 2 % (the most the field takes whose payment the
// dialog shows), 0.01 extra from payment 1 and a one-time line for every
// payment: the check, the extras, and both walks of the loan.
void BM_CalculateLongestLoanWithExtras(benchmark::State& state) {
    const ScheduleData loan = MonthlyLoan(9999, 2.0, 100000.0);
    std::vector<std::string> lines;
    for (int k = 1; k <= 9999; ++k) {
        lines.push_back(std::to_string(k) + " 0.01");
    }
    ExtraLoanData data{loan, {}};
    data.extras.perPeriod = 0.01;
    if (CheckOneTimeLines(lines, 9999).fault != OneTimeFault::None) {
        FailBenchmark(state, "a line of the box was refused");
        return;
    }
    data.extras.oneTime = OneTimeExtras(lines, 9999);
    const ExtraLoanResults checked = ResultsOf(data);
    if (!(loan.payment >= 0.01) || checked.plainPayments != 9999 || checked.paymentsMade >= 9999 ||
        checked.interestSaved <= 0.0) {
        FailBenchmark(state, "the longest loan with extras was computed wrong");
        return;
    }
    for (auto _ : state) {
        ExtraPayments extras;
        extras.perPeriod = Opaque(0.01);
        const OneTimeCheck check = CheckOneTimeLines(lines, 9999);
        extras.oneTime = OneTimeExtras(lines, 9999);
        const ExtraLoanResults results = ResultsOf({loan, std::move(extras)});
        Keep(results.interestSaved + static_cast<double>(check.line));
    }
    state.counters["payments"] = checked.paymentsMade;
}
BENCHMARK(BM_CalculateLongestLoanWithExtras)->Unit(benchmark::kMicrosecond);

// The longest monthly schedule with extras that the text holds: the loan of
// the longest plain schedule (766 payments on 100000 at 7 %) with 1.00 extra
// from payment 1 and as many payments as still fit, found once.
ExtraLoanData LongestExtraLoan() {
    for (int n = 766; n > 0; --n) {
        ExtraLoanData loan{MonthlyLoan(n, 7.0, 100000.0), {}};
        loan.extras.perPeriod = 1.0;
        if (ExtraScheduleText(loan, kToday)) {
            return loan;
        }
    }
    return {};
}

void BM_BuildLongestExtraSchedule(benchmark::State& state) {
    const ExtraLoanData loan = LongestExtraLoan();
    std::vector<char> block(kScheduleBlockSize, '\0');
    if (!WriteExtraScheduleText(loan, kToday, block) ||
        !std::strstr(block.data(), "The extra payments saved")) {
        FailBenchmark(state, "the longest schedule with extras was not built");
        return;
    }
    for (auto _ : state) {
        std::memset(block.data(), 0, block.size());
        const bool built = WriteExtraScheduleText(loan, kToday, block);
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["payments"] = ResultsOf(loan).paymentsMade;
    state.counters["characters"] = static_cast<double>(std::strlen(block.data()));
}
BENCHMARK(BM_BuildLongestExtraSchedule)->Unit(benchmark::kMicrosecond);

void Drain() {
    MSG msg;
    while (PeekMessage(&msg, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
}

Observer gObserver;

// The whole of Schedule: the window made for the loan with extras, its
// schedule built and shown, the window painted and closed again.
void BM_OpenLongestExtraSchedule(benchmark::State& state) {
    const ShownLoan loan = LongestExtraLoan();
    const auto handed = reinterpret_cast<LPARAM>(&loan);
    const HWND checked = CreateDialogParam(ProgramInstance(), "SCH", HWND{}, SCHPROC, handed);
    Drain();
    UpdateWindow(checked);
    const int shown =
        IsWindow(checked) ? GetWindowTextLength(GetDlgItem(checked, ScheduleControl::kScheduleText)) : 0;
    if (IsWindow(checked)) {
        SendMessage(checked, WM_CLOSE, 0, 0);
    }
    Drain();
    if (shown < 60000 || !gObserver.messageBoxes.empty()) {
        FailBenchmark(state, "the window did not show the longest schedule with extras");
        return;
    }
    for (auto _ : state) {
        const HWND window = CreateDialogParam(ProgramInstance(), "SCH", HWND{}, SCHPROC, handed);
        Drain();
        UpdateWindow(window);
        SendMessage(window, WM_CLOSE, 0, 0);
        Drain();
    }
    state.counters["characters"] = shown;
}
BENCHMARK(BM_OpenLongestExtraSchedule)->Unit(benchmark::kMillisecond);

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
