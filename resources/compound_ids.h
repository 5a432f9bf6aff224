// The controls of the compound interest dialog ("Compound").
#pragma once

#include "resources/control_ids.h"

namespace CompoundControl {
enum : int {
    kPeriodsPerYearField = 10, // never the unknown
    kPeriodsField = 11,
    kRateField = 12,
    kPresentValueField = 13,
    kFutureValueField = 14,
    kUnknownGroup = 103,
};

// clang-format off
inline constexpr FieldName kFieldNames[] = {
    {kPeriodsPerYearField, "periods-per-year"},
    {kPeriodsField,        "periods"},
    {kRateField,           "rate"},
    {kPresentValueField,   "present-value"},
    {kFutureValueField,    "future-value"},
};
// clang-format on
} // namespace CompoundControl
