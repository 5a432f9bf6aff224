// The chart painted with pens, brushes, lines, rectangles and text, as a
// window paints in WM_PAINT; sizes follow the device's resolution, so that a
// printed page and a window at twice the screen's scale look alike.

#include "chart/chart_draw.h"

#include "platform/core/user.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace {

// The colours differ in lightness as well as in hue, and the lines in their
// pattern, so that a greyscale print keeps them apart.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrid = RGB(210, 210, 210);
constexpr COLORREF kMarker = RGB(96, 96, 96);
constexpr COLORREF kLineColours[] = {RGB(0, 60, 150), RGB(190, 70, 0), RGB(0, 120, 60)};
constexpr COLORREF kBarFirst = RGB(160, 195, 230);
constexpr COLORREF kBarSecond = RGB(200, 90, 40);
constexpr COLORREF kBarOutline = RGB(70, 100, 140);

// The labels' and the title's sizes in points.
constexpr int kLabelPoints = 8;
constexpr int kTitlePoints = 10;

int PenStyleOf(LineStyle style) {
    switch (style) {
    case LineStyle::Solid: return PS_SOLID;
    case LineStyle::Dashed: return PS_DASH;
    case LineStyle::Dotted: return PS_DOT;
    }
    return PS_SOLID;
}

// Colours repeat after the third line: index 3 takes the first again.
COLORREF LineColour(int line) {
    return kLineColours[static_cast<std::size_t>(line) % std::size(kLineColours)];
}

// The fonts of the two roles, made for the device's resolution, measuring as
// the device draws them.
class DeviceText final : public TextMeasure {
public:
    explicit DeviceText(HDC dc) : dc_(dc) {
        // The vertical resolution, at least 1, sets the font sizes.
        const int dpi = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
        LOGFONT label;
        // A negative height asks for the characters' height without the internal leading. Adding
        // 36, half of 72, rounds to the nearest unit: 8 points at 96 dpi give 804 / 72 = 11, and
        // at 600 dpi 4836 / 72 = 67.
        label.lfHeight = -((kLabelPoints * dpi + 36) / 72);
        label_ = CreateFontIndirect(&label);
        LOGFONT title;
        title.lfHeight = -((kTitlePoints * dpi + 36) / 72);
        title.lfWeight = FW_BOLD;
        title_ = CreateFontIndirect(&title);
        // Kept so that the destructor can deselect the fonts made here before deleting them.
        // label_ must exist before MeasureHeight runs, which selects it again when done.
        previous_ = SelectObject(dc_, label_);
        heights_[0] = MeasureHeight(label_);
        heights_[1] = MeasureHeight(title_);
    }
    ~DeviceText() override {
        SelectObject(dc_, previous_);
        DeleteObject(label_);
        DeleteObject(title_);
    }
    // A copy would delete the same fonts a second time.
    DeviceText(const DeviceText&) = delete;
    DeviceText& operator=(const DeviceText&) = delete;

    // The extent comes packed in one value, the width in its low word. The role's font is selected
    // first, as the width depends on it.
    int Width(TextRole role, std::string_view text) override {
        Use(role);
        return LOWORD(GetTextExtent(dc_, text.data(), static_cast<int>(text.size())));
    }
    int Height(TextRole role) override { return heights_[role == TextRole::Title ? 1 : 0]; }
    // Takes the box's left and top as the text's origin, so the context must be aligned left and
    // top, as DrawChart sets it before the texts.
    void Draw(const PlacedText& text) {
        Use(text.role);
        TextOut(dc_, text.box.left, text.box.top, text.text.data(), static_cast<int>(text.text.size()));
    }

private:
    int MeasureHeight(HFONT font) {
        SelectObject(dc_, font);
        TEXTMETRIC metrics;
        GetTextMetrics(dc_, &metrics);
        SelectObject(dc_, label_);
        // At least 1, because the layout divides by the label's height and steps down by it when
        // it looks for room for a marker's label.
        return std::max(1, metrics.tmHeight);
    }
    void Use(TextRole role) { SelectObject(dc_, role == TextRole::Title ? title_ : label_); }

    HDC dc_;
    HFONT label_;
    HFONT title_;
    HFONT previous_;
    int heights_[2] = {1, 1};
};

// A pen selected for the scope, freed at its end.
class ScopedPen {
public:
    ScopedPen(HDC dc, int style, int width, COLORREF colour)
        : dc_(dc), pen_(CreatePen(style, width, colour)) {
        previous_ = SelectObject(dc_, pen_);
    }
    // The pen is deselected before it is deleted, as GDI objects must not be deleted while
    // selected. Nested pens therefore have to end in reverse order, which scopes ensure.
    ~ScopedPen() {
        SelectObject(dc_, previous_);
        DeleteObject(pen_);
    }
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HPEN previous_;
};

struct Widths {
    int thin; // axes, grid, outlines
    int line; // the data's lines
    int ring; // half a mark's ring
};

// Widths scale with the resolution but have a floor: 96 dpi gives 1, 2 and 4 units, 600 dpi gives
// 6, 12 and 25.
Widths WidthsFor(HDC dc) {
    const int dpi = std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
    return {std::max(1, dpi / 96), std::max(2, dpi / 48), std::max(3, dpi / 24)};
}

// Puts the edges in order, since a bar below zero has its end beneath the zero line and device y
// grows downwards.
RECT Ordered(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// An empty rectangle, such as a bar of amount 0, paints nothing.
void Fill(HDC dc, const RECT& rect, HBRUSH brush) {
    if (rect.right > rect.left && rect.bottom > rect.top) {
        FillRect(dc, &rect, brush);
    }
}

void DrawGrid(HDC dc, const ChartPanel& panel, const PanelLayout& layout, const Widths& w) {
    {
        // Width 0 is one device unit at any resolution, thin enough to keep the dots.
        const ScopedPen grid(dc, PS_DOT, 0, kGrid);
        for (const ChartTick& tick : layout.amounts.ticks) {
            const int y = YPosition(layout, tick.value);
            MoveTo(dc, layout.plot.left, y);
            LineTo(dc, layout.plot.right, y);
        }
    }
    const ScopedPen axis(dc, PS_SOLID, w.thin, kBlack);
    // The horizontal axis stands at the amount 0 rather than at the plot's bottom, so negative
    // amounts hang beneath it; the ticks below still start from the bottom, next to their labels.
    const int zero = YPosition(layout, 0.0);
    MoveTo(dc, layout.plot.left, layout.plot.top);
    LineTo(dc, layout.plot.left, layout.plot.bottom);
    MoveTo(dc, layout.plot.left, zero);
    LineTo(dc, layout.plot.right, zero);
    const int tickLength = layout.tick;
    for (const ChartTick& tick : layout.xTicks) {
        const int x = XPosition(panel, layout, tick.value);
        MoveTo(dc, x, layout.plot.bottom);
        LineTo(dc, x, layout.plot.bottom + tickLength);
    }
    for (const ChartTick& tick : layout.amounts.ticks) {
        const int y = YPosition(layout, tick.value);
        MoveTo(dc, layout.plot.left - tickLength, y);
        LineTo(dc, layout.plot.left, y);
    }
}

// Each bar's two parts; where bars are narrower than two device units, each
// column of the device gets one bar from the lowest to the highest of the
// bars that fall in it, so that thousands of periods draw as quickly as a
// few and none drops out.
void DrawBars(HDC dc, const ChartPanel& panel, const PanelLayout& layout, HBRUSH first, HBRUSH second) {
    if (panel.bars.empty()) {
        return;
    }
    const int zero = YPosition(layout, 0.0);
    const int width = layout.plot.right - layout.plot.left;
    // A plot 600 units wide draws 300 bars singly, but 360 by columns, as 600 < 720.
    const bool columns = width < 2 * static_cast<int>(panel.bars.size());
    if (columns) {
        // One more than the width, because the clamped position may be the plot's right edge
        // itself. Starting from 0 makes each column reach the zero line.
        std::vector<double> low(static_cast<std::size_t>(width) + 1, 0.0);
        std::vector<double> high(static_cast<std::size_t>(width) + 1, 0.0);
        for (const ChartBar& bar : panel.bars) {
            const int x = std::clamp(XPosition(panel, layout, (bar.x0 + bar.x1) / 2), layout.plot.left,
                                     layout.plot.right) -
                          layout.plot.left;
            const auto column = static_cast<std::size_t>(x);
            // Both the first part's end and the stacked end count, as a second part of the
            // opposite sign turns back: 300 and -50 end at 250, yet the column must reach 300.
            for (const double value : {bar.first, bar.first + bar.second}) {
                low[column] = std::min(low[column], value);
                high[column] = std::max(high[column], value);
            }
        }
        for (std::size_t column = 0; column < low.size(); ++column) {
            if (low[column] != 0.0 || high[column] != 0.0) {
                const int x = layout.plot.left + static_cast<int>(column);
                // One device unit wide, in the first brush alone: at this density the two parts
                // are not told apart.
                Fill(dc, Ordered(x, YPosition(layout, high[column]), x + 1, YPosition(layout, low[column])),
                     first);
            }
        }
        return;
    }
    const ScopedPen outline(dc, PS_SOLID, 0, kBarOutline);
    for (const ChartBar& bar : panel.bars) {
        int x0 = XPosition(panel, layout, bar.x0);
        int x1 = XPosition(panel, layout, bar.x1);
        // A gap between neighbours where there is room for one.
        if (x1 - x0 > 4) {
            // The right-hand gap is taken from the width already narrowed: 100 to 116 first moves
            // x0 by 16 / 8 + 1 = 3 to 103, then x1 by 13 / 8 + 1 = 2 to 114.
            x0 += (x1 - x0) / 8 + 1;
            x1 -= (x1 - x0) / 8 + 1;
        }
        const int top = YPosition(layout, bar.first);
        Fill(dc, Ordered(x0, zero, x1, top), first);
        if (bar.second != 0.0) {
            // The second part starts where the first ends: 300 and 200 fill from 0 to 300 and from
            // 300 to 500.
            const RECT part = Ordered(x0, top, x1, YPosition(layout, bar.first + bar.second));
            Fill(dc, part, second);
        }
    }
}

void DrawLines(HDC dc, const ChartPanel& panel, const PanelLayout& layout, const Widths& w) {
    std::vector<POINT> points(panel.x.size());
    for (int l = 0; l < static_cast<int>(panel.lines.size()); ++l) {
        const ChartLine& line = panel.lines[static_cast<std::size_t>(l)];
        // The lines share panel.x, but one may be shorter, such as a loan repaid sooner; it stops
        // at its own last value.
        const std::size_t count = std::min(points.size(), line.y.size());
        for (std::size_t k = 0; k < count; ++k) {
            points[k] = {XPosition(panel, layout, panel.x[k]), YPosition(layout, line.y[k])};
        }
        // A patterned line stays one unit wide, as only thin pens keep their pattern.
        const int width = line.style == LineStyle::Solid ? w.line : w.thin;
        const ScopedPen pen(dc, PenStyleOf(line.style), width, LineColour(l));
        Polyline(dc, points.data(), static_cast<int>(count));
    }
}

// The added 1 makes up for Rectangle leaving out its right and bottom edges: a half of 4 gives 9
// units centred on the point. The selected brush fills the inside, so callers choose it first.
void Ring(HDC dc, int x, int y, int half) {
    Rectangle(dc, x - half, y - half, x + half + 1, y + half + 1);
}

void DrawMarkers(HDC dc, const ChartPanel& panel, const PanelLayout& layout, const Widths& w) {
    // Hollow, so that the curve stays visible inside a mark's ring.
    const HBRUSH hollow = GetStockBrush(HOLLOW_BRUSH);
    const HBRUSH previous = SelectObject(dc, hollow);
    for (const ChartMarker& marker : panel.markers) {
        const int x = XPosition(panel, layout, marker.x);
        {
            const ScopedPen pen(dc, PS_DASHDOT, 0, kMarker);
            MoveTo(dc, x, layout.plot.top);
            LineTo(dc, x, layout.plot.bottom);
        }
        if (marker.point == PointMark::Ringed) {
            const ScopedPen pen(dc, PS_SOLID, w.thin, kBlack);
            Ring(dc, x, YPosition(layout, marker.y), w.ring);
        }
    }
    SelectObject(dc, previous);
}

// The cursor must be a valid index into panel.x; DrawChart checks its range before calling.
void DrawCursor(HDC dc, const ChartPanel& panel, const PanelLayout& layout, int cursor, const Widths& w) {
    const auto k = static_cast<std::size_t>(cursor);
    const int x = XPosition(panel, layout, panel.x[k]);
    const ScopedPen pen(dc, PS_SOLID, w.thin, kBlack);
    MoveTo(dc, x, layout.plot.top);
    LineTo(dc, x, layout.plot.bottom);
    // White, unlike the markers' rings, so the cursor's own line and the curve do not run through
    // the ring.
    const HBRUSH previous = SelectObject(dc, GetStockBrush(WHITE_BRUSH));
    for (const ChartLine& line : panel.lines) {
        // A line that has ended before this point gets no ring.
        if (k < line.y.size()) {
            Ring(dc, x, YPosition(layout, line.y[k]), w.ring);
        }
    }
    SelectObject(dc, previous);
}

void DrawSwatch(HDC dc, const Chart& chart, const LegendSwatch& swatch, HBRUSH first, HBRUSH second,
                const Widths& w) {
    const RECT& box = swatch.box;
    switch (swatch.kind) {
    case SwatchKind::Line: {
        const ChartLine& line =
            chart.panels[static_cast<std::size_t>(swatch.panel)].lines[static_cast<std::size_t>(swatch.line)];
        // The same pen as in DrawLines, chosen by the line's index within its own panel, so the
        // legend matches the curve.
        const ScopedPen pen(dc, PenStyleOf(line.style), line.style == LineStyle::Solid ? w.line : w.thin,
                            LineColour(swatch.line));
        const int y = (box.top + box.bottom) / 2;
        MoveTo(dc, box.left, y);
        LineTo(dc, box.right, y);
        return;
    }
    case SwatchKind::BarFirst: Fill(dc, box, first); return;
    case SwatchKind::BarSecond: Fill(dc, box, second); return;
    }
}

} // namespace

ChartLayout DrawChart(HDC dc, const RECT& bounds, const Chart& chart, int cursor) {
    // Saved before anything is selected or clipped, so the single RestoreDC at the end undoes it
    // all.
    const int saved = SaveDC(dc);
    DeviceText text(dc);
    // Measured with the fonts that later draw the texts, on the same context, so the boxes fit
    // what is painted.
    const ChartLayout layout = LayOutChart(chart, bounds, text);
    const Widths w = WidthsFor(dc);

    Fill(dc, bounds, GetStockBrush(WHITE_BRUSH));
    IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    const HBRUSH first = CreateSolidBrush(kBarFirst);
    const HBRUSH second = CreateHatchBrush(HS_BDIAGONAL, kBarSecond);
    for (std::size_t p = 0; p < layout.panels.size(); ++p) {
        const PanelLayout& place = layout.panels[p];
        // PlacePanel leaves the plot empty when its area is too small; such a panel is skipped,
        // though the panels' indices still match the chart's.
        if (place.plot.right <= place.plot.left) {
            continue;
        }
        const ChartPanel& panel = chart.panels[p];
        // Drawn before the inner clipping, as the ticks reach outside the plot, and before the
        // data, which therefore covers the grid.
        DrawGrid(dc, panel, place, w);
        const int inner = SaveDC(dc);
        // Widened by a ring's half at the top, right and bottom, so that marks on those edges are
        // not cut off at the plot.
        IntersectClipRect(dc, place.plot.left, place.plot.top - w.ring, place.plot.right + w.ring,
                          place.plot.bottom + w.ring);
        DrawBars(dc, panel, place, first, second);
        DrawLines(dc, panel, place, w);
        DrawMarkers(dc, panel, place, w);
        // Only the first panel shows the cursor, and a value outside the chart's range of points
        // draws none.
        if (p == 0 && cursor >= chart.firstCursorPoint && cursor <= LastCursorPoint(chart)) {
            DrawCursor(dc, panel, place, cursor, w);
        }
        RestoreDC(dc, inner);
    }
    for (const LegendSwatch& swatch : layout.swatches) {
        DrawSwatch(dc, chart, swatch, first, second, w);
    }
    // Texts come last and without a background, so a marker's label inside the plot hides nothing
    // but what its letters cover.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kBlack);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    for (const PlacedText& placed : layout.texts) {
        text.Draw(placed);
    }
    // The brushes were only passed to FillRect and never selected, so they can go before the
    // context is restored.
    DeleteObject(first);
    DeleteObject(second);
    // Runs before the destructor of `text`, which then selects the earlier font once more and
    // deletes its own two.
    RestoreDC(dc, saved);
    return layout;
}
