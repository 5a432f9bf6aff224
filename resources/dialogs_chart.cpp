// The chart window: the picture fills it but for the value line beneath; both
// follow the window's size.

#include "platform/core/user.h"
#include "resources/chart_ids.h"
#include "resources/dialog_styles.h"
#include "resources/dialogs.h"

namespace {

// clang-format off
// Sizable, with a close box; no OK or Cancel: Esc and the close box close it.
constexpr DWORD kChartStyle   = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
constexpr DWORD kPictureStyle = WS_TABSTOP | WS_GROUP;
constexpr DWORD kValueStyle   = SS_LEFT | SS_LIVE;

constexpr ControlTemplate kChartControls[] = {
    // id                        class      style          text x  y    cx   cy   class name
    {ChartControl::kPicture,     C::Custom, kPictureStyle, "",  0, 0,   320, 170, kChartPictureClass},
    {ChartControl::kValueLine,   C::Static, kValueStyle,   "",  4, 172, 312, 26},  // three lines: it wraps in a narrow window, both loans' balances in three
};
// clang-format on

} // namespace

const DialogTemplate kChartTemplate = {
    "CHART", "Chart", kChartStyle, kSansSerif8, 30, 24, 320, 200, kChartControls,
};
