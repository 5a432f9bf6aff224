// The amortization schedule's text, built from the loan's figures into a block
// of memory, with no window.

#include "calc/annuity/amortization.h"

#include "forms/number_text.h"
#include "forms/payment_frequencies.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

// The text's size in bytes, estimated as a * n + b by the payments per year:
// what the lines of the usual amounts come to, with their annual totals.
struct SizeEstimate {
    int perYear; // 0: any other frequency
    double perPayment;
    double fixed;
};
// clang-format off
constexpr SizeEstimate kSizeEstimates[] = {
    // per year  a         b
    {12,        83.618,   807.76}, // monthly: at most 766 payments
    {4,         105.059,  768.87}, // quarterly: at most 610
    {1,         75.512,   603.0},  // annually, no totals: at most 851
    {0,         134.706,  736.1},  // semiannually: at most 476
};
// clang-format on

// What the estimate leaves free of the block.
constexpr double kEstimateMargin = 500.0;

constexpr const char* kLineEnd = "\r\n";

// The longest amount with two decimals: the 309 digits of the largest double,
// a sign and the point.
constexpr std::size_t kAmountRoom = 320;

// The text so far, in a block it may never leave. An append that would not
// fit, terminator included, writes nothing and marks the text failed; every
// later append then writes nothing either.
class BlockText {
public:
    explicit BlockText(std::span<char> block) : block_(block) {
        if (block_.empty()) {
            failed_ = true;
        } else {
            block_[0] = '\0';
        }
    }

    [[gnu::format(printf, 2, 3)]] void Append(const char* format, ...) {
        if (failed_) {
            return;
        }
        const std::size_t room = block_.size() - length_;
        va_list arguments;
        va_start(arguments, format);
        const int written = std::vsnprintf(block_.data() + length_, room, format, arguments);
        va_end(arguments);
        if (written < 0 || static_cast<std::size_t>(written) >= room) {
            block_[length_] = '\0';
            failed_ = true;
            return;
        }
        length_ += static_cast<std::size_t>(written);
    }
    // An amount as "%*.2f" would write it, but a zero with no sign; made
    // without printf, since a schedule has thousands of them.
    void Amount(int width, double value) {
        char digits[kAmountRoom];
        const std::to_chars_result made = std::to_chars(
            digits, digits + sizeof digits, UnsignedWhenZero(value, 2), std::chars_format::fixed, 2);
        const std::size_t length = made.ec == std::errc{} ? static_cast<std::size_t>(made.ptr - digits) : 0;
        Pad(width, length);
        Put(std::string_view(digits, length));
    }
    // A whole number as "%*d" would write it.
    void Number(int width, int value) {
        char digits[16];
        const std::to_chars_result made = std::to_chars(digits, digits + sizeof digits, value);
        const auto length = static_cast<std::size_t>(made.ptr - digits);
        Pad(width, length);
        Put(std::string_view(digits, length));
    }
    // Text as it is, as "%s" would write it.
    void Put(std::string_view piece) {
        if (failed_) {
            return;
        }
        if (piece.size() >= block_.size() - length_) {
            failed_ = true;
            return;
        }
        std::memcpy(block_.data() + length_, piece.data(), piece.size());
        length_ += piece.size();
        block_[length_] = '\0';
    }
    void Line(const char* text) { Append("%s%s", text, kLineEnd); }
    void Spaces(int count) { Append("%*s", count, ""); }
    void Pad(int width, std::size_t length) {
        constexpr std::string_view kSpaces = "                ";
        if (length < static_cast<std::size_t>(width)) {
            Put(kSpaces.substr(0, std::min(kSpaces.size(), static_cast<std::size_t>(width) - length)));
        }
    }

    std::size_t Length() const { return length_; }
    bool Failed() const { return failed_; }

private:
    std::span<char> block_;
    std::size_t length_ = 0;
    bool failed_ = false;
};

// The frequency's name, or nothing for a row the table does not have.
const char* FrequencyName(int frequency) {
    return frequency >= 0 && frequency < kPaymentFrequencyCount ? PaymentFrequencies[frequency].name : "";
}

// The column where today's date ends on the name's line, counted after
// " Prepared for: ".
constexpr int kNameLineWidth = 53;

// The header; with extras, a line for the extra per period follows the
// payment's, and the column headings are those of the schedule with extras.
void WriteHeader(BlockText& text, const ScheduleData& loan, const char* today,
                 const ExtraPayments* extras = nullptr) {
    const std::size_t nameLength = strnlen(loan.preparedFor, kPreparedForLength);
    const int gap = kNameLineWidth - static_cast<int>(nameLength) - static_cast<int>(std::strlen(today));
    text.Line("");
    text.Line("         L O A N   A M O R T I Z A T I O N   S C H E D U L E");
    text.Line("");
    text.Append(" Prepared for: %.*s", static_cast<int>(nameLength), loan.preparedFor);
    text.Spaces(gap > 0 ? gap : 0);
    text.Line(today);
    text.Line("");
    text.Append(" Loan Principal:   $%11.2f     Annual Interest Rate (%%): %6.3f%s",
                UnsignedWhenZero(loan.principal, 2), UnsignedWhenZero(loan.annualRate, 3), kLineEnd);
    text.Append(" Number of Payments:       %4d     Payments are made:  %12s%s", loan.payments,
                FrequencyName(loan.frequency), kLineEnd);
    text.Append(" Periodic Payment:  $%10.2f     Balloon Payment:    $%11.2f%s",
                UnsignedWhenZero(loan.payment, 2), UnsignedWhenZero(loan.balloon, 2), kLineEnd);
    if (extras) {
        text.Append(" Extra per Period:  $%10.2f     Starting with Payment: %10d%s",
                    UnsignedWhenZero(extras->perPeriod, 2), extras->firstPayment, kLineEnd);
    }
    const ScheduleHeadings& headings = extras ? ExtraScheduleHeaderLines : ScheduleHeaderLines;
    text.Line("");
    text.Line(headings.heading1);
    text.Line(headings.heading2);
    text.Line(headings.heading3);
    text.Line("");
}

// A calendar year's sums of unrounded amounts.
struct YearTotals {
    double payments = 0.0;
    double extras = 0.0;
    double principal = 0.0;
    double interest = 0.0;
};

// Whether the lines have the column of the extras.
enum class ExtraColumn : bool { Without, With };

void WriteTotals(BlockText& text, YearTotals& totals, ExtraColumn column) {
    if (column == ExtraColumn::With) {
        text.Line(ExtraScheduleHeaderLines.totalsRule);
        text.Append("      Annual Totals: %10.2f %10.2f %10.2f %10.2f%s",
                    UnsignedWhenZero(totals.payments, 2), UnsignedWhenZero(totals.extras, 2),
                    UnsignedWhenZero(totals.principal, 2), UnsignedWhenZero(totals.interest, 2), kLineEnd);
    } else {
        text.Line(ScheduleHeaderLines.totalsRule);
        text.Append("      Annual Totals: %10.2f %10.2f %10.2f%s", UnsignedWhenZero(totals.payments, 2),
                    UnsignedWhenZero(totals.principal, 2), UnsignedWhenZero(totals.interest, 2), kLineEnd);
    }
    text.Line("");
    totals = YearTotals{};
}

// The payment lines and each year's totals. Returns false when the text
// failed or grew beyond its limit.
bool WritePayments(BlockText& text, const ScheduleData& loan, const ExtraPayments* extras) {
    const ExtraColumn column = extras ? ExtraColumn::With : ExtraColumn::Without;
    SchedulePayments payments(loan, extras);
    SchedulePayment row;
    YearTotals totals;
    while (!text.Failed() && payments.Next(row)) {
        totals.interest += row.interest;
        totals.principal += row.principal;
        totals.payments += row.payment;
        totals.extras += row.extra;
        // "    %4d    %s %10.2f %10.2f %10.2f  %10.2f", the extra after the payment
        text.Put("    ");
        text.Number(4, row.number);
        text.Put("    ");
        text.Put(DueDateText(row.month, row.day, row.year));
        text.Put(" ");
        text.Amount(10, row.payment);
        if (column == ExtraColumn::With) {
            text.Put(" ");
            text.Amount(10, row.extra);
        }
        text.Put(" ");
        text.Amount(10, row.principal);
        text.Put(" ");
        text.Amount(10, row.interest);
        text.Put("  ");
        text.Amount(10, row.balance);
        text.Put(kLineEnd);
        if (row.endsYear && loan.perYear != 1) {
            WriteTotals(text, totals, column);
        }
        if (text.Length() > kScheduleTextLimit) {
            return false;
        }
    }
    return !text.Failed();
}

} // namespace

bool ScheduleFits(int perYear, int payments) {
    const SizeEstimate* estimate = &kSizeEstimates[std::size(kSizeEstimates) - 1];
    for (const SizeEstimate& row : kSizeEstimates) {
        if (row.perYear == perYear) {
            estimate = &row;
            break;
        }
    }
    const double size = estimate->perPayment * static_cast<double>(payments) + estimate->fixed;
    return kEstimateMargin + size <= static_cast<double>(kScheduleBlockSize);
}

std::string DueDateText(int month, int day, int year) {
    char text[40];
    std::snprintf(text, sizeof text, "%s%d/%s%d/%s%d", month < 10 ? " " : "", month, day < 10 ? "0" : "", day,
                  year < 10 ? "0" : "", year);
    return text;
}

bool WriteScheduleText(const ScheduleData& loan, const char* today, std::span<char> block) {
    BlockText text(block);
    if (loan.perYear <= 0) {
        return false;
    }
    WriteHeader(text, loan, today);
    return WritePayments(text, loan, nullptr);
}

bool WriteExtraScheduleText(const ExtraLoanData& loan, const char* today, std::span<char> block) {
    BlockText text(block);
    if (loan.loan.perYear <= 0) {
        return false;
    }
    WriteHeader(text, loan.loan, today, &loan.extras);
    if (!WritePayments(text, loan.loan, &loan.extras)) {
        return false;
    }
    const ExtraLoanResults saved = ResultsOf(loan);
    text.Append(" The extra payments saved %d payment%s and $%.2f of interest.%s", saved.paymentsSaved,
                saved.paymentsSaved == 1 ? "" : "s", UnsignedWhenZero(saved.interestSaved, 2), kLineEnd);
    // A line of the box the loan ignored is said, not dropped without a word.
    for (const int number : saved.unneededOneTime) {
        text.Append(" The one-time extra payment on payment %d was not needed.%s", number, kLineEnd);
    }
    return !text.Failed() && text.Length() <= kScheduleTextLimit;
}

std::optional<std::string> ScheduleText(const ScheduleData& loan, const char* today) {
    std::vector<char> block(kScheduleBlockSize, '\0');
    if (!WriteScheduleText(loan, today, block)) {
        return std::nullopt;
    }
    return std::string(block.data());
}

std::optional<std::string> ExtraScheduleText(const ExtraLoanData& loan, const char* today) {
    std::vector<char> block(kScheduleBlockSize, '\0');
    if (!WriteExtraScheduleText(loan, today, block)) {
        return std::nullopt;
    }
    return std::string(block.data());
}
