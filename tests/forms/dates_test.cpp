#include "forms/dates.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kernel/kernel.h"

namespace {

// Any flag other than 0 or 1 gets a text of its own, so a damaged flag cannot pass for either
// state. The widest result, three times -32768 with that text, takes 35 characters and fits the
// buffer.
std::string Describe(const CalcDate& date) {
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d %s", date.month, date.day, date.year,
                  date.complete == 1   ? "complete"
                  : date.complete == 0 ? "incomplete"
                                       : "complete flag?");
    return text;
}

// The day after `date` by the Gregorian rule, counted here without the code
// under test.
CalcDate NextDay(CalcDate date) {
    // The month indexes the table below, so a value outside 1 to 12 has to leave before that.
    if (date.month < 1 || date.month > 12) {
        return {}; // no date, so that it matches none
    }
    // Entry 0 is a filler that lets the month, counted from 1, be the index.
    constexpr int kCommonYear[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 divides by 100 but not by 400 and stays common; 2000 divides by 400 and is leap.
    // Comparing remainders with 0 also holds for the negative years of the far-range test.
    const bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
    const int length = kCommonYear[date.month] + (date.month == 2 && leap ? 1 : 0);
    // The flag is not touched on any of the three paths, so the next day carries the flag of the
    // day it came from.
    if (date.day < length) {
        ++date.day;
    } else if (date.month < 12) {
        date.day = 1;
        ++date.month;
    } else {
        date.day = 1;
        date.month = 1;
        ++date.year;
    }
    return date;
}

// One character per outcome, for a row of outcomes in a table.
char OutcomeMark(DateOutcome outcome) {
    switch (outcome) {
    case DateOutcome::Accept: return '0';
    case DateOutcome::RefuseKeystroke: return '1';
    case DateOutcome::StartOver: return '-';
    case DateOutcome::OnlyFebruary28: return 'F';
    }
    // Reached only by a value that is none of the four outcomes; the mark matches no expected one,
    // so the comparison fails.
    return '?';
}

// A date field as a user types into it, handled as every calculator handles a
// date field: each change of the text reads at most 10 characters and parses
// them; a refusal, and 29 February of a common year, delete the character
// before the caret, which changes the text again; starting over empties the
// field, which changes it again.
struct TypedField {
    std::string text;
    // Index of the character the next insertion goes in front of; it stays between 0 and the
    // length of the text.
    std::size_t caret = 0;
    // Kept from one parse to the next, because a parse leaves the members it does not reach as
    // they were. After "1/15/1994" loses its second separator the record still holds 1, 15 and
    // 1994, with only the flag cleared.
    CalcDate date;
    std::string results; // every parse in turn, as OutcomeMark gives it

    // Changed and Backspace call each other until the text is accepted or the caret is at 0. Each
    // round removes one character, so this ends. Typing "1/1/19941" gives eight accepted parses, a
    // refusal of the last 1, and an accepted parse of what is left: "0000000010".
    void Changed() {
        char copy[kDateTextSize];
        // Cuts the text to the buffer, terminator included, so the parser may see less than the
        // field holds. Of the pasted "1/15/1994/x" it gets "1/15/1994/", and the first refusal
        // deletes the unseen x.
        std::snprintf(copy, sizeof copy, "%s", text.c_str());
        const DateOutcome outcome = ParseDateEntry(copy, date);
        // Added before the outcome is acted on, so the marks of nested parses follow the one that
        // caused them.
        results += OutcomeMark(outcome);
        switch (outcome) {
        case DateOutcome::Accept: break;
        case DateOutcome::StartOver:
            text.clear();
            caret = 0;
            // The empty text is parsed as well, so starting over shows as "-0" in the results, not
            // as "-" alone.
            Changed();
            break;
        case DateOutcome::RefuseKeystroke:
        case DateOutcome::OnlyFebruary28: Backspace(); break;
        }
    }

    void Backspace() {
        // This also ends the chain of refusals when nothing is left in front of the caret. No
        // parse follows, so no mark is added.
        if (caret == 0) {
            return; // nothing to delete, so the text does not change
        }
        text.erase(caret - 1, 1);
        --caret;
        Changed();
    }

    void Insert(const std::string& typed) {
        text.insert(caret, typed);
        caret += typed.size();
        // One parse for the whole insertion, however long: a pasted "abc" is refused at lengths 3,
        // 2 and 1 and accepted when empty, giving "1110".
        Changed();
    }

    // '<' and '>' move the caret, '#' is Backspace, {...} is pasted at once;
    // every other character is typed.
    void Keys(const char* keys) {
        for (const char* k = keys; *k != '\0'; ++k) {
            switch (*k) {
            // At either end of the text the caret stays where it is. Moving it changes no text, so
            // it causes no parse and leaves no mark.
            case '<': caret -= caret > 0 ? 1 : 0; break;
            case '>': caret += caret < text.size() ? 1 : 0; break;
            case '#': Backspace(); break;
            case '{': {
                const char* end = std::strchr(k, '}');
                Insert(std::string(k + 1, end));
                // Leaves k on the closing brace, which the loop's own step then passes. Every '{'
                // in a row therefore needs its '}'.
                k = end;
                break;
            }
            default: Insert(std::string(1, *k)); break;
            }
        }
    }
};

struct TypingCase {
    const char* name;
    const char* keys;    // see TypedField::Keys
    // Its length is checked along with its marks, so a parse too many or too few fails the row
    // even if the final text is right.
    const char* results; // every parse in turn: 0, 1 (the keystroke is refused), - (start over),
                         // F (only 28 days in February)
    const char* text;    // the field's text at the end
    CalcDate date;       // the field's record at the end
};

// clang-format off
const TypingCase kTypingCases[] = {
    // name                                       keys                      results          text           month day year complete
    {"typed in full",                             "1/15/1994",              "000000000",     "1/15/1994",   {1,  15, 1994, 1}},
    {"dashes",                                    "12-31-2199",             "0000000000",    "12-31-2199",  {12, 31, 2199, 1}},
    {"spaces",                                    "12 31 2199",             "0000000000",    "12 31 2199",  {12, 31, 2199, 1}},
    {"1900 is the first year",                    "1/1/1900",               "00000000",      "1/1/1900",    {1,  1,  1900, 1}},
    {"2200: the second 2 begins no year",         "1/1/2200",               "000001000",     "1/1/200",     {1,  1,  0,    0}},
    {"1899: the 8 begins no year",                "1/1/1899",               "000001000",     "1/1/199",     {1,  1,  0,    0}},
    {"94: the year is typed in full",             "1/1/94",                 "00001010",      "1/1/",        {1,  1,  0,    0}},
    {"a fifth year digit",                        "1/1/19941",              "0000000010",    "1/1/1994",    {1,  1,  1994, 1}},
    {"month 0 is refused at the 0",               "0/5/1994",               "100000000",     "/5/1994",     {0,  0,  0,    0}},
    {"13 is refused at the 3",                    "13",                     "010",           "1",           {1,  0,  0,    0}},
    {"4/31 is refused at the 1",                  "4/31",                   "00010",         "4/3",         {4,  3,  0,    0}},
    {"2/30 is refused at the 0",                  "2/30",                   "00010",         "2/3",         {2,  3,  0,    0}},
    {"2/29 waits for the year",                   "2/29",                   "0000",          "2/29",        {2,  29, 0,    0}},
    {"2/29/1996 completes",                       "2/29/1996",              "000000000",     "2/29/1996",   {2,  29, 1996, 1}},
    {"2/29/2000 completes: a leap century",       "2/29/2000",              "000000000",     "2/29/2000",   {2,  29, 2000, 1}},
    {"2/29/1995 loses its last 5",                "2/29/1995",              "00000000F0",    "2/29/199",    {2,  29, 0,    0}},
    {"2/29/1900: no leap century",                "2/29/1900",              "00000000F0",    "2/29/190",    {2,  29, 0,    0}},
    {"a third separator is refused",              "1/1/1994/",              "0000000010",    "1/1/1994",    {1,  1,  1994, 1}},
    {"other characters are refused",              "1.a+/5",                 "010101000",     "1/5",         {1,  5,  0,    0}},
    {"an empty day part waits",                   "1//1994",                "0000000",       "1//1994",     {1,  0,  0,    0}},
    {"deleting the second separator",             "1/15/1994<<<<#",         "000000000-0",   "",            {1,  15, 1994, 0}},
    {"backspace over a separator just typed",     "1/#",                    "00-0",          "",            {1,  0,  0,    0}},
    {"a new month in a whole date",               "1/15/1994<<<<<<<<#2",    "00000000000",   "2/15/1994",   {2,  15, 1994, 1}},
    {"a separator into a whole date: a third",    "11/15/1994<<<<<<<<</",   "000000000010",  "11/15/1994",  {11, 15, 1994, 1}},
    // The refused '/' split the day into a year; taking it back leaves one
    // separator fewer than the refused parse counted, which reads as a deletion.
    {"a separator into month and day",            "11/15<<<</",             "000001-0",      "",            {1,  1,  0,    0}},
    // The field hands over 10 characters, so the x is never seen; the refusals
    // take the text back from its end.
    {"a paste is taken back from its end",        "{1/15/1994/x}",          "110",           "1/15/1994",   {1,  15, 1994, 1}},
    {"a pasted word is taken back to nothing",    "{abc}",                  "1110",          "",            {0,  0,  0,    0}},
    {"a pasted month with leading zeros",         "{0000000001}",           "0",             "0000000001",  {1,  0,  0,    0}},
};
// clang-format on

// Each row types into a fresh field, as the first date field after start-up.
TEST(ParseDateEntryTest, TypingKeystrokeByKeystroke) {
    for (const TypingCase& row : kTypingCases) {
        SCOPED_TRACE(row.name);
        // Without this, a row could start with the count of the one before. If that was 1, the
        // first digit typed, with no separator, would read as a deletion and empty the field.
        DateSeparatorCount = 0;
        TypedField field;
        field.Keys(row.keys);
        EXPECT_EQ(field.results, row.results);
        EXPECT_EQ(field.text, row.text);
        EXPECT_EQ(Describe(field.date), Describe(row.date));
    }
}

// The separator count is one for all fields: from a field whose date has two
// separators to one whose text has one, the next digit empties that field.
TEST(ParseDateEntryTest, SeparatorCountIsSharedByAllFields) {
    DateSeparatorCount = 0;
    TypedField start;
    start.Keys("1/15/1994");
    TypedField end;
    // Set directly instead of typed, so no parse sees "3/" and the count is still the 2 that the
    // first field left.
    end.text = "3/";
    end.caret = 2;
    end.Keys("1");
    // "3/1" has one separator against the 2 counted before, which reads as a deletion; the emptied
    // text is then accepted.
    EXPECT_EQ(end.results, "-0");
    EXPECT_EQ(end.text, "");
    // Only the count is shared: the first field's record keeps its date.
    EXPECT_EQ(Describe(start.date), "1/15/1994 complete");
}

struct ParseCase {
    const char* name;
    const char* text;
    // Together with the separators in the text, this decides whether the parse sees a deletion.
    // From 2 to the one of "1/5" is exactly one fewer and starts over; from 2 to the none of "5"
    // is two fewer and is accepted.
    std::int16_t countBefore; // DateSeparatorCount before the parse
    DateOutcome result;
    // A 9 or 1999 that remains marks a member the parse did not store. "1/32" gives 1/9/1999: the
    // month was stored before the day was refused.
    CalcDate date; // the record afterwards; before, every row's is kEarlier
    // Shows how far the parse got. A text refused while its characters are scanned, such as "1/x",
    // leaves the earlier count of 2; "13/" passes the scan, so its one separator is counted
    // although the month is then refused.
    std::int16_t countAfter;
};

// A complete date, so that a 0 in a row's flag proves the parse cleared it and did not merely
// leave it unset.
constexpr CalcDate kEarlier = {9, 9, 1999, 1};

using enum DateOutcome;

// clang-format off
const ParseCase kParseCases[] = {
    // name                                         text                     before result          month day year complete after
    {"empty: only the flag is cleared",             "",                      2, Accept,          {9,  9,  1999, 0}, 2},
    {"a whole date",                                "1/15/1994",             0, Accept,          {1,  15, 1994, 1}, 2},
    {"separators mixed",                            "1-15 1994",             0, Accept,          {1,  15, 1994, 1}, 2},
    {"the last day of 2199",                        "12/31/2199",            0, Accept,          {12, 31, 2199, 1}, 2},
    {"month and day by value",                      "01/09/1994",            0, Accept,          {1,  9,  1994, 1}, 2},
    {"a ten-digit month is January",                "0000000001",            0, Accept,          {1,  9,  1999, 0}, 0},
    {"an eight-digit day",                          "1/00000031",            0, Accept,          {1,  31, 1999, 0}, 1},
    {"2/29/1995: only 28 days",                     "2/29/1995",             0, OnlyFebruary28,  {2,  29, 1999, 0}, 2},
    {"a year part of three digits waits",           "2/29/199",              0, Accept,          {2,  29, 1999, 0}, 2},
    {"month 65537 is not January",                  "65537/1/19",            0, RefuseKeystroke, {9,  9,  1999, 0}, 2},
    {"month 4294967297 is not January",             "4294967297",            0, RefuseKeystroke, {9,  9,  1999, 0}, 0},
    {"day 4294967327 is not the 31st",              "1/4294967327",          0, RefuseKeystroke, {1,  9,  1999, 0}, 1},
    {"twenty nines",                                "99999999999999999999",  0, RefuseKeystroke, {9,  9,  1999, 0}, 0},
    {"a year longer than the field",                "1/1/99999999999999",    0, RefuseKeystroke, {1,  1,  1999, 0}, 2},
    {"a year by its digits: 0199",                  "1/1/0199",              0, RefuseKeystroke, {1,  1,  1999, 0}, 2},
    {"year 0",                                      "1/1/0",                 0, RefuseKeystroke, {1,  1,  1999, 0}, 2},
    {"year 01",                                     "1/1/01",                0, RefuseKeystroke, {1,  1,  1999, 0}, 2},
    {"year 3",                                      "1/1/3",                 0, RefuseKeystroke, {1,  1,  1999, 0}, 2},
    {"year 22",                                     "1/1/22",                0, RefuseKeystroke, {1,  1,  1999, 0}, 2},
    {"year 189",                                    "1/1/189",               0, RefuseKeystroke, {1,  1,  1999, 0}, 2},
    {"year 220",                                    "1/1/220",               0, RefuseKeystroke, {1,  1,  1999, 0}, 2},
    {"year 2200",                                   "12/31/2200",            0, RefuseKeystroke, {12, 31, 1999, 0}, 2},
    {"five year digits",                            "1/1/01994",             0, RefuseKeystroke, {1,  1,  1999, 0}, 2},
    {"day 0",                                       "1/0",                   0, RefuseKeystroke, {1,  9,  1999, 0}, 1},
    {"day 32",                                      "1/32",                  0, RefuseKeystroke, {1,  9,  1999, 0}, 1},
    {"month 0",                                     "0",                     0, RefuseKeystroke, {9,  9,  1999, 0}, 0},
    {"an empty month ends the parse",               "/15/1994",              0, Accept,          {9,  9,  1999, 0}, 2},
    {"separators only",                             "//",                    0, Accept,          {9,  9,  1999, 0}, 2},
    {"one separator fewer: start over",             "1/5",                   2, StartOver,       {9,  9,  1999, 0}, 0},
    {"from one to none: start over",                "5",                     1, StartOver,       {9,  9,  1999, 0}, 0},
    {"two fewer is no deletion",                    "5",                     2, Accept,          {5,  9,  1999, 0}, 0},
    {"more is no deletion",                         "1/1/",                  1, Accept,          {1,  1,  1999, 0}, 2},
    {"the scan comes before the count: a letter",   "1/x",                   2, RefuseKeystroke, {9,  9,  1999, 0}, 2},
    {"the scan comes before the count: a third /",  "1/1/1/",                0, RefuseKeystroke, {9,  9,  1999, 0}, 0},
    {"a refused value still sets the count",        "13/",                   0, RefuseKeystroke, {9,  9,  1999, 0}, 1},
    {"a tab is no separator",                       "1\t1",                  0, RefuseKeystroke, {9,  9,  1999, 0}, 0},
    {"a non-ASCII letter",                          "1\xC3\xA9",             0, RefuseKeystroke, {9,  9,  1999, 0}, 0},
    {"a trailing space is a third separator",       "1/1/1994 ",             0, RefuseKeystroke, {9,  9,  1999, 0}, 0},
};
// clang-format on

TEST(ParseDateEntryTest, OneParseOfAText) {
    for (const ParseCase& row : kParseCases) {
        SCOPED_TRACE(row.name);
        // The copy is exactly as long as the text and its terminator, with no spare bytes behind
        // it for a parse that reads too far.
        std::vector<char> text(row.text, row.text + std::strlen(row.text) + 1);
        CalcDate date = kEarlier;
        DateSeparatorCount = row.countBefore;
        // The marks are compared instead of the enum values, so that a failure prints a character
        // from the tables' key.
        EXPECT_EQ(OutcomeMark(ParseDateEntry(text.data(), date)), OutcomeMark(row.result));
        EXPECT_EQ(Describe(date), Describe(row.date));
        EXPECT_EQ(DateSeparatorCount, row.countAfter);
    }
}

TEST(IsLeapYearTest, GregorianRule) {
    struct {
        // The rows cover each branch of the rule: 1995 is not divisible by 4, 1996 is, 1900 and
        // 2100 are centuries that are not leap, 2000 and 2400 divide by 400, and so does 0.
        int year;
        int leap;
    } const rows[] = {
        {1900, 0}, {1995, 0}, {1996, 1}, {2000, 1}, {2100, 0}, {2196, 1}, {2199, 0}, {2400, 1}, {0, 1},
    };
    for (const auto& row : rows) {
        // Compared as a number, so the result has to be exactly 0 or 1.
        EXPECT_EQ(IsLeapYear(row.year), row.leap) << row.year;
    }
}

// The days of each month, by a table of named cases and against the
// Gregorian rule counted here over every year a date record holds and the
// ends of an int (the certificate's maturity year is an int before it is
// stored).
TEST(DaysInMonthTest, GregorianMonthLengths) {
    struct {
        const char* name;
        int month;
        int year;
        int days;
    } const rows[] = {
        // clang-format off
        {"January",                    1,  1994,   31},
        {"April",                      4,  1994,   30},
        {"February of a common year",  2,  1995,   28},
        {"February of a leap year",    2,  1996,   29},
        {"February of 1900",           2,  1900,   28},
        {"February of 2000",           2,  2000,   29},
        {"December",                   12, 2199,   31},
        {"February of the year 0",     2,  0,      29},
        {"February of the year -4",    2,  -4,     29},
        {"February of the year -100",  2,  -100,   28},
        {"February past int16_t",      2,  40000,  29},
        {"February of the largest int", 2, std::numeric_limits<int>::max(), 28},
        {"February of the least int",  2,  std::numeric_limits<int>::min(), 29},
        // clang-format on
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DaysInMonth(row.month, row.year), row.days) << row.name;
    }
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int year = std::numeric_limits<std::int16_t>::min();
         year <= std::numeric_limits<std::int16_t>::max(); ++year) {
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        for (int month = 1; month <= 12; ++month) {
            const int expected = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
            ASSERT_EQ(DaysInMonth(month, year), expected) << month << "/" << year;
        }
    }
}

struct DayNumberCase {
    const char* name;
    CalcDate date;
    // Days counted from 1 March of the year 0, which is 1. Adding 1721119 gives the Julian Day:
    // 730426 becomes 2451545. A leap day takes a number of its own, so 3/1 comes two after 2/28 in
    // 2000 but one after it in 1900.
    DayNumber number;
    // 0 is Sunday and 6 Saturday. In every row it equals (number + 2) mod 7: for day 1 that is 3,
    // a Wednesday.
    int weekday;
};

// clang-format off
constexpr DayNumberCase kDayNumberCases[] = {
    // name                                  month day year   number  weekday
    {"day 1 is 3/1 of the year 0",           {3,  1,  0},     1,      3},
    {"1/1/1900",                             {1,  1,  1900},  693902, 1},
    {"2/28/1900",                            {2,  28, 1900},  693960, 3},
    {"3/1/1900: no 2/29 in 1900",            {3,  1,  1900},  693961, 4},
    {"1/1/1994",                             {1,  1,  1994},  728235, 6},
    {"1/1/2000: Julian Day 2451545",         {1,  1,  2000},  730426, 6},
    {"2/28/2000",                            {2,  28, 2000},  730484, 1},
    {"2/29/2000",                            {2,  29, 2000},  730485, 2},
    {"3/1/2000",                             {3,  1,  2000},  730486, 3},
    {"12/31/2199",                           {12, 31, 2199},  803474, 2},
};
// clang-format on

TEST(DayNumberTest, FixedDaysAndWeekdays) {
    for (const DayNumberCase& row : kDayNumberCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DateToDayNumber(row.date), row.number);
        EXPECT_EQ(WeekdayOf(row.number), row.weekday);
        CalcDate back;
        DayNumberToDate(row.number, back);
        // Neither the row nor the conversion sets the complete flag, so both sides show its
        // initial value.
        EXPECT_EQ(Describe(back), Describe(row.date));
    }
    // Ties the index to the names: 1/1/1994 has weekday 6, and entry 6 has to be Saturday.
    EXPECT_STREQ(kWeekdayNames[WeekdayOf(728235)], "Sat");
}

// Every date of 1900-2199 in turn: consecutive numbers, each turned back into
// its date, the weekdays in turn.
TEST(DayNumberTest, EveryDateOf1900To2199RoundTrips) {
    CalcDate date = {1, 1, 1900, 1};
    // One before the first date, here 693901, so that the first pass of the loop can be checked
    // like all the others.
    DayNumber previous = DateToDayNumber(date) - 1;
    int weekday = WeekdayOf(previous);
    int days = 0;
    for (; date.year <= 2199; date = NextDay(date)) {
        const DayNumber number = DateToDayNumber(date);
        // Stops at the first date that fails; otherwise one slip could repeat for the rest of the
        // three centuries.
        ASSERT_EQ(number, previous + 1) << Describe(date);
        // The flag starts at 1 like that of the counted date, since the conversion does not write
        // it and the description includes it.
        CalcDate back = {0, 0, 0, 1};
        DayNumberToDate(number, back);
        ASSERT_EQ(Describe(back), Describe(date)) << number;
        // Counted on by itself instead of taken from the last result, so a wrong weekday cannot
        // carry into the next expectation.
        weekday = (weekday + 1) % 7;
        ASSERT_EQ(WeekdayOf(number), weekday) << Describe(date);
        previous = number;
        ++days;
    }
    // The 73 are the leap days: 1904 to 2196 has 74 years divisible by 4, less 2100. The total,
    // 109573, also shows that the loop did not end early.
    EXPECT_EQ(days, 300 * 365 + 73);
    EXPECT_EQ(previous, 803474);
}

// A day number the month lacks spills into the next month, as a coupon date
// of 31 February does.
TEST(DayNumberTest, DayBeyondTheMonthSpillsOver) {
    // February 1995 has 28 days, so the 31st lies 3 days beyond its end and is 3/3; with the 29
    // days of 1996 it is 3/2.
    EXPECT_EQ(DateToDayNumber({2, 31, 1995}), DateToDayNumber({3, 3, 1995}));
    EXPECT_EQ(DateToDayNumber({2, 31, 1996}), DateToDayNumber({3, 2, 1996}));
    EXPECT_EQ(DateToDayNumber({2, 29, 1995}), DateToDayNumber({3, 1, 1995}));
}

TEST(DayNumberTest, DayNumberToDateLeavesTheCompleteFlag) {
    // Both values are tried, since a conversion that wrote a fixed flag would still pass with one
    // of them.
    for (std::int16_t flag : {0, 1}) {
        CalcDate date = {0, 0, 0, flag};
        DayNumberToDate(728235, date);
        EXPECT_EQ(date.complete, flag);
    }
}

// Far from 1900-2199 (an offset of a great many days, a negative one) every
// day is still the day after the one before, and its weekday a name.
TEST(DayNumberTest, DaysFarOutsideTheYearsStayDates) {
    CalcDate previous;
    // Only the starting point is taken on trust; the loop then checks each date against the one
    // before and turns it back into its number. The range reaches some 2700 years to either side
    // of the year 0.
    DayNumberToDate(-1000001, previous);
    for (DayNumber number = -1000000; number <= 1000000; ++number) {
        CalcDate date;
        DayNumberToDate(number, date);
        ASSERT_EQ(Describe(date), Describe(NextDay(previous))) << number;
        ASSERT_EQ(DateToDayNumber(date), number) << Describe(date);
        // This also holds the weekday within 0 to 6 for negative numbers. A remainder that took
        // the sign of the number would step from 0 to -6 there, where 1 is expected.
        ASSERT_EQ(WeekdayOf(number), (WeekdayOf(number - 1) + 1) % 7) << number;
        previous = date;
    }
}

TEST(DayNumberTest, YearsBeyondTheRecordAreHeldAtItsEnds) {
    struct {
        DayNumber number;
        // The record's year has 16 bits. 803475 is the day after 12/31/2199 and still gets its
        // true year; the other rows lie far beyond and have to stop at 32767 or -32768 instead of
        // wrapping round.
        std::int16_t year;
    } const rows[] = {
        {803475, 2200},
        {std::numeric_limits<DayNumber>::max(), 32767},
        {536870912, 32767}, // 4·N − 1 overflows 32 bits from here on
        {std::numeric_limits<DayNumber>::min(), -32768},
    };
    for (const auto& row : rows) {
        CalcDate date;
        DayNumberToDate(row.number, date);
        EXPECT_EQ(date.year, row.year) << row.number;
        // At the held years the month and day have no fixed expectation; they only have to stay
        // within a calendar's range.
        EXPECT_TRUE(date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31)
            << row.number << ": " << Describe(date);
        const int weekday = WeekdayOf(row.number);
        // The weekday serves as an index into kWeekdayNames, so it has to be in range for the
        // extreme numbers too.
        EXPECT_TRUE(weekday >= 0 && weekday <= 6) << row.number;
    }
}

TEST(FormatDateTest, MonthDayYearWithoutLeadingZeros) {
    char text[kDateTextSize];
    FormatDate(text, sizeof text, {3, 7, 1994});
    EXPECT_STREQ(text, "3/7/1994");
    FormatDate(text, sizeof text, {12, 31, 2199});
    // The longest date of the accepted years: ten characters and the terminator fill the buffer
    // exactly.
    EXPECT_STREQ(text, "12/31/2199");
}

// A short buffer gets a cut text and its terminator, never more.
TEST(FormatDateTest, NeverWritesPastTheBuffer) {
    struct {
        const char* name;
        CalcDate date;
        // The size told to FormatDate, terminator included: 5 leaves room for the four characters
        // "12/3". The widest record would need 20 characters and is cut to 10.
        std::size_t size;
        const char* text; // nullptr: nothing written
    } const rows[] = {
        {"five characters", {12, 31, 2199}, 5, "12/3"},
        {"one character", {12, 31, 2199}, 1, ""},
        {"none", {12, 31, 2199}, 0, nullptr},
        {"the widest record", {-32768, -32768, -32768}, kDateTextSize, "-32768/-32"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        char buffer[32];
        // X occurs in no date, so any byte written beyond the stated size shows. The buffer is
        // larger than every row's size, which keeps such a write inside it.
        std::memset(buffer, 'X', sizeof buffer);
        FormatDate(buffer, row.size, row.date);
        // With size 0 not even a terminator is written, so the buffer holds no string to compare.
        if (row.text) {
            EXPECT_STREQ(buffer, row.text);
        }
        // Starts at the first byte that is off limits; for size 0 that is the whole buffer.
        for (std::size_t i = row.size; i < sizeof buffer; ++i) {
            ASSERT_EQ(buffer[i], 'X') << "byte " << i;
        }
    }
    // With a size of 0 the pointer must not be written through, so null has to be accepted.
    FormatDate(nullptr, 0, {1, 1, 1994});
}

class TodayTextTest : public ::testing::Test {
protected:
    // The tests pass the address of a local date. TearDown also runs after a failed assertion, so
    // the setting does not outlast its test.
    void TearDown() override { SetDosDateForTesting(nullptr); }
};

// Today's date goes into a field as a whole text and completes its date.
TEST_F(TodayTextTest, WritesTheClocksDateThatParsesComplete) {
    struct {
        DosDate today;
        const char* text;
    } const rows[] = {
        {{1994, 3, 7}, "3/7/1994"},
        {{2199, 12, 31}, "12/31/2199"},
        {{2000, 2, 29}, "2/29/2000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        SetDosDateForTesting(&row.today);
        char text[kDateTextSize];
        TodayText(text, sizeof text);
        EXPECT_STREQ(text, row.text);
        CalcDate date;
        // The global count may come from any earlier test, so it is set here to make the parse
        // depend on the text alone.
        DateSeparatorCount = 0;
        EXPECT_EQ(OutcomeMark(ParseDateEntry(text, date)), OutcomeMark(DateOutcome::Accept));
        // The clock's year is wider than the record's 16 bits, and braces refuse a narrowing
        // conversion without a cast.
        EXPECT_EQ(Describe(date), Describe({static_cast<std::int16_t>(row.today.month),
                                            static_cast<std::int16_t>(row.today.day),
                                            static_cast<std::int16_t>(row.today.year), 1}));
    }
}

TEST_F(TodayTextTest, NeverWritesPastTheBuffer) {
    // A nine-digit year makes the whole text 15 characters long, more than a date field's buffer
    // holds.
    const DosDate absurd = {123456789, 12, 31};
    SetDosDateForTesting(&absurd);
    char buffer[16];
    std::memset(buffer, 'X', sizeof buffer);
    // The stated size is smaller than the real 16 bytes, so a write too far would land in the X
    // bytes checked below.
    TodayText(buffer, kDateTextSize);
    EXPECT_STREQ(buffer, "12/31/1234");
    // The terminator takes the last permitted byte, and this one comes right after it.
    EXPECT_EQ(buffer[kDateTextSize], 'X');
}

} // namespace
