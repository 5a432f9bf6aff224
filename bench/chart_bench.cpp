// Painting a chart at 1920x1080 into a bitmap, as the chart window paints in
// WM_PAINT: the longest schedule's (766 payments) and that of the most cash
// flows the box holds (13,107 lines). The chart is made once, as the window
// makes it when it opens; each iteration lays it out and draws it. Each
// benchmark first checks that the picture holds the chart: its lines' ink in
// their colours and the title's dark pixels; a wrong one is reported as an
// error instead of a figure, and the program then exits non-zero.

#include "bench/checked.h"
#include "bench/longest_loan.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_draw.h"
#include "platform/core/resources.h"
#include "platform/gdi/gdi.h"
#include "platform/start/application.h"
#include "platform/testing/testing.h"
#include "resources/menu.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The most lines of at least three characters that 65,535 characters hold,
// with a line break of two characters between each two (as cash_flow_bench).
constexpr int kLargestSet = (65535 + 2) / 5;

// 9 paid at once, then 1 received every month.
CashFlowFigures MostFlows() {
    CashFlowFigures figures{12.0, 10.0, std::vector<double>(kLargestSet, 0.0),
                            std::vector<double>(kLargestSet, 1.0)};
    figures.out[0] = 9.0;
    figures.in[0] = 0.0;
    return figures;
}

// The pixels of the colour (0x00RRGGBB) and the dark ones.
struct Ink {
    long colour = 0;
    long dark = 0;
};
Ink InkOf(HBITMAP bitmap, std::uint32_t colour) {
    Ink ink;
    for (const std::uint32_t pixel : BitmapPixelsForTesting(bitmap).pixels) {
        const std::uint32_t rgb = pixel & 0xFFFFFF;
        ink.colour += rgb == colour ? 1 : 0;
        const int sum = static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF));
        ink.dark += sum < 3 * 64 ? 1 : 0;
    }
    return ink;
}

// The first line's colour, RGB(0, 60, 150) as 0x00RRGGBB.
constexpr std::uint32_t kFirstLine = 0x003C96;

void PaintChart(benchmark::State& state, const Chart& chart, long leastLineInk) {
    const HDC dc = CreateCompatibleDC(HDC{});
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    const HBITMAP old = SelectObject(dc, bitmap);
    const RECT bounds{0, 0, kWidth, kHeight};
    DrawChart(dc, bounds, chart, -1);
    const Ink ink = InkOf(bitmap, kFirstLine);
    if (ink.colour < leastLineInk || ink.dark < 2000) {
        char message[160];
        std::snprintf(message, sizeof message, "the chart drew %ld pixels of its line and %ld dark ones",
                      ink.colour, ink.dark);
        FailBenchmark(state, message);
    } else {
        for (auto _ : state) {
            const ChartLayout layout = DrawChart(dc, bounds, chart, 100);
            benchmark::DoNotOptimize(layout.texts.data());
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

void BM_PaintLongestLoanChart(benchmark::State& state) {
    const Chart chart = MakeLoanChart(LongestLoan());
    // The balance line runs across the plot: well over its width in pixels.
    PaintChart(state, chart, kWidth);
    state.counters["points"] = static_cast<double>(chart.panels[0].x.size());
}
BENCHMARK(BM_PaintLongestLoanChart)->Unit(benchmark::kMillisecond);

void BM_PaintMostCashFlowsChart(benchmark::State& state) {
    const Chart chart = MakeCashFlowChart(MostFlows());
    PaintChart(state, chart, kWidth / 2);
    state.counters["periods"] = static_cast<double>(chart.panels[1].bars.size());
}
BENCHMARK(BM_PaintMostCashFlowsChart)->Unit(benchmark::kMillisecond);

// Making the chart of the most flows: the net present value at each of its
// rates, as the window does once when it opens.
void BM_MakeMostCashFlowsChart(benchmark::State& state) {
    const CashFlowFigures figures = MostFlows();
    for (auto _ : state) {
        const Chart chart = MakeCashFlowChart(figures);
        benchmark::DoNotOptimize(chart.panels.data());
    }
}
BENCHMARK(BM_MakeMostCashFlowsChart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::string whyNot;
    if (!StartPlatform(argc, argv, &whyNot)) {
        std::fprintf(stderr, "%s\n", whyNot.c_str());
        return 1;
    }
    SetModuleResources(kModuleResources);
    if (!InitializeCheckedBenchmarks(&argc, argv)) {
        return 2;
    }
    return RunCheckedBenchmarks();
}
