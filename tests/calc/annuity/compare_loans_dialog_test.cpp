// Compare Loans as a user works it: its menu item, what it opens with, the
// names a screen reader gives its fields, Calculate with two and three loans,
// the empty column, the messages naming their loan with the caret on the
// field at fault, and the export of what it shows.

#include "calc/annuity/compare_loans.h"
#include "calc/annuity/schedule.h"
#include "calc/calculators.h"
#include "chart/chart.h"
#include "export/results.h"
#include "platform/core/user.h"
#include "platform/help/help.h"
#include "platform/kernel/kernel.h"
#include "platform/testing/testing.h"
#include "resources/compare_loans_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <QAccessible>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace CompareLoansControl;
// The tests click Calculate through its dialog ID, IDOK, just as Reopen clicks Cancel through
// IDCANCEL.
constexpr int kCalculate = IDOK;
// Column numbers serve both ColumnId, which turns a column and an item into a control ID, and the
// index of the compared loans in the chart test, so they must stay 0, 1 and 2 in the order of the
// columns.
constexpr int kA = 0;
constexpr int kB = 1;
constexpr int kC = 2;

// Each test starts with a newly opened dialog and the date held at 1/1/2025; the helpers address a
// control by column and item, so one test body can work on whichever loan it needs.
class CompareLoansDialog : public CalculatorTest {
protected:
    void SetUp() override {
        // The date must be set before the dialog opens, because the due date field is filled at
        // opening. The expected last due dates rest on it too: payment 360 of a monthly loan first
        // due 1/1/2025 falls 359 months later, on 12/1/2054.
        SetDosDateForTesting(&kToday);
        OpenCalculator({"&Calculations", "Co&mpare Loans"});
    }
    // The date override outlives the fixture object, so it is withdrawn here; otherwise tests that
    // run later in the same program would still see 2025.
    void TearDown() override { SetDosDateForTesting(nullptr); }

    // Cancel has to come first: the Calculations menu is greyed while a calculator is open, so the
    // menu item could not be chosen again. The new dialog starts without the entries of the one
    // before.
    void Reopen() {
        app.Click(IDCANCEL);
        OpenCalculator({"&Calculations", "Co&mpare Loans"});
    }
    // A column's number of payments, rate and principal, and its fees when given.
    void FillLoan(int column, const char* payments, const char* rate, const char* principal,
                  const char* fees = nullptr) {
        // The balloon is not among the fields filled here, so it keeps the 0.0 the dialog opened
        // with unless a test fills it itself.
        Fill({{ColumnId(column, kPaymentsItem), payments},
              {ColumnId(column, kRateItem), rate},
              {ColumnId(column, kPrincipalItem), principal},
              {ColumnId(column, kFeesItem), fees}});
    }
    // Reads whatever the control shows, so it serves for the entry fields as well as the results,
    // for instance to see how Calculate writes an entry back.
    std::string Result(int column, int item) { return app.Text(ColumnId(column, item)); }
    // The name assistive technology reads for the control.
    std::string ReadName(int id) {
        // A missing control or one without an accessible interface gives an empty name, so the
        // caller's comparison fails with the control's ID instead of the test crashing on a null
        // pointer.
        QWidget* widget = WidgetForTesting(GetDlgItem(app.Dialog(), id));
        QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
        return accessible ? accessible->text(QAccessible::Name).toStdString() : std::string();
    }

    // Static storage matters here: SetDosDateForTesting is handed the address of this date, not a
    // copy, and the address has to stay good while the dialog is in use.
    static constexpr DosDate kToday = {2025, 1, 1};
};

TEST_F(CompareLoansDialog, OpensBelowTheLoanWithExtraPaymentsAsEveryCalculator) {
    EXPECT_EQ(app.Caption(), "Compare Loans");
    EXPECT_EQ(ActiveCommand, kCmdCompareLoans);
    EXPECT_FALSE(app.MenuEnabled({"&Calculations"})) << "one calculator at a time";
    EXPECT_EQ(app.Text(kDueDateField), "1/1/2025");
    for (int column = kA; column <= kC; ++column) {
        EXPECT_EQ(Result(column, kFeesItem), "0.0");
        EXPECT_EQ(Result(column, kBalloonItem), "0.0");
        EXPECT_EQ(Result(column, kPaymentsItem), "");
        // Starts at kPaymentItem, the first of the results, and relies on the results being
        // numbered after the entry fields; a new item numbered in this range is expected to open
        // empty as well.
        for (int item = kPaymentItem; item < kColumnItems; ++item) {
            EXPECT_EQ(Result(column, item), "") << column << " " << item;
        }
    }
    EXPECT_EQ(app.Text(kLowestCostText), "");
    EXPECT_EQ(app.FocusId(), kPreparedForField);
    // Tab runs down the five fields of one loan before it passes to the next, so the list ends
    // with the first field of Loan B to show that step.
    ExpectTabOrder({kDueDateField, kFrequencyList, ColumnId(kA, kPaymentsItem), ColumnId(kA, kRateItem),
                    ColumnId(kA, kPrincipalItem), ColumnId(kA, kFeesItem), ColumnId(kA, kBalloonItem),
                    ColumnId(kB, kPaymentsItem)});
    // F1 must ask for this calculator's own topic: the request carries the menu command's number
    // as its data.
    app.Key(Qt::Key_F1);
    const std::vector<HelpRequestRecord> help = app.TakeHelpRequests();
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].data, static_cast<DWORD>(kCmdCompareLoans));
}

// Each field is named with its column, and the labels that name them stand
// behind the captions the dialog shows once at the left.
TEST_F(CompareLoansDialog, EveryFieldIsNamedWithItsLoan) {
    // One case for each kind of entry field, spread over the three columns, so that a wrong column
    // letter or a wrong caption shows, and then the two fields the loans share.
    const struct {
        int id;
        const char* name;
    } cases[] = {
        {ColumnId(kA, kPaymentsItem), "Loan A Number of Payments:"},
        {ColumnId(kB, kRateItem), "Loan B Annual Rate (%):"},
        {ColumnId(kC, kPrincipalItem), "Loan C Loan Principal ($):"},
        {ColumnId(kB, kFeesItem), "Loan B Points and Fees ($):"},
        {ColumnId(kC, kBalloonItem), "Loan C Balloon Payment ($):"},
        {kDueDateField, "First Payment Due Date:"},
        {kFrequencyList, "Payments are Made:"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadName(c.id), c.name) << c.id;
    }
    // The labels behind the names are checked for the results too, not just the entry fields. They
    // exist to give a control its name and must stay hidden, or they would repeat the captions at
    // the left.
    for (int column = kA; column <= kC; ++column) {
        for (int item = 0; item < kColumnItems; ++item) {
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(app.Dialog(), LabelOf(ColumnId(column, item)))))
                << column << " " << item;
        }
    }
}

// The figures are those of the independent computation in compare_loans_test.cpp.
TEST_F(CompareLoansDialog, CalculateShowsWhatEachLoanCostsAndWhichCostsLeast) {
    FillLoan(kA, "360", "6", "200000");
    FillLoan(kB, "360", "5.5", "200000", "4000");
    FillLoan(kC, "180", "5.5", "200000");
    app.Click(kCalculate);
    EXPECT_EQ(Messages(), Boxes{});
    // Total cost is principal, interest and fees: for Loan B 200000 + 208808.08 + 4000 =
    // 412808.08. Its fees also lift its percentage rate to 5.684, above the 5.5 entered, while the
    // loans without fees keep their annual rate.
    const struct {
        int column;
        const char *payment, *interest, *cost, *apr, *lastDue;
    } expected[] = {
        {kA, "1199.10", "231676.38", "431676.38", "6.000", "12/1/2054"},
        {kB, "1135.58", "208808.08", "412808.08", "5.684", "12/1/2054"},
        {kC, "1634.17", "94150.04", "294150.04", "5.500", "12/1/2039"},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(Result(e.column, kPaymentItem), e.payment) << e.column;
        EXPECT_EQ(Result(e.column, kTotalInterestItem), e.interest) << e.column;
        EXPECT_EQ(Result(e.column, kTotalCostItem), e.cost) << e.column;
        EXPECT_EQ(Result(e.column, kAprItem), e.apr) << e.column;
        EXPECT_EQ(Result(e.column, kLastDueDateItem), e.lastDue) << e.column;
    }
    EXPECT_EQ(app.Text(kLowestCostText), "Loan C");
    EXPECT_EQ(Result(kB, kFeesItem), "4000.00") << "written back in its format";
    EXPECT_EQ(Result(kA, kRateItem), "6.000");
}

TEST_F(CompareLoansDialog, AnEmptyColumnIsNotComparedAndATieNamesBothLoans) {
    // Loan B left as it opens: only Loan A and Loan C, which tie.
    FillLoan(kA, "360", "6", "200000");
    // The same entries as Loan A, so both cost 431676.38 and neither may be named alone.
    FillLoan(kC, "360", "6", "200000");
    app.Click(kCalculate);
    EXPECT_EQ(Messages(), Boxes{});
    EXPECT_EQ(Result(kB, kPaymentItem), "");
    EXPECT_EQ(Result(kB, kTotalCostItem), "");
    EXPECT_EQ(Result(kC, kTotalCostItem), "431676.38");
    EXPECT_EQ(app.Text(kLowestCostText), "Loan A and Loan C");

    // Loan C emptied again, fees and balloon as a new column has them.
    Reopen();
    FillLoan(kA, "360", "6", "200000");
    FillLoan(kB, "360", "5.5", "200000", "4000");
    // Fees of 0 must count as no entry, however they are written. If they made the column a
    // started loan, Calculate would ask for its missing data, as it does in the "Loan C partial"
    // case below.
    Fill({{ColumnId(kC, kFeesItem), "0"}, {ColumnId(kC, kBalloonItem), ""}});
    app.Click(kCalculate);
    EXPECT_EQ(Messages(), Boxes{});
    EXPECT_EQ(Result(kC, kPaymentItem), "");
    EXPECT_EQ(app.Text(kLowestCostText), "Loan B");
}

// The loan dialog's messages, each naming its loan, and the new ones in the
// same voice; the caret goes to the field at fault.
TEST_F(CompareLoansDialog, BadEntriesGetAMessageNamingTheLoanAndTheFocusGoesToTheField) {
    const struct {
        const char* name;
        bool loanA; // Loan A filled in first
        // Typed in this order after Loan A. Cases with a bad rate leave the principal blank on
        // purpose: the message must still be about the rate, which shows that a column is checked
        // from the top and stops at the first fault.
        std::vector<FieldKeys> keys;
        const char* message;
        const char* caption;
        int focus;
    } cases[] = {
        {"Loan A empty",
         false,
         {{ColumnId(kB, kPaymentsItem), "360"}},
         "Loan A: Please enter data!",
         "Data Entry Error",
         ColumnId(kA, kPaymentsItem)},
        {"only Loan A",
         true,
         {},
         "Loan B: Please enter data!",
         "Data Entry Error",
         ColumnId(kB, kPaymentsItem)},
        {"Loan C partial",
         true,
         {{ColumnId(kB, kPaymentsItem), "12"},
          {ColumnId(kB, kRateItem), "5"},
          {ColumnId(kB, kPrincipalItem), "1000"},
          {ColumnId(kC, kPaymentsItem), "12"}},
         "Loan C: Please enter data!",
         "Data Entry Error",
         ColumnId(kC, kRateItem)},
        {"a rate of 0",
         true,
         {{ColumnId(kB, kPaymentsItem), "12"}, {ColumnId(kB, kRateItem), "0"}},
         "Loan B: Number is too small!",
         "Data Entry Error",
         ColumnId(kB, kRateItem)},
        {"a negative fee",
         true,
         {{ColumnId(kB, kPaymentsItem), "12"},
          {ColumnId(kB, kRateItem), "5"},
          {ColumnId(kB, kPrincipalItem), "1000"},
          {ColumnId(kB, kFeesItem), "-1"}},
         "Loan B: Number is too small!",
         "Data Entry Error",
         ColumnId(kB, kFeesItem)},
        {"fees as large as the principal",
         true,
         {{ColumnId(kB, kPaymentsItem), "12"},
          {ColumnId(kB, kRateItem), "5"},
          {ColumnId(kB, kPrincipalItem), "1000"},
          {ColumnId(kB, kFeesItem), "1000"}},
         "Loan B: Points and Fees must be less than the Loan Principal!",
         "Data Entry Error",
         ColumnId(kB, kFeesItem)},
        {"a rate too large",
         true,
         {{ColumnId(kB, kPaymentsItem), "12"}, {ColumnId(kB, kRateItem), "1e400"}},
         "Loan B: Number is too large!",
         "Data Entry Error",
         ColumnId(kB, kRateItem)},
        {"a date not complete",
         true,
         {{ColumnId(kB, kPaymentsItem), "12"},
          {ColumnId(kB, kRateItem), "5"},
          {ColumnId(kB, kPrincipalItem), "1000"},
          {kDueDateField, "3/"}},
         "Date not complete!",
         "Date Error",
         kDueDateField},
        {"the longest loan of the least payment",
         true,
         {{ColumnId(kB, kPaymentsItem), "9999"},
          {ColumnId(kB, kRateItem), "0.001"},
          {ColumnId(kB, kPrincipalItem), "0.01"}},
         "Loan B: Payment exceeds preset limits!",
         "Data Error",
         ColumnId(kB, kPaymentsItem)},
    };
    // A new dialog for each case, so that no entry, result or focus left by one case can satisfy
    // the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        if (c.loanA) {
            FillLoan(kA, "360", "6", "200000");
        }
        for (const FieldKeys& field : c.keys) {
            // The keys go in as typed text, so a case can hold what no number variable could:
            // 1e400 is beyond the range of a double and must be refused as too large.
            app.Type(field.id, field.keys);
        }
        app.Click(kCalculate);
        // Exactly one box is expected, even where several fields are blank: with Loan A empty and
        // Loan B barely begun, only Loan A is reported.
        EXPECT_EQ(Messages(), (Boxes{{c.message, c.caption}}));
        EXPECT_EQ(app.FocusId(), c.focus);
        // A refused Calculate must not name a cheapest loan.
        EXPECT_EQ(app.Text(kLowestCostText), "");
    }
}

// The solver finds no rate: that result stays blank and the rest are shown.
TEST_F(CompareLoansDialog, AnAnnualPercentageRateNotFoundIsBlankAndSaidWhy) {
    FillLoan(kA, "12", "10", "1000");
    // Fees of 900 leave 100 of the 1000 borrowed, against twelve payments of 87.92; the rate that
    // would match them is beyond the solver's limit, though the entry itself is valid because the
    // fees are below the principal.
    FillLoan(kB, "12", "10", "1000", "900");
    app.Click(kCalculate);
    EXPECT_EQ(Messages(), (Boxes{{"Loan B: Annual Percentage Rate exceeds preset limits!", "Data Error"}}));
    // The caret goes to the fees, since they are what puts the rate out of reach.
    EXPECT_EQ(app.FocusId(), ColumnId(kB, kFeesItem));
    EXPECT_EQ(Result(kB, kAprItem), "");
    EXPECT_EQ(Result(kB, kPaymentItem), "87.92");
    EXPECT_EQ(Result(kB, kTotalCostItem), "1954.99");
    EXPECT_EQ(Result(kA, kAprItem), "10.000");
    // The comparison goes by total cost and does not need the percentage rate, so Loan B still
    // takes part with 1954.99 and loses to Loan A, the same loan without the fees.
    EXPECT_EQ(app.Text(kLowestCostText), "Loan A");
}

// What the dialog shows goes out with each item named by its loan, and reads
// back as the figures shown.
TEST_F(CompareLoansDialog, ItsResultsExportWithLabelsNamingTheirLoan) {
    Fill({{kPreparedForField, "Sample Borrower"}});
    FillLoan(kA, "360", "6", "200000");
    FillLoan(kB, "360", "5.5", "200000", "4000");
    app.Click(kCalculate);
    ASSERT_EQ(Messages(), Boxes{});
    // The table is read from the open dialog, so Calculate must have succeeded first; hence the
    // ASSERT on the messages above.
    const ResultTable table =
        CalculatorResults(app.Dialog(), *FindCalculator(kCalculators, kCmdCompareLoans), ItemHeading::With);
    const std::string csv = CsvText(table);
    // The first text spans several rows to fix their order: the shared fields, then each item for
    // one loan after another. Loan C was left empty but still has its rows, with nothing after the
    // comma.
    for (const char* line :
         {"Item,Value\r\nPrepared for,Sample Borrower\r\nFirst Payment Due Date,2025-01-01\r\n"
          "Payments are Made,Monthly\r\nLoan A Number of Payments,360\r\nLoan B Number of Payments,360\r\n",
          "Loan A Number of Payments,360\r\n", "Loan B Annual Rate (%),5.500\r\n",
          "Loan B Points and Fees ($),4000.00\r\n", "Loan B Total Cost ($),412808.08\r\n",
          "Loan B Annual Percentage Rate (%),5.684\r\n", "Loan A Last Payment Due Date,12/1/2054\r\n",
          "Loan C Periodic Payment ($),\r\n", "Lowest Total Cost,Loan B\r\n"}) {
        EXPECT_NE(csv.find(line), std::string::npos) << line << "\n" << csv;
    }
    // The heading, Prepared for, the due date and the frequency, every item of the three columns,
    // and the lowest cost.
    EXPECT_EQ(table.size(), 1u + 1u + 2u + 3u * kColumnItems + 1u) << "a row per item";
}

// The chart draws each loan's schedule as it is: a line per loan, each point
// the remaining principal of that loan's schedule row, each to its own end.
TEST_F(CompareLoansDialog, TheChartDrawsEachLoansScheduleRows) {
    FillLoan(kA, "360", "6", "200000");
    // Loan B stays empty so that the chart has a gap to deal with: the lines close up, but Loan C
    // must keep its own name.
    FillLoan(kC, "180", "5.5", "150000", "1000");
    app.Click(kCalculate);
    ASSERT_EQ(Messages(), Boxes{});
    const ComparedLoans* compared = CalculatedComparedLoans(app.Dialog());
    ASSERT_NE(compared, nullptr) << "the dialog keeps the loans whose results it shows";
    std::array<std::optional<ScheduleData>, kLoanCount> loans;
    // An empty column stays empty at its own index, because the chart tells the loans apart by
    // their place in the array. Only the schedule data is passed on; the fees have no part in the
    // remaining principal.
    for (std::size_t k = 0; k < loans.size(); ++k) {
        if ((*compared)[k]) {
            loans[k] = (*compared)[k]->loan;
        }
    }
    // Stops the test here if a loan is missing, since both are dereferenced further down.
    ASSERT_TRUE(loans[kA] && !loans[kB] && loans[kC]);
    const Chart chart = MakeComparedLoansChart(loans);
    ASSERT_EQ(chart.panels.size(), 1u);
    const ChartPanel& panel = chart.panels[0];
    ASSERT_EQ(panel.lines.size(), 2u);
    EXPECT_EQ(panel.x.size(), 361u) << "the start and the longest loan's payments";
    const struct {
        std::size_t line;
        int column;
        const char* legend;
        LineStyle style;
    } lines[] = {{0, kA, "Loan A", LineStyle::Solid}, {1, kC, "Loan C", LineStyle::Dotted}};
    for (const auto& l : lines) {
        const ChartLine& line = panel.lines[l.line];
        EXPECT_EQ(line.legend, l.legend);
        EXPECT_EQ(line.style, l.style);
        const ScheduleData& loan = *loans[static_cast<std::size_t>(l.column)];
        // One point for the start and one for each payment: 361 for Loan A, 181 for Loan C, so the
        // shorter line ends at its own payoff. The check also keeps the indexing by row number
        // below within bounds.
        ASSERT_EQ(line.y.size(), static_cast<std::size_t>(loan.payments) + 1) << l.legend;
        EXPECT_EQ(line.y[0], loan.principal);
        SchedulePayments rows(loan);
        SchedulePayment row{};
        while (rows.Next(row)) {
            // Point 0 is the principal before any payment, so the row numbered n is compared with
            // point n. The comparison is exact: the chart must use the schedule's own balances,
            // not figures that are merely close.
            EXPECT_EQ(line.y[static_cast<std::size_t>(row.number)], row.balance)
                << l.legend << " " << row.number;
        }
    }
    EXPECT_NE(std::find_if(panel.yearTicks.begin(), panel.yearTicks.end(),
                           [](const ChartTick& tick) { return tick.label == "2054"; }),
              panel.yearTicks.end())
        << "the years run to the longest loan's last";
    // Payment 200 falls 199 months after 1/1/2025, in August 2041; the first 23 characters end
    // with the first digit of the year.
    EXPECT_EQ(ValueLineText(chart, 200).substr(0, 23), "Payment 200, due 8/01/2");
    // Loan C has 180 payments, so at payment 200 it has no balance to show and the text must say
    // so.
    EXPECT_NE(ValueLineText(chart, 200).find("Loan C paid off"), std::string::npos)
        << ValueLineText(chart, 200);
}

} // namespace
