// The certificate of deposit's term step on the calendar: the maturity, the
// days and the growth of each term, and the guard on terms beyond the limit.

#include "calc/interest/certificate_of_deposit.h"
#include "forms/dates.h"
#include "forms/forms.h"
#include "tests/calc/interest/certificate_values.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Runs CertificateTermStep by itself and reads back what it produces: the maturity date it fills
// in, and the growth and term length it leaves in ValueSlots. Ordinary terms are checked against
// hand-listed stretches of days, which GrowthOf turns into a growth factor. The other tables go to
// the edge of the limit and past it, where the growth slot holds kTermBeyondLimit and the date
// stays incomplete. Each case sets its inputs with SetTerm before the step, since the slots keep
// their values from one case to the next.
std::string TextOf(const CalcDate& date) {
    char text[kDateTextSize];
    FormatDate(text, sizeof text, date);
    return text;
}

// One stretch between compounding dates: its days and the days of its
// compounding date's year.
struct Stretch {
    // Zero when the issue date is itself a compounding date, as 1/31 is with monthly periods; such
    // a stretch multiplies the growth by 1.
    int days;
    // Can differ within one term: a year from 6/15/1996 has 199 days over 366 up to 12/31 and then
    // 166 over 365.
    int yearDays;
};

struct TermCase {
    const char* name;
    CalcDate issue;
    double term;
    int unit;
    double periodsPerYear;
    double rate;
    const char* maturity;
    int termDays;
    std::vector<Stretch> stretches; // in order, from issue to maturity
};

// The growth the stretches give, multiplied in the same order as the step does.
double GrowthOf(const std::vector<Stretch>& stretches, double rate) {
    double growth = 1.0;
    for (const Stretch& s : stretches) {
        // The test compares growths exactly, and regrouping these operations could change the last
        // bit. The cast keeps 90 / 366 from being an integer division that gives 0; at 6 percent
        // that stretch gives a factor of about 1.014754.
        growth = (static_cast<double>(s.days) / s.yearDays * (0.01 * rate) + 1.0) * growth;
    }
    return growth;
}

// clang-format off
const TermCase kTermCases[] = {
    {"a year, quarterly, from New Year of a leap year", DateOf(1, 1, 1996), 12, kMonths, 4, 6,
     "1/1/1997", 366, {{90, 366}, {91, 366}, {92, 366}, {92, 366}, {1, 365}}},
    {"a year, annually, from mid-June of a leap year", DateOf(6, 15, 1996), 1, kYears, 1, 5,
     "6/15/1997", 365, {{199, 366}, {166, 365}}},
    {"semiannually from after the first compounding date", DateOf(8, 15, 1995), 12, kMonths, 2, 5,
     "8/15/1996", 366, {{138, 365}, {182, 366}, {46, 366}}},
    {"one month from 1/31 of a leap year", DateOf(1, 31, 1996), 1, kMonths, 12, 6,
     "2/29/1996", 29, {{0, 366}, {29, 366}}},
    {"one month from 1/31 of a common year", DateOf(1, 31, 1997), 1, kMonths, 4, 6,
     "2/28/1997", 28, {{28, 365}}},
    {"90 days", DateOf(1, 15, 1996), 90, kDays, 4, 6,
     "4/14/1996", 90, {{76, 366}, {14, 366}}},
    {"monthly across February of a common year", DateOf(1, 1, 1997), 3, kMonths, 12, 6,
     "4/1/1997", 90, {{30, 365}, {29, 365}, {30, 365}, {1, 365}}},
    {"issued on 1 March of a common year, monthly", DateOf(3, 1, 1997), 1, kMonths, 12, 6,
     "4/1/1997", 31, {{0, 365}, {30, 365}, {1, 365}}},
    {"29 February plus a year", DateOf(2, 29, 1996), 1, kYears, 1, 5,
     "2/28/1997", 365, {{306, 366}, {59, 365}}},
    {"29 February plus four years, into a common century", DateOf(2, 29, 2096), 4, kYears, 1, 5,
     "2/28/2100", 1460, {{306, 366}, {365, 365}, {365, 365}, {365, 365}, {59, 365}}},
    {"a month past December", DateOf(12, 31, 1995), 2, kMonths, 1, 5,
     "2/29/1996", 60, {{0, 365}, {60, 366}}},
    {"past 2199", DateOf(12, 31, 2199), 1, kDays, 1, 5,
     "1/1/2200", 1, {{0, 365}, {1, 365}}},
};
// clang-format on

TEST(CertificateTermStep, MaturityDaysAndTheStretchesOfTheGrowth) {
    // In the case across February 1997 the 29-day stretch runs from 1/31 to 3/1, and a monthly CD
    // issued on 3/1/1997 accordingly starts with a stretch of 0 days. Maturities are different: a
    // month from 1/31/1997 ends on 2/28.
    for (const TermCase& c : kTermCases) {
        SetTerm(c.term, c.unit, c.periodsPerYear, c.rate);
        CalcDate maturity;
        CertificateTermStep(c.issue, maturity);
        EXPECT_EQ(TextOf(maturity), c.maturity) << c.name;
        EXPECT_EQ(maturity.complete, 1) << c.name;
        EXPECT_EQ(ValueSlots[kTermDaysSlot], c.termDays) << c.name;
        // Exact equality on doubles, which holds only while GrowthOf and the step do the same
        // operations in the same order.
        EXPECT_EQ(ValueSlots[kGrowthSlot], GrowthOf(c.stretches, c.rate)) << c.name;
    }
}

struct LimitCase {
    const char* name;
    double term;
    int unit;
    double periodsPerYear;
    double rate;
    // Length and growth can each trip the guard: 3601 months do so at a rate of 0.001, and 600
    // months at 60 percent do so through 1.05^600, about 5E12. At 198 percent, 20 yearly periods
    // reach only about 3E9 and pass.
    bool within; // false: the guard trips
    const char* maturity;
};

// The longest terms: 3600 months, 300 years, and the days that 30.42 a month
// puts at exactly 3600 months, from 1/15/1996.
// clang-format off
const LimitCase kLimitCases[] = {
    {"3600 months",                     3600,   kMonths, 4,  0.001, true,  "1/15/2296"},
    {"3601 months",                     3601,   kMonths, 4,  0.001, false, nullptr},
    {"300 years",                       300,    kYears,  4,  0.001, true,  "1/15/2296"},
    {"301 years",                       301,    kYears,  4,  0.001, false, nullptr},
    {"109512 days",                     109512, kDays,   4,  0.001, true,  "11/15/2295"},
    {"109513 days",                     109513, kDays,   4,  0.001, false, nullptr},
    {"the longest term the field takes", 999999, kYears, 1,  0.001, false, nullptr},
    {"growth of 1.0E12 or more",        600,    kMonths, 12, 60,    false, nullptr},
    {"a large growth within the limit",  240,    kMonths, 1,  198,   true,  "1/15/2016"},
    {"a power that overflows",          3600,   kMonths, 12, 9999,  false, nullptr},
    {"a long term at a high rate",      3600,   kMonths, 12, 100,   false, nullptr},
};
// clang-format on

TEST(CertificateTermStep, TheGuardOnLongTermsAndHugeGrowth) {
    for (const LimitCase& c : kLimitCases) {
        SetTerm(c.term, c.unit, c.periodsPerYear, c.rate);
        // No term has a negative length, so finding -7 afterwards proves that the step did not
        // write the slot.
        ValueSlots[kTermDaysSlot] = -7.0;
        CalcDate maturity;
        CertificateTermStep(DateOf(1, 15, 1996), maturity);
        if (c.within) {
            EXPECT_LT(ValueSlots[kGrowthSlot], kTermBeyondLimit) << c.name;
            EXPECT_EQ(TextOf(maturity), c.maturity) << c.name;
            EXPECT_EQ(maturity.complete, 1) << c.name;
        } else {
            // The growth slot doubles as the signal: this exact value means that there is no
            // usable growth, and accepted terms stay below it.
            EXPECT_EQ(ValueSlots[kGrowthSlot], kTermBeyondLimit) << c.name;
            EXPECT_EQ(maturity.complete, 0) << c.name << ": no maturity date";
            EXPECT_EQ(ValueSlots[kTermDaysSlot], -7.0) << c.name << ": no term in days";
        }
    }
}

// Comparisons with a NaN are false, so a plain test for a value above the limit would let one
// through, and 1e300 fits no integer type. Such values have to be stopped before they are
// converted or used to count periods.
TEST(CertificateTermStep, InputsNoDialogGivesTripTheGuardInsteadOfRunningAway) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double term, unit, periodsPerYear, rate;
    } const cases[] = {
        {"a negative term", -1, kMonths, 4, 6},
        {"a term that is not a number", kNaN, kMonths, 4, 6},
        {"an infinite term", kInfinity, kDays, 4, 6},
        {"a term beyond any integer", 1e300, kYears, 4, 6},
        {"no periods per year", 12, kMonths, 0, 6},
        {"more than 12 periods per year", 12, kMonths, 13, 6},
        {"periods per year that are not a number", 12, kMonths, kNaN, 6},
        {"a rate that is not a number", 12, kMonths, 4, kNaN},
    };
    for (const Case& c : cases) {
        SetTerm(c.term, 0, c.periodsPerYear, c.rate);
        // Written straight to the slot, replacing the 0 given to SetTerm, because the table holds
        // the unit as a double.
        ValueSlots[kTermUnitSlot] = c.unit;
        CalcDate maturity;
        CertificateTermStep(DateOf(1, 1, 1996), maturity);
        EXPECT_EQ(ValueSlots[kGrowthSlot], kTermBeyondLimit) << c.name;
        EXPECT_EQ(maturity.complete, 0) << c.name;
    }
}

// Two months from 1/31/1996 are 3/31/1996, while two days would give 2/2/1996 and two years
// 1/31/1998, so the date shows which unit was used.
TEST(CertificateTermStep, AnUnknownTermUnitCountsMonths) {
    for (const double unit : {-1.0, 3.0, 1e9, std::numeric_limits<double>::quiet_NaN()}) {
        SetTerm(2, 0, 4, 6);
        ValueSlots[kTermUnitSlot] = unit;
        CalcDate maturity;
        CertificateTermStep(DateOf(1, 31, 1996), maturity);
        EXPECT_EQ(TextOf(maturity), "3/31/1996") << unit;
    }
}
} // namespace
