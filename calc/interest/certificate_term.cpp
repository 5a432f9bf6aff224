// The term step of the certificate of deposit: the maturity date and the growth
// of 1 over the term, from the values alone, with no window.

#include "calc/interest/certificate_term.h"
#include "calc/interest/certificate_of_deposit.h"
#include "forms/dates.h"
#include "forms/math_guard.h"

#include <cstdint>

namespace {

// A month of 30.42 days (365 / 12, rounded): the estimate by which a term in
// days meets the limit on months.
constexpr double kMonthsPerDay = 1.0 / 30.42;
static_assert(kMonthsPerDay == 0x1.0d4be86fc20fdp-5, "the double nearest to 1 / 30.42");

// The term as the step sees it: whole days or whole months.
struct Term {
    TermUnit unit;
    std::int64_t count;
    double months; // count in months, days estimated at 30.42 a month
};

// Element 0 truncated to a whole count, element 5 to a unit; years become
// months. False for a negative term, one that is not a number, and one so long
// that it is beyond the limit in any unit, which also keeps every count far
// from overflowing.
bool ReadTerm(Term& term) {
    const double count = ValueSlots[0];
    const double unit = ValueSlots[kTermUnitSlot];
    if (!(count >= 0.0 && count <= kLongestTermMonths * 31.0)) {
        return false;
    }
    term.count = static_cast<std::int64_t>(count);
    term.unit = unit >= 0.0 && unit < 3.0 ? static_cast<TermUnit>(static_cast<int>(unit)) : kMonths;
    if (term.unit == kYears) {
        term.count *= 12;
        term.unit = kMonths;
    }
    term.months = static_cast<double>(term.count);
    if (term.unit == kDays) {
        term.months = term.months * kMonthsPerDay;
    }
    return true;
}

// The guard: a term of at most kLongestTermMonths whose growth, compounded
// periodsPerYear times a year at the rate r, stays below the limit. A growth
// that cannot be computed (a NaN rate) fails too.
bool TermWithinLimits(const Term& term, double r, int periodsPerYear) {
    if (term.months > kLongestTermMonths) {
        return false;
    }
    const double m = periodsPerYear;
    const double growth = GuardedPow(r / m + 1.0, (1.0 / 12.0 * term.months) * m);
    return growth < kTermBeyondLimit;
}

// The issue date plus the days, or plus the months with the day held to the
// last day of a shorter month.
CalcDate MaturityOf(const CalcDate& issue, const Term& term) {
    CalcDate maturity;
    if (term.unit == kDays) {
        DayNumberToDate(DateToDayNumber(issue) + static_cast<DayNumber>(term.count), maturity);
        return maturity;
    }
    int month = issue.month + static_cast<int>(term.count % 12);
    int year = issue.year + static_cast<int>(term.count / 12);
    if (month > 12) {
        month -= 12;
        ++year;
    }
    maturity.month = static_cast<std::int16_t>(month);
    maturity.year = static_cast<std::int16_t>(year);
    const int lastDay = DaysInMonth(month, year);
    maturity.day = static_cast<std::int16_t>(issue.day > lastDay ? lastDay : issue.day);
    return maturity;
}

// The growth of 1 from day `from` to day `to` at the rate r, compounded on the
// last day of every monthsApart-th month (a divisor of 12) from the start of
// the issue year. Each compounding date has its month's day of kMonthLengths,
// so February's is its 29th, which in a common year is the day number of
// 1 March. Dates before the issue are passed over; the last stretch ends at
// maturity. The compounding dates run out on 31 December of the maturity year,
// which no maturity lies beyond: that bounds the loop.
double GrowthOverStretches(DayNumber from, DayNumber to, int issueYear, int maturityYear, int monthsApart,
                           double r) {
    const int datesPerYear = 12 / monthsApart;
    const int dateCount = (maturityYear - issueYear + 1) * datesPerYear;
    double growth = 1.0;
    DayNumber start = from;
    for (int k = 1; k <= dateCount && to > start; ++k) {
        const int monthsIn = k * monthsApart - 1; // months after January of the issue year
        CalcDate compounding;
        compounding.month = static_cast<std::int16_t>(monthsIn % 12 + 1);
        compounding.day = kMonthLengths[compounding.month];
        compounding.year = static_cast<std::int16_t>(issueYear + monthsIn / 12);
        DayNumber end = DateToDayNumber(compounding);
        if (end < start) {
            continue;
        }
        if (to <= end) {
            end = to;
        }
        const double days = end - start;
        const double yearDays = 365.0 + IsLeapYear(compounding.year);
        growth = (days / yearDays * r + 1.0) * growth;
        start = end;
    }
    return growth;
}

} // namespace

void CertificateTermStep(const CalcDate& issue, CalcDate& maturity) {
    const double r = 0.01 * ValueSlots[1];
    const double periods = ValueSlots[kPeriodsPerYearSlot];
    Term term{};
    const bool periodsValid = periods >= 1.0 && periods < 13.0;
    const int m = periodsValid ? static_cast<int>(periods) : 1;
    if (!periodsValid || !ReadTerm(term) || !TermWithinLimits(term, r, m)) {
        ValueSlots[kGrowthSlot] = kTermBeyondLimit;
        maturity.complete = 0;
        return;
    }
    maturity = MaturityOf(issue, term);
    maturity.complete = 1;
    const DayNumber from = DateToDayNumber(issue);
    const DayNumber to = DateToDayNumber(maturity);
    ValueSlots[kGrowthSlot] = GrowthOverStretches(from, to, issue.year, maturity.year, 12 / m, r);
    ValueSlots[kTermDaysSlot] = static_cast<double>(to - from);
}
