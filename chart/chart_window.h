// The chart windows: each a modeless window owned by the main window, holding
// the picture of one chart and a value line beneath it, open beside the
// calculator and beside each other until Esc or the close box closes it. A
// chart is made from the open dialog at the moment File > Chart is chosen and
// never changes afterwards.
#pragma once

#include "chart/chart.h"
#include "platform/gdi/gdi.h"
#include "platform/types.h"

#include <cstddef>

// Whether the open dialog can be charted: the loan dialog with a calculated
// payment, a schedule window, discounted cash flow or the depreciation
// showing results, by the calculator's row in the registry.
bool CanChart();

// File > Chart: a chart window of the open dialog's numbers; nothing when
// the open dialog cannot be charted, and a beep when its figures no longer
// make a chart (the cash-flow box changed since, and no longer checks out).
void OpenChart();

// The chart window File > Print and Export act on: the main window's owned
// window that was active last, when it is a chart; none otherwise.
HWND ActiveChart();

// The chart a chart window shows, or nullptr for any other window.
const Chart* ChartOf(HWND window);

// Gives a message meant for a chart window (or one of its controls) to that
// window as a dialog message; false when it is none of theirs.
bool IsChartMessage(MSG& msg);

// Prints the chart window's chart on one page, landscape when offered.
int PrintChart(HWND window);
// The same into a PDF file's (or any) context, for the program's own files.
bool PrintChartTo(HDC dc, HWND window);

// Writes the chart window's chart to a PNG (at the picture's size times its
// screen's scale) or an SVG file (the picture's size in user units, the
// chart's title as its title). False with the reason when it could not.
bool WriteChartPicture(HWND window, const char* dosPath, PictureFormat format, char* reason,
                       std::size_t reasonSize);

// The chart window's dialog procedure (template "CHART") and its picture's
// window procedure (the class kChartPictureClass).
BOOL CHARTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CHARTPICTUREPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
