// Bonds: the coupon schedule, price and yield over both kinds, the date rules,
// and the dialog as a user works it.

#include "calc/investment/bond.h"
#include "forms/forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace {

enum Field : int {
    kList = 70,
    kPar = 71,
    kCoupon = 72,
    kMaturity = 73,
    kPurchase = 74,
    kPrice = 75,
    kYield = 76
};
enum Kind : int { kCorporate = 505, kTreasury = 506 };

CalcDate Date(int month, int day, int year) {
    CalcDate date;
    date.month = static_cast<std::int16_t>(month);
    date.day = static_cast<std::int16_t>(day);
    date.year = static_cast<std::int16_t>(year);
    date.complete = 1;
    return date;
}

struct ScheduleCase {
    const char* name;
    CalcDate purchase;
    CalcDate maturity;
    double couponsPerYear;
    double payments;
    double daysAccrued;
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

struct BondCase {
    const char* name;
    int kind;
    int unknown;
    double par, coupon, price, yield, couponsPerYear;
    CalcDate purchase, maturity;
    const char* shown;   // the unknown as its row shows it; "" when blanked
    const char* payment; // the three results in their rows' formats
    const char* payments;
    const char* accrued;
};

// clang-format off
const BondCase kBondCases[] = {
    // name                                     kind        unknown  par            coupon  price           yield  m   purchase            maturity             shown       payment      n       accrued
    {"corporate price: 80 x 17 / 360",          kCorporate, kPrice,  1000,          8,      0,              10,    2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "916.94",   "40.00",     "11",   "3.78"},
    {"Treasury price: 80 x 17 / 364",           kTreasury,  kPrice,  1000,          8,      0,              10,    2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "916.94",   "40.00",     "11",   "3.74"},
    {"corporate yield gives 10 back",           kCorporate, kYield,  1000,          8,      916.94,         0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "10.000",   "40.00",     "11",   "3.78"},
    {"Treasury yield gives 10 back",            kTreasury,  kYield,  1000,          8,      916.94,         0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "10.000",   "40.00",     "11",   "3.74"},
    {"Treasury: 182 of 184 days",               kTreasury,  kPrice,  1000,          8,      0,              8,     2,  Date(3, 1, 1995),   Date(8, 31, 1996),   "1000.00",  "40.00",     "4",    "39.57"},
    {"at par when coupon and yield agree",      kCorporate, kPrice,  1000,          6,      0,              6,     12, Date(1, 1, 1995),   Date(2, 28, 1997),   "1000.00",  "5.00",      "26",   "0.67"},
    {"quarterly yield",                         kCorporate, kYield,  5000,          7.5,    4800,           0,     4,  Date(1, 1, 1995),   Date(6, 15, 2000),   "8.416",    "93.75",     "22",   "17.71"},
    {"annual price",                            kCorporate, kPrice,  1000,          5,      0,              7,     1,  Date(1, 1, 1995),   Date(6, 15, 2000),   "904.67",   "50.00",     "6",    "27.78"},
    {"one coupon left",                         kCorporate, kPrice,  1000,          8,      0,              10,    2,  Date(1, 1, 1995),   Date(1, 3, 1995),    "990.48",   "40.00",     "1",    "40.44"},
    {"the whole calendar, monthly",             kCorporate, kYield,  1000,          8,      1000,           0,     12, Date(1, 1, 1900),   Date(12, 31, 2199),  "8.000",    "6.67",      "3600", "0.22"},
    {"a tiny coupon rate",                      kCorporate, kPrice,  1000,          0.001,  0,              5,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "762.19",   "0.01",      "11",   "0.00"},
    // The yield of a long bond bought far below par lies where the power
    // (1 + r)^n overflows; a wrong sign there would end the scan at about 261 %.
    {"300 years, monthly, at a price of 10",    kCorporate, kYield,  1000,          8,      10,             0,     12, Date(1, 1, 1900),   Date(12, 31, 2199),  "800.000",  "6.67",      "3600", "0.22"},
    // No positive yield, or none in the solver's range: the yield is blanked.
    {"price at the undiscounted total",         kCorporate, kYield,  1000,          8,      1440,           0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "",         "40.00",     "11",   "3.78"},
    {"price above the undiscounted total",      kCorporate, kYield,  1000,          8,      1500,           0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "",         "40.00",     "11",   "3.78"},
    {"price of 1: beyond the search",           kCorporate, kYield,  1000,          8,      1,              0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "",         "40.00",     "11",   "3.78"},
    {"price of 0.01",                           kTreasury,  kYield,  1000,          8,      0.01,           0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "",         "40.00",     "11",   "3.74"},
    {"the longest price",                       kCorporate, kYield,  1000,          8,      9999999999.99,  0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "",         "40.00",     "11",   "3.78"},
    {"a price beyond its row",                  kCorporate, kPrice,  9999999999.99, 8,      0,              0.001, 2,  Date(1, 1, 1900),   Date(12, 31, 2199),  "",         "400000000.00", "600", "2222222.22"},
};
// clang-format on

TEST(BondFormulas, PriceAndYieldOverBothKinds) {
    for (const BondCase& c : kBondCases) {
        std::fill(std::begin(ValueSlots), std::end(ValueSlots), 0.0);
        ValueSlots[0] = c.par;
        ValueSlots[1] = c.coupon;
        ValueSlots[2] = c.price;
        ValueSlots[3] = c.yield;
        ValueSlots[kCouponsPerYearSlot] = c.couponsPerYear;
        BondCouponSchedule(c.purchase, c.maturity);
        const double before[4] = {c.par, c.coupon, c.price, c.yield};
        ComputeBond(c.unknown, 0, c.kind);
        const int row = c.unknown == kPrice ? 2 : 3;
        EXPECT_EQ(ShownText(kBondFields[row], ValueSlots[row]), c.shown) << c.name << ": " << ValueSlots[row];
        EXPECT_EQ(FormatField(kBondFields[6], ValueSlots[kPeriodicPaymentSlot]), c.payment) << c.name;
        EXPECT_EQ(FormatField(kBondFields[7], ValueSlots[kPaymentCountSlot]), c.payments) << c.name;
        EXPECT_EQ(FormatField(kBondFields[8], ValueSlots[kAccruedInterestSlot]), c.accrued) << c.name;
        for (int k = 0; k < 4; ++k) {
            if (k != row) {
                EXPECT_EQ(ValueSlots[k], before[k]) << c.name << ": element " << k << " changed";
            }
        }
    }
}

TEST(BondFormulas, OtherIdsSolveNothing) {
    for (const int id : {int{kPar}, int{kCoupon}, int{kMaturity}, 0}) {
        const double before[4] = {1000, 8, 916.94, 10};
        std::copy(std::begin(before), std::end(before), ValueSlots);
        ValueSlots[kCouponsPerYearSlot] = 2;
        BondCouponSchedule(Date(1, 1, 1995), Date(6, 15, 2000));
        ComputeBond(id, 0, kCorporate);
        EXPECT_TRUE(std::equal(std::begin(before), std::end(before), ValueSlots)) << id;
        EXPECT_EQ(ValueSlots[kPeriodicPaymentSlot], 40.0) << id << ": the payment is set all the same";
    }
}

TEST(BondFormulas, TheYieldFunctionIsZeroAtThePricesYield) {
    // 11 half-years at 5 %: the price of the first example before rounding.
    const double w = std::pow(1.05, -11);
    const double price = 40 * (1 - w) / 0.05 + 1000 * w;
    EXPECT_NEAR(BondYieldFunction(0, 0.05, 40, 11, price, 1000), 0.0, 1e-15);
    EXPECT_LT(BondYieldFunction(0, 0.04, 40, 11, price, 1000), 0.0);
    EXPECT_GT(BondYieldFunction(0, 0.06, 40, 11, price, 1000), 0.0);
    EXPECT_EQ(BondYieldFunction(7, 0.05, 40, 11, price, 1000),
              BondYieldFunction(0, 0.05, 40, 11, price, 1000))
        << "the flag plays no part";
}

} // namespace
