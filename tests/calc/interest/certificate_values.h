// What the tests of the certificate of deposit set up alike: the term units,
// issue dates and the values the term step reads.
#pragma once

#include "calc/interest/certificate_of_deposit.h"
#include "forms/dates.h"
#include "forms/forms.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

enum Unit : int { kDays = 0, kMonths = 1, kYears = 2 };

inline CalcDate DateOf(int month, int day, int year) {
    CalcDate date;
    date.month = static_cast<std::int16_t>(month);
    date.day = static_cast<std::int16_t>(day);
    date.year = static_cast<std::int16_t>(year);
    date.complete = 1;
    return date;
}

// The elements the term step reads, as a new dialog would hold them after the
// user's entries.
inline void SetTerm(double term, int unit, double periodsPerYear, double rate) {
    std::fill(std::begin(ValueSlots), std::end(ValueSlots), 0.0);
    ValueSlots[0] = term;
    ValueSlots[1] = rate;
    ValueSlots[kPeriodsPerYearSlot] = periodsPerYear;
    ValueSlots[kTermUnitSlot] = unit;
    ValueSlots[kIssueYearDaysSlot] = 365.0;
}
