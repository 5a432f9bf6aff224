// The controls of the certificate of deposit dialog ("CofD").
#pragma once

#include "resources/control_ids.h"

namespace CertificateControl {
enum : int {
    kCompoundButton = 46, // the CD types
    kSimpleButton = 47,
    kPeriodList = 90, // the compounding period
    kTermField = 91,
    kIssueDateField = 92,
    kRateField = 93,
    kPresentValueField = 94,
    kFutureValueField = 95,
    kInterestText = 96,
    kYieldText = 97,
    kMaturityText = 98,
    kTermUnitList = 106,
    kTermLabel = LabelOf(kTermField), // "CD Term in:", beside the unit list
};

// clang-format off
inline constexpr FieldName kFieldNames[] = {
    {kTermField,         "term"},
    {kRateField,         "rate"},
    {kPresentValueField, "present-value"},
    {kFutureValueField,  "future-value"},
    {kIssueDateField,    "issue-date"},
    {kCompoundButton,    "cd-type"},
    {kPeriodList,        "compounding-period"},
    {kTermUnitList,      "term-unit"},
    {kInterestText,      "interest-earned"},
    {kYieldText,         "yield-to-maturity"},
    {kMaturityText,      "maturity-date"},
};
// clang-format on
} // namespace CertificateControl
