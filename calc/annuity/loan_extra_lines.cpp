// The one-time box's lines of the loan with extra payments, with no window.

#include "calc/annuity/loan_extra_lines.h"

#include "forms/box_lines.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view word) {
    for (const char c : word) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

// Whether an amount may be empty of digits, as while it is being typed.
enum class Digits : bool { MayBeNone, AtLeastOne };

// Digits, at most one point and at most two digits after it; `digits` says
// whether at least one digit is asked for.
bool IsAmountText(std::string_view word, Digits digits) {
    const std::size_t point = word.find('.');
    const std::string_view before = word.substr(0, point);
    const std::string_view after =
        point == std::string_view::npos ? std::string_view() : word.substr(point + 1);
    return AllDigits(before) && AllDigits(after) && after.size() <= 2 &&
           (digits == Digits::MayBeNone || !before.empty() || !after.empty());
}

// The value of digits that passed the checks; made without copies, since a
// box may hold thousands of lines.
int WholeNumber(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}
double AmountOf(std::string_view text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

OneTimeFault CheckLine(std::string_view line, int payments) {
    const BoxLineWords words = WordsOfBoxLine(line);
    if (words.more || words.amount.empty()) {
        return OneTimeFault::NotComplete;
    }
    // A sign is refused as it is typed; a pasted one is a fault of its own.
    const bool negative = words.amount.front() == '-';
    const std::string_view amount = words.amount.substr(negative || words.amount.front() == '+' ? 1 : 0);
    std::string_view number = words.first;
    const bool signedNumber = number.front() == '-' || number.front() == '+';
    if (signedNumber) {
        number.remove_prefix(1);
    }
    if (number.empty() || !AllDigits(number) || !IsAmountText(amount, Digits::AtLeastOne)) {
        return OneTimeFault::NotComplete;
    }
    if (words.amount.size() > kLongestExtraAmount) {
        return OneTimeFault::TooLarge;
    }
    // A sign before the number, 0, or a number past the last payment; more
    // digits than any loan has payments is past it too.
    number.remove_prefix(std::min(number.find_first_not_of('0'), number.size()));
    if (signedNumber || number.empty() || number.size() > kLongestPaymentNumber ||
        WholeNumber(number) > payments) {
        return OneTimeFault::OutOfRange;
    }
    if (negative && AmountOf(amount) != 0.0) {
        return OneTimeFault::Negative;
    }
    return OneTimeFault::None;
}

} // namespace

bool OneTimeLinePasses(std::string_view line) {
    const BoxLineWords words = WordsOfBoxLine(line);
    return !words.more && AllDigits(words.first) && IsAmountText(words.amount, Digits::MayBeNone);
}

OneTimeCheck CheckOneTimeLines(std::span<const std::string> lines, int payments) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (IsBlank(lines[k])) {
            continue;
        }
        const OneTimeFault fault = CheckLine(lines[k], payments);
        if (fault != OneTimeFault::None) {
            return {fault, k};
        }
    }
    return {OneTimeFault::None, lines.size()};
}

std::vector<double> OneTimeExtras(std::span<const std::string> lines, int payments) {
    std::vector<double> extras(static_cast<std::size_t>(payments > 0 ? payments : 0) + 1, 0.0);
    for (const std::string& line : lines) {
        if (IsBlank(line) || CheckLine(line, payments) != OneTimeFault::None) {
            continue;
        }
        const BoxLineWords words = WordsOfBoxLine(line);
        const int number = WholeNumber(words.first);
        // The check let no sign through but a "-0" or a "+", which both are 0
        // or the amount behind them; -0.0 would show as "-0.00".
        const std::string_view digits =
            words.amount.substr(words.amount.front() == '-' || words.amount.front() == '+');
        const double amount = AmountOf(digits);
        extras[static_cast<std::size_t>(number)] += amount == 0.0 ? 0.0 : amount;
    }
    return extras;
}

std::string OneTimeMessage(const OneTimeCheck& check) {
    const char* format = "";
    switch (check.fault) {
    case OneTimeFault::None: return {};
    case OneTimeFault::NotComplete: format = "One-time Extra Payment on line %zu not complete!"; break;
    case OneTimeFault::TooLarge: format = "One-time Extra Payment on line %zu too large!"; break;
    case OneTimeFault::OutOfRange: format = "Payment Number on line %zu out of range!"; break;
    case OneTimeFault::Negative: format = "One-time Extra Payment on line %zu is negative!"; break;
    }
    char text[96];
    std::snprintf(text, sizeof text, format, check.line + 1);
    return text;
}
