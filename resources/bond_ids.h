// The controls of the bond dialog ("Bond"), shared by the corporate and the
// Treasury bond.
#pragma once

#include "resources/control_ids.h"

namespace BondControl {
enum : int {
    kFrequencyList = 70, // how often interest is paid
    kParValueField = 71,
    kCouponRateField = 72,
    kMaturityField = 73,
    kPurchaseField = 74,
    kPriceField = 75,
    kYieldField = 76,
    kPaymentText = 77, // the results
    kPaymentCountText = 78,
    kAccruedText = 79,
};

// clang-format off
inline constexpr FieldName kFieldNames[] = {
    {kParValueField,    "par-value"},
    {kCouponRateField,  "coupon-rate"},
    {kPriceField,       "present-value"},
    {kYieldField,       "yield-to-maturity"},
    {kPurchaseField,    "purchase-date"},
    {kMaturityField,    "maturity-date"},
    {kPaymentText,      "periodic-payment"},
    {kPaymentCountText, "payment-count"},
    {kAccruedText,      "accrued-interest"},
    {kFrequencyList,    "frequency"},
};
// clang-format on
} // namespace BondControl
