// The controls of the interest rate conversion dialog ("RateConv"). The ids
// run in the order the printout lists them: the nominal rate, how often it is
// compounded, the effective rate and the periodic rate.
#pragma once

#include "resources/control_ids.h"

namespace RateConversionControl {
enum : int {
    kNominalRateField = 185,
    kCompoundingList = 186,
    kEffectiveRateField = 187,
    kPeriodicRateText = 188, // the result beside the unknown
    kUnknownGroup = 189,
};

// clang-format off
inline constexpr FieldName kFieldNames[] = {
    {kNominalRateField,   "nominal-rate"},
    {kEffectiveRateField, "effective-rate"},
    {kCompoundingList,    "compounding"},
    {kPeriodicRateText,   "periodic-rate"},
};
// clang-format on
} // namespace RateConversionControl
