// The bond's coupon schedule counted back from maturity, the check of its two
// dates, and the rate function its yield is solved with.

#include "calc/investment/bond.h"
#include "forms/dates.h"
#include "forms/forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

// Builds a date record with its complete flag set. Nothing is range-checked, so month 500 or day
// -40 passes through as given, which the out-of-calendar cases rely on; values must fit in 16
// bits.
CalcDate Date(int month, int day, int year) {
    CalcDate date;
    date.month = static_cast<std::int16_t>(month);
    date.day = static_cast<std::int16_t>(day);
    date.year = static_cast<std::int16_t>(year);
    date.complete = 1;
    return date;
}

// Each row holds two dates and a coupon frequency, then the three slot values expected. For the
// first row, stepping back six months at a time from 15 June 2000 passes 11 dates down to 15 June
// 1995 and stops at 15 December 1994, 17 days before the purchase and 182 days before the next
// coupon.
struct ScheduleCase {
    const char* name;
    CalcDate purchase;
    CalcDate maturity;
    // 0 stands for no selection and must give the same results as 2.
    double couponsPerYear;
    // Counts the coupon dates after the purchase, maturity included. A coupon falling on the
    // purchase date itself is not counted, so 15 June 1995 to 15 June 2000 gives 10, not 11.
    double payments;
    // Days from the last coupon date on or before the purchase. When maturity precedes the
    // purchase, maturity is that date: 15 June 1994 to 1 January 1995 is 200 days.
    double daysAccrued;
    // Actual calendar days between that coupon date and the next, so it varies with the months:
    // monthly on the 31st, 3 March to 31 March 1995 is 28.
    double periodDays;
};

// clang-format off
const ScheduleCase kScheduleCases[] = {
    // name                                          purchase              maturity               m   n     accrued  period
    {"last coupon 15 December 1994",                 Date(1, 1, 1995),     Date(6, 15, 2000),     2,  11,   17,      182},
    {"2/31/1995 falls on 3 March",                   Date(3, 1, 1995),     Date(8, 31, 1996),     2,  4,    182,     184},
    {"2/31/1996 falls on 2 March in a leap year",    Date(3, 1, 1996),     Date(8, 31, 1996),     2,  2,    183,     184},
    {"monthly on the 31st",                          Date(3, 15, 1995),    Date(5, 31, 1995),     12, 3,    12,      28},
    {"quarterly to 29 February",                     Date(11, 30, 1995),   Date(2, 29, 1996),     4,  1,    1,       92},
    {"bought on a coupon date: nothing accrued",     Date(6, 15, 1995),    Date(6, 15, 2000),     2,  10,   0,       183},
    {"maturity two days after purchase",             Date(1, 1, 1995),     Date(1, 3, 1995),      2,  1,    182,     184},
    {"annually",                                     Date(1, 1, 1995),     Date(6, 15, 2000),     1,  6,    200,     365},
    {"quarterly",                                    Date(1, 1, 1995),     Date(6, 15, 2000),     4,  22,   17,      90},
    {"monthly across two year ends",                 Date(1, 1, 1995),     Date(2, 28, 1997),     12, 26,   4,       31},
    {"the whole calendar, monthly",                  Date(1, 1, 1900),     Date(12, 31, 2199),    12, 3600, 1,       31},
    {"no selection in the list: semiannual",         Date(1, 1, 1995),     Date(6, 15, 2000),     0,  11,   17,      182},
    {"maturity before purchase: no coupons",         Date(1, 1, 1995),     Date(6, 15, 1994),     2,  0,    200,     183},
};
// clang-format on

TEST(BondCouponSchedule, CountsCouponDatesBackFromMaturity) {
    for (const ScheduleCase& c : kScheduleCases) {
        // Presetting every slot to -1 makes a slot that was left alone recognizable afterwards.
        std::fill(std::begin(ValueSlots), std::end(ValueSlots), -1.0);
        ValueSlots[kCouponsPerYearSlot] = c.couponsPerYear;
        BondCouponSchedule(c.purchase, c.maturity);
        EXPECT_EQ(ValueSlots[kPaymentCountSlot], c.payments) << c.name;
        EXPECT_EQ(ValueSlots[kDaysAccruedSlot], c.daysAccrued) << c.name;
        EXPECT_EQ(ValueSlots[kPeriodDaysSlot], c.periodDays) << c.name;
        EXPECT_EQ(ValueSlots[kPeriodicPaymentSlot], -1.0) << c.name << ": only slots 6, 8 and 9 change";
        EXPECT_EQ(ValueSlots[kAccruedInterestSlot], -1.0) << c.name << ": only slots 6, 8 and 9 change";
    }
}

// Records no date field can produce still end, with finite values.
TEST(BondCouponSchedule, RecordsOutsideTheCalendarStillEnd) {
    // The years here span up to 65535, more than a 16-bit difference can hold, and stepping back
    // from year -32768 leaves the 16-bit range.
    const struct {
        const char* name;
        CalcDate purchase, maturity;
    } cases[] = {
        {"month 500", Date(1, 1, 1995), Date(500, 1, 1995)},
        {"years at the ends of the range", Date(1, 1, -32768), Date(12, 31, 32767)},
        {"maturity at the lowest year", Date(1, 1, 32767), Date(1, 1, -32768)},
        {"negative month and day", Date(-7, -40, 2000), Date(3, 3, 2001)},
    };
    for (const auto& c : cases) {
        // 1e300 fits no integer type, so converting it unchecked would be undefined behavior; -5
        // would turn a backward step into a forward one.
        for (const double m : {12.0, 4.0, 2.0, 1.0, 1e300, -5.0}) {
            ValueSlots[kCouponsPerYearSlot] = m;
            BondCouponSchedule(c.purchase, c.maturity);
            for (const int slot : {kPaymentCountSlot, kDaysAccruedSlot, kPeriodDaysSlot}) {
                EXPECT_TRUE(std::isfinite(ValueSlots[slot])) << c.name << ", m " << m << ": slot " << slot;
            }
        }
    }
}

TEST(BondDates, BothCompleteAndAtLeastTwoDaysApart) {
    CalcDate incomplete = Date(6, 15, 2000);
    // The date stays a valid one and only the flag is cleared, so the flag alone must decide the
    // result. Completeness also comes before the gap: the incomplete purchase in 2000 lies after
    // its maturity in 1995, yet PurchaseIncomplete is expected.
    incomplete.complete = 0;
    const struct {
        const char* name;
        CalcDate purchase, maturity;
        BondDates expected;
    } cases[] = {
        {"two days apart", Date(1, 1, 1995), Date(1, 3, 1995), BondDates::Ready},
        {"one day apart", Date(1, 1, 1995), Date(1, 2, 1995), BondDates::NoTimeBetweenDates},
        {"on the same day", Date(1, 1, 1995), Date(1, 1, 1995), BondDates::NoTimeBetweenDates},
        {"maturity before purchase", Date(1, 1, 1995), Date(12, 31, 1994), BondDates::NoTimeBetweenDates},
        {"across a year end", Date(12, 30, 1994), Date(1, 1, 1995), BondDates::Ready},
        {"the whole calendar", Date(1, 1, 1900), Date(12, 31, 2199), BondDates::Ready},
        {"the whole calendar backwards", Date(12, 31, 2199), Date(1, 1, 1900), BondDates::NoTimeBetweenDates},
        {"purchase incomplete", incomplete, Date(1, 1, 1995), BondDates::PurchaseIncomplete},
        {"both incomplete: the purchase first", incomplete, incomplete, BondDates::PurchaseIncomplete},
        {"maturity incomplete", Date(1, 1, 1995), incomplete, BondDates::MaturityIncomplete},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckBondDates(c.purchase, c.maturity), c.expected) << c.name;
    }
}

TEST(BondFormulas, TheYieldFunctionIsZeroAtThePricesYield) {
    // 11 half-years at 5 %: the price of the first example before rounding.
    const double w = std::pow(1.05, -11);
    // Present value of 11 payments of 40 plus 1000 at the end, about 332.26 + 584.68 = 916.94.
    const double price = 40 * (1 - w) / 0.05 + 1000 * w;
    EXPECT_NEAR(BondYieldFunction(0, 0.05, 40, 11, price, 1000), 0.0, 1e-15);
    // The sign tells a solver which side of the root it is on: negative when the rate is too low,
    // positive when it is too high.
    EXPECT_LT(BondYieldFunction(0, 0.04, 40, 11, price, 1000), 0.0);
    EXPECT_GT(BondYieldFunction(0, 0.06, 40, 11, price, 1000), 0.0);
    EXPECT_EQ(BondYieldFunction(7, 0.05, 40, 11, price, 1000),
              BondYieldFunction(0, 0.05, 40, 11, price, 1000))
        << "the flag plays no part";
}

} // namespace
