// The controls of the depreciation dialog ("DEPREC") and of its schedule
// window ("DEPSCH"). The ids run in the order the printout lists them, from
// the method list to the last result.
#pragma once

#include "resources/control_ids.h"
#include "resources/schedule_ids.h"

namespace DepreciationControl {
enum : int {
    kMethodList = 170,
    kCostField = 171,
    kSalvageField = 172,
    kLifeField = 173,
    kFactorField = 174, // the declining balance only; greyed otherwise
    kYearField = 175,
    kDepreciationText = 176, // the results from here on
    kAccumulatedText = 177,
    kBookValueText = 178,
    kRemainingText = 179,
    kScheduleButton = 180,
};

// The schedule window's one control has the loan schedule's id, so that
// printing it goes the same way.
inline constexpr int kScheduleText = ScheduleControl::kScheduleText;

// clang-format off
inline constexpr FieldName kFieldNames[] = {
    {kCostField,        "cost"},
    {kSalvageField,     "salvage-value"},
    {kLifeField,        "useful-life"},
    {kYearField,        "year"},
    {kFactorField,      "declining-balance-factor"},
    {kMethodList,       "method"},
    {kDepreciationText, "depreciation-for-year"},
    {kAccumulatedText,  "accumulated-depreciation"},
    {kBookValueText,    "book-value"},
    {kRemainingText,    "remaining-depreciable-value"},
};
// clang-format on
} // namespace DepreciationControl
