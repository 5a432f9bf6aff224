// The controls of the dated cash flows dialog ("DATEDCF"). The items from the
// discount rate to the last date (170-177) are the printout's label-and-value
// lines; the box of flows comes after them, as the table behind the items.
#pragma once

#include "resources/control_ids.h"

namespace DatedFlowControl {
enum : int {
    kRateField = 170,     // the discount rate in percent a year
    kFlowCountText = 171, // the box's line count
    kNpvText = 172,       // the results from here on
    kIrrText = 173,
    kPaidOutText = 174,
    kReceivedText = 175,
    kFirstDateText = 176,
    kLastDateText = 177,
    kFlowBox = 178, // one flow a line: a date, a space and an amount
};

// clang-format off
inline constexpr FieldName kFieldNames[] = {
    {kRateField,     "discount-rate"},
    {kFlowCountText, "flow-count"},
    {kNpvText,       "net-present-value"},
    {kIrrText,       "internal-rate-of-return"},
    {kPaidOutText,   "total-paid-out"},
    {kReceivedText,  "total-received"},
    {kFirstDateText, "first-date"},
    {kLastDateText,  "last-date"},
    {kFlowBox,       "cash-flows"},
};
// clang-format on
} // namespace DatedFlowControl
