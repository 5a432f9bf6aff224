// The bond calculator: a coupon bond's price from its yield to maturity, or the
// yield from the price, for a bond bought on one date and maturing on another,
// with the periodic coupon payment, the number of coupons still to come and the
// interest accrued since the last coupon date. One dialog serves two kinds: the
// command that opens it, 505 (corporate) or 506 (Treasury), fixes the caption,
// whether the payment frequency may be chosen and the day count of the accrued
// interest; price and yield are computed alike.
#pragma once

#include "forms/dates.h"
#include "forms/forms.h"
#include "platform/types.h"
#include "resources/bond_ids.h"

#include <cstdint>

// Rows 0-3 are the numeric fields Calculate reads and writes back; rows 4-5 the
// two dates, looked up only for their length; rows 6-8 give the three result
// labels their formats.
// clang-format off
inline constexpr FieldSpec kBondFields[9] = {
    // id                            minimum  length  class  format
    {BondControl::kParValueField,    1.0,     13,     5,     "%-.2f"}, // par value, P
    {BondControl::kCouponRateField,  0.001,   8,      2,     "%-.3f"}, // coupon rate, percent a year
    {BondControl::kPriceField,       0.01,    13,     5,     "%-.2f"}, // present value (price), PV
    {BondControl::kYieldField,       0.001,   8,      2,     "%-.3f"}, // yield to maturity, percent a year
    {BondControl::kPurchaseField,    8.0,     10,     7,     ""},      // date purchased
    {BondControl::kMaturityField,    8.0,     10,     7,     ""},      // maturity date
    {BondControl::kPaymentText,      0.0,     0,      0,     "%-.2f"}, // periodic payment (result)
    {BondControl::kPaymentCountText, 0.0,     0,      0,     "%-.0f"}, // number of payments (result)
    {BondControl::kAccruedText,      0.0,     0,      0,     "%-.2f"}, // accrued interest (result)
};
// clang-format on
inline constexpr int kBondNumericRows = 4;
inline constexpr int kBondDateRows = 6;

// The ValueSlots elements beyond the four entry rows.
inline constexpr int kCouponsPerYearSlot = 4;  // m: 12, 4, 2 or 1
inline constexpr int kPeriodicPaymentSlot = 5; // C, the coupon of one period
inline constexpr int kPaymentCountSlot = 6;    // n, the coupons after the purchase date
inline constexpr int kAccruedInterestSlot = 7;
inline constexpr int kDaysAccruedSlot = 8; // from the last coupon date to the purchase
inline constexpr int kPeriodDaysSlot = 9;  // from the last coupon date to the next

// The coupons a year when the frequency list reports no selection.
inline constexpr int kSemiannual = 2;

// The dialog procedure of the template "Bond"; the creation parameter is the
// command that opened it, 505 or 506.
BOOL BNDPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Why Calculate cannot use the two dates, in the order it asks.
enum class BondDates {
    Ready,
    PurchaseIncomplete, // "Date not complete!", the focus to the purchase date
    MaturityIncomplete, // "Date not complete!", the focus to the maturity date
    NoTimeBetweenDates, // maturity less than two days after purchase
};

// Both records complete, and the maturity at least two days after the
// purchase (the day numbers compared as signed values).
BondDates CheckBondDates(const CalcDate& purchase, const CalcDate& maturity);

// Counts the coupon dates back from maturity, each k = 12 / m months before
// the next on the maturity's day of month (a day the month lacks spills into
// the next month, as DateToDayNumber counts it), with m = ValueSlots element
// kCouponsPerYearSlot truncated. Writes the number of coupon dates after the
// purchase up to and including maturity (element kPaymentCountSlot), the days
// from the last coupon date on or before the purchase to the purchase
// (kDaysAccruedSlot) and the days of that coupon period (kPeriodDaysSlot).
// Meant for complete records of the date parser with the maturity after the
// purchase; for any other records it still ends (the walk is bounded: whole
// years are counted without walking them) and writes finite values. An m
// outside 1-12 is taken as 2, as the dialog takes a list with no selection.
void BondCouponSchedule(const CalcDate& purchase, const CalcDate& maturity);

// The rate function the yield is solved with: w = (1 + r)^-n and
// r - (C * (1 - w) + P * r * w) / PV, zero at the periodic yield at which
// C * (1 - w) / r + P * w equals the price PV. The flag plays no part. w is
// taken as 1 / (1 + r)^n, whose power can only overflow (w then a tiny positive
// number) where (1 + r)^-n would underflow and take the math-error value, a
// huge negative w that turns the sign of the function and stops the solver's
// scan far below the real yield.
double BondYieldFunction(std::int16_t flag, double r, double C, double n, double PV, double P);

// Reads ValueSlots 0-9 (par value, coupon rate in percent, price, yield in
// percent, m, and the schedule's n and days) and writes the periodic payment
// C = coupon rate * par / m and the accrued interest, both for any unknown:
// over a 360-day year for a corporate bond, over twice the current coupon
// period's actual days for a Treasury bond (kind 506; any other kind is
// corporate). Unknown 75: the price of n whole periods at the yield,
// C * (1 - v) / i + P * v with i = yield / m and v = 1 / (1 + i)^n; not
// adjusted for the part of the current period gone. Unknown 76: the nominal
// annual yield from the solver, in percent; a price with no yield the solver
// can find (at or above the undiscounted C * n + P, or a yield beyond its
// range) leaves a value outside the row's limits. Any other id solves nothing.
// The selector plays no part.
void ComputeBond(int unknown, int selector, int kind);
