// The amortization schedule of the loan last calculated: a header with the
// borrower's name, today's date and the loan's figures, one line per payment
// with its due date, the payment, its principal and interest portions and the
// principal still owed, and, unless the payments are annual, each calendar
// year's totals. The text is built at once into one fixed memory block and
// shown, editable, in a multi-line control that fills a sizable window.
#pragma once

#include "calc/annuity/loan.h"
#include "platform/types.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

// The three column-heading lines (printing repeats them on every page) and the
// rule above each year's totals.
struct ScheduleHeadings {
    const char* heading1;
    const char* heading2;
    const char* heading3;
    const char* totalsRule;
};
// clang-format off
inline constexpr ScheduleHeadings ScheduleHeaderLines = {
    "   Payment  Payment              Principal  Interest    Remaining",
    "   Number   Due Date   Payment    Portion   Portion     Principal",
    "   -------  --------  ---------  ---------  ---------  ----------",
    "                      ---------  ---------  ---------",
};
// clang-format on

// The block the text is built in, zero-filled, and the most text it may hold;
// the rest is room for the line that goes past the limit.
inline constexpr std::size_t kScheduleBlockSize = 65400;
inline constexpr std::size_t kScheduleTextLimit = 65200;

// Whether the schedule of `payments` payments at `perYear` a year would fit in
// the block, by a linear estimate of its size made before anything is built.
bool ScheduleFits(int perYear, int payments);

// A due date as the schedule shows it: the month with a leading space below
// 10, the day and the two-digit year with a leading zero, "%s/%s/%s": exactly
// 8 characters for a month of 1-12, a day of 1-31 and a year of 0-99
// (" 1/05/95", "12/31/00"). Other values are written as they are, longer.
std::string DueDateText(int month, int day, int year);

// One payment of the schedule, as its line shows it, unrounded.
struct SchedulePayment {
    int number; // from 1
    int month;
    int day;
    int year;     // modulo 100, as the line shows it
    int fullYear; // in four digits
    double payment;
    double principal;
    double interest;
    double balance; // the principal still owed after it
    bool endsYear;  // the last of its calendar year, or of the loan: the year's totals follow it
};

// The payments of the loan's schedule in order, worked out as its text shows
// them, for the text and for whatever else lists them.
class SchedulePayments {
public:
    explicit SchedulePayments(const ScheduleData& loan);
    // The next payment; false after the last, and at once for a loan with no
    // payments per year.
    bool Next(SchedulePayment& row);

private:
    const ScheduleData& loan_;
    double rate_ = 0.0; // i, the periodic rate
    int step_ = 0;      // the months from one payment to the next
    double balance_;
    int number_ = 0;
    // In int: the month and the year of arbitrary figures may step past int16.
    int month_;
    int year_;
    int fullYear_;
};

// Writes the schedule of `loan`, built on the date `today` (as TodayText gives
// it), into `block` as terminated text, each line ended by CR LF. Fails (false)
// when the text grows beyond kScheduleTextLimit characters, when a line would
// not fit in the block, or when the loan has no payments per year; the block
// then holds part of the text. Nothing is written outside the block.
bool WriteScheduleText(const ScheduleData& loan, const char* today, std::span<char> block);

// The procedure of the schedule window, the template "SCH". The shell opens it
// for the loan dialog's Schedule command (520) as the ActiveDialog; it disables
// the loan dialog while it is open, builds the schedule of LastLoan into its
// multi-line control, and gives the loan dialog back its place when it closes.
BOOL SCHPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Builds the schedule of LastLoan, dated today, and puts it into the window's
// text control: true when it was shown. False, with nothing shown and nothing
// left allocated, when the size estimate refuses it, when its memory block
// cannot be had, or when the text grows beyond its limit. The hourglass and the
// mouse capture cover the build.
bool BuildSchedule(HWND window);

// The schedule as WriteScheduleText builds it in a block of kScheduleBlockSize
// bytes, or nothing when it fails.
std::optional<std::string> ScheduleText(const ScheduleData& loan, const char* today);
