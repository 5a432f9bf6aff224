// Calendar dates: the date record every date field fills as it is typed, the
// keystroke-by-keystroke parser behind those fields, today's date as text, and
// the serial day count that turns day differences and date offsets into integer
// arithmetic. Gregorian calendar, month first, years 1900-2199.
#pragma once

#include <cstddef>
#include <cstdint>

// One date field's date. The parser writes the month and the day as soon as
// each is valid and the year only when the whole date is, so a record that is
// not complete may still hold parts of an earlier date.
struct CalcDate {
    std::int16_t month = 0;    // 1-12
    std::int16_t day = 0;      // 1-31
    std::int16_t year = 0;     // four digits, 1900-2199 when entered
    std::int16_t complete = 0; // 1 when the last parse produced a whole valid date, else 0
};

// Serial day count: the Julian Day Number minus 1,721,119, so that day 1 is
// 1 March of the year 0 (proleptic Gregorian), 1 January 1900 is 693,902 and
// 31 December 2199 is 803,474. Consecutive days have consecutive numbers.
using DayNumber = std::int32_t;

// The number of separators in the text of the last date parse that got past
// the character scan. One count for every date field of the program, 0 at start.
extern std::int16_t DateSeparatorCount;

// '/', '-' and ' ' part a date's month, day and year.
bool IsDateSeparator(char c);

// Indexed by month. February has 29 days here; whether the 29th exists is
// the leap-year rule's to say.
// clang-format off
inline constexpr std::int16_t kMonthLengths[13] = {
    0,  // no month 0
    31, // January
    29, // February
    31, // March
    30, // April
    31, // May
    30, // June
    31, // July
    31, // August
    30, // September
    31, // October
    30, // November
    31, // December
};
// clang-format on

// Indexed by WeekdayOf.
// clang-format off
inline constexpr const char* kWeekdayNames[7] = {
    "Sun", // 0
    "Mon", // 1
    "Tue", // 2
    "Wed", // 3
    "Thu", // 4
    "Fri", // 5
    "Sat", // 6
};
// clang-format on

// Room for the longest date text of the years 1900-2199, "12/31/2199", and its
// terminator.
inline constexpr std::size_t kDateTextSize = 11;

// What ParseDateEntry asks of its date field; the field's handler does it.
enum class DateOutcome {
    Accept,          // keep the text as it is
    RefuseKeystroke, // RejectKeystroke: the character before the caret goes
    StartOver,       // beep and empty the field
    OnlyFebruary28,  // 29 February of a common year: the handler says so with
                     // "Only 28 days in February" and takes the digit just typed
                     // back with a backspace to the field, without a second beep
};

// Writes today's date from the system clock as "%d/%d/%d", month/day/year with
// no leading zeros and the year in four digits (3/7/1994). At most size - 1
// characters and a terminator are written; kDateTextSize always suffices for the
// years 1900-2199. A size of 0 writes nothing.
void TodayText(char* buffer, std::size_t size);

// Parses a date field's text after each change, into that field's record, and
// says what the field is to do. It shows nothing itself. `text` is a writable,
// terminated copy of the field's text (the fields hand over at most 10
// characters, but any length is safe); the separators '/', '-' and ' ' in it
// are overwritten with terminators.
//
// The complete flag is cleared first. RefuseKeystroke: any character other than
// a digit or a separator, a third separator, a month outside 1-12, a day outside
// 1 to the month's length, a year of more than four digits, and a year whose
// digits so far begin no year of 1900-2199 (1 digit: 1-2, 2 digits: 19-21, 3
// digits: 190-219). Month and day are judged by value, leading zeros ignored
// ("0000000001" is January); a year by its digits as typed ("0199" is refused).
// No digit run can overflow: one too long for any part counts as too large.
// StartOver when the text has one separator fewer than the last parse that got
// past the scan (one was deleted); the shared DateSeparatorCount then drops to 0.
//
// An empty part ends the parse with Accept: the date is still being typed. With
// a four-digit year the date is complete (Accept), except 29 February of a
// common year: OnlyFebruary28, the month and day stored, the year not, and the
// date incomplete.
DateOutcome ParseDateEntry(char* text, CalcDate& date);

// 1 when the Gregorian calendar gives `year` a 29 February, else 0.
int IsLeapYear(int year);

// The days of the month (1 to 12) in the year of the Gregorian calendar:
// 28 or 29 for February, as IsLeapYear says, for any year an int holds.
int DaysInMonth(int month, int year);

// The day number of the record's month, day and year. The day is not checked
// against the month: 31 February of a common year is 3 March. Defined for every
// record, valid or not.
DayNumber DateToDayNumber(const CalcDate& date);

// Writes the month, day and year of day `number` into the record; the complete
// flag is left as it is. For every day number the month is 1-12 and the day
// 1-31; a year beyond the record's range is held at 32767 (or -32768), so that a
// caller's check on the year still sees it as out of range.
void DayNumberToDate(DayNumber number, CalcDate& date);

// Writes the record as "%d/%d/%d", month/day/year. At most size - 1 characters
// and a terminator are written; kDateTextSize always suffices for a date of
// 1900-2199. A size of 0 writes nothing.
void FormatDate(char* buffer, std::size_t size, const CalcDate& date);

// The weekday of day `number`, 0 (Sunday) to 6, an index of kWeekdayNames; for
// every day number, before the year 0 too.
int WeekdayOf(DayNumber number);
