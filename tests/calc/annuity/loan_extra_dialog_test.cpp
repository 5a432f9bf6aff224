// The loan with extra payments as a user works it: its menu item, what it
// opens with, Calculate with extras and its messages, the one-time box's
// keystrokes, and its schedule in the schedule window.

#include "calc/calculators.h"
#include "export/results.h"
#include "platform/core/user.h"
#include "platform/help/help.h"
#include "platform/kernel/kernel.h"
#include "resources/loan_extra_ids.h"
#include "resources/menu.h"
#include "resources/schedule_ids.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace LoanExtraControl;
// Runs the extra-payments dialog from its menu item to its schedule window, with the DOS date
// pinned so that due dates are predictable. Entries go in by keystroke or paste, Calculate turns
// them into result texts or one message box, and a success enables Schedule. The fixture keeps the
// dialog's handle, because the active dialog changes while the schedule is open and must change
// back afterwards. Table rows each begin with a fresh dialog, so that results and button states
// belong to that row.
constexpr int kCalculate = IDOK;

class LoanExtraDialog : public CalculatorTest {
protected:
    // The date is set before opening because it becomes the first due date, and the handle is
    // taken once the dialog exists.
    void SetUp() override {
        SetDosDateForTesting(&kToday);
        OpenCalculator({"&Calculations", "Loan with &Extra Payments"});
        dialog = app.Dialog();
    }
    // Drops the pinned date so that it does not outlast the test.
    void TearDown() override { SetDosDateForTesting(nullptr); }

    // Reopening creates another window, so the stored handle must be renewed; the old one no
    // longer names a living dialog.
    void Reopen() {
        app.Click(IDCANCEL);
        OpenCalculator({"&Calculations", "Loan with &Extra Payments"});
        dialog = app.Dialog();
    }
    // The worked loan: 360 monthly payments of 200000.00 at 6 %.
    void FillWorkedLoan() { Fill({{kPaymentsField, "360"}, {kRateField, "6"}, {kPrincipalField, "200000"}}); }

    // Reads from whatever dialog is active, so it may be called only while the schedule window is
    // open. The length excludes the terminator: 10 characters need a buffer of 11, and the resize
    // to the count copied drops the extra one.
    std::string ScheduleText() {
        const HWND text = GetDlgItem(ActiveDialog, ScheduleControl::kScheduleText);
        std::string buffer(static_cast<std::size_t>(GetWindowTextLength(text)) + 1, '\0');
        buffer.resize(
            static_cast<std::size_t>(GetWindowText(text, buffer.data(), static_cast<int>(buffer.size()))));
        return buffer;
    }

    // Counting from January 1, 2025, payment 360 falls on 12/1/2054 and payment 295 on 7/1/2049.
    static constexpr DosDate kToday = {2025, 1, 1};
    // The dialog under test, kept apart from ActiveDialog, which points to the schedule window
    // while that is open.
    HWND dialog;
};

TEST_F(LoanExtraDialog, OpensAfterTheLoanInTheMenuLikeTheLoanDialog) {
    EXPECT_EQ(app.Caption(), "Loan with Extra Payments");
    EXPECT_EQ(ActiveCommand, kCmdLoanExtraPayments);
    EXPECT_EQ(AmortDialog, dialog);
    EXPECT_FALSE(app.MenuEnabled({"&Calculations"})) << "one calculator at a time";
    EXPECT_EQ(app.Text(kDueDateField), "1/1/2025");
    EXPECT_EQ(app.Text(kBalloonField), "0.0");
    EXPECT_EQ(app.Text(kExtraField), "0.0");
    EXPECT_EQ(app.Text(kExtraStartField), "1");
    EXPECT_EQ(app.Text(kOneTimeBox), "");
    EXPECT_FALSE(app.Enabled(kScheduleButton));
    EXPECT_EQ(app.FocusId(), kPreparedForField);
    ExpectTabOrder({kDueDateField, kFrequencyList, kPaymentsField, kRateField, kPrincipalField, kBalloonField,
                    kExtraField, kExtraStartField, kOneTimeBox});
    app.Key(Qt::Key_F1);
    const std::vector<HelpRequestRecord> help = app.TakeHelpRequests();
    // Asserted so that the index below is valid; the request must carry this dialog's command
    // number, not the plain loan's.
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].data, static_cast<DWORD>(kCmdLoanExtraPayments));
}

// The worked cases typed as a user types them; the figures are those of the
// independent computation in loan_extra_test.cpp.
TEST_F(LoanExtraDialog, CalculateShowsWhatTheExtrasSave) {
    // A null entry leaves the field as it opened. The savings are differences from the first row:
    // with both extras, 360 - 272 = 88 payments, or 88 / 12 = 7.33 years, and 231676.38 -
    // 162105.49 = 69570.89 of interest. The last row splits the lump into 4000 and 6000 around a
    // blank line and must match the row before it.
    const struct {
        const char* name;
        const char* extra;
        const char* oneTime;
        const char *made, *lastDue, *last, *interest, *saved, *years;
    } cases[] = {
        {"no extras", nullptr, nullptr, "360", "12/1/2054", "1199.10", "231676.38", "0.00", "0.00"},
        {"100.00 extra", "100", nullptr, "295", "7/1/2049", "602.26", "182537.97", "49138.41", "5.42"},
        {"a lump at 60", nullptr, "60 10000", "326", "2/1/2052", "920.38", "200628.22", "31048.16", "2.83"},
        {"both", "100", "60 10000", "272", "8/1/2047", "49.11", "162105.49", "69570.89", "7.33"},
        {"the lump in two lines", "100", "60 4000\r\n\r\n60 6000", "272", "8/1/2047", "49.11", "162105.49",
         "69570.89", "7.33"},
    };
    for (const auto& c : cases) {
        Reopen();
        FillWorkedLoan();
        Fill({{kExtraField, c.extra}});
        if (c.oneTime) {
            app.Paste(kOneTimeBox, c.oneTime);
        }
        app.Click(kCalculate);
        EXPECT_EQ(Messages(), Boxes{}) << c.name;
        // The same in every row: extras shorten the loan but leave the regular payment alone.
        EXPECT_EQ(app.Text(kPaymentText), "1199.10") << c.name;
        EXPECT_EQ(app.Text(kPaymentsMadeText), c.made) << c.name;
        EXPECT_EQ(app.Text(kLastDueDateText), c.lastDue) << c.name;
        EXPECT_EQ(app.Text(kLastPaymentText), c.last) << c.name;
        EXPECT_EQ(app.Text(kTotalInterestText), c.interest) << c.name;
        EXPECT_EQ(app.Text(kInterestSavedText), c.saved) << c.name;
        EXPECT_EQ(app.Text(kTimeSavedText), c.years) << c.name;
        EXPECT_TRUE(app.Enabled(kScheduleButton)) << c.name;
        EXPECT_EQ(app.FocusId(), kScheduleButton) << c.name;
    }
    EXPECT_EQ(app.Text(kExtraField), "100.00") << "written back in its format";
}

// The shared fields say what the loan dialog says; the new ones speak in the
// same voice, and a refused line of the box is named, with the caret on it.
TEST_F(LoanExtraDialog, BadEntriesGetAMessageAndLoseNothing) {
    const struct {
        const char* name;
        FieldKeys extra;
        const char* oneTime;
        const char* message;
        const char* caption;
        int focus;
        int caret; // where the selection starts and ends in the box, or -1 where it is not looked at
    } cases[] = {
        {"an empty extra",
         {kExtraField, ""},
         nullptr,
         "Please enter data!",
         "Data Entry Error",
         kExtraField,
         -1},
        {"a negative extra",
         {kExtraField, "-5"},
         nullptr,
         "Number is too small!",
         "Data Entry Error",
         kExtraField,
         -1},
        {"start 0",
         {kExtraStartField, "0"},
         nullptr,
         "Number is too small!",
         "Data Entry Error",
         kExtraStartField,
         -1},
        {"payment 0",
         {kExtraField, nullptr},
         "60 5\r\n0 100",
         "Payment Number on line 2 out of range!",
         "Data Entry Error",
         kOneTimeBox,
         6},
        {"past the last",
         {kExtraField, nullptr},
         "361 100",
         "Payment Number on line 1 out of range!",
         "Data Entry Error",
         kOneTimeBox,
         0},
        // Not the caret's line, which the filter takes back as it is pasted.
        {"a pasted negative amount",
         {kExtraField, nullptr},
         "\r\n\r\n12 -100\r\n1 1",
         "One-time Extra Payment on line 3 is negative!",
         "Data Entry Error",
         kOneTimeBox,
         4},
        {"a number alone",
         {kExtraField, nullptr},
         "12",
         "One-time Extra Payment on line 1 not complete!",
         "Data Entry Error",
         kOneTimeBox,
         0},
    };
    for (const auto& c : cases) {
        Reopen();
        FillWorkedLoan();
        if (c.extra.keys && !*c.extra.keys) {
            app.Focus(c.extra.id);
            app.Key(Qt::Key_Delete);
        }
        Fill({c.extra});
        if (c.oneTime) {
            app.Paste(kOneTimeBox, c.oneTime);
        }
        const std::string box = app.Text(kOneTimeBox);
        app.TakeBeeps();
        app.Click(kCalculate);
        EXPECT_EQ(Messages(), (Boxes{{c.message, c.caption}})) << c.name;
        EXPECT_EQ(app.FocusId(), c.focus) << c.name;
        if (c.caret >= 0) {
            const auto selection =
                static_cast<DWORD>(SendDlgItemMessage(dialog, kOneTimeBox, EM_GETSEL, 0, 0));
            EXPECT_EQ(LOWORD(selection), c.caret) << c.name << ": the caret at the line's start";
            EXPECT_EQ(HIWORD(selection), c.caret) << c.name << ": nothing selected";
        }
        EXPECT_EQ(app.Text(kOneTimeBox), box) << c.name << ": nothing lost";
        EXPECT_FALSE(app.Enabled(kScheduleButton)) << c.name;
        EXPECT_EQ(app.Text(kPaymentsMadeText), "0") << c.name << ": the results as they were";
    }
    // The refused line gets the caret at its start.
    const HWND box = GetDlgItem(dialog, kOneTimeBox);
    EXPECT_EQ(LOWORD(SendMessage(box, EM_GETSEL, 0, 0)), 0);

    // A balloon larger than the principal: the loan's own message.
    Reopen();
    Fill({{kPaymentsField, "12"},
          {kRateField, "12"},
          {kPrincipalField, "1000"},
          {kBalloonField, "2000"},
          {kExtraField, "50"}});
    app.Click(kCalculate);
    EXPECT_EQ(Messages(), (Boxes{{"Payment exceeds preset limits!", "Data Error"}}));
    EXPECT_EQ(app.Text(kPaymentText), "");
}

// The box takes digits, spaces and one point with two decimals, keystroke by
// keystroke; anything else is a beep and is taken back.
TEST_F(LoanExtraDialog, TheOneTimeBoxIsFilteredAsItIsTyped) {
    // Four keystrokes are refused: x, the minus, a and the third decimal.
    app.Type(kOneTimeBox, "6x0 -1a0000.505");
    EXPECT_EQ(app.Text(kOneTimeBox), "60 10000.50");
    EXPECT_EQ(app.TakeBeeps(), 4);
    app.Key(Qt::Key_Return);
    // The 8 would begin a third word and is taken back, but the space before it stays.
    app.TypeMore("12 7 8");
    EXPECT_EQ(app.Text(kOneTimeBox), "60 10000.50\r\n12 7 ") << "no third word";
    EXPECT_EQ(app.TakeBeeps(), 1);
}

// A one-time extra with the last payment, which pays only what is owed,
// saves nothing; the interest saved, a difference of sums that comes out a
// trifle below 0, reads "0.00" in the dialog and in what is exported of it,
// and the schedule says the extra was not needed.
TEST_F(LoanExtraDialog, NothingSavedReadsAsZeroAndAnUnneededExtraIsSaid) {
    Fill({{kPaymentsField, "12"}, {kRateField, "7"}, {kPrincipalField, "10000"}});
    app.Paste(kOneTimeBox, "12 100");
    app.Click(kCalculate);
    ASSERT_EQ(Messages(), Boxes{});
    EXPECT_EQ(app.Text(kPaymentsMadeText), "12");
    EXPECT_EQ(app.Text(kInterestSavedText), "0.00");
    EXPECT_EQ(app.Text(kTimeSavedText), "0.00");
    const CalculatorEntry* calculator = FindCalculator(kCalculators, kCmdLoanExtraPayments);
    ASSERT_TRUE(calculator);
    const std::string csv = CsvText(CalculatorResults(dialog, *calculator, ItemHeading::With));
    EXPECT_NE(csv.find("Interest Saved ($),0.00\r\n"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("-0.00"), std::string::npos) << csv;
    app.Click(kScheduleButton);
    app.Pump();
    ASSERT_EQ(ActiveCommand, kCmdSchedule);
    const std::string text = ScheduleText();
    EXPECT_TRUE(text.ends_with(" The extra payments saved 0 payments and $0.00 of interest.\r\n"
                               " The one-time extra payment on payment 12 was not needed.\r\n"))
        << text;
}

// Schedule opens the schedule window with the Extra column and the closing
// line; closing it gives this dialog back its place, as the loan's.
TEST_F(LoanExtraDialog, TheScheduleShowsTheExtrasAndWhatTheySaved) {
    // Extras of 20 begin with payment 3, and a lump of 100 joins payment 5. The loan then ends one
    // payment early, at 13 of 14, and 1 / 12 of a year shows as 0.08.
    Fill({{kPreparedForField, "Sample Borrower"},
          {kDueDateField, "11/30/1994"},
          {kPaymentsField, "14"},
          {kRateField, "12"},
          {kPrincipalField, "1000"},
          {kBalloonField, "200"},
          {kExtraField, "20"},
          {kExtraStartField, "3"}});
    app.Paste(kOneTimeBox, "5 100");
    app.Click(kCalculate);
    ASSERT_EQ(Messages(), Boxes{});
    EXPECT_EQ(app.Text(kPaymentsMadeText), "13");
    EXPECT_EQ(app.Text(kTimeSavedText), "0.08");
    app.Click(kScheduleButton);
    app.Pump();
    // Must hold before the text is read, since ScheduleText looks in the active dialog.
    ASSERT_EQ(ActiveCommand, kCmdSchedule);
    EXPECT_FALSE(IsWindowEnabled(dialog));
    const std::string text = ScheduleText();
    EXPECT_NE(text.find("   Number   Due Date   Payment      Extra    Portion   Portion     Principal\r\n"),
              std::string::npos);
    // The extra is 20 + 100, and 63.52 + 120.00 equals 176.10 + 7.42.
    EXPECT_NE(text.find("       5     3/30/95      63.52     120.00     176.10       7.42      566.39\r\n"),
              std::string::npos);
    // The final payment covers only the balance and its interest, 4.76 + 0.05, and takes no extra.
    // The year's 300.00 is ten extras of 20 plus the lump. One payment saved is worded in the
    // singular.
    EXPECT_NE(text.find("      13    11/30/95       4.81       0.00       4.76       0.05        0.00\r\n"
                        "                      ---------  ---------  ---------  ---------\r\n"
                        "      Annual Totals:     640.02     300.00     892.42      47.60\r\n\r\n"
                        " The extra payments saved 1 payment and $22.23 of interest.\r\n"),
              std::string::npos)
        << text;
    // With the schedule in front, F1 must ask for the schedule's help.
    app.Key(Qt::Key_F1);
    const std::vector<HelpRequestRecord> help = app.TakeHelpRequests();
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].data, static_cast<DWORD>(kCmdSchedule));

    // Goes to the active dialog, which is the schedule window at this point, not the calculator.
    SendMessage(ActiveDialog, WM_CLOSE, 0, 0);
    app.Pump();
    EXPECT_EQ(ActiveDialog, dialog);
    EXPECT_EQ(ActiveCommand, kCmdLoanExtraPayments) << "the extras' dialog, not the loan's";
    EXPECT_TRUE(IsWindowEnabled(dialog));
    // Coming back does not enable the button again.
    EXPECT_FALSE(app.Enabled(kScheduleButton));
}

} // namespace
