// The one drawing routine of a chart, with the platform's drawing calls, for
// every device: the chart window's WM_PAINT, a printer's or a PDF file's
// page, a PNG bitmap and an SVG file. What it draws depends only on the
// chart, the rectangle and the device's text metrics, so that the four agree.
#pragma once

#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "platform/gdi/gdi.h"
#include "platform/types.h"

// Paints the chart in `bounds` of the context: a white ground, the title and
// the totals, the panels with their axes, bars, lines and marks, the legend,
// and, when `cursor` is a point of the first panel (else -1), a line at that
// point ringing its values. Leaves the context's objects, colours, alignment
// and clipping as it found them. Returns the layout it drew, so that a window
// can map the mouse onto the points.
ChartLayout DrawChart(HDC dc, const RECT& bounds, const Chart& chart, int cursor);
