// The chart's model without a window: the axes' ticks and labels, the loan's
// points against its schedule's rows, the cash flow's curve and marks, the
// words for a screen reader, the cursor and the value line, and a layout that
// keeps every text apart at every size.

#include "calc/annuity/loan.h"
#include "calc/annuity/schedule.h"
#include "calc/investment/cash_flow.h"
#include "calc/investment/cash_flow_formulas.h"
#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "forms/forms.h"
#include "resources/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The loan as a successful Calculate leaves it, the payment from the formula.
ScheduleData Loan(const char* name, int month, int day, int year, int perYear, int n, double R, double L,
                  double B) {
    ScheduleData loan;
    // The copy is bounded by the field's own size and always ends in a null, so a name too long
    // for the field is cut short instead of overrunning it.
    std::snprintf(loan.preparedFor, sizeof loan.preparedFor, "%s", name);
    loan.month = static_cast<std::int16_t>(month);
    loan.day = static_cast<std::int16_t>(day);
    // Two forms of the same year: 1995 gives 95 here and 1995 in fullYear, 2010 gives 10 and 2010.
    loan.year = static_cast<std::int16_t>(year % 100);
    loan.fullYear = static_cast<std::int16_t>(year);
    // The frequency is a code, not a count: 12 a year becomes 0, 4 becomes 1, 2 becomes 2, and any
    // other number, such as the 1 of an annual loan, becomes 3. The count itself goes into
    // perYear.
    loan.frequency = static_cast<std::int16_t>(perYear == 12 ? 0 : perYear == 4 ? 1 : perYear == 2 ? 2 : 3);
    loan.payments = static_cast<std::int16_t>(n);
    loan.annualRate = R;
    loan.principal = L;
    loan.balloon = B;
    loan.perYear = static_cast<std::int16_t>(perYear);
    // This must come last, as the formula reads the fields filled in above. A term of 0 passes
    // through here too, for the case of a loan without payments.
    loan.payment = ComputedLoanPayment(loan);
    return loan;
}

// Keeps the ticks' order, so that one comparison checks the number of labels, their texts and
// their sequence together.
std::vector<std::string> Labels(const std::vector<ChartTick>& ticks) {
    std::vector<std::string> labels;
    for (const ChartTick& tick : ticks) {
        labels.push_back(tick.label);
    }
    return labels;
}

using Strings = std::vector<std::string>;

// The axis takes a round step small enough to be useful yet keeping the count within `most`, then
// widens both ends to whole steps. For 0 to 15201.43 with room for 5, a step of 5000 gives the
// five ticks 0 to 20000, while 2000 would need nine, 0 to 16000. Steps do not go below a cent,
// which is why 0 to 0.003 still ends at 0.01.
TEST(ChartAxes, AmountTicksAreRoundAndLabelledAsTheScheduleShowsAmounts) {
    struct Case {
        const char* name;
        double low;
        double high;
        // The number of ticks there is room for. It is a wish rather than a hard limit when it is
        // smaller than the least an axis can do with.
        int most;
        Strings labels;
    };
    // clang-format off
    const Case cases[] = {
        {"cents",            0.0,     0.05,   6,  {"0.00", "0.01", "0.02", "0.03", "0.04", "0.05"}},
        {"below a cent",     0.0,     0.003,  5,  {"0.00", "0.01"}},
        {"a loan",           0.0,     10000,  6,  {"0.00", "2000.00", "4000.00", "6000.00", "8000.00", "10000.00"}},
        {"not round",        0.0,     15201.43, 5, {"0.00", "5000.00", "10000.00", "15000.00", "20000.00"}},
        {"ten to the ten",   0.0,     1e10,   3,  {"0.00", "5000000000.00", "10000000000.00"}},
        {"negative balloon", -1500.0, 10000,  8,  {"-2000.00", "0.00", "2000.00", "4000.00", "6000.00", "8000.00", "10000.00"}},
        {"all below zero",   -350.0,  -20.0,  5,  {"-400.00", "-300.00", "-200.00", "-100.00", "0.00"}},
        {"single payment",   0.0,     1015.0, 5,  {"0.00", "500.00", "1000.00", "1500.00"}},
        {"nothing at all",   0.0,     0.0,    3,  {"0.00", "0.50", "1.00"}},
        {"room for two",     0.0,     777.0,  1,  {"0.00", "1000.00"}},
        {"both sides, room for two", -102.82, 500.0, 2, {"-500.00", "0.00", "500.00"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const AmountAxis axis = MakeAmountAxis(c.low, c.high, c.most);
        EXPECT_EQ(Labels(axis.ticks), c.labels) << c.name;
        // An axis needs a tick at both ends, and a third at zero when the amounts lie on both
        // sides of it. So room for 1 still gives 0.00 and 1000.00, and room for 2 with -102.82 to
        // 500 still gives -500.00, 0.00 and 500.00.
        EXPECT_LE(static_cast<int>(axis.ticks.size()), std::max(c.low < 0 && c.high > 0 ? 3 : 2, c.most))
            << c.name;
        // Zero belongs to the axis even when no amount reaches it: -350 to -20 must still run up
        // to 0.
        EXPECT_LE(axis.low, std::min(0.0, c.low)) << c.name;
        EXPECT_GE(axis.high, std::max(0.0, c.high)) << c.name;
    }
}

// Rate ticks here reach the top of the range, whereas period ticks stop at the last round number
// inside it: 23 periods end at the label 20, and 13106 at 10000.
TEST(ChartAxes, RatePeriodAndYearTicks) {
    EXPECT_EQ(Labels(RateTicks(15.0, 6)), (Strings{"0 %", "5 %", "10 %", "15 %"}));
    // The step decides the decimals for the whole axis, zero included: steps of 5 show none, steps
    // of 0.05 show two and turn the first label into 0.00 %.
    EXPECT_EQ(Labels(RateTicks(0.15, 4)), (Strings{"0.00 %", "0.05 %", "0.10 %", "0.15 %"}));
    EXPECT_EQ(Labels(RateTicks(100.0, 11)), (Strings{"0 %", "10 %", "20 %", "30 %", "40 %", "50 %", "60 %",
                                                     "70 %", "80 %", "90 %", "100 %"}));
    EXPECT_EQ(Labels(PeriodTicks(23, 5)), (Strings{"0", "10", "20"}));
    EXPECT_EQ(Labels(PeriodTicks(1, 9)), (Strings{"0", "1"}));
    EXPECT_EQ(Labels(PeriodTicks(13106, 4)), (Strings{"0", "5000", "10000"}));

    std::vector<ChartTick> years;
    for (int year = 1995; year <= 2004; ++year) {
        // The tick's value is its place on the axis, counted from 1995 as 0, and only the label
        // carries the year. Thinning has to go by the year in the label to get the results below.
        years.push_back({static_cast<double>(year - 1995), std::to_string(year)});
    }
    EXPECT_EQ(Labels(ThinYearTicks(years, 10)).size(), 10u);
    // Years are kept when they are multiples of the step, not counted from the first one. Ten
    // years with room for 5 keep the even years; with room for 3 the multiples of 5 remain, 1995
    // and 2000; with room for 1 only the multiple of 10, 2000.
    EXPECT_EQ(Labels(ThinYearTicks(years, 5)), (Strings{"1996", "1998", "2000", "2002", "2004"}));
    EXPECT_EQ(Labels(ThinYearTicks(years, 3)), (Strings{"1995", "2000"}));
    EXPECT_EQ(Labels(ThinYearTicks(years, 1)), (Strings{"2000"}));
    // Two years and room for one: no multiple of anything shows, the first does.
    EXPECT_EQ(Labels(ThinYearTicks(std::vector<ChartTick>(years.begin() + 1, years.begin() + 3), 1)),
              (Strings{"1996"}));
}

// The points are the schedule's rows: the balance after each payment (0
// after the last, which pays the balloon), the interest summed, a bar per calendar year whose
// principal and interest are the year's totals.
TEST(LoanChart, PointsAreTheScheduleRows) {
    // `years` counts the calendar years that payments fall in, not the length of the loan. Nine
    // quarterly payments from November 1999 fall as 1 in 1999, 4 in 2000 and 4 in 2001, so they
    // make 3 bars though they span just two years.
    struct Case {
        const char* name;
        ScheduleData loan;
        int years;
    };
    const Case cases[] = {
        {"monthly", Loan("", 1, 15, 1995, 12, 120, 9.0, 10000, 0), 10},
        {"quarterly with balloon", Loan("", 11, 1, 1999, 4, 9, 7.5, 5000, 1000), 3},
        {"negative balloon", Loan("", 6, 30, 2001, 2, 6, 12.0, 8000, -1500), 3},
        {"single payment", Loan("", 3, 1, 2010, 1, 1, 5.0, 1000, 0), 1},
    };
    for (const Case& c : cases) {
        const Chart chart = MakeLoanChart(c.loan);
        // The checks on sizes are ASSERTs because the code after them indexes into these vectors;
        // a wrong size has to end the test before an element outside them is read.
        ASSERT_EQ(chart.panels.size(), 1u) << c.name;
        const ChartPanel& panel = chart.panels[0];
        ASSERT_EQ(panel.lines.size(), 2u) << c.name;
        const std::vector<double>& balance = panel.lines[0].y;
        const std::vector<double>& interest = panel.lines[1].y;
        // There is one point more than there are payments. Index 0 is the loan's start, with the
        // whole principal owed and no interest paid, so that point k is the state after payment k
        // and a row's number serves directly as the index.
        ASSERT_EQ(balance.size(), static_cast<std::size_t>(c.loan.payments + 1)) << c.name;
        EXPECT_EQ(balance.front(), c.loan.principal) << c.name;
        EXPECT_EQ(balance.back(), 0.0) << c.name;
        EXPECT_EQ(interest.front(), 0.0) << c.name;

        // The rows are walked a second time here, independently of the chart, and the sums are
        // built up beside them. Next fills the same row object on each turn, so whatever is needed
        // later has to be added up before the next call.
        SchedulePayments rows(c.loan);
        SchedulePayment row;
        double interestSoFar = 0.0;
        double yearPrincipal = 0.0;
        double yearInterest = 0.0;
        std::size_t bar = 0;
        while (rows.Next(row)) {
            const auto k = static_cast<std::size_t>(row.number);
            // The running sum is compared exactly, not within a tolerance. It therefore has to add
            // the same numbers in the same order as the chart does, since floating-point sums
            // taken in another order can differ in their last digits.
            interestSoFar += row.interest;
            yearPrincipal += row.principal;
            yearInterest += row.interest;
            EXPECT_EQ(panel.x[k], row.number) << c.name;
            EXPECT_EQ(balance[k], row.balance) << c.name << " payment " << row.number;
            EXPECT_EQ(interest[k], interestSoFar) << c.name << " payment " << row.number;
            EXPECT_EQ(chart.payments[k].month, row.month) << c.name;
            EXPECT_EQ(chart.payments[k].year, row.fullYear) << c.name;
            // A row that ends its year closes one bar: the sums are compared, then set back to
            // zero for the next year. The last payment must close a year as well, even in
            // mid-year, or the single payment of March 2010 would leave no bar at all.
            if (row.endsYear) {
                ASSERT_LT(bar, panel.bars.size()) << c.name;
                EXPECT_EQ(panel.bars[bar].first, yearPrincipal) << c.name << " year " << row.fullYear;
                EXPECT_EQ(panel.bars[bar].second, yearInterest) << c.name << " year " << row.fullYear;
                // A bar reaches to the number of its year's last payment. For the quarterly loan
                // from November 1999 the three bars end at 1, 5 and 9.
                EXPECT_EQ(panel.bars[bar].x1, row.number) << c.name;
                EXPECT_EQ(panel.yearTicks[bar].label, std::to_string(row.fullYear)) << c.name;
                yearPrincipal = yearInterest = 0.0;
                ++bar;
            }
        }
        // Both counts are needed: the first shows that the schedule closed the expected number of
        // years, the second that the chart has no extra bars which the loop never looked at.
        EXPECT_EQ(bar, static_cast<std::size_t>(c.years)) << c.name;
        EXPECT_EQ(panel.bars.size(), static_cast<std::size_t>(c.years)) << c.name;
        // Every value the chart draws lies within its amounts.
        for (const ChartLine& line : panel.lines) {
            for (const double y : line.y) {
                EXPECT_GE(y, panel.yLow) << c.name;
                EXPECT_LE(y, panel.yHigh) << c.name;
            }
        }
    }
}

// The totals hang together: 15201.09 paid less the 10000.00 borrowed leaves 5201.09 of interest.
// The texts are compared whole, so a change in wording, rounding or date form shows up here.
TEST(LoanChart, TitleTotalsAndDescription) {
    const Chart chart = MakeLoanChart(Loan("Ann Smith", 1, 15, 1995, 12, 120, 9.0, 10000, 0));
    EXPECT_EQ(chart.title, "Loan Chart - Ann Smith");
    EXPECT_EQ(chart.totals, "Total paid 15201.09; total interest 5201.09");
    EXPECT_EQ(chart.description, "Remaining principal falls from 10000.00 to 0.00 over 120 monthly payments, "
                                 "1/15/1995 to 12/15/2004; total interest 5201.09.");

    // The cases cover what varies in the words: an empty name drops the dash from the title, a
    // single payment is in the singular and gives its date twice, and a loan without payments gets
    // a sentence of its own. Days have two digits and months do not, as in 3/01/2010. The one
    // annual payment bears 5 % of 1000.00, that is 50.00.
    struct Case {
        const char* name;
        ScheduleData loan;
        const char* title;
        const char* description;
    };
    const Case cases[] = {
        {"balloon", Loan("", 11, 1, 1999, 4, 9, 7.5, 5000, 1000), "Loan Chart",
         "Remaining principal falls from 5000.00 to 0.00 over 9 quarterly payments, 11/01/1999 to "
         "11/01/2001; "
         "total interest 553.03."},
        {"one payment", Loan("", 3, 1, 2010, 1, 1, 5.0, 1000, 0), "Loan Chart",
         "Remaining principal falls from 1000.00 to 0.00 over 1 annual payment, 3/01/2010 to 3/01/2010; "
         "total "
         "interest 50.00."},
        {"no payments", Loan("", 3, 1, 2010, 1, 0, 5.0, 1000, 0), "Loan Chart", "The loan has no payments."},
    };
    for (const Case& c : cases) {
        const Chart other = MakeLoanChart(c.loan);
        EXPECT_EQ(other.title, c.title) << c.name;
        EXPECT_EQ(other.description, c.description) << c.name;
    }
}

// A loan with extras: `perPeriod` from payment `from` on, and one-time
// amounts (payment number, amount).
ExtraLoanData WithExtras(const ScheduleData& loan, double perPeriod, int from,
                         std::vector<std::pair<int, double>> oneTime = {}) {
    // The list of one-time amounts starts out empty and is filled below; a loan that gets none
    // keeps it empty.
    ExtraLoanData data{loan, {perPeriod, from, {}}};
    for (const auto& [number, amount] : oneTime) {
        // The payment number is itself the index, so the list needs one slot more than the number,
        // and slot 0 belongs to no payment. An amount at payment 60 makes 61 slots, all 0.0 but
        // the last. It grows only when too short, so amounts may come in any order. Numbers must
        // not be negative, as the cast would turn them into huge sizes.
        if (data.extras.oneTime.size() <= static_cast<std::size_t>(number)) {
            data.extras.oneTime.resize(static_cast<std::size_t>(number) + 1, 0.0);
        }
        // Adding rather than assigning lets two amounts given for the same payment count together.
        data.extras.oneTime[static_cast<std::size_t>(number)] += amount;
    }
    return data;
}

// The thirty-year monthly loan of 200000.00 at 6 %.
ScheduleData Mortgage() {
    return Loan("Pat Doe", 1, 1, 2025, 12, 360, 6.0, 200000, 0);
}

// What the schedule's text says, column by column: each payment line's
// remaining principal, and each year's totals of principal and interest.
struct ScheduleSays {
    std::vector<std::string> remaining;     // by payment, from payment 1
    std::vector<std::string> yearPrincipal; // by year
    std::vector<std::string> yearInterest;
};

// Takes the text apart line by line and sorts lines by their first words, so headings, rules and
// blank lines drop out by themselves. Each list keeps the order of the text, which puts payment k
// at index k - 1. Text after the last line end is not read.
ScheduleSays ReadSchedule(const std::string& text) {
    ScheduleSays says;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        std::vector<std::string> words;
        std::size_t at = start;
        while (at < end) {
            // The search does not stop at the line's end. On a line with only blanks left it lands
            // on the line end or beyond, or finds nothing and returns npos, the largest value; the
            // one comparison below covers all of these.
            const std::size_t from = text.find_first_not_of(' ', at);
            if (from >= end) {
                break;
            }
            // The next blank may lie on a later line or not exist at all, so the word is cut off
            // at the end of this line.
            const std::size_t to = std::min(end, text.find(' ', from));
            words.push_back(text.substr(from, to - from));
            at = to;
        }
        // A payment line begins with its number and its date; a year's totals
        // end with the principal and the interest.
        if (words.size() >= 6 && std::isdigit(static_cast<unsigned char>(words[0][0])) &&
            words[1].find('/') != std::string::npos) {
            says.remaining.push_back(words.back());
        } else if (words.size() >= 5 && words[0] == "Annual" && words[1] == "Totals:") {
            says.yearPrincipal.push_back(words[words.size() - 2]);
            says.yearInterest.push_back(words.back());
        }
    }
    return says;
}

// The chart tells the schedule's story as the schedule's text shows it: the
// remaining principal after every payment, 0.00 after the last even with a
// balloon, and each year's bar as that year's totals.
TEST(LoanChart, ItSaysWhatTheScheduleTextSays) {
    struct Case {
        const char* name;
        ExtraLoanData data;
        // Chooses which pair of functions is compared, those for the plain loan or those for the
        // loan with extras. It cannot be told from the amounts: extras of 50 from payment 10 on
        // never apply to a loan of 9 payments, yet that case has to go through the functions for
        // extras.
        bool withExtras;
    };
    const Case cases[] = {
        {"balloon", WithExtras(Loan("", 11, 1, 1999, 4, 9, 7.5, 5000, 1000), 0, 1), false},
        {"negative balloon", WithExtras(Loan("", 6, 30, 2001, 2, 6, 12.0, 8000, -1500), 0, 1), false},
        {"balloon with extras", WithExtras(Loan("", 11, 1, 1999, 4, 9, 7.5, 5000, 1000), 50, 3), true},
        {"balloon, extras past the end", WithExtras(Loan("", 11, 1, 1999, 4, 9, 7.5, 5000, 1000), 50, 10),
         true},
        {"balloon, extra on the last",
         WithExtras(Loan("", 11, 1, 1999, 4, 9, 7.5, 5000, 1000), 0, 1, {{9, 300}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Chart chart = c.withExtras ? MakeExtraLoanChart(c.data) : MakeLoanChart(c.data.loan);
        // The chart and the text are made separately from the same data, so agreement between them
        // is a real check. The text is optional and must be there before it is read.
        const std::optional<std::string> text =
            c.withExtras ? ExtraScheduleText(c.data, "1/1/2000") : ScheduleText(c.data.loan, "1/1/2000");
        ASSERT_TRUE(text);
        const ScheduleSays says = ReadSchedule(*text);
        ASSERT_FALSE(says.remaining.empty());
        // The chart keeps a point for the start, so it must have more points than the text has
        // payment lines. It is not checked for exactly one more, because with extras the text ends
        // at the early payoff while the chart's points go on to the loan's full term. This also
        // keeps the index below in range.
        ASSERT_LT(says.remaining.size(), chart.payments.size());
        for (std::size_t k = 1; k <= says.remaining.size(); ++k) {
            // The schedule's text holds only rounded amounts, so the chart's numbers are turned
            // into text the same way before they are compared. The balance exists twice, in the
            // payment's record and on the line, and both must agree with the schedule.
            EXPECT_EQ(AmountText(chart.payments[k].balance), says.remaining[k - 1]) << "payment " << k;
            EXPECT_EQ(AmountText(chart.panels[0].lines[0].y[k]), says.remaining[k - 1]) << "payment " << k;
        }
        EXPECT_EQ(says.remaining.back(), "0.00");
        const ChartPanel& panel = chart.panels[0];
        ASSERT_EQ(panel.bars.size(), says.yearPrincipal.size());
        for (std::size_t b = 0; b < panel.bars.size(); ++b) {
            EXPECT_EQ(AmountText(panel.bars[b].first), says.yearPrincipal[b]) << "year " << b;
            EXPECT_EQ(AmountText(panel.bars[b].second), says.yearInterest[b]) << "year " << b;
        }
        // Only the plain loan's value line has a comma right after the balance. With extras the
        // other balance follows in brackets, so this search would find nothing there.
        if (!c.withExtras) {
            const int last = LastCursorPoint(chart);
            EXPECT_NE(ValueLineText(chart, last).find("remaining principal 0.00,"), std::string::npos)
                << ValueLineText(chart, last);
        }
    }
}

// Both balances are the schedules' own, with the extras and without; the
// interest and the yearly bars are the loan's with the extras, whose bars'
// principal holds the extras paid.
TEST(ExtraLoanChart, BothBalancesAreTheTwoSchedulesOwn) {
    // The cases reach the edges of what extras can do. A lump sum of 5000 at payment 2 of a loan
    // of 1000 may count only for what is still owed, since the bars below must add up to 1000;
    // extras starting at payment 10 of 9 change nothing.
    struct Case {
        const char* name;
        ExtraLoanData data;
    };
    const Case cases[] = {
        {"100 a month", WithExtras(Mortgage(), 100, 1)},
        {"a lump sum at 60", WithExtras(Mortgage(), 0, 1, {{60, 10000}})},
        {"both", WithExtras(Mortgage(), 100, 1, {{60, 10000}})},
        {"quarterly with a balloon", WithExtras(Loan("", 11, 1, 1999, 4, 9, 7.5, 5000, 1000), 50, 3)},
        {"more than is owed", WithExtras(Loan("", 3, 1, 2010, 12, 12, 5.0, 1000, 0), 0, 1, {{2, 5000}})},
        {"starting after the last", WithExtras(Loan("", 11, 1, 1999, 4, 9, 7.5, 5000, 1000), 50, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScheduleData& loan = c.data.loan;
        const Chart chart = MakeExtraLoanChart(c.data);
        const ExtraLoanResults results = ResultsOf(c.data);
        ASSERT_EQ(chart.panels.size(), 1u);
        const ChartPanel& panel = chart.panels[0];
        ASSERT_EQ(panel.lines.size(), 3u);
        const std::vector<double>& with = panel.lines[0].y;
        const std::vector<double>& without = panel.lines[1].y;
        const std::vector<double>& interest = panel.lines[2].y;
        EXPECT_NE(panel.lines[0].style, panel.lines[1].style) << "told apart in greyscale";

        // RemainingPrincipal gives one balance per payment and none for the start, hence the sizes
        // one apart and the shift from k to k - 1. A null in place of the extras asks for the loan
        // as agreed.
        const std::vector<double> paid = RemainingPrincipal(loan, &c.data.extras);
        const std::vector<double> plain = RemainingPrincipal(loan, nullptr);
        ASSERT_EQ(with.size(), paid.size() + 1);
        ASSERT_EQ(without.size(), plain.size() + 1);
        ASSERT_EQ(static_cast<int>(paid.size()), results.paymentsMade);
        EXPECT_EQ(with.front(), loan.principal);
        EXPECT_EQ(without.front(), loan.principal);
        for (std::size_t k = 1; k < with.size(); ++k) {
            EXPECT_EQ(with[k], paid[k - 1]) << "payment " << k;
        }
        for (std::size_t k = 1; k < without.size(); ++k) {
            EXPECT_EQ(without[k], plain[k - 1]) << "payment " << k;
        }
        EXPECT_EQ(with.back(), 0.0) << "the last payment pays off all, balloon included";
        EXPECT_EQ(without.back(), 0.0) << "the last payment pays off all, balloon included";
        EXPECT_EQ(interest.size(), with.size());
        // The two totals come from separate calculations, so this one is compared within a
        // tolerance; the balances above are the same numbers and must match exactly.
        EXPECT_NEAR(interest.back(), results.totalInterest, 1e-9);

        // The points run to the last payment without the extras, and the
        // years of the time axis to its year.
        ASSERT_EQ(panel.x.size(), without.size());
        EXPECT_EQ(panel.xHigh, loan.payments);
        ASSERT_EQ(chart.payments.size(), without.size());
        // After the early payoff the records go on to the end of the loan without extras, with 0
        // as the loan's own balance and the other loan's balance beside it. This is what lets the
        // cursor read both balances at any payment.
        for (std::size_t k = with.size(); k < chart.payments.size(); ++k) {
            EXPECT_EQ(chart.payments[k].balance, 0.0) << "paid off, payment " << k;
            EXPECT_EQ(chart.payments[k].plainBalance, without[k]) << "payment " << k;
        }
        const Chart plainChart = MakeLoanChart(loan);
        EXPECT_EQ(Labels(panel.yearTicks), Labels(plainChart.panels[0].yearTicks));

        // The bars add up to the principal, extras and balloon included, and to the interest.
        double principal = 0.0;
        double yearsInterest = 0.0;
        for (const ChartBar& bar : panel.bars) {
            principal += bar.first;
            yearsInterest += bar.second;
        }
        // However the principal is repaid, through regular payments, extras or a balloon, the
        // yearly shares must come to the amount borrowed: 5000 for the quarterly loan, its balloon
        // of 1000 included.
        EXPECT_NEAR(principal, loan.principal, 1e-6);
        EXPECT_NEAR(yearsInterest, results.totalInterest, 1e-6);
        for (const ChartLine& line : panel.lines) {
            for (const double y : line.y) {
                EXPECT_GE(y, panel.yLow);
                EXPECT_LE(y, panel.yHigh);
            }
        }
    }
}

// With no extras the two balances are one, and each line and bar is the loan's own chart's.
TEST(ExtraLoanChart, WithoutExtrasItIsTheLoansOwnChart) {
    // An extra of 0 from payment 1 on takes the whole path for extras without changing a figure.
    // The lines are numbered differently in the two charts: with extras they are the two balances
    // and then the interest at 2, while the plain chart has its interest at 1.
    for (const ScheduleData& loan : {Mortgage(), Loan("", 11, 1, 1999, 4, 9, 7.5, 5000, 1000)}) {
        const Chart plain = MakeLoanChart(loan);
        const Chart chart = MakeExtraLoanChart(WithExtras(loan, 0, 1));
        const ChartPanel& panel = chart.panels[0];
        EXPECT_EQ(panel.lines[0].y, plain.panels[0].lines[0].y);
        EXPECT_EQ(panel.lines[1].y, plain.panels[0].lines[0].y);
        EXPECT_EQ(panel.lines[2].y, plain.panels[0].lines[1].y);
        ASSERT_EQ(panel.bars.size(), plain.panels[0].bars.size());
        for (std::size_t b = 0; b < panel.bars.size(); ++b) {
            EXPECT_EQ(panel.bars[b].first, plain.panels[0].bars[b].first);
            EXPECT_EQ(panel.bars[b].second, plain.panels[0].bars[b].second);
        }
        EXPECT_EQ(chart.title, plain.title);
        EXPECT_EQ(chart.totals, plain.totals + "; interest saved 0.00, 0 payments sooner");
    }
}

TEST(ExtraLoanChart, TotalsDescriptionAndValueLineSayBothLoans) {
    const ExtraLoanData data = WithExtras(Mortgage(), 100, 1, {{60, 10000}});
    const ExtraLoanResults results = ResultsOf(data);
    const Chart chart = MakeExtraLoanChart(data);
    EXPECT_EQ(chart.title, "Loan Chart - Pat Doe");
    const auto& lines = chart.panels[0].lines;
    EXPECT_EQ(lines[0].legend, "Remaining principal with the extras");
    EXPECT_EQ(lines[1].legend, "Remaining principal without the extras");
    EXPECT_EQ(lines[2].legend, "Interest paid so far with the extras");
    // Figures checked by hand: the level payment of 200000.00 at 0.5 % a month
    // over 360 months is 1199.10, 431676.38 in all and 231676.38 of interest.
    // With 100.00 more a month and 10000.00 at payment 60 the balance reaches
    // 0 at payment 272: 88 payments sooner.
    EXPECT_EQ(results.paymentsMade, 272);
    EXPECT_EQ(chart.totals,
              "Total paid 362105.49; total interest 162105.49; interest saved 69570.89, 88 payments sooner");
    EXPECT_EQ(
        chart.description,
        "Remaining principal with the extras falls from 200000.00 to 0.00 over 272 monthly payments, "
        "1/01/2025 to 8/01/2047; without them it falls to 0.00 over 360 monthly payments, to 12/01/2054; "
        "total interest 162105.49 with the extras and 231676.38 without; interest saved 69570.89, 88 "
        "payments sooner.");
    // Payment 1 bears 1000.00 of interest, so 199.10 of the 1199.10 repays principal: 199800.90
    // without extras, and 100.00 less with them. Payments 272 and 273 are the two sides of the
    // payoff: afterwards the balance stays at 0.00 and the interest at its total, while the other
    // loan goes on falling, to 0.00 at 360.
    struct Point {
        int index;
        const char* line;
    };
    // clang-format off
    const Point points[] = {
        {1,   "Payment 1, due 1/01/2025: remaining principal 199700.90 (199800.90 without the extras), interest so far 1000.00"},
        {272, "Payment 272, due 8/01/2047: remaining principal 0.00 (85197.83 without the extras), interest so far 162105.49"},
        {273, "Payment 273, due 9/01/2047: remaining principal 0.00 (84424.72 without the extras), interest so far 162105.49"},
        {360, "Payment 360, due 12/01/2054: remaining principal 0.00 (0.00 without the extras), interest so far 162105.49"},
    };
    // clang-format on
    for (const Point& point : points) {
        EXPECT_EQ(ValueLineText(chart, point.index), point.line);
    }
    EXPECT_EQ(MoveCursor(chart, -1, CursorMove::Last), 360) << "the cursor runs to the loan without extras";
}

// 1000 paid out, then 300 received in each of five years.
CashFlowFigures FiveYears(double rate) {
    // The fields are the periods in a year, the discount rate in percent, the amounts paid out and
    // the amounts received. Both lists have six entries, the first for the start, so the money
    // received begins one period after the money paid.
    return {1.0, rate, {1000, 0, 0, 0, 0, 0}, {0, 300, 300, 300, 300, 300}};
}

TEST(CashFlowChart, CurveComesFromTheComputationsOwnFormulas) {
    const CashFlowFigures figures = FiveYears(10.0);
    const Chart chart = MakeCashFlowChart(figures);
    ASSERT_EQ(chart.panels.size(), 2u);
    const ChartPanel& curve = chart.panels[0];
    // The series is built from bare pointers, which carry no length: the 6 has to match the size
    // of both lists.
    const CashFlowSeries flows = MakeCashFlowSeries(6, figures.out.data(), figures.in.data());
    const double irr = InternalRateOfReturn(flows, 1.0);
    // 15.238 % a year: the curve runs to the round rate past it.
    EXPECT_NEAR(irr, 15.238, 0.001);
    EXPECT_EQ(curve.xHigh, 20.0);
    ASSERT_EQ(curve.x.size(), static_cast<std::size_t>(kRateSamples + 1));
    // Every 37th sample is enough to tie the curve to the formula. The axis is in percent and the
    // formula takes a fraction, and since the values are compared exactly, the division by 100 has
    // to be done here just as it is for the curve.
    for (std::size_t j = 0; j < curve.x.size(); j += 37) {
        EXPECT_EQ(curve.lines[0].y[j], NetPresentValue(flows, curve.x[j] / 100.0)) << "sample " << j;
    }
    // At a rate of 0 nothing is discounted, so the value is the plain sum: 1500 received less 1000
    // paid. At 10 % the five amounts are worth 1137.24, which leaves the 137.24 of the second
    // mark.
    EXPECT_EQ(curve.lines[0].y.front(), 500.0);
    ASSERT_EQ(curve.markers.size(), 2u);
    EXPECT_EQ(curve.markers[0].x, irr);
    EXPECT_EQ(curve.markers[0].label, "IRR 15.238 %");
    EXPECT_EQ(curve.markers[1].label, "NPV 137.24 at 10.000 %");
    EXPECT_EQ(chart.totals, "NPV 137.24 at 10.000 %; IRR 15.238 %");
    EXPECT_EQ(
        chart.description,
        "Net present value falls from 500.00 at 0 % to -102.82 at 20 %, crossing zero at the internal rate "
        "of return of 15.238 %; at the discount rate of 10.000 % it is 137.24. Net flows of 6 periods range "
        "from -1000.00 to 300.00.");

    const ChartPanel& periods = chart.panels[1];
    // The second panel has one bar for each period, holding what came in less what went out: 0 -
    // 1000 for the start, 300 - 0 for the last.
    ASSERT_EQ(periods.bars.size(), 6u);
    EXPECT_EQ(periods.bars[0].first, -1000.0);
    EXPECT_EQ(periods.bars[5].first, 300.0);
}

// The range goes up to a round rate past whichever is larger, the rate of return or the discount
// rate; only with neither does it fall back to 100. A loss at 5 % therefore ends at 6, and a rate
// of 40 against a return of 15.238 ends at 50. The monthly return is the rate for a month times
// 12, about 0.666 % giving 7.991 %.
TEST(CashFlowChart, WithoutARateOfReturnTheCurveRunsTo100Percent) {
    struct Case {
        const char* name;
        CashFlowFigures figures;
        double high;
        // One mark for the rate of return, if there is one, and one for a discount rate other than
        // 0. A rate of 0 also leaves the net present value out of the totals.
        std::size_t markers;
        const char* totals;
    };
    const Case cases[] = {
        // The flows never return what they cost: "0 or Less", and no mark.
        {"loss", {1.0, 0.0, {1000, 0}, {0, 900}}, 100.0, 0, "IRR 0 or Less"},
        {"loss at a rate", {1.0, 5.0, {1000, 0}, {0, 900}}, 6.0, 1, "NPV -142.86 at 5.000 %; IRR 0 or Less"},
        // A discount rate past the rate of return widens the range to it.
        {"rate past irr", FiveYears(40.0), 50.0, 2, "NPV -389.45 at 40.000 %; IRR 15.238 %"},
        {"monthly", {12.0, 0.0, {1000, 0, 0}, {0, 505, 505}}, 8.0, 1, "IRR 7.991 %"},
    };
    for (const Case& c : cases) {
        const Chart chart = MakeCashFlowChart(c.figures);
        EXPECT_EQ(chart.panels[0].xHigh, c.high) << c.name;
        EXPECT_EQ(chart.panels[0].markers.size(), c.markers) << c.name;
        EXPECT_EQ(chart.totals, c.totals) << c.name;
    }
}

// An index of -1 means that no point is chosen yet. Moves stop at the first and last point instead
// of wrapping round, and a move from -1 enters the chart at one of its ends.
TEST(ChartCursor, MovesFromPointToPointAndTheValueLineFollows) {
    const Chart loan = MakeLoanChart(Loan("", 1, 15, 1995, 12, 120, 9.0, 10000, 0));
    // The loan's start is no payment: the cursor begins at the first.
    EXPECT_EQ(MoveCursor(loan, -1, CursorMove::Next), 1);
    EXPECT_EQ(MoveCursor(loan, -1, CursorMove::Last), 120);
    EXPECT_EQ(MoveCursor(loan, 1, CursorMove::Previous), 1);
    EXPECT_EQ(MoveCursor(loan, 5, CursorMove::Next), 6);
    EXPECT_EQ(MoveCursor(loan, 120, CursorMove::Next), 120);
    EXPECT_EQ(MoveCursor(loan, 50, CursorMove::First), 1);
    EXPECT_EQ(MoveCursor(loan, 50, CursorMove::Last), 120);
    // The first payment bears 0.75 % of 10000.00, that is 75.00, and the rest of the 126.68 paid
    // brings the balance to 9948.32.
    EXPECT_EQ(ValueLineText(loan, 1),
              "Payment 1, due 1/15/1995: remaining principal 9948.32, interest so far 75.00");
    EXPECT_EQ(ValueLineText(loan, 120),
              "Payment 120, due 12/15/2004: remaining principal 0.00, interest so far 5201.09");
    EXPECT_EQ(ValueLineText(loan, 0), "");
    // A position is rounded to the nearest point and then held within the cursor's range: 0.0
    // gives 1, as the start is no stop, and 500.0 gives 120.
    EXPECT_EQ(NearestPoint(loan, 0.0), 1);
    EXPECT_EQ(NearestPoint(loan, 7.4), 7);
    EXPECT_EQ(NearestPoint(loan, 7.6), 8);
    EXPECT_EQ(NearestPoint(loan, 500.0), 120);

    const Chart flows = MakeCashFlowChart(FiveYears(10.0));
    // On the curve, unlike on the loan, the first point at index 0 is a stop of its own, the value
    // at a rate of 0.
    EXPECT_EQ(MoveCursor(flows, -1, CursorMove::First), 0);
    EXPECT_EQ(ValueLineText(flows, 0), "Rate 0.000 %: net present value 500.00");
    EXPECT_EQ(ValueLineText(flows, 100), "Rate 10.000 %: net present value 137.24");

    const Chart empty = MakeLoanChart(Loan("", 3, 1, 2010, 1, 0, 5.0, 1000, 0));
    // With no payment to stand on, the cursor stays at -1 whatever the move, and the value line
    // for it is empty.
    EXPECT_EQ(MoveCursor(empty, -1, CursorMove::Next), -1);
    EXPECT_EQ(ValueLineText(empty, -1), "");
}

// Texts measured as a fixed-pitch font would: 6 units a character, 11 high
// (a title's 7 and 14).
class FixedMeasure final : public TextMeasure {
public:
    // Width depends only on the number of characters and the role, so the layouts are the same on
    // every machine and with every font, and sizes can be worked out by hand.
    int Width(TextRole role, std::string_view text) override {
        return static_cast<int>(text.size()) * (role == TextRole::Title ? 7 : 6);
    }
    int Height(TextRole role) override { return role == TextRole::Title ? 14 : 11; }
};

TEST(ChartLayout, NoTextOverlapsAnotherAtAnySize) {
    // Each chart strains the layout in its own way: a long title and many years, amounts below
    // zero, two panels, and three lines with long legends. A title of 13 and 40 characters at 7
    // units each would need 371, more than the narrower windows have.
    const Chart charts[] = {
        MakeLoanChart(
            Loan("A name of exactly forty characters......", 12, 31, 2199, 12, 766, 7.0, 100000, 0)),
        MakeLoanChart(Loan("", 6, 30, 2001, 2, 6, 12.0, 8000, -1500)),
        MakeCashFlowChart(FiveYears(10.0)),
        MakeExtraLoanChart(WithExtras(Mortgage(), 100, 1, {{60, 10000}})),
    };
    const RECT sizes[] = {
        {0, 0, 320, 200}, {0, 0, 320, 240}, {0, 0, 800, 560}, {0, 0, 1920, 1040}, {0, 0, 200, 90}};
    FixedMeasure measure;
    for (const Chart& chart : charts) {
        for (const RECT& size : sizes) {
            const ChartLayout layout = LayOutChart(chart, size, measure);
            const std::string where =
                chart.title + " at " + std::to_string(size.right) + "x" + std::to_string(size.bottom);
            for (std::size_t i = 0; i < layout.texts.size(); ++i) {
                const PlacedText& a = layout.texts[i];
                EXPECT_GE(a.box.left, size.left) << where << ": " << a.text;
                EXPECT_LE(a.box.right, size.right) << where << ": " << a.text;
                EXPECT_GE(a.box.top, size.top) << where << ": " << a.text;
                EXPECT_LE(a.box.bottom, size.bottom) << where << ": " << a.text;
                // Starting at i + 1 compares each pair once and never a text with itself, which
                // would overlap.
                for (std::size_t j = i + 1; j < layout.texts.size(); ++j) {
                    EXPECT_FALSE(Overlaps(a.box, layout.texts[j].box))
                        << where << ": \"" << a.text << "\" and \"" << layout.texts[j].text << "\"";
                }
            }
            // No text reaches into an axis's tick marks.
            for (std::size_t p = 0; p < layout.panels.size(); ++p) {
                const PanelLayout& panel = layout.panels[p];
                std::vector<RECT> ticks;
                // The tick marks are rebuilt as rectangles one unit thick, the amounts' to the
                // left of the plot and the others' below it. A RECT's right and bottom edges lie
                // outside it, hence the + 1: with the plot's left at 60 and a tick of 4, the mark
                // covers 56 to 60.
                for (const ChartTick& tick : panel.amounts.ticks) {
                    const int y = YPosition(panel, tick.value);
                    ticks.push_back({panel.plot.left - panel.tick, y, panel.plot.left + 1, y + 1});
                }
                for (const ChartTick& tick : panel.xTicks) {
                    const int x = XPosition(chart.panels[p], panel, tick.value);
                    ticks.push_back({x, panel.plot.bottom, x + 1, panel.plot.bottom + panel.tick + 1});
                }
                for (const RECT& tick : ticks) {
                    for (const PlacedText& text : layout.texts) {
                        EXPECT_FALSE(Overlaps(tick, text.box)) << where << ": a tick and " << text.text;
                    }
                }
            }
            // Each axis spans the panel's amounts, not a range far beyond them.
            for (std::size_t p = 0; p < layout.panels.size(); ++p) {
                const PanelLayout& panel = layout.panels[p];
                // A panel that found no room has an empty plot, and its axis has nothing to show.
                if (panel.plot.right > panel.plot.left) {
                    const double span = chart.panels[p].yHigh - chart.panels[p].yLow;
                    // Widening to round steps may stretch the axis, but only so far: -102.82 to
                    // 500 drawn as -500 to 500 is 1000 against 602.82, well within four times. The
                    // small constant leaves room for tiny amounts, whose step cannot go below a
                    // cent.
                    EXPECT_LE(panel.amounts.high - panel.amounts.low, 4 * span + 0.02)
                        << where << ", panel " << p;
                }
            }
            for (const LegendSwatch& swatch : layout.swatches) {
                for (const PlacedText& text : layout.texts) {
                    EXPECT_FALSE(Overlaps(swatch.box, text.box)) << where << ": swatch and " << text.text;
                }
            }
        }
    }
}

// The horizontal axis's labels stand apart by the layout's gap (a third of a
// label's height, 3 units here), not merely side by side, at every width;
// and a short plot that has room for only some amount labels keeps the one
// of 0, the line every amount stands on.
TEST(ChartLayout, AxisLabelsKeepTheirGapAndZeroIsKept) {
    const Chart charts[] = {
        MakeLoanChart(Loan("", 1, 15, 1995, 12, 360, 9.0, 10000, 0)),
        MakeLoanChart(Loan("", 6, 30, 2001, 2, 6, 12.0, 8000, -1500)),
        MakeCashFlowChart(FiveYears(10.0)),
        MakeCashFlowChart({1.0, 0.0, std::vector<double>(40, 100.0), std::vector<double>(40, 0.0)}),
    };
    constexpr int kGap = 3;
    FixedMeasure measure;
    for (const Chart& chart : charts) {
        // Going through widths in small steps matters because the number of labels jumps as room
        // is gained, and a gap that is too small may show only just before or after such a jump.
        for (int width = 120; width <= 1000; width += 3) {
            const ChartLayout layout = LayOutChart(chart, {0, 0, width, 400}, measure);
            for (std::size_t p = 0; p < layout.panels.size(); ++p) {
                const PanelLayout& panel = layout.panels[p];
                std::vector<RECT> labels;
                for (const PlacedText& text : layout.texts) {
                    // The labels are recognised by their place, not by their text: those whose top
                    // lies in the strip of 2 * 3 + 11 = 17 units right below the plot.
                    if (text.box.top > panel.plot.bottom &&
                        text.box.top <= panel.plot.bottom + 2 * kGap + 11) {
                        labels.push_back(text.box);
                    }
                }
                // The order in which the layout lists its texts is not relied on. Once sorted from
                // left to right, only neighbours need comparing.
                std::sort(labels.begin(), labels.end(),
                          [](const RECT& a, const RECT& b) { return a.left < b.left; });
                for (std::size_t k = 1; k < labels.size(); ++k) {
                    EXPECT_GE(labels[k].left - labels[k - 1].right, kGap)
                        << chart.title << " at width " << width << ", panel " << p << ", label " << k;
                }
            }
        }
    }
    // Heights at which a panel has room for fewer amount labels than ticks.
    for (const Chart& chart : {charts[1], charts[2]}) {
        // These two charts have amounts on both sides of zero, so the 0.00 label stands between
        // others and could be the one left out when the height is short.
        for (int height = 90; height <= 200; height += 5) {
            const ChartLayout layout = LayOutChart(chart, {0, 0, 400, height}, measure);
            for (std::size_t p = 0; p < layout.panels.size(); ++p) {
                const PanelLayout& panel = layout.panels[p];
                if (panel.plot.right <= panel.plot.left) {
                    continue;
                }
                const int zero = YPosition(panel, 0.0);
                const bool shown =
                    std::any_of(layout.texts.begin(), layout.texts.end(), [&](const PlacedText& t) {
                        // The text alone would not do: the label must also lie to the left of the
                        // plot and cover the row where zero is drawn.
                        return t.text == "0.00" && t.box.right < panel.plot.left && t.box.top <= zero &&
                               t.box.bottom >= zero;
                    });
                EXPECT_TRUE(shown) << chart.title << " at height " << height << ", panel " << p;
            }
        }
    }
}

TEST(ChartLayout, RoomyWindowShowsEveryPart) {
    const Chart chart = MakeLoanChart(Loan("Ann Smith", 1, 15, 1995, 12, 120, 9.0, 10000, 0));
    FixedMeasure measure;
    const ChartLayout layout = LayOutChart(chart, {0, 0, 800, 560}, measure);
    std::vector<std::string> texts;
    for (const PlacedText& text : layout.texts) {
        texts.push_back(text.text);
    }
    for (const char* expected : {"Loan Chart - Ann Smith", "Total paid 15201.09; total interest 5201.09",
                                 "Remaining principal", "Interest paid so far", "1995", "2004", "10000.00"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    EXPECT_EQ(layout.swatches.size(), 4u);
    ASSERT_EQ(layout.panels.size(), 1u);
    // The payments run from 1995 to 2004, and at this width all ten years keep their labels.
    EXPECT_EQ(layout.panels[0].xTicks.size(), 10u);
    // Narrow, the totals go on two lines and the years thin out.
    const ChartLayout narrow = LayOutChart(chart, {0, 0, 240, 200}, measure);
    texts.clear();
    for (const PlacedText& text : narrow.texts) {
        texts.push_back(text.text);
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Total paid 15201.09;"), texts.end());
    EXPECT_LT(narrow.panels[0].xTicks.size(), 10u);
    // Thinning must leave at least two years, or the axis would no longer show how far apart they
    // are.
    EXPECT_GE(narrow.panels[0].xTicks.size(), 2u);
}

} // namespace
