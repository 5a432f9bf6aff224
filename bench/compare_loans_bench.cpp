// Calculate's work in Compare Loans at its longest: three loans of 9999
// monthly payments, each with fees, so that each runs the rate solver over
// the longest loan, and the comparison of their costs. Then the chart of the
// same three loans painted at 1920x1080 into a bitmap, as the chart window
// paints in WM_PAINT, with the cursor on one of its points. The checks come
// first: a wrong figure or picture fails the run instead of reporting a time.

#include "bench/checked.h"
#include "bench/windows.h"
#include <benchmark/benchmark.h>

#include "calc/annuity/compare_loans.h"
#include "calc/annuity/loan.h"
#include "chart/chart.h"
#include "chart/chart_draw.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/testing.h"
#include "resources/menu.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

ComparedLoan LongLoan(double rate, double fees) {
    ComparedLoan compared;
    ScheduleData& loan = compared.loan;
    loan.month = 12;
    loan.day = 31;
    loan.year = 99;
    loan.fullYear = 2199;
    loan.payments = 9999;
    loan.annualRate = Opaque(rate);
    loan.principal = Opaque(100000.0);
    loan.perYear = 12;
    compared.fees = Opaque(fees);
    return compared;
}

struct Comparison {
    std::array<LoanCost, 3> costs;
    std::string lowest;
};

Comparison Compare(const std::array<ComparedLoan, 3>& loans) {
    Comparison result;
    std::array<std::optional<double>, 3> totals;
    for (std::size_t k = 0; k < loans.size(); ++k) {
        result.costs[k] = CostOf(loans[k]);
        totals[k] = result.costs[k].totalCost;
    }
    result.lowest = LowestTotalCost(totals);
    return result;
}

// The figures of an independent computation (see compare_loans_test.cpp):
// 100000 over 9999 months at 1 % with 1000 in fees costs 834451.20 at an
// annual percentage rate of 1.010. The highest rate is nearly the most at which
// the loan dialog shows a payment for 9999 months ((1 + i)^n stays below 1E21).
void BM_CalculateThreeLongestLoans(benchmark::State& state) {
    const std::array<ComparedLoan, 3> loans = {LongLoan(1.0, 1000.0), LongLoan(3.0, 5000.0),
                                               LongLoan(5.5, 20000.0)};
    const Comparison check = Compare(loans);
    char cost[32];
    std::snprintf(cost, sizeof cost, "%.2f", check.costs[0].totalCost);
    if (std::string(cost) != "834451.20" || !check.costs[0].apr ||
        std::fabs(*check.costs[0].apr - 1.010121) > 1e-5 || !check.costs[2].apr ||
        !(*check.costs[2].apr > 5.5) || check.lowest != "Loan A") {
        FailBenchmark(state, "the comparison is not the independent computation's");
        return;
    }
    for (auto _ : state) {
        const Comparison result = Compare(loans);
        Keep(result.costs[2].apr.value_or(0.0));
    }
}
BENCHMARK(BM_CalculateThreeLongestLoans)->Unit(benchmark::kMicrosecond);

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The points the timed paints put the cursor on, in turn.
constexpr int kCursors = 8;
// The three loans' colours, as 0x00RRGGBB, in the order of their columns.
constexpr std::uint32_t kLoanColours[] = {0x003C96, 0xBE4600, 0x00783C};
// Each loan's line runs across the plot, dashed or dotted: at least this many
// pixels of its colour.
constexpr long kLeastLineInk = kWidth / 4;
// The cursor's line runs down the plot: well over this many pixels.
constexpr long kLeastCursorPixels = 200;

// The picture, folded into one number (FNV-1a over its pixels).
std::uint64_t PictureHash(const std::vector<std::uint32_t>& pixels) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint32_t pixel : pixels) {
        hash = (hash ^ pixel) * 1099511628211ULL;
    }
    return hash;
}

long PixelsOf(const std::vector<std::uint32_t>& pixels, std::uint32_t colour) {
    long count = 0;
    for (const std::uint32_t pixel : pixels) {
        count += (pixel & 0xFFFFFF) == colour ? 1 : 0;
    }
    return count;
}

long PixelsApart(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    long apart = 0;
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
        apart += a[k] == b[k] ? 0 : 1;
    }
    return apart;
}

// A grey over the whole bitmap, so that a paint that draws nothing leaves a
// picture no checked paint has.
void Blank(HDC dc) {
    const RECT bounds{0, 0, kWidth, kHeight};
    const HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(dc, &bounds, grey);
    DeleteObject(grey);
}

// The chart of the three longest loans, with the cursor on each of its
// points in turn. Each cursor's paint is checked beforehand (each loan's line
// in its colour, and the cursor: pixels the picture without it lacks), and
// every timed paint, made over a blanked bitmap, must give the very picture
// its cursor's checked paint gave.
void BM_PaintThreeLongestLoansChart(benchmark::State& state) {
    const std::array<ComparedLoan, 3> compared = {LongLoan(1.0, 1000.0), LongLoan(3.0, 5000.0),
                                                  LongLoan(5.5, 20000.0)};
    std::array<std::optional<ScheduleData>, 3> loans;
    for (std::size_t k = 0; k < loans.size(); ++k) {
        loans[k] = compared[k].loan;
        loans[k]->payment = CostOf(compared[k]).payment;
    }
    const Chart chart = MakeComparedLoansChart(loans);
    if (chart.panels.empty() || chart.panels[0].lines.size() != 3 || chart.panels[0].x.size() != 10000) {
        FailBenchmark(state, "the chart of the three longest loans lacks a line or points");
        return;
    }
    const HDC dc = CreateCompatibleDC(HDC{});
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    const HBITMAP old = SelectObject(dc, bitmap);
    const RECT bounds{0, 0, kWidth, kHeight};
    DrawChart(dc, bounds, chart, -1);
    const std::vector<std::uint32_t> without = BitmapPixelsForTesting(bitmap).pixels;
    int cursors[kCursors];
    std::uint64_t pictures[kCursors];
    bool checked = true;
    for (int k = 0; k < kCursors && checked; ++k) {
        cursors[k] = 1 + (9999 - 1) * (k + 1) / (kCursors + 1);
        Blank(dc);
        DrawChart(dc, bounds, chart, cursors[k]);
        const std::vector<std::uint32_t> pixels = BitmapPixelsForTesting(bitmap).pixels;
        pictures[k] = PictureHash(pixels);
        const long cursorPixels = PixelsApart(pixels, without);
        for (std::size_t line = 0; line < std::size(kLoanColours) && checked; ++line) {
            const long ink = PixelsOf(pixels, kLoanColours[line]);
            if (ink < kLeastLineInk || cursorPixels < kLeastCursorPixels) {
                char message[160];
                std::snprintf(message, sizeof message,
                              "with the cursor on point %d the chart drew %ld pixels of loan %zu's line "
                              "and %ld of the cursor",
                              cursors[k], ink, line, cursorPixels);
                FailBenchmark(state, message);
                checked = false;
            }
        }
    }
    if (checked) {
        long wrong = 0;
        int next = 0;
        for (auto _ : state) {
            const int k = next++ % kCursors;
            state.PauseTiming();
            Blank(dc);
            state.ResumeTiming();
            const ChartLayout layout = DrawChart(dc, bounds, chart, cursors[k]);
            benchmark::DoNotOptimize(layout.texts.data());
            state.PauseTiming();
            wrong += PictureHash(BitmapPixelsForTesting(bitmap).pixels) == pictures[k] ? 0 : 1;
            state.ResumeTiming();
        }
        if (wrong > 0) {
            char message[100];
            std::snprintf(message, sizeof message, "%ld timed paints drew other than their checked paint",
                          wrong);
            FailBenchmark(state, message);
        }
        state.counters["points"] = static_cast<double>(chart.panels[0].x.size());
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
BENCHMARK(BM_PaintThreeLongestLoansChart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
