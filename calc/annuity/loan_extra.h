// The loan with extra payments: the loan amortization calculator's loan, paid
// off sooner by an extra amount with every payment from some payment on and
// by one-time amounts with single payments. The periodic payment is the
// loan's own; Calculate shows it with the payments made, the last payment and
// its due date, the interest paid, and the interest and the years the extras
// save against the same loan without them. Each successful Calculate keeps
// the loan and its extras in the dialog's own record (LoanDialogState), for
// the schedule window and the chart.
#pragma once

#include "calc/annuity/amortization.h"
#include "forms/forms.h"
#include "platform/types.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Rows 0-3 are the loan's numeric fields, as the loan dialog's rows 0-3, read
// into ValueSlots 0-3 for the loan's own computation; row 4 the first due
// date, only looked up; rows 5-6 the extra per period and the payment it
// starts with.
extern const FieldSpec kLoanExtraFields[7];

// The dialog procedure of the template "LOANXTRA". The shell records the
// dialog in AmortDialog, as it does the loan dialog, so that the schedule
// window its Schedule button opens takes its place while it is shown.
BOOL LXPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The one-time box's lines: a payment number and an amount parted by spaces.

// What is wrong with a line of the box, in the order the check looks.
enum class OneTimeFault : int {
    None,
    NotComplete, // not a whole number and an amount of two decimals
    TooLarge,    // an amount longer than the amount fields take
    OutOfRange,  // a payment number of 0, or past the loan's last payment
    Negative,    // a negative amount
};

// The first line at fault (from 0) and its fault; lines.size() and None when
// every line is good.
struct OneTimeCheck {
    OneTimeFault fault;
    std::size_t line;
};

// The longest number and amount a line takes: those of the loan's fields.
inline constexpr std::size_t kLongestPaymentNumber = 4;
inline constexpr std::size_t kLongestExtraAmount = 13;

// Whether the line as typed so far can still become a good line: at most two
// words, the first digits, the second digits with one point and at most two
// decimals; no sign, no other character. The box's keystroke filter.
bool OneTimeLinePasses(std::string_view line);

// Checks each line for a loan of `payments` payments; lines of spaces only
// are passed over.
OneTimeCheck CheckOneTimeLines(std::span<const std::string> lines, int payments);

// The one-time extras of lines that passed the check, by payment number: two
// lines of one payment add up.
std::vector<double> OneTimeExtras(std::span<const std::string> lines, int payments);

// The user's message for a fault on line `line` (from 0), naming the line as
// the user counts it, from 1.
std::string OneTimeMessage(const OneTimeCheck& check);
