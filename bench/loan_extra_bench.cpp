// The loan with extra payments at its longest: Calculate's work over the most
// payments with the fullest one-time box (a line for each payment from the
// first, as many as its 65,535 characters hold), and the longest schedule
// with extras that its text holds, built as text and shown in the schedule
// window (offscreen in the suite). The timed runs cycle through variants of
// the extra per period; each variant's results are worked out beforehand
// apart from the program (the loan walked by plain arithmetic, the schedule's
// payment lines read back and checked), and every timed Calculate, build and
// window must give its variant's. A wrong one is reported as an error instead
// of a figure, and the program then exits non-zero.

#include "bench/checked.h"
#include "bench/schedule_lines.h"
#include "bench/windows.h"
#include <benchmark/benchmark.h>

#include "calc/annuity/loan.h"
#include "calc/annuity/loan_extra.h"
#include "calc/annuity/loan_extra_lines.h"
#include "calc/annuity/schedule.h"
#include "forms/dates.h"
#include "forms/forms.h"
#include "platform/core/observe.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/start/application.h"
#include "resources/menu.h"
#include "resources/schedule_ids.h"
#include "state/app_state.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kToday = "12/31/2199";
// What the one-time box holds: a multi-line field's most characters.
constexpr std::size_t kOneTimeBoxCharacters = 65535;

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

// The lines for payments 1, 2, 3, ... of 1.00 each, as many as the box's
// 65,535 characters hold with a line break of two characters between each two.
std::vector<std::string> FullOneTimeBox() {
    std::vector<std::string> lines;
    std::size_t characters = 0;
    for (int k = 1;; ++k) {
        std::string line = std::to_string(k) + " 1.00";
        const std::size_t more = line.size() + (lines.empty() ? 0 : 2);
        if (characters + more > kOneTimeBoxCharacters) {
            return lines;
        }
        characters += more;
        lines.push_back(std::move(line));
    }
}

// The loan walked with its extras by plain arithmetic, apart from the
// program: each payment pays the period's interest on the balance and the
// rest off the balance, and the payment that with its extras covers the
// balance and its interest, or the last, pays off the loan.
struct Walked {
    int payments = 0;
    double interest = 0.0;
};
Walked WalkWithExtras(const ScheduleData& loan, double perPeriod, const std::vector<double>& oneTime) {
    const double rate = loan.annualRate / 100.0 / loan.perYear;
    double balance = loan.principal;
    Walked walked;
    for (int k = 1; k <= loan.payments; ++k) {
        const double interest = balance * rate;
        const double extra = perPeriod + (static_cast<std::size_t>(k) < oneTime.size() ? oneTime[k] : 0.0);
        walked.interest += interest;
        walked.payments = k;
        if (loan.payment + extra >= balance + interest) {
            break;
        }
        balance -= loan.payment + extra - interest;
    }
    return walked;
}

// The extra per period the timed Calculates cycle through, 0.01 to 0.08, each
// a result of its own.
constexpr int kVariants = 8;
double VariantExtra(std::size_t v) {
    return 0.01 * static_cast<double>(v + 1);
}

// The variant the next timed Calculate or schedule is given; it runs on from
// one run of a benchmark to the next.
std::size_t gNextVariant = 0;

// 9999 monthly payments at 2 % (the most the field takes whose payment the
// dialog shows), an extra from payment 1, and the fullest one-time box: the
// check, the extras, and both walks of the loan. Each variant's results are
// walked here once; every timed Calculate must give its variant's.
void BM_CalculateLongestLoanWithExtras(benchmark::State& state) {
    const ScheduleData loan = MonthlyLoan(9999, 2.0, 100000.0);
    const std::vector<std::string> lines = FullOneTimeBox();
    if (!(loan.payment >= 0.01) || CheckOneTimeLines(lines, 9999).fault != OneTimeFault::None) {
        FailBenchmark(state, "a line of the box was refused");
        return;
    }
    // The box's extras as its lines were made: 1.00 with each of the first
    // lines.size() payments.
    std::vector<double> oneTime(10000, 0.0);
    std::fill(oneTime.begin() + 1, oneTime.begin() + 1 + static_cast<std::ptrdiff_t>(lines.size()), 1.0);
    std::vector<Walked> walked;
    for (std::size_t v = 0; v < kVariants; ++v) {
        walked.push_back(WalkWithExtras(loan, VariantExtra(v), oneTime));
    }
    long wrong = 0;
    ExtraLoanResults results;
    Walked expected;
    for (auto _ : state) {
        const std::size_t v = gNextVariant++ % kVariants;
        ExtraPayments extras;
        extras.perPeriod = Opaque(VariantExtra(v));
        const OneTimeCheck check = CheckOneTimeLines(lines, 9999);
        extras.oneTime = OneTimeExtras(lines, 9999);
        results = ResultsOf({loan, std::move(extras)});
        if (check.fault != OneTimeFault::None || results.paymentsMade != walked[v].payments ||
            !(std::fabs(results.totalInterest - walked[v].interest) <= walked[v].interest * 1e-9) ||
            results.plainPayments != 9999) {
            ++wrong;
            expected = walked[v];
        }
    }
    if (wrong > 0) {
        char message[200];
        std::snprintf(message, sizeof message,
                      "%ld Calculates wrong: %d payments, %.2f interest; walked %d, %.2f", wrong,
                      results.paymentsMade, results.totalInterest, expected.payments, expected.interest);
        FailBenchmark(state, message);
        return;
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["payments"] = walked[0].payments;
}
BENCHMARK(BM_CalculateLongestLoanWithExtras)->Unit(benchmark::kMicrosecond);

// The longest monthly schedule with extras that the text holds: the loan of
// the longest plain schedule (766 payments on 100000 at 7 %) with 1.00 and a
// variant's cents extra from payment 1 and as many payments as still fit,
// found once.
ExtraLoanData LongestExtraLoan(std::size_t v) {
    for (int n = 766; n > 0; --n) {
        ExtraLoanData loan{MonthlyLoan(n, 7.0, 100000.0), {}};
        loan.extras.perPeriod = 1.0 + VariantExtra(v);
        if (ExtraScheduleText(loan, kToday)) {
            return loan;
        }
    }
    return {};
}

struct Variant {
    ExtraLoanData loan;
    std::string text; // dated kToday
    unsigned long long checksum = 0;
};

// Each variant's schedule built once and its payment lines checked; false
// (the benchmark skipped with the reason) when one is wrong.
bool MakeVariants(benchmark::State& state, const char* today, std::vector<Variant>& variants) {
    for (std::size_t v = 0; v < kVariants; ++v) {
        Variant variant{LongestExtraLoan(v), "", 0};
        std::vector<char> block(kScheduleBlockSize, '\0');
        const ExtraLoanData& loan = variant.loan;
        const ExtraLoanResults results = ResultsOf(loan);
        const bool built = WriteExtraScheduleText(loan, today, block);
        const std::string fault =
            built ? PaymentLinesFault(block.data(), loan.loan.principal, loan.loan.annualRate, 12,
                                      results.paymentsMade, ExtraColumn::With)
                  : "not built";
        if (!fault.empty() || !std::strstr(block.data(), "The extra payments saved")) {
            FailBenchmark(state, ("the longest schedule with extras: " + fault).c_str());
            return false;
        }
        variant.text = block.data();
        variant.checksum = BlockChecksum(block.data(), block.size());
        variants.push_back(std::move(variant));
    }
    return true;
}

void BM_BuildLongestExtraSchedule(benchmark::State& state) {
    std::vector<Variant> variants;
    if (!MakeVariants(state, kToday, variants)) {
        return;
    }
    std::vector<char> block(kScheduleBlockSize, '\0');
    long wrong = 0;
    for (auto _ : state) {
        const Variant& variant = variants[gNextVariant++ % kVariants];
        std::memset(block.data(), 0, block.size());
        const bool built = WriteExtraScheduleText(variant.loan, kToday, block);
        wrong += built && BlockChecksum(block.data(), block.size()) == variant.checksum ? 0 : 1;
    }
    FailOnWrong(state, wrong, "builds");
    state.counters["payments"] = ResultsOf(variants[0].loan).paymentsMade;
    state.counters["characters"] = static_cast<double>(variants[0].text.size());
}
BENCHMARK(BM_BuildLongestExtraSchedule)->Unit(benchmark::kMicrosecond);

Observer gObserver;

// The whole of Schedule: the window made for the loan with extras, its
// schedule built and shown, the window painted and closed again. Every timed
// window must show its variant's whole text.
void BM_OpenLongestExtraSchedule(benchmark::State& state) {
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
    std::vector<char> shown(kScheduleBlockSize + 1, '\0');
    long wrong = 0;
    for (auto _ : state) {
        const std::size_t k = gNextVariant++ % kVariants;
        const Variant& variant = variants[k];
        const HWND window =
            CreateDialogParam(ProgramInstance(), "SCH", HWND{}, SCHPROC, reinterpret_cast<LPARAM>(&loans[k]));
        Drain();
        UpdateWindow(window);
        // Reading the text back costs a part of showing it: not timed.
        state.PauseTiming();
        const int length = IsWindow(window) ? GetDlgItemText(window, ScheduleControl::kScheduleText,
                                                             shown.data(), static_cast<int>(shown.size()))
                                            : -1;
        wrong += length >= 0 && variant.text == shown.data() ? 0 : 1;
        state.ResumeTiming();
        SendMessage(window, WM_CLOSE, 0, 0);
        Drain();
    }
    FailOnWrong(state, wrong, "windows");
    if (!gObserver.messageBoxes.empty()) {
        FailBenchmark(state, ("the box \"" + gObserver.messageBoxes.front().text + "\" was shown").c_str());
    }
    state.counters["characters"] = static_cast<double>(variants[0].text.size());
}
BENCHMARK(BM_OpenLongestExtraSchedule)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, &gObserver);
}
