// The controls of the discounted cash flow dialog ("CF").
#pragma once

#include "resources/control_ids.h"

namespace CashFlowControl {
enum : int {
    kFlowsPerYearField = 110,
    kCashFlowBox = 111, // one period a line
    kFlowCountText = 112,
    kRateField = 113,
    kNpvText = 114, // the results
    kPiText = 115,
    kPaybackText = 116,
    kIrrText = 117,
    kRoiText = 118,
    kCountLabelFirstLine = 201,            // "Number of", above the count's own label
    kCountLabel = LabelOf(kFlowCountText), // "Cash Flows:"
};

// clang-format off
inline constexpr FieldName kFieldNames[] = {
    {kFlowsPerYearField, "flows-per-year"},
    {kRateField,         "discount-rate"},
    {kFlowCountText,     "flow-count"},
    {kNpvText,           "net-present-value"},
    {kIrrText,           "internal-rate-of-return"},
    {kRoiText,           "return-on-investment"},
    {kPaybackText,       "discounted-payback"},
    {kPiText,            "profitability-index"},
    {kCashFlowBox,       "cash-flows"},
};
// clang-format on
} // namespace CashFlowControl
