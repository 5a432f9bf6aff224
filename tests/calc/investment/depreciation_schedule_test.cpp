// Depreciation by each method, year by year, and the schedule's text.

#include "calc/investment/depreciation_schedule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using enum DepreciationMethod;

std::string Cents(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

struct YearCase {
    const char* name;
    Asset asset;
    int year;
    const char *depreciation, *accumulated, *bookValue, *remaining;
};

// Worked apart from the program, in exact fractions rounded to the cent:
// - straight line, 30000 - 7500 = 22500 over 10 years: 2250 a year; by year 4
//   9000 accumulated, 21000 book value, 13500 still to go.
// - sum of the years' digits, the digits 1 + ... + 10 = 55: year 1 22500 x
//   10 / 55 = 4090.909..., year 10 22500 / 55 = 409.09; by year 3 22500 x 27 /
//   55 = 11045.45.
// - declining balance at 200 % over 10 years, 20 % of the book value a year:
//   2400 x 0.2 = 480 in year 1; year 2 1920 x 0.2 = 384; the book value after
//   year 9 is 2400 x 0.8^9 = 322.12, and 20 % of it (64.42) is more than the
//   22.12 left above the salvage value, so year 10 takes only 22.12.
// - 10000, salvage 4000, 5 years at 200 %: 4000 in year 1, then 40 % of 6000
//   would be 2400 but only 2000 is left: the floor stops it in year 2, and
//   year 3 depreciates nothing.
// - 150 % of 1000 over 5 years: 30 % a year, 300 then 210 then 147.
// clang-format off
const YearCase kYears[] = {
    {"straight line",               {StraightLine,     30000, 7500, 10, 0},    1,  "2250.00", "2250.00",  "27750.00", "20250.00"},
    {"straight line, year 4",       {StraightLine,     30000, 7500, 10, 0},    4,  "2250.00", "9000.00",  "21000.00", "13500.00"},
    {"straight line, last year",    {StraightLine,     30000, 7500, 10, 0},    10, "2250.00", "22500.00", "7500.00",  "0.00"},
    {"digits, year 1",              {SumOfYearsDigits, 30000, 7500, 10, 0},    1,  "4090.91", "4090.91",  "25909.09", "18409.09"},
    {"digits, year 3",              {SumOfYearsDigits, 30000, 7500, 10, 0},    3,  "3272.73", "11045.45", "18954.55", "11454.55"},
    {"digits, last year",           {SumOfYearsDigits, 30000, 7500, 10, 0},    10, "409.09",  "22500.00", "7500.00",  "0.00"},
    {"declining, year 1",           {DecliningBalance, 2400,  300,  10, 200},  1,  "480.00",  "480.00",   "1920.00",  "1620.00"},
    {"declining, year 2",           {DecliningBalance, 2400,  300,  10, 200},  2,  "384.00",  "864.00",   "1536.00",  "1236.00"},
    {"declining, floor in year 10", {DecliningBalance, 2400,  300,  10, 200},  10, "22.12",   "2100.00",  "300.00",   "0.00"},
    {"declining, floor in year 2",  {DecliningBalance, 10000, 4000, 5,  200},  2,  "2000.00", "6000.00",  "4000.00",  "0.00"},
    {"declining, nothing after",    {DecliningBalance, 10000, 4000, 5,  200},  3,  "0.00",    "6000.00",  "4000.00",  "0.00"},
    {"declining at 150 %",          {DecliningBalance, 1000,  100,  5,  150},  3,  "147.00",  "657.00",   "343.00",   "243.00"},
    {"declining at 1000 %",         {DecliningBalance, 10000, 0,    3,  1000}, 1,  "10000.00", "10000.00", "0.00",    "0.00"},
    {"salvage equal to cost",       {SumOfYearsDigits, 500,   500,  4,  0},    2,  "0.00",    "0.00",     "500.00",   "0.00"},
    {"one year",                    {StraightLine,     999.99, 0,   1,  0},    1,  "999.99",  "999.99",   "0.00",     "0.00"},
};
// clang-format on

TEST(DepreciationFormulas, EachMethodYearByYear) {
    for (const YearCase& c : kYears) {
        const DepreciationYear year = DepreciationInYear(c.asset, c.year);
        EXPECT_EQ(year.year, c.year) << c.name;
        EXPECT_EQ(Cents(year.depreciation), c.depreciation) << c.name;
        EXPECT_EQ(Cents(year.accumulated), c.accumulated) << c.name;
        EXPECT_EQ(Cents(year.bookValue), c.bookValue) << c.name;
        EXPECT_EQ(Cents(year.remaining), c.remaining) << c.name;
    }
}

// Whatever the method, the years add up to the accumulated depreciation,
// the book value never falls below the salvage value, and the straight line
// and the digits end exactly at it.
TEST(DepreciationFormulas, TheYearsAddUpAndStopAtTheSalvageValue) {
    for (const DepreciationMethod method : {StraightLine, SumOfYearsDigits, DecliningBalance}) {
        for (const int life : {1, 2, 7, 99}) {
            const Asset asset{method, 123456.78, 3456.78, life, 250};
            const std::vector<DepreciationYear> years = DepreciationYears(asset);
            ASSERT_EQ(years.size(), static_cast<std::size_t>(life));
            double sum = 0.0;
            for (const DepreciationYear& year : years) {
                sum += year.depreciation;
                EXPECT_GE(year.depreciation, 0.0) << life << " year " << year.year;
                EXPECT_NEAR(year.accumulated, sum, 1e-6) << life << " year " << year.year;
                EXPECT_GE(year.bookValue, asset.salvage - 1e-6) << life << " year " << year.year;
            }
            if (method != DecliningBalance) {
                EXPECT_EQ(Cents(years.back().bookValue), "3456.78") << life;
            }
        }
    }
}

TEST(DepreciationFormulas, AnAssetWithNoLifeHasNoYears) {
    EXPECT_TRUE(DepreciationYears(Asset{StraightLine, 1000, 0, 0, 0}).empty());
    EXPECT_FALSE(DepreciationScheduleText(Asset{StraightLine, 1000, 0, 0, 0}).has_value());
    EXPECT_EQ(DepreciationYears(Asset{StraightLine, 1000, 0, 500, 0}).size(), 99u);
}

TEST(DepreciationScheduleText, HoldsTheFiguresALineAYearAndTheTotal) {
    const std::optional<std::string> text =
        DepreciationScheduleText(Asset{DecliningBalance, 2400, 300, 10, 200});
    ASSERT_TRUE(text.has_value());
    const std::string expected = " Method:                   Declining Balance\r\n"
                                 " Asset Cost:               2400.00\r\n"
                                 " Salvage Value:            300.00\r\n"
                                 " Useful Life:              10 years\r\n"
                                 " Declining Balance Factor: 200.0%\r\n"
                                 "\r\n" +
                                 std::string(DepreciationHeaderLines.heading1) + "\r\n" +
                                 DepreciationHeaderLines.heading2 + "\r\n" +
                                 DepreciationHeaderLines.heading3 +
                                 "\r\n"
                                 "      1            480.00         480.00         1920.00\r\n"
                                 "      2            384.00         864.00         1536.00\r\n";
    EXPECT_EQ(text->substr(0, expected.size()), expected);
    const std::string end = "     10             22.12        2100.00          300.00\r\n" +
                            std::string(DepreciationHeaderLines.totalsRule) +
                            "\r\n"
                            "   Total          2100.00\r\n";
    ASSERT_GE(text->size(), end.size());
    EXPECT_EQ(text->substr(text->size() - end.size()), end);
}

TEST(DepreciationScheduleText, OnlyTheDecliningBalanceNamesItsFactor) {
    const std::string text = DepreciationScheduleText(Asset{SumOfYearsDigits, 30000, 7500, 10, 200}).value();
    EXPECT_NE(text.find(" Method:                   Sum of the Years' Digits\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Factor"), std::string::npos);
    EXPECT_NE(text.find("      1           4090.91        4090.91        25909.09\r\n"), std::string::npos);
}

} // namespace
