// The bond's coupon schedule from its two dates, the check of those dates, and
// the rate function its yield is solved with: none needs a window.

#include "calc/investment/bond.h"
#include "forms/dates.h"
#include "forms/math_guard.h"

#include <cstdint>

namespace {

// The least days from purchase to maturity: a bond maturing the day after it
// is bought has no coupon period to price.
constexpr DayNumber kLeastDaysToMaturity = 2;

// The walk back from maturity starts at most two years after the purchase
// year, so it takes at most three years of coupon periods and one more.
constexpr int kMostWalkYears = 3;

// A coupon date, in plain ints so that no step of the walk overflows. Only
// records no date field makes have years near the ends of the 16-bit range;
// their day numbers are then those of the wrapped year, and still finite.
struct CouponDate {
    int month;
    int day;
    int year;
};

DayNumber DayNumberOf(const CouponDate& date) {
    CalcDate record;
    record.month = static_cast<std::int16_t>(date.month);
    record.day = static_cast<std::int16_t>(date.day);
    record.year = static_cast<std::int16_t>(date.year);
    return DateToDayNumber(record);
}

// Twelve months at most either way; the day of month stays.
CouponDate MonthsLater(CouponDate date, int months) {
    date.month += months;
    if (date.month > 12) {
        date.month -= 12;
        date.year += 1;
    } else if (date.month <= 0) {
        date.month += 12;
        date.year -= 1;
    }
    return date;
}

int CouponsPerYear() {
    const double m = ValueSlots[kCouponsPerYearSlot];
    return m >= 1.0 && m < 13.0 ? static_cast<int>(m) : kSemiannual;
}

} // namespace

BondDates CheckBondDates(const CalcDate& purchase, const CalcDate& maturity) {
    if (!purchase.complete) {
        return BondDates::PurchaseIncomplete;
    }
    if (!maturity.complete) {
        return BondDates::MaturityIncomplete;
    }
    if (DateToDayNumber(maturity) - DateToDayNumber(purchase) < kLeastDaysToMaturity) {
        return BondDates::NoTimeBetweenDates;
    }
    return BondDates::Ready;
}

void BondCouponSchedule(const CalcDate& purchase, const CalcDate& maturity) {
    const int m = CouponsPerYear();
    const int k = 12 / m;
    const DayNumber bought = DateToDayNumber(purchase);
    CouponDate D = {maturity.month, maturity.day, maturity.year};
    const int years = D.year - purchase.year;
    double count = 0.0;
    // Every coupon date of the years skipped lies after the purchase date, so
    // they are counted rather than walked.
    if (years > 2) {
        D.year -= years - 2;
        count = static_cast<double>(years - 2) * m;
    }
    // Records of the date parser never reach the bound; it keeps the walk
    // finite for a month outside 1-12, which no month step brings back.
    for (int step = 0; step <= kMostWalkYears * m && bought < DayNumberOf(D); ++step) {
        count += 1.0;
        D = MonthsLater(D, -k);
    }
    const CouponDate next = MonthsLater(D, k);
    const DayNumber last = DayNumberOf(D);
    ValueSlots[kPaymentCountSlot] = count;
    ValueSlots[kDaysAccruedSlot] = static_cast<double>(bought - last);
    ValueSlots[kPeriodDaysSlot] = static_cast<double>(DayNumberOf(next) - last);
}

double BondYieldFunction(std::int16_t, double r, double C, double n, double PV, double P) {
    const double w = 1.0 / GuardedPow(1.0 + r, n);
    return r - (C * (1.0 - w) + P * r * w) / PV;
}
