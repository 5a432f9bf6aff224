#include "forms/dates.h"

#include "platform/kernel/kernel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>

std::int16_t DateSeparatorCount = 0;

namespace {

// A year typed so far must be the leading digits of some year of 1900-2199.
struct YearPrefixRange {
    int lowest;
    int highest;
};
// clang-format off
constexpr YearPrefixRange kYearPrefixRanges[] = {
    // lowest  highest      digits typed
    {1,        2},       // 1
    {19,       21},      // 2
    {190,      219},     // 3
    {1900,     2199},    // 4
};
// clang-format on
constexpr std::size_t kYearDigits = 4;
static_assert(std::size(kYearPrefixRanges) == kYearDigits);

// Above every month, day and year any part may be; a longer digit run stops
// here instead of overflowing.
constexpr int kPartValueCap = 100000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsEmptyPart(const char* part) {
    return part == nullptr || *part == '\0';
}

// The decimal value of a run of digits, leading zeros ignored, at most
// kPartValueCap.
int PartValue(const char* part) {
    int value = 0;
    for (; *part != '\0'; ++part) {
        value = value * 10 + (*part - '0');
        if (value >= kPartValueCap) {
            return kPartValueCap;
        }
    }
    return value;
}

// The quotient rounded down. From the year 1 on, every division of the day
// number arithmetic is of a non-negative number, where this is the ordinary
// truncating division; before it, rounding down keeps the dates right where
// truncating would give days such as -6.
std::int64_t FloorDivide(std::int64_t dividend, std::int64_t divisor) {
    std::int64_t quotient = dividend / divisor;
    if (dividend % divisor < 0) {
        quotient = quotient - 1;
    }
    return quotient;
}

void WriteDateText(char* buffer, std::size_t size, int month, int day, int year) {
    if (buffer == nullptr || size == 0) {
        return;
    }
    std::snprintf(buffer, size, "%d/%d/%d", month, day, year);
}

} // namespace

bool IsDateSeparator(char c) {
    return c == '/' || c == '-' || c == ' ';
}

void TodayText(char* buffer, std::size_t size) {
    const DosDate today = GetDosDate();
    WriteDateText(buffer, size, today.month, today.day, today.year);
}

DateOutcome ParseDateEntry(char* text, CalcDate& date) {
    date.complete = 0;
    if (IsEmptyPart(text)) {
        return DateOutcome::Accept;
    }

    // parts[0] is the month, parts[1] the day, parts[2] the year; a part that
    // no separator has started yet is null.
    char* parts[3] = {text, nullptr, nullptr};
    int separators = 0;
    for (char* c = text; *c != '\0'; ++c) {
        if (IsDigit(*c)) {
            continue;
        }
        if (!IsDateSeparator(*c) || separators == 2) {
            return DateOutcome::RefuseKeystroke;
        }
        *c = '\0';
        parts[++separators] = c + 1;
    }

    if (separators == DateSeparatorCount - 1) {
        DateSeparatorCount = 0;
        return DateOutcome::StartOver;
    }
    DateSeparatorCount = static_cast<std::int16_t>(separators);

    if (IsEmptyPart(parts[0])) {
        return DateOutcome::Accept;
    }
    const int month = PartValue(parts[0]);
    if (month < 1 || month > 12) {
        return DateOutcome::RefuseKeystroke;
    }
    date.month = static_cast<std::int16_t>(month);

    if (IsEmptyPart(parts[1])) {
        return DateOutcome::Accept;
    }
    const int day = PartValue(parts[1]);
    if (day < 1 || day > kMonthLengths[month]) {
        return DateOutcome::RefuseKeystroke;
    }
    date.day = static_cast<std::int16_t>(day);

    if (IsEmptyPart(parts[2])) {
        return DateOutcome::Accept;
    }
    const std::size_t digits = std::strlen(parts[2]);
    if (digits > kYearDigits) {
        return DateOutcome::RefuseKeystroke;
    }
    const int year = PartValue(parts[2]);
    const YearPrefixRange& allowed = kYearPrefixRanges[digits - 1];
    if (year < allowed.lowest || year > allowed.highest) {
        return DateOutcome::RefuseKeystroke;
    }
    if (digits < kYearDigits) {
        return DateOutcome::Accept;
    }

    if (month == 2 && day > 28 && !IsLeapYear(year)) {
        return DateOutcome::OnlyFebruary28;
    }
    date.year = static_cast<std::int16_t>(year);
    date.complete = 1;
    return DateOutcome::Accept;
}

int DaysInMonth(int month, int year) {
    // The calendar repeats every 400 years, which brings any year into the
    // standard library's range of them.
    const std::chrono::year inRange(year % 400);
    const std::chrono::year_month_day_last last(inRange / std::chrono::month(static_cast<unsigned>(month)) /
                                                std::chrono::last);
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int IsLeapYear(int year) {
    return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 1 : 0;
}

// The year is counted from March, so that the leap day ends it: March is month
// 0 and February month 11. 146097 is the number of days in 400 years, 1461 in 4
// years, and 153 in the five months March to July (and August to December).
// With 16-bit fields every term stays far inside 32 bits.
DayNumber DateToDayNumber(const CalcDate& date) {
    std::int64_t m = date.month;
    const std::int64_t d = date.day;
    std::int64_t y = date.year;
    if (m > 2) {
        m = m - 3;
    } else {
        m = m + 9;
        y = y - 1;
    }
    const std::int64_t c = FloorDivide(y, 100);
    const std::int64_t a = y - 100 * c;
    return static_cast<DayNumber>(FloorDivide(146097 * c, 4) + FloorDivide(1461 * a, 4) +
                                  FloorDivide(153 * m + 2, 5) + d);
}

// The inverse of DateToDayNumber. Worked in 64 bits so that 4·N cannot
// overflow for any day number.
void DayNumberToDate(DayNumber number, CalcDate& date) {
    const std::int64_t n = number;
    const std::int64_t c = FloorDivide(4 * n - 1, 146097);
    const std::int64_t t = FloorDivide(4 * n - 1 - 146097 * c, 4);
    const std::int64_t a = FloorDivide(4 * t + 3, 1461);
    const std::int64_t u = FloorDivide(4 * t + 7 - 1461 * a, 4);
    const std::int64_t m = FloorDivide(5 * u - 3, 153);
    const std::int64_t day = FloorDivide(5 * u + 2 - 153 * m, 5);
    std::int64_t year = 100 * c + a;
    std::int64_t month = 0;
    if (m < 10) {
        month = m + 3;
    } else {
        month = m - 9;
        year = year + 1;
    }
    constexpr std::int64_t kLowestYear = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t kHighestYear = std::numeric_limits<std::int16_t>::max();
    date.month = static_cast<std::int16_t>(month);
    date.day = static_cast<std::int16_t>(day);
    date.year = static_cast<std::int16_t>(std::clamp(year, kLowestYear, kHighestYear));
}

void FormatDate(char* buffer, std::size_t size, const CalcDate& date) {
    WriteDateText(buffer, size, date.month, date.day, date.year);
}

// Day 1, 1 March of the year 0, was a Wednesday. The remainder is taken upwards
// for day numbers below -2, so that the result always indexes kWeekdayNames.
int WeekdayOf(DayNumber number) {
    const int weekday = static_cast<int>((static_cast<std::int64_t>(number) + 2) % 7);
    return weekday < 0 ? weekday + 7 : weekday;
}
