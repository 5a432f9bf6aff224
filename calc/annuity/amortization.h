// The amortization schedule of a loan, apart from any window: the loan's
// figures, each payment of its schedule with or without extra payments, what
// the extras come to, and the schedule's text with its headings. It builds
// and is tested without Qt; the schedule window, the charts, printing and
// export read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

// The longest borrower's name ("Prepared for:").
inline constexpr int kPreparedForLength = 40;

// What the schedule is built from: the figures of the last successful Calculate.
struct ScheduleData {
    char preparedFor[kPreparedForLength + 1] = ""; // terminated; the builder reads at most 40 characters
    std::int16_t month = 1;                        // the first due date: month 1-12,
    std::int16_t day = 1;                          // day 1-31,
    std::int16_t year = 0;                         // year modulo 100
    std::int16_t fullYear = 0;                     // the same year in four digits; 0: 1900 + year
    std::int16_t frequency = 0;                    // row of PaymentFrequencies
    std::int16_t payments = 0;                     // n, truncated toward zero
    double annualRate = 0.0;                       // R, in percent
    double principal = 0.0;                        // L
    double balloon = 0.0;                          // B, owed after the last payment and paid with it
    std::int16_t perYear = 12;                     // P, truncated toward zero
    double payment = 0.0;                          // the periodic payment, unrounded
};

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

// The same lines of a schedule with extra payments: the column of the extras
// stands after the payment's, and the rest is the loan's as it is.
// clang-format off
inline constexpr ScheduleHeadings ExtraScheduleHeaderLines = {
    "   Payment  Payment                         Principal  Interest    Remaining",
    "   Number   Due Date   Payment      Extra    Portion   Portion     Principal",
    "   -------  --------  ---------  ---------  ---------  ---------  ----------",
    "                      ---------  ---------  ---------  ---------",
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

// What a borrower pays beyond the loan's periodic payment: a fixed amount with
// every payment from one payment number on, and one-time amounts with single
// payments. All amounts are at least 0.
struct ExtraPayments {
    double perPeriod = 0.0; // paid with each payment from firstPayment on
    int firstPayment = 1;
    // Element k: the one-time amounts paid with payment k, added together;
    // element 0 and the payments past its end have none.
    std::vector<double> oneTime;

    // The extras paid with payment k (from 1).
    double On(int k) const {
        const double once = k > 0 && static_cast<std::size_t>(k) < oneTime.size() ? oneTime[k] : 0.0;
        return (k >= firstPayment ? perPeriod : 0.0) + once;
    }
};

// One payment of the schedule, as its line shows it, unrounded.
struct SchedulePayment {
    int number; // from 1
    int month;
    int day;
    int year;       // modulo 100, as the line shows it
    int fullYear;   // in four digits
    double payment; // the regular part: the periodic payment, or the balloon's last
    double extra;   // paid beyond it; 0.0 in a schedule without extras
    double principal;
    double interest;
    double balance; // the principal still owed after it
    bool endsYear;  // the last of its calendar year, or of the loan: the year's totals follow it
};

// The payments of the loan's schedule in order, worked out as its text shows
// them, for the text and for whatever else lists them.
//
// With extras, each payment is the periodic payment plus that period's
// extras, all of it beyond the interest going to the principal. Once an extra
// has been paid, the payment whose periodic payment and extras cover the
// balance and its interest is the last: exactly the balance and its interest,
// the extras only what the periodic payment leaves. Payment n, when the loan
// gets there, pays off what is left, balloon included. Until the first extra
// every figure is the plain loan's, to the last bit, and a loan whose extras
// are all 0 has the plain loan's schedule.
class SchedulePayments {
public:
    explicit SchedulePayments(const ScheduleData& loan, const ExtraPayments* extras = nullptr);
    // The next payment; false after the last, and at once for a loan with no
    // payments per year.
    bool Next(SchedulePayment& row);

private:
    const ScheduleData& loan_;
    const ExtraPayments* extras_;
    bool extrasPaid_ = false; // an extra has been paid: the balance is no longer the plain loan's
    bool paidOff_ = false;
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

// A loan with extra payments: its figures as the loan's, and its extras.
struct ExtraLoanData {
    ScheduleData loan;
    ExtraPayments extras;
};

// What the extras come to: the loan's payments and interest with them, and
// against the same loan without them (the loan's own schedule) what they save.
struct ExtraLoanResults {
    int paymentsMade = 0;     // with the extras
    SchedulePayment last{};   // the last payment made, with its due date
    double lastPayment = 0.0; // its payment and extra together
    double totalInterest = 0.0;
    int plainPayments = 0; // without the extras
    double plainInterest = 0.0;
    int paymentsSaved = 0;
    double interestSaved = 0.0;
    double yearsSaved = 0.0; // the payments saved over the payments a year
    // The payments, in order, whose one-time extras the loan did not need:
    // past its last payment, or with a payment that took no more of the
    // extras than the extra per period (the last payment takes only what is
    // still owed).
    std::vector<int> unneededOneTime{};
};
ExtraLoanResults ResultsOf(const ExtraLoanData& loan);

// The principal still owed after each payment, with the extras or (nullptr)
// without: what a chart of the two schedules draws.
std::vector<double> RemainingPrincipal(const ScheduleData& loan, const ExtraPayments* extras);

// The schedule of a loan with extra payments, built as WriteScheduleText
// builds the loan's: the loan's header with one more line for the extra per
// period, the Extra column after the payment's (ExtraScheduleHeaderLines), the
// annual totals with the extras, and a closing line with how many payments and
// how much interest the extras saved against the same loan without them,
// followed by a line for each payment whose one-time extra was not needed
// (" The one-time extra payment on payment 12 was not needed."). The loan's
// lines stay as they are but for the column; the same limits and failures.
bool WriteExtraScheduleText(const ExtraLoanData& loan, const char* today, std::span<char> block);

// The same in a block of kScheduleBlockSize bytes, or nothing when it fails.
std::optional<std::string> ExtraScheduleText(const ExtraLoanData& loan, const char* today);

// The schedule as WriteScheduleText builds it in a block of kScheduleBlockSize
// bytes, or nothing when it fails.
std::optional<std::string> ScheduleText(const ScheduleData& loan, const char* today);

// The loan a schedule window or a chart shows, as the loan dialog whose
// Calculate worked it out hands it on: the loan amortization dialog's plain
// loan, or the loan with extra payments with its extras.
using ShownLoan = std::variant<ScheduleData, ExtraLoanData>;
