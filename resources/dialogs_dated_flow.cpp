// The dated cash flows calculator's dialog: the discount rate, the multi-line
// box of flows, a date and an amount a line, the count of its lines and the
// results, laid out as the discounted cash flow dialog is.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/dated_flow_ids.h"
#include "resources/dialog_styles.h"

namespace {

using namespace DatedFlowControl;

// As the cash-flow box: Enter is a line break, the box scrolls down as lines
// are added, and lines too long for it wrap on the screen only.
constexpr DWORD kFlowBoxStyle = ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | kEntry;

// clang-format off
constexpr ControlTemplate kDatedFlowControls[] = {
    // id                      class      style            text                             x    y    cx   cy
    {LabelOf(kRateField),      C::Static, kLabel,          "Discount Rate (%):",            28,  10,  72,  8},
    {kRateField,               C::Edit,   kEntry,          "",                              122, 8,   40,  12},
    {LabelOf(kFlowBox),        C::Static, kLabel,          "Cash Flows:",                   4,   34,  74,  8},
    {kFlowBox,                 C::Edit,   kFlowBoxStyle,   "",                              82,  34,  108, 88},  // one flow a line
    {LabelOf(kFlowCountText),  C::Static, kLabel,          "Number of Cash Flows:",         4,   128, 84,  8},
    {kFlowCountText,           C::Static, kLabel,          "0",                             130, 128, 40,  8},   // the box's line count
    {LabelOf(kNpvText),        C::Static, kLabel,          "Net Present Value ($):",        4,   142, 98,  8},
    {kNpvText,                 C::Static, kLabel,          "0.0",                           130, 142, 62,  8},   // results from here on
    {LabelOf(kIrrText),        C::Static, kLabel,          "Internal Rate of Return (%):",  4,   154, 118, 8},
    {kIrrText,                 C::Static, kLabel,          "0",                             130, 154, 63,  8},   // up to 999999999999.999
    {LabelOf(kPaidOutText),    C::Static, kLabel,          "Total Paid Out ($):",           4,   166, 98,  8},
    {kPaidOutText,             C::Static, kLabel,          "0.0",                           130, 166, 62,  8},
    {LabelOf(kReceivedText),   C::Static, kLabel,          "Total Received ($):",           4,   178, 98,  8},
    {kReceivedText,            C::Static, kLabel,          "0.0",                           130, 178, 62,  8},
    {LabelOf(kFirstDateText),  C::Static, kLabel,          "First Date:",                   4,   190, 98,  8},
    {kFirstDateText,           C::Static, kLabel,          "",                              130, 190, 62,  8},
    {LabelOf(kLastDateText),   C::Static, kLabel,          "Last Date:",                    4,   202, 98,  8},
    {kLastDateText,            C::Static, kLabel,          "",                              130, 202, 62,  8},
    {IDOK,                     C::Button, kDefaultButton,  "Calculate",                     28,  218, 40,  14},
    {IDCANCEL,                 C::Button, kButton,         "Cancel",                        122, 218, 40,  14},
    {kNoId,                    C::Static, kLabel,          "Date            Amount",        82,  24,  90,  8},   // above the box's columns
    {kNoId,                    C::Static, kLabel,          "Separate the Date",             8,   62,  68,  8},
    {kNoId,                    C::Static, kLabel,          "and the Amount",                8,   72,  66,  8},
    {kNoId,                    C::Static, kLabel,          "with a Space",                  8,   82,  54,  8},
    {kNoId,                    C::Static, SS_BLACKFRAME,   nullptr,                         4,   60,  74,  34},  // around the hint
};
// clang-format on

} // namespace

const DialogTemplate kDatedFlowTemplate = {
    "DATEDCF", "Dated Cash Flows", kCalculatorStyle, kSansSerif8, 56, 10, 196, 238, kDatedFlowControls,
};
