// The loan with extra payments without a window: with no extras, the loan's
// own schedule, figure for figure and line for line; the worked cases with
// extras; the one-time box's lines; and the edges that must end soundly.

#include "calc/annuity/loan.h"
#include "calc/annuity/loan_extra_lines.h"
#include "calc/annuity/schedule.h"
#include "forms/forms.h"
#include "resources/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

enum Frequency : std::int16_t { kMonthly = 0, kQuarterly = 1, kSemiannually = 2, kAnnually = 3 };
constexpr std::int16_t kPerYear[] = {12, 4, 2, 1};

// The loan as a successful Calculate leaves it, its payment from the loan's
// own computation.
ScheduleData Loan(Frequency frequency, int n, double R, double L, double B, int month = 1, int day = 15,
                  int year = 2025) {
    ScheduleData loan;
    std::snprintf(loan.preparedFor, sizeof loan.preparedFor, "%s", "A Borrower");
    loan.month = static_cast<std::int16_t>(month);
    loan.day = static_cast<std::int16_t>(day);
    loan.year = static_cast<std::int16_t>(year % 100);
    loan.fullYear = static_cast<std::int16_t>(year);
    loan.frequency = frequency;
    loan.payments = static_cast<std::int16_t>(n);
    loan.annualRate = R;
    loan.principal = L;
    loan.balloon = B;
    loan.perYear = kPerYear[frequency];
    loan.payment = ComputedLoanPayment(loan);
    return loan;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<SchedulePayment> Rows(const ScheduleData& loan, const ExtraPayments* extras) {
    std::vector<SchedulePayment> rows;
    SchedulePayments payments(loan, extras);
    SchedulePayment row{};
    while (payments.Next(row)) {
        rows.push_back(row);
    }
    return rows;
}

// The Extra column stands at columns 31-41 of the payment lines, the totals
// and the headings; cut out, the line is the loan's.
constexpr std::size_t kExtraColumn = 31;
constexpr std::size_t kExtraWidth = 11;

// The loans of every frequency, with and without a balloon.
struct PlainCase {
    const char* name;
    ScheduleData loan;
};
const PlainCase kPlainCases[] = {
    {"monthly, 30 years", Loan(kMonthly, 360, 7, 100000, 0)},
    {"monthly with a balloon", Loan(kMonthly, 360, 7, 100000, 20000, 12, 31, 1999)},
    {"quarterly", Loan(kQuarterly, 20, 8, 10000, 0)},
    {"quarterly with a balloon", Loan(kQuarterly, 40, 9.5, 250000, 50000, 11, 30)},
    {"semiannually", Loan(kSemiannually, 30, 5.25, 80000, 0)},
    {"semiannually with a balloon", Loan(kSemiannually, 21, 6, 12345.67, 999.99)},
    {"annually", Loan(kAnnually, 5, 10, 10000, 0, 2, 29, 1996)},
    {"annually with a balloon", Loan(kAnnually, 15, 4.5, 60000, 15000)},
    {"monthly with a negative balloon", Loan(kMonthly, 24, 12, 1000, -500)},
};

// No extras, and extras that are all 0, are the loan itself: every figure of
// every payment to the bit, every line of the text but for the Extra column,
// the one header line of the extras and the closing line; nothing saved.
TEST(LoanExtraPayments, WithoutExtrasEveryFigureAndLineIsTheLoans) {
    ExtraPayments zeros;
    zeros.perPeriod = 0.0;
    zeros.firstPayment = 1;
    for (const PlainCase& c : kPlainCases) {
        SCOPED_TRACE(c.name);
        zeros.oneTime.assign(static_cast<std::size_t>(c.loan.payments) + 1, 0.0);
        const std::vector<SchedulePayment> plain = Rows(c.loan, nullptr);
        for (const ExtraPayments& extras : {ExtraPayments{}, zeros}) {
            const std::vector<SchedulePayment> rows = Rows(c.loan, &extras);
            ASSERT_EQ(rows.size(), plain.size());
            for (std::size_t k = 0; k < rows.size(); ++k) {
                EXPECT_EQ(std::memcmp(&rows[k].payment, &plain[k].payment, sizeof(double)), 0) << k;
                EXPECT_EQ(std::memcmp(&rows[k].principal, &plain[k].principal, sizeof(double)), 0) << k;
                EXPECT_EQ(std::memcmp(&rows[k].interest, &plain[k].interest, sizeof(double)), 0) << k;
                EXPECT_EQ(std::memcmp(&rows[k].balance, &plain[k].balance, sizeof(double)), 0) << k;
                EXPECT_EQ(rows[k].extra, 0.0) << k;
                EXPECT_EQ(rows[k].endsYear, plain[k].endsYear) << k;
            }
            const ExtraLoanResults results = ResultsOf({c.loan, extras});
            EXPECT_EQ(results.paymentsMade, c.loan.payments);
            EXPECT_EQ(results.paymentsSaved, 0);
            EXPECT_EQ(results.interestSaved, 0.0);
            EXPECT_EQ(results.yearsSaved, 0.0);
            EXPECT_EQ(results.lastPayment, plain.back().payment);

            const std::optional<std::string> loanText = ScheduleText(c.loan, "3/7/1994");
            const std::optional<std::string> extraText = ExtraScheduleText({c.loan, extras}, "3/7/1994");
            ASSERT_TRUE(loanText && extraText);
            std::vector<std::string> want = SplitLines(*loanText);
            std::vector<std::string> got = SplitLines(*extraText);
            ASSERT_EQ(got.size(), want.size() + 2) << "the extras' header line and the closing line";
            EXPECT_EQ(got[8], " Extra per Period:  $      0.00     Starting with Payment:          1");
            got.erase(got.begin() + 8);
            EXPECT_EQ(got[got.size() - 2], " The extra payments saved 0 payments and $0.00 of interest.");
            got.erase(got.end() - 2);
            for (std::size_t k = 0; k < want.size(); ++k) {
                std::string line = got[k];
                if (line.size() > want[k].size()) {
                    ASSERT_EQ(line.size(), want[k].size() + kExtraWidth) << "line " << k + 1 << ": " << line;
                    line.erase(kExtraColumn, kExtraWidth);
                }
                EXPECT_EQ(line, want[k]) << "line " << k + 1;
            }
        }
    }
}

// The worked cases of a 30-year monthly loan of 200000.00 at 6 %, checked
// against this computation in Python (plain floats, no code of ours):
//
//   def run(L=200000.0, R=6.0, n=360, P=12, extra=0.0, start=1, once={}):
//       i = 0.01/P*R; F = (1+i)**n; A = ((L/(F-1))*F)*i
//       bal = L; tot = 0.0; k = 0; paid = False
//       while k < n:
//           k += 1; e = (extra if k >= start else 0) + once.get(k, 0)
//           paid = paid or e != 0; it = bal*i
//           if paid and (k == n or bal+it <= A+e):
//               return A, k, bal+it, tot+it
//           tot += it; bal -= A+e-it
//       return A, k, None, tot
//
//   A = 1199.1010503055, and without extras 360 payments, 231676.38 of interest;
//   extra100 payments=295 last=602.26 interest=182537.97 saved=49138.41 years=5.42
//   lump60   payments=326 last=920.38 interest=200628.22 saved=31048.16 years=2.83
//   both     payments=272 last=49.11  interest=162105.49 saved=69570.89 years=7.33
struct WorkedCase {
    const char* name;
    double perPeriod;
    int firstPayment;
    int lumpAt; // 0: none
    double lump;
    int payments;
    const char* lastPayment;
    const char* totalInterest;
    const char* interestSaved;
    const char* yearsSaved;
};
// clang-format off
const WorkedCase kWorkedCases[] = {
    // name                          extra  from  at  lump      made  last      interest     saved       years
    {"100.00 extra from payment 1",  100.0, 1,    0,  0.0,      295,  "602.26", "182537.97", "49138.41", "5.42"},
    {"a lump of 10000.00 at 60",     0.0,   1,    60, 10000.0,  326,  "920.38", "200628.22", "31048.16", "2.83"},
    {"both",                         100.0, 1,    60, 10000.0,  272,  "49.11",  "162105.49", "69570.89", "7.33"},
};
// clang-format on

std::string Cents(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

TEST(LoanExtraPayments, WorkedCasesMatchAnIndependentComputation) {
    const ScheduleData loan = Loan(kMonthly, 360, 6, 200000, 0, 1, 1, 2025);
    EXPECT_EQ(Cents(loan.payment), "1199.10");
    for (const WorkedCase& c : kWorkedCases) {
        SCOPED_TRACE(c.name);
        ExtraPayments extras;
        extras.perPeriod = c.perPeriod;
        extras.firstPayment = c.firstPayment;
        if (c.lumpAt > 0) {
            extras.oneTime.assign(361, 0.0);
            extras.oneTime[static_cast<std::size_t>(c.lumpAt)] = c.lump;
        }
        const ExtraLoanResults results = ResultsOf({loan, extras});
        EXPECT_EQ(results.paymentsMade, c.payments);
        EXPECT_EQ(Cents(results.lastPayment), c.lastPayment);
        EXPECT_EQ(Cents(results.totalInterest), c.totalInterest);
        EXPECT_EQ(Cents(results.interestSaved), c.interestSaved);
        EXPECT_EQ(Cents(results.yearsSaved), c.yearsSaved);
        EXPECT_EQ(results.plainPayments, 360);
        EXPECT_EQ(Cents(results.plainInterest), "231676.38");

        // The text's closing line says the same; the last line pays off the
        // balance, and each line's payment and extra are its principal and
        // interest.
        const std::optional<std::string> text = ExtraScheduleText({loan, extras}, "1/1/2025");
        ASSERT_TRUE(text);
        char closing[120];
        std::snprintf(closing, sizeof closing, " The extra payments saved %d payments and $%s of interest.",
                      360 - c.payments, c.interestSaved);
        const std::vector<std::string> lines = SplitLines(*text);
        EXPECT_EQ(lines[lines.size() - 2], closing);
        const std::vector<SchedulePayment> rows = Rows(loan, &extras);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.payments));
        EXPECT_EQ(rows.back().balance, 0.0);
        EXPECT_TRUE(rows.back().endsYear) << "the last year's totals follow the last payment";
        for (const SchedulePayment& row : rows) {
            EXPECT_NEAR(row.payment + row.extra, row.principal + row.interest, 1e-6) << row.number;
        }
    }
}

// The edges: an extra larger than the balance ends the loan with the next
// payment, of exactly its balance and interest; an extra that starts after
// the last payment changes nothing; the balloon is due only when the loan
// gets to payment n; a loan whose extras pay it off keeps no balloon.
TEST(LoanExtraPayments, EdgesEndSoundly) {
    const ScheduleData loan = Loan(kMonthly, 12, 12, 1000, 0);
    {
        ExtraPayments huge;
        huge.perPeriod = 5000.0;
        const std::vector<SchedulePayment> rows = Rows(loan, &huge);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0].payment + rows[0].extra, 1010.0);
        EXPECT_DOUBLE_EQ(rows[0].principal, 1000.0);
        EXPECT_DOUBLE_EQ(rows[0].interest, 10.0);
        EXPECT_EQ(rows[0].balance, 0.0);
    }
    {
        ExtraPayments late;
        late.perPeriod = 100.0;
        late.firstPayment = 13;
        late.oneTime = {0.0, 0.0};
        const std::vector<SchedulePayment> plain = Rows(loan, nullptr);
        const std::vector<SchedulePayment> rows = Rows(loan, &late);
        ASSERT_EQ(rows.size(), plain.size());
        EXPECT_EQ(rows.back().payment, plain.back().payment);
        EXPECT_EQ(ResultsOf({loan, late}).interestSaved, 0.0);
    }
    const ScheduleData balloon = Loan(kMonthly, 12, 12, 1000, 600);
    {
        // A small extra: the loan still gets to payment 12, which pays what
        // is left of the balloon with its interest.
        ExtraPayments small;
        small.perPeriod = 10.0;
        const std::vector<SchedulePayment> rows = Rows(balloon, &small);
        ASSERT_EQ(rows.size(), 12u);
        const double before = rows[10].balance;
        EXPECT_DOUBLE_EQ(rows.back().payment + rows.back().extra, before * 1.01);
        EXPECT_LT(before, 600.0);
        EXPECT_GT(rows.back().payment, rows[0].payment) << "the balloon's rest is paid with payment 12";
    }
    {
        // Extras that pay it off before payment 12: no balloon at all.
        ExtraPayments big;
        big.perPeriod = 200.0;
        const std::vector<SchedulePayment> rows = Rows(balloon, &big);
        ASSERT_LT(rows.size(), 12u);
        EXPECT_LE(rows.back().payment + rows.back().extra, rows[0].payment + 200.0);
        EXPECT_EQ(rows.back().balance, 0.0);
    }
}

// A payment whose regular part and extras come to exactly what is owed is
// the last: the loan ends there, with no line of nothing after it. At 0 %
// every figure is exact: 1000.00 paid at 100.00 and 100.00 extra a month
// owes 200.00 at payment 5, just what it pays.
TEST(LoanExtraPayments, APaymentThatMeetsTheBalanceExactlyIsTheLast) {
    ScheduleData loan = Loan(kMonthly, 10, 0, 1000, 0);
    loan.annualRate = 0.0;
    loan.payment = 100.0;
    ExtraPayments extras;
    extras.perPeriod = 100.0;
    const std::vector<SchedulePayment> rows = Rows(loan, &extras);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].balance, 200.0);
    EXPECT_EQ(rows.back().payment, 100.0);
    EXPECT_EQ(rows.back().extra, 100.0);
    EXPECT_EQ(rows.back().balance, 0.0);
    EXPECT_TRUE(rows.back().endsYear);
    const ExtraLoanResults results = ResultsOf({loan, extras});
    EXPECT_EQ(results.paymentsMade, 5);
    EXPECT_EQ(results.lastPayment, 200.0);
}

// What the extras save never reads "-0.00", and a one-time extra the loan
// does not need (with its last payment, which pays only what is owed, or
// past its end) is said in the schedule's closing lines; one it needs in
// part, or in full, is not.
TEST(LoanExtraPayments, AnUnneededOneTimeExtraIsSaidAndNothingSavedShowsNoSign) {
    struct Case {
        const char* name;
        ScheduleData loan;
        double perPeriod;
        std::vector<std::pair<int, double>> oneTime;
        std::vector<std::string> closing; // the lines after the last year's totals
    };
    // 10000.00 at 7 % over 12 months: 865.27 a month, 383.21 of interest.
    const ScheduleData year = Loan(kMonthly, 12, 7, 10000, 0);
    const Case cases[] = {
        {"with the last payment",
         year,
         0.0,
         {{12, 100.0}},
         {" The extra payments saved 0 payments and $0.00 of interest.",
          " The one-time extra payment on payment 12 was not needed."}},
        {"past the loan's end",
         year,
         0.0,
         {{1, 20000.0}, {5, 50.0}, {9, 70.0}},
         {" The extra payments saved 11 payments and $324.88 of interest.",
          " The one-time extra payment on payment 5 was not needed.",
          " The one-time extra payment on payment 9 was not needed."}},
        {"the last payment's with an extra per period",
         year,
         10.0,
         {{12, 100.0}},
         {" The extra payments saved 0 payments and $3.93 of interest.",
          " The one-time extra payment on payment 12 was not needed."}},
        {"needed in part",
         year,
         0.0,
         {{11, 5000.0}},
         {" The extra payments saved 1 payment and $5.02 of interest."}},
        {"needed", year, 0.0, {{6, 100.0}}, {" The extra payments saved 0 payments and $3.55 of interest."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExtraPayments extras;
        extras.perPeriod = c.perPeriod;
        extras.oneTime.assign(13, 0.0);
        for (const auto& [number, amount] : c.oneTime) {
            extras.oneTime[static_cast<std::size_t>(number)] = amount;
        }
        const std::optional<std::string> text = ExtraScheduleText({c.loan, extras}, "1/1/2025");
        ASSERT_TRUE(text);
        std::vector<std::string> lines = SplitLines(*text);
        ASSERT_GE(lines.size(), c.closing.size() + 1);
        EXPECT_EQ(lines.back(), "") << "the text ends with its last line's end";
        const std::vector<std::string> closing(
            lines.end() - 1 - static_cast<std::ptrdiff_t>(c.closing.size()), lines.end() - 1);
        EXPECT_EQ(closing, c.closing);
        EXPECT_EQ(text->find("-0.00"), std::string::npos) << *text;
    }
}

// A schedule that would not fit its block fails, whatever the block, and
// never writes past it.
TEST(LoanExtraPayments, TheTextKeepsToItsBlockAndLimit) {
    const ScheduleData longest = Loan(kMonthly, 766, 7, 100000, 0);
    ExtraPayments none;
    EXPECT_FALSE(ExtraScheduleText({longest, none}, "1/1/2025")) << "beyond the text's limit";
    ExtraPayments some;
    some.perPeriod = 50.0;
    EXPECT_TRUE(ExtraScheduleText({longest, some}, "1/1/2025")) << "the extras end it sooner";
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{300}, std::size_t{2000}}) {
        std::vector<char> block(size + 16, '#');
        EXPECT_FALSE(WriteExtraScheduleText({longest, some}, "1/1/2025", std::span(block.data(), size)));
        EXPECT_TRUE(std::all_of(block.begin() + static_cast<std::ptrdiff_t>(size), block.end(), [](char c) {
            return c == '#';
        })) << size;
    }
}

// The one-time box's lines as the check names them, for a loan of 360
// payments: the first line at fault (from 0), and its message.
struct LinesCase {
    const char* name;
    std::vector<std::string> lines;
    OneTimeFault fault;
    std::size_t line;
    const char* message;
};
// clang-format off
const LinesCase kLinesCases[] = {
    {"good lines, blank ones passed over", {"60 10000", "", "  ", " 12  5.5 ", "360 0.01"}, OneTimeFault::None, 5, ""},
    {"a number alone",                     {"60 100", "61"},           OneTimeFault::NotComplete, 1, "One-time Extra Payment on line 2 not complete!"},
    {"three words",                        {"60 100 7"},               OneTimeFault::NotComplete, 0, "One-time Extra Payment on line 1 not complete!"},
    {"a letter",                           {"6O 100"},                 OneTimeFault::NotComplete, 0, "One-time Extra Payment on line 1 not complete!"},
    {"three decimals",                     {"60 1.005"},               OneTimeFault::NotComplete, 0, "One-time Extra Payment on line 1 not complete!"},
    {"a tab between them",                 {"60\t100"},                OneTimeFault::NotComplete, 0, "One-time Extra Payment on line 1 not complete!"},
    {"an amount too long",                 {"1 12345678901234"},       OneTimeFault::TooLarge,    0, "One-time Extra Payment on line 1 too large!"},
    {"payment 0",                          {"1 5", "0 100"},           OneTimeFault::OutOfRange,  1, "Payment Number on line 2 out of range!"},
    {"past the last payment",              {"361 100"},                OneTimeFault::OutOfRange,  0, "Payment Number on line 1 out of range!"},
    {"a negative number",                  {"-5 100"},                 OneTimeFault::OutOfRange,  0, "Payment Number on line 1 out of range!"},
    {"many digits",                        {"99999999999999999999 1"}, OneTimeFault::OutOfRange,  0, "Payment Number on line 1 out of range!"},
    {"a negative amount",                  {"5 -100"},                 OneTimeFault::Negative,    0, "One-time Extra Payment on line 1 is negative!"},
};
// clang-format on

TEST(LoanExtraPayments, TheOneTimeLinesAreCheckedAndTheFaultyOneNamed) {
    for (const LinesCase& c : kLinesCases) {
        const OneTimeCheck check = CheckOneTimeLines(c.lines, 360);
        EXPECT_EQ(check.fault, c.fault) << c.name;
        EXPECT_EQ(check.line, c.line) << c.name;
        EXPECT_EQ(OneTimeMessage(check), c.message) << c.name;
    }
}

// Lines of one payment add up, in any order; leading zeros name the same payment.
TEST(LoanExtraPayments, OneTimeExtrasOfOnePaymentAddUp) {
    const std::vector<std::string> lines = {"60 100", "2 5.25", "060 50.50", "2 0", "-0 0"};
    ASSERT_EQ(CheckOneTimeLines(std::vector<std::string>(lines.begin(), lines.end() - 1), 60).fault,
              OneTimeFault::None);
    const std::vector<double> extras = OneTimeExtras(lines, 60);
    ASSERT_EQ(extras.size(), 61u);
    EXPECT_DOUBLE_EQ(extras[60], 150.5);
    EXPECT_DOUBLE_EQ(extras[2], 5.25);
    EXPECT_EQ(extras[0], 0.0) << "a refused line adds nothing";
}

// The keystroke filter takes every prefix of a good line and refuses a sign,
// a letter, a third word or a third decimal as it is typed.
TEST(LoanExtraPayments, TheBoxFilterTakesWhatCanStillBecomeALine) {
    for (const char* line :
         {"", " ", "6", "60", "60 ", "60 1", "60 10000.", "60 .5", "60 10000.25", "60  7 "}) {
        EXPECT_TRUE(OneTimeLinePasses(line)) << '"' << line << '"';
    }
    for (const char* line : {"-", "60 -", "+6", "6a", "60 1.234", "60 1.2.", "60 1 2", "60\t1", "60 1e5"}) {
        EXPECT_FALSE(OneTimeLinePasses(line)) << '"' << line << '"';
    }
}

} // namespace
