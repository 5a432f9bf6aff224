// The chart's layout: from the top the title, the totals and the panels, the
// legend at the bottom; each panel's amounts on the left, its horizontal
// axis's labels beneath it.

#include "chart/chart_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kEllipsis[] = "...";

// A text that fits in `room`: the whole, or as much as fits followed by
// "...", or nothing at all.
std::string Fitted(TextMeasure& measure, TextRole role, const std::string& text, int room) {
    if (measure.Width(role, text) <= room) {
        return text;
    }
    for (std::size_t length = text.size(); length-- > 0;) {
        std::string cut = text.substr(0, length) + kEllipsis;
        if (measure.Width(role, cut) <= room) {
            return cut;
        }
    }
    return "";
}

// The text's lines when it does not fit on one: split after each "; ".
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find("; "); at != std::string::npos; at = text.find("; ", start)) {
        parts.push_back(text.substr(start, at + 1 - start));
        start = at + 2;
    }
    parts.push_back(text.substr(start));
    return parts;
}

struct LegendEntry {
    std::string text;
    SwatchKind kind;
    int panel;
    int line;
};

std::vector<LegendEntry> LegendEntries(const Chart& chart) {
    std::vector<LegendEntry> entries;
    for (int p = 0; p < static_cast<int>(chart.panels.size()); ++p) {
        const ChartPanel& panel = chart.panels[static_cast<std::size_t>(p)];
        for (int l = 0; l < static_cast<int>(panel.lines.size()); ++l) {
            entries.push_back({panel.lines[static_cast<std::size_t>(l)].legend, SwatchKind::Line, p, l});
        }
        if (!panel.barLegendFirst.empty() && !panel.bars.empty()) {
            entries.push_back({panel.barLegendFirst, SwatchKind::BarFirst, p, 0});
        }
        if (!panel.barLegendSecond.empty() && !panel.bars.empty()) {
            entries.push_back({panel.barLegendSecond, SwatchKind::BarSecond, p, 0});
        }
    }
    return entries;
}

struct Metrics {
    int label;  // a label's height
    int title;  // the title's height
    int gap;    // between texts and around the edges
    int swatch; // a swatch's width
};

// The legend's entries in rows from `left` to `right`, the first row at `top`;
// returns the rows' height (0 when there is nothing to show).
int PlaceLegend(const Chart& chart, const Metrics& m, TextMeasure& measure, int left, int right, int top,
                ChartLayout* layout) {
    const std::vector<LegendEntry> entries = LegendEntries(chart);
    if (entries.empty()) {
        return 0;
    }
    const int rowHeight = m.label + m.gap;
    int x = left;
    int y = top;
    for (const LegendEntry& entry : entries) {
        const int room = right - left - m.swatch - m.gap;
        const std::string text = Fitted(measure, TextRole::Label, entry.text, room);
        const int width = m.swatch + m.gap + measure.Width(TextRole::Label, text);
        if (x > left && x + width > right) {
            x = left;
            y += rowHeight;
        }
        if (layout) {
            layout->swatches.push_back({{x, y + m.label / 4, x + m.swatch, y + m.label - m.label / 4},
                                        entry.kind,
                                        entry.panel,
                                        entry.line});
            const int textLeft = x + m.swatch + m.gap;
            layout->texts.push_back(
                {{textLeft, y, textLeft + measure.Width(TextRole::Label, text), y + m.label},
                 text,
                 TextRole::Label});
        }
        x += width + 2 * m.gap;
    }
    return y + rowHeight - top;
}

// The lines of the title and of the totals, each fitted to the width.
struct Heading {
    std::vector<std::string> title;
    std::vector<std::string> totals;
};

Heading MakeHeading(const Chart& chart, TextMeasure& measure, int room) {
    Heading heading;
    heading.title.push_back(Fitted(measure, TextRole::Title, chart.title, room));
    if (!chart.totals.empty()) {
        if (measure.Width(TextRole::Label, chart.totals) <= room) {
            heading.totals.push_back(chart.totals);
        } else {
            for (const std::string& part : Split(chart.totals)) {
                heading.totals.push_back(Fitted(measure, TextRole::Label, part, room));
            }
        }
    }
    return heading;
}

// The candidate ticks of the panel's horizontal axis, at most `most`.
std::vector<ChartTick> XTicks(const ChartPanel& panel, int most) {
    switch (panel.xAxis) {
    case XAxis::Payments: return ThinYearTicks(panel.yearTicks, most);
    case XAxis::Rate: return RateTicks(panel.xHigh, most);
    case XAxis::Period: {
        // Periods counted from 1 (a depreciation's years) have no tick at 0.
        std::vector<ChartTick> ticks = PeriodTicks(static_cast<int>(std::lround(panel.xHigh - 0.5)), most);
        std::erase_if(ticks, [&panel](const ChartTick& tick) { return tick.value < panel.xLow; });
        return ticks;
    }
    }
    return {};
}

// The horizontal axis's labels beneath the plot, centred on their ticks and
// kept inside `left`..`right`: the most ticks whose labels stand apart.
void PlaceXTicks(const ChartPanel& panel, PanelLayout& out, const Metrics& m, TextMeasure& measure, int left,
                 int right, int top, std::vector<PlacedText>& texts) {
    const int width = out.plot.right - out.plot.left;
    for (int most = std::max(1, width / std::max(1, m.label)); most >= 1; --most) {
        std::vector<ChartTick> ticks = XTicks(panel, most);
        std::vector<PlacedText> placed;
        bool apart = true;
        for (const ChartTick& tick : ticks) {
            const int textWidth = measure.Width(TextRole::Label, tick.label);
            int x = XPosition(panel, out, tick.value) - textWidth / 2;
            x = std::clamp(x, left, std::max(left, right - textWidth));
            const RECT box{x, top, x + textWidth, top + m.label};
            if (box.right > right || (!placed.empty() && placed.back().box.right + m.gap > box.left)) {
                apart = false;
                break;
            }
            placed.push_back({box, tick.label, TextRole::Label});
        }
        if (apart) {
            out.xTicks = std::move(ticks);
            texts.insert(texts.end(), placed.begin(), placed.end());
            return;
        }
    }
}

// Each marker's label inside the plot, beside its line, a row lower when it
// would cover another; left out when it finds no room.
void PlaceMarkers(const ChartPanel& panel, const PanelLayout& out, const Metrics& m, TextMeasure& measure,
                  std::vector<PlacedText>& texts) {
    std::vector<RECT> taken;
    for (const ChartMarker& marker : panel.markers) {
        const int width = measure.Width(TextRole::Label, marker.label);
        const int x = XPosition(panel, out, marker.x);
        int left = x + m.gap;
        if (left + width > out.plot.right - m.gap) {
            left = x - m.gap - width;
        }
        if (left < out.plot.left + m.gap) {
            continue;
        }
        for (int top = out.plot.top + m.gap; top + m.label <= out.plot.bottom - m.gap; top += m.label) {
            const RECT box{left, top, left + width, top + m.label};
            if (std::none_of(taken.begin(), taken.end(),
                             [&](const RECT& other) { return Overlaps(box, other); })) {
                taken.push_back(box);
                texts.push_back({box, marker.label, TextRole::Label});
                break;
            }
        }
    }
}

// One panel in its area: the amounts' labels on the left, the horizontal
// axis's beneath, the plot in what is left. An area too small for a plot
// leaves the plot empty and places nothing.
PanelLayout PlacePanel(const ChartPanel& panel, const RECT& area, const Metrics& m, TextMeasure& measure,
                       std::vector<PlacedText>& texts) {
    PanelLayout out{};
    const int top = area.top + m.label / 2;
    const int bottom = area.bottom - m.label - m.label / 2 - m.gap;
    if (bottom - top < m.label) {
        return out;
    }
    out.amounts = MakeAmountAxis(panel.yLow, panel.yHigh, std::max(2, (bottom - top) / (2 * m.label) + 1));
    int labelWidth = 0;
    for (const ChartTick& tick : out.amounts.ticks) {
        labelWidth = std::max(labelWidth, measure.Width(TextRole::Label, tick.label));
    }
    out.tick = m.gap;
    out.plot = {area.left + labelWidth + out.tick + m.gap, top, area.right - m.gap, bottom};
    if (out.plot.right - out.plot.left < 2 * m.label) {
        out.plot = {};
        return out;
    }
    // The label of 0 first; each other where it stands clear of those placed
    // (a plot lower than three labels keeps its ticks but not all their labels).
    std::vector<const ChartTick*> order;
    for (const ChartTick& tick : out.amounts.ticks) {
        order.insert(tick.value == 0.0 ? order.begin() : order.end(), &tick);
    }
    std::vector<RECT> amountBoxes;
    for (const ChartTick* tick : order) {
        const int width = measure.Width(TextRole::Label, tick->label);
        const int y = YPosition(out, tick->value) - m.label / 2;
        const int right = out.plot.left - out.tick - m.gap / 2;
        const RECT box{right - width, y, right, y + m.label};
        if (std::any_of(amountBoxes.begin(), amountBoxes.end(),
                        [&](const RECT& other) { return Overlaps(box, other); })) {
            continue;
        }
        amountBoxes.push_back(box);
        texts.push_back({box, tick->label, TextRole::Label});
    }
    PlaceXTicks(panel, out, m, measure, area.left, area.right, bottom + m.label / 2 + m.gap / 2, texts);
    PlaceMarkers(panel, out, m, measure, texts);
    return out;
}

} // namespace

bool Overlaps(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int XPosition(const ChartPanel& panel, const PanelLayout& layout, double x) {
    const double span = panel.xHigh - panel.xLow;
    const double fraction = span > 0.0 ? (x - panel.xLow) / span : 0.0;
    return layout.plot.left +
           static_cast<int>(std::lround(fraction * (layout.plot.right - layout.plot.left)));
}

int YPosition(const PanelLayout& layout, double y) {
    const double span = layout.amounts.high - layout.amounts.low;
    double fraction = span > 0.0 ? (y - layout.amounts.low) / span : 0.0;
    // A value that is no number, or far beyond the axis, stays at its edge.
    fraction = std::isnan(fraction) ? 0.0 : std::clamp(fraction, -1.0, 2.0);
    return layout.plot.bottom -
           static_cast<int>(std::lround(fraction * (layout.plot.bottom - layout.plot.top)));
}

double XValueAt(const ChartPanel& panel, const PanelLayout& layout, int position) {
    const int width = layout.plot.right - layout.plot.left;
    if (width <= 0) {
        return panel.xLow;
    }
    return panel.xLow + (panel.xHigh - panel.xLow) * (position - layout.plot.left) / width;
}

ChartLayout LayOutChart(const Chart& chart, const RECT& bounds, TextMeasure& measure) {
    const Metrics m{
        .label = measure.Height(TextRole::Label),
        .title = measure.Height(TextRole::Title),
        .gap = std::max(2, measure.Height(TextRole::Label) / 3),
        .swatch = 2 * measure.Height(TextRole::Label),
    };
    const int left = bounds.left + m.gap;
    const int right = bounds.right - m.gap;
    const int room = right - left;
    Heading heading = MakeHeading(chart, measure, room);

    // What each panel needs at least: its horizontal labels and a plot two
    // labels high.
    const int panels = static_cast<int>(chart.panels.size());
    const int leastPanels = panels * (4 * m.label + 2 * m.gap);
    int legendHeight = PlaceLegend(chart, m, measure, left, right, 0, nullptr);
    auto headingHeight = [&] {
        return m.gap + static_cast<int>(heading.title.size()) * m.title +
               static_cast<int>(heading.totals.size()) * m.label + m.gap;
    };
    const int height = bounds.bottom - bounds.top;
    // Too little room: the legend goes first, then the totals.
    if (headingHeight() + leastPanels + legendHeight + m.gap > height) {
        legendHeight = 0;
    }
    if (headingHeight() + leastPanels + m.gap > height) {
        heading.totals.clear();
    }

    ChartLayout layout;
    int y = bounds.top + m.gap;
    for (const std::string& line : heading.title) {
        const int width = measure.Width(TextRole::Title, line);
        const int x = left + (room - width) / 2;
        layout.texts.push_back({{x, y, x + width, y + m.title}, line, TextRole::Title});
        y += m.title;
    }
    for (const std::string& line : heading.totals) {
        const int width = measure.Width(TextRole::Label, line);
        const int x = left + (room - width) / 2;
        layout.texts.push_back({{x, y, x + width, y + m.label}, line, TextRole::Label});
        y += m.label;
    }
    y += m.gap;
    const int panelsBottom = bounds.bottom - m.gap - (legendHeight > 0 ? legendHeight + m.gap : 0);
    if (legendHeight > 0) {
        PlaceLegend(chart, m, measure, left, right, panelsBottom + m.gap, &layout);
    }
    // A cash flow's curve over its bars, the curve the larger.
    const int total = std::max(0, panelsBottom - y);
    for (int p = 0; p < panels; ++p) {
        const int share = panels == 1 ? total : (p == 0 ? total * 3 / 5 : total - total * 3 / 5);
        const RECT area{left, y, right, y + share};
        layout.panels.push_back(
            PlacePanel(chart.panels[static_cast<std::size_t>(p)], area, m, measure, layout.texts));
        y += share;
    }
    return layout;
}
