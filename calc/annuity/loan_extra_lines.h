// The one-time box of the loan with extra payments: its lines, each a payment
// number and an amount parted by spaces, checked as typed and when Calculate
// reads them, and turned into the extras by payment number. No window: the
// dialog (loan_extra.h), printing and the fuzzers read them alike.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
