// The controls of a chart window ("CHART") and the class of its picture.
#pragma once

namespace ChartControl {
enum : int {
    kPicture = 10,   // the chart, a window of the class kPictureClass
    kValueLine = 11, // the values at the cursor, under the chart
};
} // namespace ChartControl

// The window class that paints a chart; the chart window registers it.
inline constexpr char kChartPictureClass[] = "CoinwiseChart";
