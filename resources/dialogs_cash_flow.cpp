// The discounted cash flow calculator's dialog: two entry fields, the
// multi-line box of cash flows, one period a line, and the results.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/dialog_styles.h"

namespace {

// The box takes Enter as a line break, scrolls down as lines are added, and
// wraps lines too long for it on the screen only.
constexpr DWORD kCashFlowBox = ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | kEntry;

// clang-format off
constexpr ControlTemplate kCashFlowControls[] = {
    // id    class      style           text                                  x    y    cx   cy
    {310,   C::Static, kLabel,         "Cash Flows per Year:",               28,  10,  72,  8},
    {110,   C::Edit,   kEntry,         "",                                   122, 8,   24,  12},
    {311,   C::Static, kLabel,         "Cash Flows (CF) in $:",              4,   34,  74,  8},
    {111,   C::Edit,   kCashFlowBox,   "",                                   82,  34,  108, 88},  // one period a line
    {313,   C::Static, kLabel,         "Discount Rate for items below (%):", 4,   130, 116, 8},
    {113,   C::Edit,   kEntry,         "",                                   122, 128, 40,  12},
    {201,   C::Static, kLabel,         "Number of",                          4,   102, 40,  8},
    {312,   C::Static, kLabel,         "Cash Flows:",                        4,   112, 42,  8},
    {112,   C::Static, kLabel,         "0",                                  54,  112, 20,  8},   // the box's line count, up to 13107
    {314,   C::Static, kLabel,         "Net Present Value (NPV) ($):",       28,  144, 98,  8},
    {114,   C::Static, kLabel,         "0.0",                                130, 144, 62,  8},   // results from here on
    {315,   C::Static, kLabel,         "Profitability Index (PI):",          28,  156, 78,  8},
    {115,   C::Static, kLabel,         "0",                                  130, 156, 62,  8},
    {316,   C::Static, kLabel,         "Discounted Payback (years):",        28,  168, 96,  8},
    {116,   C::Static, kLabel,         "0",                                  130, 168, 60,  8},
    {317,   C::Static, kLabel,         "Internal Rate of Return (IRR) (%):", 4,   182, 118, 8},
    {117,   C::Static, kLabel,         "0",                                  130, 182, 44,  8},
    {318,   C::Static, kLabel,         "Return On Investment (ROI) (%):",    4,   194, 112, 8},
    {118,   C::Static, kLabel,         "0",                                  130, 194, 63,  8},   // up to 999999999999.999
    {1,     C::Button, kDefaultButton, "Calculate",                          28,  208, 40,  14},
    {2,     C::Button, kButton,        "Cancel",                             122, 208, 40,  14},
    {kNoId, C::Static, kLabel,         "CF Out        CF In",                82,  24,  70,  8},   // above the box's columns
    {kNoId, C::Static, kLabel,         "Separate Cash Flow",                 8,   62,  68,  8},
    {kNoId, C::Static, kLabel,         "Out and Cash Flow",                  8,   72,  66,  8},
    {kNoId, C::Static, kLabel,         "In with a Space",                    8,   82,  54,  8},
    {kNoId, C::Static, SS_BLACKFRAME,  nullptr,                              4,   60,  74,  34},  // around the hint
};
// clang-format on

} // namespace

const DialogTemplate kCashFlowTemplate = {
    "CF", "Discounted Cash Flow", kCalculatorStyle, kSansSerif8, 56, 10, 196, 228, kCashFlowControls,
};
