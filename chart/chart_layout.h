// Where a chart's parts go in a rectangle of any size: the title and the
// totals, each panel's plot with its axes' ticks and labels, the markers'
// labels and the legend. Every text gets a box of its own, and no two boxes
// overlap: ticks are thinned, a long line is split or shortened, and what
// finds no room is left out (first the markers' labels, then the legend,
// then the totals), never drawn over another text.
#pragma once

#include "chart/chart.h"
#include "platform/types.h"

#include <string>
#include <string_view>
#include <vector>

enum class TextRole { Title, Label };

// What the layout needs of a device: the width and the height of a text in
// the font of its role, in the device's units.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int Width(TextRole role, std::string_view text) = 0;
    virtual int Height(TextRole role) = 0;
};

struct PlacedText {
    RECT box; // the text's top-left corner is box.left, box.top
    std::string text;
    TextRole role;
};

struct PanelLayout {
    RECT plot;                     // the plotting area inside the axes
    AmountAxis amounts;            // the vertical axis
    std::vector<ChartTick> xTicks; // the ticks the horizontal axis shows
    int tick = 0;                  // how far the ticks reach out of the plot; their labels stand beyond
};

// What a legend's swatch stands for.
enum class SwatchKind { Line, BarFirst, BarSecond };
struct LegendSwatch {
    RECT box;
    SwatchKind kind;
    int panel;
    int line; // SwatchKind::Line: the line's index in its panel
};

struct ChartLayout {
    std::vector<PlacedText> texts;
    std::vector<PanelLayout> panels; // one per panel of the chart; an empty plot when there was no room
    std::vector<LegendSwatch> swatches;
};

ChartLayout LayOutChart(const Chart& chart, const RECT& bounds, TextMeasure& measure);

// The device position of a value on a panel's axes, and back.
int XPosition(const ChartPanel& panel, const PanelLayout& layout, double x);
int YPosition(const PanelLayout& layout, double y);
double XValueAt(const ChartPanel& panel, const PanelLayout& layout, int position);

// Whether two boxes share any area.
bool Overlaps(const RECT& a, const RECT& b);
