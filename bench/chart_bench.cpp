// Painting a chart at 1920x1080 into a bitmap, as the chart window paints in
// WM_PAINT: the longest schedule's (766 payments) and that of the most cash
// flows the box holds (13,107 lines). The chart is made once, as the window
// makes it when it opens; each iteration lays it out and draws it with the
// cursor on one of its points, as the window does once the cursor has moved.
// Each benchmark first paints the chart with the cursor at each of the points
// the timed paints cycle through, and checks that the picture holds the chart
// (its lines' ink in their colours, the title's dark pixels) and the cursor
// (pixels the picture without it lacks). The link routes the chart's drawing
// calls through counters (see CMakeLists.txt), and every timed paint must make
// the drawing calls its checked paint made. A wrong one is reported as an
// error instead of a figure, and the program then exits non-zero.

#include "bench/checked.h"
#include "bench/longest_loan.h"
#include "bench/windows.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_draw.h"
#include "platform/core/resources.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/testing.h"
#include "resources/menu.h"

// The drawing calls as the library defines them, and the counters the linker
// puts in their place for every call from another object file.
extern "C" {
BOOL RealLineTo(HDC dc, int x, int y) __asm__("__real__Z6LineTo6HandleI17DeviceContextKindEii");
BOOL CountedLineTo(HDC dc, int x, int y) __asm__("__wrap__Z6LineTo6HandleI17DeviceContextKindEii");
BOOL RealPolyline(HDC dc, const POINT* points,
                  int count) __asm__("__real__Z8Polyline6HandleI17DeviceContextKindEPK5POINTi");
BOOL CountedPolyline(HDC dc, const POINT* points,
                     int count) __asm__("__wrap__Z8Polyline6HandleI17DeviceContextKindEPK5POINTi");
BOOL RealTextOut(HDC dc, int x, int y, const char* text,
                 int count) __asm__("__real__Z7TextOut6HandleI17DeviceContextKindEiiPKci");
BOOL CountedTextOut(HDC dc, int x, int y, const char* text,
                    int count) __asm__("__wrap__Z7TextOut6HandleI17DeviceContextKindEiiPKci");
int RealFillRect(HDC dc, const RECT* rect,
                 HBRUSH brush) __asm__("__real__Z8FillRect6HandleI17DeviceContextKindEPK4RECTS_I9BrushKindE");
int CountedFillRect(HDC dc, const RECT* rect, HBRUSH brush) __asm__(
    "__wrap__Z8FillRect6HandleI17DeviceContextKindEPK4RECTS_I9BrushKindE");
BOOL RealRectangle(HDC dc, int left, int top, int right,
                   int bottom) __asm__("__real__Z9Rectangle6HandleI17DeviceContextKindEiiii");
BOOL CountedRectangle(HDC dc, int left, int top, int right,
                      int bottom) __asm__("__wrap__Z9Rectangle6HandleI17DeviceContextKindEiiii");
}

namespace {

// What a paint drew: its calls of each kind, and the points and characters
// they drew.
struct Drawn {
    long lines = 0;
    long polylines = 0;
    long points = 0;
    long texts = 0;
    long characters = 0;
    long fills = 0;
    long rectangles = 0;
    bool operator==(const Drawn&) const = default;
};
Drawn gDrawn;

} // namespace

BOOL CountedLineTo(HDC dc, int x, int y) {
    ++gDrawn.lines;
    return RealLineTo(dc, x, y);
}
BOOL CountedPolyline(HDC dc, const POINT* points, int count) {
    ++gDrawn.polylines;
    gDrawn.points += count;
    return RealPolyline(dc, points, count);
}
BOOL CountedTextOut(HDC dc, int x, int y, const char* text, int count) {
    ++gDrawn.texts;
    gDrawn.characters += count;
    return RealTextOut(dc, x, y, text, count);
}
int CountedFillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    ++gDrawn.fills;
    return RealFillRect(dc, rect, brush);
}
BOOL CountedRectangle(HDC dc, int left, int top, int right, int bottom) {
    ++gDrawn.rectangles;
    return RealRectangle(dc, left, top, right, bottom);
}

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The most lines of at least three characters that 65,535 characters hold,
// with a line break of two characters between each two (as cash_flow_bench).
constexpr std::size_t kLargestSet = (65535 + 2) / 5;

// 9 paid at once (and a cent more for each variant), then 1 received every
// month.
CashFlowFigures MostFlows(int variant) {
    CashFlowFigures figures{12.0, 10.0, std::vector<double>(kLargestSet, 0.0),
                            std::vector<double>(kLargestSet, 1.0)};
    figures.out[0] = 9.0 + 0.01 * variant;
    figures.in[0] = 0.0;
    return figures;
}

// What a chart's lines come to, all their values added.
double LinesSum(const Chart& chart) {
    double sum = 0.0;
    for (const ChartPanel& panel : chart.panels) {
        for (const ChartLine& line : panel.lines) {
            for (const double y : line.y) {
                sum += y;
            }
        }
    }
    return sum;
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

// The pixels in which two pictures differ.
long PixelsApart(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    long apart = 0;
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
        apart += a[k] == b[k] ? 0 : 1;
    }
    return apart + static_cast<long>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

// The cursor's line runs down the plot: well over this many pixels.
constexpr long kLeastCursorPixels = 200;
// The points the timed paints put the cursor on, in turn.
constexpr int kCursors = 8;

// The paint the cursor at `cursor` gives, checked: false (the benchmark
// skipped with the reason) when the picture lacks the chart or the cursor.
bool CheckPaint(benchmark::State& state, HDC dc, HBITMAP bitmap, const Chart& chart, int cursor,
                long leastLineInk, Drawn& drawn) {
    const RECT bounds{0, 0, kWidth, kHeight};
    DrawChart(dc, bounds, chart, -1);
    const std::vector<std::uint32_t> without = BitmapPixelsForTesting(bitmap).pixels;
    gDrawn = {};
    DrawChart(dc, bounds, chart, cursor);
    drawn = gDrawn;
    const Ink ink = InkOf(bitmap, kFirstLine);
    const long cursorPixels = PixelsApart(BitmapPixelsForTesting(bitmap).pixels, without);
    if (ink.colour < leastLineInk || ink.dark < 2000 || cursorPixels < kLeastCursorPixels) {
        char message[200];
        std::snprintf(
            message, sizeof message,
            "with the cursor on point %d the chart drew %ld pixels of its line, %ld dark ones and %ld "
            "of the cursor",
            cursor, ink.colour, ink.dark, cursorPixels);
        FailBenchmark(state, message);
        return false;
    }
    return true;
}

// The paint the next timed iteration is given; it runs on from one run of a
// benchmark to the next.
std::size_t gNextCursor = 0;

void PaintChart(benchmark::State& state, const Chart& chart, long leastLineInk) {
    const HDC dc = CreateCompatibleDC(HDC{});
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    const HBITMAP old = SelectObject(dc, bitmap);
    const RECT bounds{0, 0, kWidth, kHeight};
    const int points = static_cast<int>(chart.panels[0].x.size());
    int cursors[kCursors];
    Drawn drawn[kCursors];
    bool checked = true;
    for (int k = 0; k < kCursors && checked; ++k) {
        cursors[k] = (points - 1) * (k + 1) / (kCursors + 1);
        checked = CheckPaint(state, dc, bitmap, chart, cursors[k], leastLineInk, drawn[k]);
    }
    if (checked) {
        long wrong = 0;
        for (auto _ : state) {
            const std::size_t k = gNextCursor++ % kCursors;
            gDrawn = {};
            const ChartLayout layout = DrawChart(dc, bounds, chart, cursors[k]);
            benchmark::DoNotOptimize(layout.texts.data());
            wrong += gDrawn == drawn[k] ? 0 : 1;
        }
        if (wrong > 0) {
            char message[100];
            std::snprintf(message, sizeof message, "%ld timed paints drew other than their checked paint",
                          wrong);
            FailBenchmark(state, message);
        }
        state.counters["polyline points"] = static_cast<double>(drawn[0].points);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

void BM_PaintLongestLoanChart(benchmark::State& state) {
    const Chart chart = MakeLoanChart(LongestLoan());
    if (chart.panels.empty() || chart.panels[0].x.size() != 767) {
        FailBenchmark(state, "the chart of the longest loan lacks points");
        return;
    }
    // The balance line runs across the plot: well over its width in pixels.
    PaintChart(state, chart, kWidth);
    state.counters["points"] = static_cast<double>(chart.panels[0].x.size());
}
BENCHMARK(BM_PaintLongestLoanChart)->Unit(benchmark::kMillisecond);

void BM_PaintMostCashFlowsChart(benchmark::State& state) {
    const Chart chart = MakeCashFlowChart(MostFlows(0));
    if (chart.panels.size() < 2 || chart.panels[1].bars.size() != kLargestSet) {
        FailBenchmark(state, "the chart of the most flows lacks periods");
        return;
    }
    PaintChart(state, chart, kWidth / 2);
    state.counters["periods"] = static_cast<double>(chart.panels[1].bars.size());
}
BENCHMARK(BM_PaintMostCashFlowsChart)->Unit(benchmark::kMillisecond);

// Making the chart of the most flows: the net present value at each of its
// rates, as the window does once when it opens.
// The timed makes cycle through variants of the flows, each of which must
// give every period and the lines its variant gave when made beforehand.
void BM_MakeMostCashFlowsChart(benchmark::State& state) {
    std::vector<CashFlowFigures> figures;
    std::vector<double> sums;
    for (int v = 0; v < kCursors; ++v) {
        figures.push_back(MostFlows(v));
        sums.push_back(LinesSum(MakeCashFlowChart(figures.back())));
        if (v > 0 && sums[v] == sums[v - 1]) {
            FailBenchmark(state, "two variants of the flows make the same chart");
            return;
        }
    }
    long wrong = 0;
    for (auto _ : state) {
        const std::size_t v = gNextCursor++ % kCursors;
        const Chart chart = MakeCashFlowChart(figures[v]);
        state.PauseTiming();
        wrong += chart.panels.size() >= 2 && chart.panels[1].bars.size() == kLargestSet &&
                         LinesSum(chart) == sums[v]
                     ? 0
                     : 1;
        state.ResumeTiming();
    }
    if (wrong > 0) {
        char message[100];
        std::snprintf(message, sizeof message, "%ld timed charts lacked periods or gave another's lines",
                      wrong);
        FailBenchmark(state, message);
    }
}
BENCHMARK(BM_MakeMostCashFlowsChart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
