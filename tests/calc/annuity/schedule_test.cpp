// The amortization schedule's text, whole, for a few small loans; its due
// dates; and the size estimate and the text limit at their edges.

#include "calc/annuity/loan.h"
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
#include <vector>

namespace {

// Small loans made by one helper, Loan, are passed to ScheduleText or WriteScheduleText, and the
// characters that come back are checked against text written out by hand or rebuilt with printf.
// Loan also works out the payment, so tests that want unusual figures overwrite fields after it
// returns, and the payment isn't recomputed. ScheduleFits is tested separately as an estimate from
// payments per year and payment count, while the limit tests measure the text really written. The
// tests share constant tables and no changing state, so they can run in any order.
enum Frequency : std::int16_t { kMonthly = 0, kQuarterly = 1, kSemiannually = 2, kAnnually = 3 };
// Indexed by Frequency, so the order must follow the enumerators: kQuarterly is 1 and picks 4
// payments a year.
constexpr std::int16_t kPerYear[] = {12, 4, 2, 1};

// The loan as a successful Calculate leaves it, the payment from the formula.
ScheduleData Loan(const char* name, int month, int day, int year, Frequency frequency, int n, double R,
                  double L, double B) {
    ScheduleData loan;
    // The bounded copy cuts a name that is too long and still terminates it; a test that needs an
    // unterminated name has to overwrite the field afterwards.
    std::snprintf(loan.preparedFor, sizeof loan.preparedFor, "%s", name);
    loan.month = static_cast<std::int16_t>(month);
    loan.day = static_cast<std::int16_t>(day);
    // Keeps two digits, as the due dates show them: 1999 becomes 99 and 2000 becomes 0.
    loan.year = static_cast<std::int16_t>(year % 100);
    loan.frequency = frequency;
    loan.payments = static_cast<std::int16_t>(n);
    loan.annualRate = R;
    loan.principal = L;
    loan.balloon = B;
    loan.perYear = kPerYear[frequency];
    // Stays last because the formula is handed the loan itself: the terms must be in place first.
    loan.payment = ComputedLoanPayment(loan);
    return loan;
}

// Puts a CR LF after every entry, the last included, so an empty string stands for a blank line
// and a list ending in "" ends the text with one.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Compared line by line first, so that a failure names the line.
void ExpectText(const std::optional<std::string>& built, const std::string& expected, const char* name) {
    // A failed ASSERT returns from this helper alone: the empty optional is never dereferenced
    // below, and the caller's loop goes on to its next case.
    ASSERT_TRUE(built.has_value()) << name << ": not built";
    std::vector<std::string> got, want;
    // Splits both texts with the same loop; the pairs hold pointers so that the pieces land in got
    // and want themselves, not in copies.
    for (auto [text, lines] : {std::pair{&*built, &got}, std::pair{&expected, &want}}) {
        std::size_t start = 0;
        // Steps two characters past each match to skip the CR LF. "a\r\nb\r\n" gives "a" and "b",
        // and the push after the loop adds an empty third piece. A lone "\n" doesn't split, so it
        // shows up as a difference within a line.
        for (std::size_t end; (end = text->find("\r\n", start)) != std::string::npos; start = end + 2) {
            lines->push_back(text->substr(start, end - start));
        }
        lines->push_back(text->substr(start)); // after the last line end: nothing
    }
    // Stops at the shorter list so that neither is indexed past its end; the count check after the
    // loop reports missing or extra lines.
    for (std::size_t k = 0; k < std::min(got.size(), want.size()); ++k) {
        EXPECT_EQ(got[k], want[k]) << name << ", line " << k + 1;
    }
    EXPECT_EQ(got.size(), want.size()) << name << ": line count";
    EXPECT_EQ(*built, expected) << name;
}

struct TextCase {
    const char* name;
    ScheduleData loan;
    const char* today;
    std::string expected;
};

// Figures are carried unrounded and rounded only when shown. In the first case interest is 1000 *
// 12% / 12 = 10.00, leaving 53.52 of the 63.52 payment for principal and 946.48 owed. The last
// payment adds the balloon: 63.52 + 200 = 263.52. The second year's total reads 962.25, although
// twelve times the rounded 63.52 plus 200 is 962.24, because the payment is really about 63.5209.
const TextCase kTextCases[] = {
    {"fourteen monthly payments with a balloon, across a year end",
     Loan("Sample Borrower", 11, 30, 1994, kMonthly, 14, 12, 1000, 200), "3/7/1994",
     Lines({
         "",
         "         L O A N   A M O R T I Z A T I O N   S C H E D U L E",
         "",
         " Prepared for: Sample Borrower                              3/7/1994",
         "",
         " Loan Principal:   $    1000.00     Annual Interest Rate (%): 12.000",
         " Number of Payments:         14     Payments are made:       Monthly",
         " Periodic Payment:  $     63.52     Balloon Payment:    $     200.00",
         "",
         "   Payment  Payment              Principal  Interest    Remaining",
         "   Number   Due Date   Payment    Portion   Portion     Principal",
         "   -------  --------  ---------  ---------  ---------  ----------",
         "",
         "       1    11/30/94      63.52      53.52      10.00      946.48",
         "       2    12/30/94      63.52      54.06       9.46      892.42",
         "                      ---------  ---------  ---------",
         "      Annual Totals:     127.04     107.58      19.46",
         "",
         "       3     1/30/95      63.52      54.60       8.92      837.83",
         "       4     2/30/95      63.52      55.14       8.38      782.68",
         "       5     3/30/95      63.52      55.69       7.83      726.99",
         "       6     4/30/95      63.52      56.25       7.27      670.74",
         "       7     5/30/95      63.52      56.81       6.71      613.92",
         "       8     6/30/95      63.52      57.38       6.14      556.54",
         "       9     7/30/95      63.52      57.96       5.57      498.59",
         "      10     8/30/95      63.52      58.54       4.99      440.05",
         "      11     9/30/95      63.52      59.12       4.40      380.93",
         "      12    10/30/95      63.52      59.71       3.81      321.22",
         "      13    11/30/95      63.52      60.31       3.21      260.91",
         "      14    12/30/95     263.52     260.91       2.61        0.00",
         "                      ---------  ---------  ---------",
         "      Annual Totals:     962.25     892.42      69.83",
         "",
     })},
    {"quarterly across the end of a century, no adjustment for the month's length",
     Loan("Quarterly Test", 12, 31, 1999, kQuarterly, 5, 8, 5000, 0), "12/20/2026",
     Lines({
         "",
         "         L O A N   A M O R T I Z A T I O N   S C H E D U L E",
         "",
         " Prepared for: Quarterly Test                             12/20/2026",
         "",
         " Loan Principal:   $    5000.00     Annual Interest Rate (%):  8.000",
         " Number of Payments:          5     Payments are made:     Quarterly",
         " Periodic Payment:  $   1060.79     Balloon Payment:    $       0.00",
         "",
         "   Payment  Payment              Principal  Interest    Remaining",
         "   Number   Due Date   Payment    Portion   Portion     Principal",
         "   -------  --------  ---------  ---------  ---------  ----------",
         "",
         "       1    12/31/99    1060.79     960.79     100.00     4039.21",
         "                      ---------  ---------  ---------",
         "      Annual Totals:    1060.79     960.79     100.00",
         "",
         "       2     3/31/00    1060.79     980.01      80.78     3059.20",
         "       3     6/31/00    1060.79     999.61      61.18     2059.59",
         "       4     9/31/00    1060.79    1019.60      41.19     1039.99",
         "       5    12/31/00    1060.79    1039.99      20.80        0.00",
         "                      ---------  ---------  ---------",
         "      Annual Totals:    4243.17    4039.21     203.96",
         "",
     })},
    {"annual payments: no totals, and an empty name", Loan("", 2, 29, 1996, kAnnually, 3, 10, 3000, 0),
     "3/7/1994",
     Lines({
         "",
         "         L O A N   A M O R T I Z A T I O N   S C H E D U L E",
         "",
         " Prepared for:                                              3/7/1994",
         "",
         " Loan Principal:   $    3000.00     Annual Interest Rate (%): 10.000",
         " Number of Payments:          3     Payments are made:      Annually",
         " Periodic Payment:  $   1206.34     Balloon Payment:    $       0.00",
         "",
         "   Payment  Payment              Principal  Interest    Remaining",
         "   Number   Due Date   Payment    Portion   Portion     Principal",
         "   -------  --------  ---------  ---------  ---------  ----------",
         "",
         "       1     2/29/96    1206.34     906.34     300.00     2093.66",
         "       2     2/29/97    1206.34     996.98     209.37     1096.68",
         "       3     2/29/98    1206.34    1096.68     109.67        0.00",
     })},
};

TEST(ScheduleText, ReadsLineByLineAsBuilt) {
    for (const TextCase& c : kTextCases) {
        ExpectText(ScheduleText(c.loan, c.today), c.expected, c.name);
    }
}

// The label takes 15 columns, and name, padding and date share the other 53. Forty characters of
// name and ten of date leave the three spaces noted in the table.
TEST(ScheduleText, TodaysDateEndsInColumn68) {
    const struct {
        const char* name;
        const char* today;
    } cases[] = {
        {"", "1/1/2000"},
        {"", "12/31/2199"},
        {"Sample Borrower", "3/7/1994"},
        {"A name of exactly forty characters......", "12/31/2199"}, // three spaces
        {"A name of exactly forty characters......", "1/1/2000"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> text =
            ScheduleText(Loan(c.name, 1, 1, 2000, kMonthly, 1, 5, 100, 0), c.today);
        // Without this stop, the find on the next line would go through an empty optional.
        ASSERT_TRUE(text) << c.name;
        const std::size_t start = text->find(" Prepared for: ");
        const std::string line = text->substr(start, text->find("\r\n", start) - start);
        EXPECT_EQ(line.size(), 68u) << c.name << " " << c.today;
        // The count of spaces is unsigned, so a new case must keep name and date within 53
        // characters together; a longer pair would wrap to a huge count.
        EXPECT_EQ(line, std::string(" Prepared for: ") + c.name +
                            std::string(53 - std::strlen(c.name) - std::strlen(c.today), ' ') + c.today);
    }
}

TEST(ScheduleText, AmountsWiderThanTheirColumnsPushTheLineRight) {
    const std::optional<std::string> text =
        ScheduleText(Loan("", 1, 1, 2000, kAnnually, 1, 5, 12345678.9, 0), "1/1/2000");
    ASSERT_TRUE(text);
    // At 11 characters the principal exactly fills its header field, so there is no space after
    // the dollar sign and the rest of the line stays in place.
    EXPECT_NE(text->find(" Loan Principal:   $12345678.90     Annual Interest Rate (%):  5.000\r\n"),
              std::string::npos);
    // Interest is 5% of the principal, 617283.94, and the single payment is their sum. Payment and
    // principal take 11 characters in ten-wide columns, so each moves what follows one place
    // right; no digit is cut.
    EXPECT_NE(text->find("       1     1/01/00 12962962.84 12345678.90  617283.94        0.00\r\n"),
              std::string::npos)
        << *text;
}

// A single payment with no rate, no payment and no balloon shows the principal
// L as the principal portion and -L as the interest: amounts of every size
// and rounding, written as printf's "%10.2f" writes them but for a zero,
// which never has a sign ("-0.00" for -0.001 or -0.0).
TEST(ScheduleText, AmountsReadAsPrintfWritesThem) {
    const double amounts[] = {0.125,   0.375,  2.675, 1.005, 0.005,  123456789.125, 1.0E20,
                              1.0E300, -0.001, 0.0,   -0.0,  99.995, 1e-300,        NAN};
    for (const double L : amounts) {
        // Built with zeros first, then given its real figures, so whatever the payment formula
        // makes of a zero rate is replaced and odd amounts such as NaN never pass through it.
        ScheduleData loan = Loan("", 1, 1, 2000, kAnnually, 1, 0, 0, 0);
        loan.principal = L;
        loan.annualRate = 0.0;
        loan.payment = 0.0;
        const std::optional<std::string> text = ScheduleText(loan, "1/1/2000");
        ASSERT_TRUE(text) << L;
        // Adding 0.0 turns a negative zero into a positive one and leaves other values alone. For
        // L = 0.125 the interest is -0.125, the principal 0.125 and the payment shown, their sum,
        // 0.00.
        const double interest = (0.0 - L) + 0.0;
        const double principal = (0.0 - interest) + 0.0;
        // 1.0E300 prints as 304 characters, and the line holds it twice, once with a minus sign,
        // so an ordinary line buffer would cut the expected text.
        char line[1400];
        std::snprintf(line, sizeof line, "       1     1/01/00 %10.2f %10.2f %10.2f  %10.2f\r\n",
                      principal + interest, principal, interest, 0.0);
        // A zero is shown without a sign.
        std::string expected = line;
        // Tiny amounts such as -0.001 round to "-0.00" in printf. The replacement is also ten
        // characters wide, so the columns hold, and it doesn't contain the pattern, so the loop
        // ends.
        for (std::size_t at; (at = expected.find("     -0.00")) != std::string::npos;) {
            expected.replace(at, 10, "      0.00");
        }
        EXPECT_NE(text->find(expected), std::string::npos) << L << "\n" << expected << *text;
        EXPECT_EQ(text->find("-0.00"), std::string::npos) << L << "\n" << *text;
    }
}

// The month is padded with a space, day and year with a zero, so year 0 reads "00". September 31
// and February 30 come out as given: the day isn't checked against the month.
TEST(DueDateText, IsEightCharactersWithASpacedMonth) {
    const struct {
        int month, day, year;
        const char* text;
    } cases[] = {
        {1, 5, 95, " 1/05/95"},  {12, 31, 0, "12/31/00"},  {9, 31, 0, " 9/31/00"},
        {2, 30, 95, " 2/30/95"}, {10, 10, 10, "10/10/10"}, {1, 1, 99, " 1/01/99"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DueDateText(c.month, c.day, c.year), c.text);
    }
}

TEST(ScheduleSize, TheEstimateRefusesOnePaymentBeyondEachLimit) {
    const struct {
        std::int16_t perYear;
        // The limits don't simply rise or fall with the frequency, because the annual totals take
        // room too. They come after every 2 payments in a full semiannual year but every 12 in a
        // monthly one, so 476 against 766; annual schedules have no totals and reach 851.
        int largest;
    } limits[] = {{12, 766}, {4, 610}, {2, 476}, {1, 851}};
    for (const auto& l : limits) {
        EXPECT_TRUE(ScheduleFits(l.perYear, l.largest)) << l.perYear << " a year";
        EXPECT_FALSE(ScheduleFits(l.perYear, l.largest + 1)) << l.perYear << " a year";
        EXPECT_TRUE(ScheduleFits(l.perYear, 1)) << l.perYear << " a year";
        EXPECT_FALSE(ScheduleFits(l.perYear, 9999)) << l.perYear << " a year";
    }
}

TEST(ScheduleSize, TheLongestAcceptedSchedulesAreBuiltWhole) {
    const struct {
        Frequency frequency;
        int payments;
    } longest[] = {{kMonthly, 766}, {kQuarterly, 610}, {kSemiannually, 476}, {kAnnually, 851}};
    for (const auto& l : longest) {
        // Chosen to make the text long: a full-length name, a ten-character date, and a December
        // start that leaves the first payment alone in its year, which adds one more block of
        // totals where totals are shown.
        const ScheduleData loan = Loan("A name of exactly forty characters......", 12, 31, 2199, l.frequency,
                                       l.payments, 5, 100000, 0);
        const std::optional<std::string> text = ScheduleText(loan, "12/31/2199");
        ASSERT_TRUE(text) << l.payments;
        EXPECT_LE(text->size(), kScheduleTextLimit);
        char last[16];
        // Matches the start of a payment line: four spaces, the number in four columns, four more
        // spaces. Finding it shows that the rows weren't cut short. The 12 characters and
        // terminator fit in 16.
        std::snprintf(last, sizeof last, "    %4d    ", l.payments);
        EXPECT_NE(text->find(last), std::string::npos) << l.payments << ": the last payment's line";
    }
}

// Past the size estimate, the text's limit is what refuses: each of these
// texts fits in the block, but only the first keeps within the limit. A
// refused build stops after the payment that took it past the limit.
TEST(ScheduleSize, ATextOverTheLimitButWithinTheBlockFails) {
    // A payment line takes 67 characters and a totals block 112. With 847 payments the last line
    // ends at 65,142, under the limit of 65,200, so the totals are still written and the whole
    // text is 65,254. With 849, payment 848 reaches 65,209 and the build stops there, before the
    // last line and its totals.
    const struct {
        int payments;
        std::size_t written; // characters in the block when the build ends
        bool built;
    } cases[] = {
        {846, 65187, true},  // the longest text the limit takes
        {847, 65254, false}, // the whole text: 54 characters past the limit
        {849, 65209, false}, // the whole text would be 65,388, 12 short of the block
    };
    for (const auto& c : cases) {
        const ScheduleData loan = Loan("", 1, 1, 2000, kMonthly, c.payments, 7, 100000, 0);
        // Zeroed and passed in directly, so that strlen can measure how far a refused build got;
        // ScheduleText gives back no text in that case.
        std::vector<char> block(kScheduleBlockSize, '\0');
        EXPECT_EQ(WriteScheduleText(loan, "1/1/2000", block), c.built) << c.payments << " payments";
        EXPECT_EQ(std::strlen(block.data()), c.written) << c.payments << " payments";
        // 846 monthly payments are built here although ScheduleFits refuses anything from 767 up:
        // ScheduleText doesn't apply that estimate, so a caller that wants it must ask for it.
        EXPECT_EQ(ScheduleText(loan, "1/1/2000").has_value(), c.built) << c.payments << " payments";
    }
}

TEST(ScheduleSize, ATextBeyondTheLimitFails) {
    ScheduleData loan = Loan("", 1, 1, 2000, kMonthly, 766, 7, 100000, 0);
    // Prints as 24 characters in a ten-wide column. The count, 766, is one the estimate accepts,
    // so the refusal has to come from the length of the text.
    loan.payment = 1.0E20; // no Calculate gives this; every line grows wide
    EXPECT_FALSE(ScheduleText(loan, "1/1/2000"));
}

// Figures no Calculate leaves, still refused or built within the block.
TEST(ScheduleText, NeverWritesPastItsBlock) {
    constexpr std::size_t kBlock = 300;
    constexpr char kGuard = '\x5a';
    ScheduleData loan = Loan("", 1, 1, 2000, kMonthly, 10, 7, 100000, 0);
    const struct {
        const char* name;
        std::size_t block;
        ScheduleData loan;
    } cases[] = {
        {"a block too small for the header", kBlock, loan},
        {"an empty block", 0, loan},
    };
    for (const auto& c : cases) {
        // The span covers only the first part of this memory; the 64 bytes behind it keep the
        // guard value unless a write runs past the block. They also give the empty block a real
        // address.
        std::vector<char> memory(c.block + 64, kGuard);
        EXPECT_FALSE(WriteScheduleText(c.loan, "1/1/2000", std::span(memory.data(), c.block))) << c.name;
        EXPECT_TRUE(std::all_of(memory.begin() + static_cast<long>(c.block), memory.end(), [](char ch) {
            return ch == kGuard;
        })) << c.name;
        // An empty block has no room even for a terminator. Otherwise the memory started out full
        // of guard bytes, so a zero found inside it was put there by the call, even though the
        // build was refused.
        if (c.block > 0) {
            EXPECT_NE(std::find(memory.begin(), memory.begin() + static_cast<long>(c.block), '\0'),
                      memory.begin() + static_cast<long>(c.block))
                << c.name << ": terminated";
        }
    }
}

TEST(ScheduleText, OddFiguresAreBuiltOrRefusedWithoutHarm) {
    ScheduleData unnamed = Loan("", 1, 1, 2000, kMonthly, 3, 7, 1000, 0);
    // Fills the field to its last byte, so a reader that looked for a terminator would run on into
    // the fields after it. The expected line shows forty characters and no more.
    std::memset(unnamed.preparedFor, 'x', sizeof unnamed.preparedFor); // not terminated
    ScheduleData noFrequency = Loan("", 1, 1, 2000, kMonthly, 3, 7, 1000, 0);
    // Only the name lookup is upset: perYear is still 12, so the figures work out and the
    // 14-column frequency field is left blank.
    noFrequency.frequency = -1;
    ScheduleData noPerYear = Loan("", 1, 1, 2000, kMonthly, 3, 7, 1000, 0);
    // Set after Loan has computed the payment with 12, so the zero is first met by ScheduleText,
    // which must refuse it.
    noPerYear.perYear = 0;
    ScheduleData huge = Loan("", 1, 1, 2000, kMonthly, 3, 7, 1000, 0);
    // The payment stays the one computed for 1000, so this loan is never paid down and its amounts
    // run to hundreds of digits. Three such lines still fit well within the limit.
    huge.principal = 1.0E300;
    const struct {
        const char* name;
        ScheduleData loan;
        bool built;
        const char* contains;
    } cases[] = {
        {"an unterminated name: forty characters of it", unnamed, true,
         " Prepared for: xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx     1/1/2000\r\n"},
        {"a frequency not in the list: no name", noFrequency, true,
         "     Payments are made:              \r\n"},
        {"no payments per year", noPerYear, false, nullptr},
        {"a huge principal: wide lines", huge, true, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> text = ScheduleText(c.loan, "1/1/2000");
        // Ends the whole test on a mismatch, before the text is read. The refused case has no
        // contains string, so its empty result isn't dereferenced.
        ASSERT_EQ(text.has_value(), c.built) << c.name;
        if (c.contains) {
            EXPECT_NE(text->find(c.contains), std::string::npos) << c.name << "\n" << *text;
        }
    }
}

} // namespace
