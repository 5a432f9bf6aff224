// The discounted cash flow calculator's dialog: two entry fields, the
// multi-line box of cash flows, one period a line, and the results.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/cash_flow_ids.h"
#include "resources/dialog_styles.h"

namespace {

using namespace CashFlowControl;

// The box takes Enter as a line break, scrolls down as lines are added, and
// wraps lines too long for it on the screen only.
constexpr DWORD kCashFlowBoxStyle =
    ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | kEntry;

// clang-format off
constexpr ControlTemplate kCashFlowControls[] = {
    // id                         class      style              text                                  x    y    cx   cy
    {LabelOf(kFlowsPerYearField), C::Static, kLabel,            "Cash Flows per Year:",               28,  10,  72,  8},
    {kFlowsPerYearField,          C::Edit,   kEntry,            "",                                   122, 8,   24,  12},
    {LabelOf(kCashFlowBox),       C::Static, kLabel,            "Cash Flows (CF) in $:",              4,   34,  74,  8},
    {kCashFlowBox,                C::Edit,   kCashFlowBoxStyle, "",                                   82,  34,  108, 88},  // one period a line
    {LabelOf(kRateField),         C::Static, kLabel,            "Discount Rate for items below (%):", 4,   130, 116, 8},
    {kRateField,                  C::Edit,   kEntry,            "",                                   122, 128, 40,  12},
    {kCountLabelFirstLine,        C::Static, kLabel,            "Number of",                          4,   102, 40,  8},
    {LabelOf(kFlowCountText),     C::Static, kLabel,            "Cash Flows:",                        4,   112, 42,  8},
    {kFlowCountText,              C::Static, kLabel,            "0",                                  54,  112, 20,  8},   // the box's line count, up to 13107
    {LabelOf(kNpvText),           C::Static, kLabel,            "Net Present Value (NPV) ($):",       28,  144, 98,  8},
    {kNpvText,                    C::Static, kLabel,            "0.0",                                130, 144, 62,  8},   // results from here on
    {LabelOf(kPiText),            C::Static, kLabel,            "Profitability Index (PI):",          28,  156, 78,  8},
    {kPiText,                     C::Static, kLabel,            "0",                                  130, 156, 62,  8},
    {LabelOf(kPaybackText),       C::Static, kLabel,            "Discounted Payback (years):",        28,  168, 96,  8},
    {kPaybackText,                C::Static, kLabel,            "0",                                  130, 168, 60,  8},
    {LabelOf(kIrrText),           C::Static, kLabel,            "Internal Rate of Return (IRR) (%):", 4,   182, 118, 8},
    {kIrrText,                    C::Static, kLabel,            "0",                                  130, 182, 44,  8},
    {LabelOf(kRoiText),           C::Static, kLabel,            "Return On Investment (ROI) (%):",    4,   194, 112, 8},
    {kRoiText,                    C::Static, kLabel,            "0",                                  130, 194, 63,  8},   // up to 999999999999.999
    {IDOK,                        C::Button, kDefaultButton,    "Calculate",                          28,  208, 40,  14},
    {IDCANCEL,                    C::Button, kButton,           "Cancel",                             122, 208, 40,  14},
    {kNoId,                       C::Static, kLabel,            "CF Out        CF In",                82,  24,  70,  8},   // above the box's columns
    {kNoId,                       C::Static, kLabel,            "Separate Cash Flow",                 8,   62,  68,  8},
    {kNoId,                       C::Static, kLabel,            "Out and Cash Flow",                  8,   72,  66,  8},
    {kNoId,                       C::Static, kLabel,            "In with a Space",                    8,   82,  54,  8},
    {kNoId,                       C::Static, SS_BLACKFRAME,     nullptr,                              4,   60,  74,  34},  // around the hint
};
// clang-format on

} // namespace

const DialogTemplate kCashFlowTemplate = {
    "CF", "Discounted Cash Flow", kCalculatorStyle, kSansSerif8, 56, 10, 196, 228, kCashFlowControls,
};
