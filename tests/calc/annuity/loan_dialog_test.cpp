// The loan amortization dialog as a user works it: what it opens with,
// Calculate and its messages, the Schedule button, and the menu while it is open.

#include "platform/core/user.h"
#include "platform/kernel/kernel.h"
#include "resources/loan_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the loan dialog through the calculator fixture: it pins the DOS date, opens the dialog
// from its menu item, enters values, presses Calculate and reads back texts, message boxes, button
// states and focus. Two results matter after a Calculate, the payment text and whether Schedule is
// enabled, and the tests follow both through good, bad and repeated calculations. The tables
// reopen the dialog for each row, because the list position and an enabled Schedule button would
// otherwise carry over. The remaining tests cover keystroke filtering, tab order, the greyed menu
// items and what closing leaves behind.
enum Control : int {
    kName = LoanControl::kPreparedForField,
    kDueDate = LoanControl::kDueDateField,
    kFrequency = LoanControl::kFrequencyList,
    kN = LoanControl::kPaymentsField,
    kRate = LoanControl::kRateField,
    kPrincipal = LoanControl::kPrincipalField,
    kBalloon = LoanControl::kBalloonField,
    kPayment = LoanControl::kPaymentText,
    kSchedule = LoanControl::kScheduleButton,
};
constexpr int kCalculate = IDOK;

class LoanDialog : public CalculatorTest {
protected:
    // The date has to be set before the dialog opens, since the due date field is filled from it
    // on opening.
    void SetUp() override {
        SetDosDateForTesting(&kToday);
        OpenCalculator({"&Calculations", "&Loan Amortization"});
    }
    // Null takes the pinned date away again; without it the pointer to kToday would stay set for
    // whichever test runs next.
    void TearDown() override { SetDosDateForTesting(nullptr); }

    // Gives the selected row counted from 0, or LB_ERR (-1) if no row is selected.
    int Frequency() {
        return static_cast<int>(SendDlgItemMessage(app.Dialog(), kFrequency, LB_GETCURSEL, 0, 0));
    }
    // The list gets the focus as a click on it would give it. (Driver::Focus
    // would also send the list an edit control's EM_SETSEL.)
    void FocusList() {
        SetFocus(GetDlgItem(app.Dialog(), kFrequency));
        app.Pump();
    }
    // Down arrows in the list, as a user steps to the frequency.
    void ChooseFrequency(int steps) {
        // The steps count from the row selected now, so they equal the row number only while the
        // list stands at row 0, as it does on opening.
        FocusList();
        for (int k = 0; k < steps; ++k) {
            app.Key(Qt::Key_Down);
        }
    }
    // Closes the dialog and opens it again, as it opens from the menu: a row
    // of a table starts from there, whatever the rows before it left.
    void Reopen() {
        // Cancel must come first: the menu item is greyed as long as a loan dialog is open.
        app.Click(IDCANCEL);
        OpenCalculator({"&Calculations", "&Loan Amortization"});
    }
    // A null entry stands for a field the user leaves alone, so after a reopen the balloon counts
    // as its 0.0 and a rate stays blank. Message boxes are left for the caller to check.
    void Calculate(const char* n, const char* rate, const char* principal, const char* balloon = nullptr) {
        Fill({{kN, n}, {kRate, rate}, {kPrincipal, principal}, {kBalloon, balloon}});
        app.Click(kCalculate);
    }

    // Year, month, day. It is static because its address is handed over and must stay valid
    // between SetUp and TearDown.
    static constexpr DosDate kToday = {1994, 3, 7};
};

TEST_F(LoanDialog, OpensOnTodayMonthlyAndNoSchedule) {
    EXPECT_EQ(app.Caption(), "Loan Amortization");
    EXPECT_EQ(app.Text(kDueDate), "3/7/1994");
    EXPECT_EQ(Frequency(), 0);
    EXPECT_EQ(app.Text(kBalloon), "0.0");
    EXPECT_EQ(app.Text(kPayment), "0.0");
    for (int id : {kName, kN, kRate, kPrincipal}) {
        EXPECT_EQ(app.Text(id), "") << id;
    }
    EXPECT_FALSE(app.Enabled(kSchedule));
    EXPECT_EQ(app.FocusId(), kName);
    EXPECT_EQ(AmortDialog, app.Dialog());
    EXPECT_EQ(ActiveCommand, kCmdLoanAmortization);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.TakeBeeps(), 0);
}

TEST_F(LoanDialog, TabVisitsEveryFieldTheListAndTheButtons) {
    // The walk starts at the name and ends there, so it covers the whole circle. Schedule is
    // absent because it is still disabled, and Tab passes over disabled controls.
    ExpectTabOrder({kDueDate, kFrequency, kN, kRate, kPrincipal, kBalloon, kCalculate, IDCANCEL, kName});
}

TEST_F(LoanDialog, TheFrequencyListOffersTheFourInOrder) {
    const char* names[] = {"Monthly", "Quarterly", "Semiannually", "Annually"};
    ASSERT_EQ(SendDlgItemMessage(app.Dialog(), kFrequency, LB_GETCOUNT, 0, 0), 4);
    for (int k = 0; k < 4; ++k) {
        // LB_GETTEXT copies without a length limit, so the buffer must hold the longest row:
        // "Semiannually" needs 13 characters with its terminator.
        char text[32] = "";
        SendDlgItemMessage(app.Dialog(), kFrequency, LB_GETTEXT, static_cast<WPARAM>(k),
                           reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, names[k]);
    }
    EXPECT_EQ(app.AccessibleName(kFrequency), "Payments are Made:");
}

// One row holds the entries as typed and the payment text expected; the frequency doubles as the
// number of Down arrows from row 0.
struct PaymentCase {
    const char* name;
    int frequency; // list row: 0 monthly ... 3 annually
    const char *n, *rate, *principal, *balloon;
    const char* payment;
};

TEST_F(LoanDialog, CalculateShowsThePaymentAndWritesTheFieldsBack) {
    // Quarterly, 8 % a year is 2 % a period, and 20 payments on 10000 give 611.57. The balloon row
    // amortizes 80000 (532.24) and adds a month's interest on 20000 (116.67), together 648.91. At
    // 8 % a month the 9999th power exceeds a double, leaving interest only: 800.00. The last row
    // owes 1010.00 after one month, plus 999999999.99.
    const PaymentCase cases[] = {
        {"monthly", 0, "360", "7", "100000", nullptr, "665.30"},
        {"monthly with a balloon", 0, "360", "7", "100000", "20000", "648.91"},
        {"quarterly", 1, "20", "8", "10000", "0", "611.57"},
        {"semiannually", 2, "10", "6", "10000", "0", "1172.31"},
        {"annually", 3, "5", "10", "10000", "0", "2637.97"},
        {"an overflowing power: interest only", 0, "9999", "96", "10000", "0", "800.00"},
        {"a huge negative balloon adds to the last payment", 0, "1", "12", "1000", "-999999999.99",
         "1000001009.99"},
    };
    for (const PaymentCase& c : cases) {
        Reopen();
        ChooseFrequency(c.frequency);
        Calculate(c.n, c.rate, c.principal, c.balloon);
        EXPECT_EQ(app.Text(kPayment), c.payment) << c.name;
        EXPECT_TRUE(Messages().empty()) << c.name;
        // Reopen left the button disabled, so this row's own Calculate must have enabled it.
        EXPECT_TRUE(app.Enabled(kSchedule)) << c.name;
        EXPECT_EQ(app.FocusId(), kSchedule) << c.name;
    }
    // The dialog still holds the last row, typed as "12" and "1000"; Calculate has rewritten them
    // with three and two decimals.
    EXPECT_EQ(app.Text(kRate), "12.000");
    EXPECT_EQ(app.Text(kPrincipal), "1000.00");
    EXPECT_EQ(app.Text(kBalloon), "-999999999.99");
    EXPECT_EQ(app.Text(kN), "1");
}

TEST_F(LoanDialog, BadResultsAreRefusedAndKeepTheScheduleAsItWas) {
    // "Data Error" rows pass the field checks and fail on the computed payment: a 2000 balloon on
    // 1000 at 1 % a month gives about -68.85. "Data Entry Error" rows are refused for an entry
    // itself.
    const struct {
        const char* name;
        int frequency; // list row
        const char *n, *rate, *principal, *balloon;
        const char* message;
        const char* caption;
    } cases[] = {
        {"a balloon beyond the loan: negative", 0, "12", "12", "1000", "2000",
         "Payment exceeds preset limits!", "Data Error"},
        {"a huge balloon", 0, "12", "12", "1000", "9999999999.99", "Payment exceeds preset limits!",
         "Data Error"},
        {"9999 payments: no payment", 0, "9999", "10", "10000", "0", "Payment exceeds preset limits!",
         "Data Error"},
        {"a payment of a cent's fraction", 0, "12", "0.001", "0.01", "0", "Payment exceeds preset limits!",
         "Data Error"},
        {"a payment of a trillion", 3, "1", "9999.999", "9999999999.99", "0",
         "Payment exceeds preset limits!", "Data Error"},
        {"a balloon below its minimum", 0, "12", "12", "1000", "-99999999999", "Number is too small!",
         "Data Entry Error"},
        {"a principal too long to show", 0, "12", "12", "999999999999", "0", "Number is too large!",
         "Data Entry Error"},
        {"no rate", 0, "12", nullptr, "1000", "0", "Please enter data!", "Data Entry Error"},
    };
    for (const auto& c : cases) {
        Reopen();
        ChooseFrequency(c.frequency);
        Calculate(c.n, c.rate, c.principal, c.balloon);
        const Boxes boxes = Messages();
        // Stops here if the count is wrong, because the next lines index the first box.
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].first, c.message) << c.name;
        EXPECT_EQ(boxes[0].second, c.caption) << c.name;
        EXPECT_FALSE(app.Enabled(kSchedule)) << c.name;
        // Only a refused result must blank the payment. The std::string makes this compare
        // characters, not pointers.
        if (std::string(c.caption) == "Data Error") {
            EXPECT_EQ(app.Text(kPayment), "") << c.name;
        }
    }
}

TEST_F(LoanDialog, AFailedCalculateLeavesAnEarlierScheduleEnabled) {
    Calculate("12", "12", "1000", "0");
    ASSERT_TRUE(app.Enabled(kSchedule));
    // No reopen in between: the point is that the failure does not withdraw the schedule of the
    // good calculation before it.
    Calculate("12", "12", "1000", "2000");
    EXPECT_EQ(Messages(), (Boxes{{"Payment exceeds preset limits!", "Data Error"}}));
    EXPECT_TRUE(app.Enabled(kSchedule));
}

TEST_F(LoanDialog, ADueDateWithoutItsYearIsNotComplete) {
    // The year stops after two digits, and "19" is not accepted as a short year. The date must be
    // typed first because Calculate does not fill it.
    app.Type(kDueDate, "1/15/19");
    Calculate("12", "12", "1000");
    EXPECT_EQ(Messages(), (Boxes{{"Date not complete!", "Date Error"}}));
    EXPECT_EQ(app.FocusId(), kDueDate);
    EXPECT_EQ(app.Text(kPayment), "0.0");
    EXPECT_FALSE(app.Enabled(kSchedule));
}

TEST_F(LoanDialog, TheDueDateIsTypedAsEveryDateField) {
    app.Type(kDueDate, "13");
    EXPECT_EQ(app.Text(kDueDate), "1") << "no month 13";
    EXPECT_EQ(app.TakeBeeps(), 1);
    // February 29 can be judged only once the year is whole, so the message comes with the final
    // 5, and that digit alone is taken back.
    app.Type(kDueDate, "2/29/1995");
    EXPECT_EQ(Messages(), (Boxes{{"Only 28 days in February", "Data Entry"}}));
    EXPECT_EQ(app.Text(kDueDate), "2/29/199");
    app.Type(kDueDate, "12/31/2199");
    EXPECT_EQ(app.Text(kDueDate), "12/31/2199");
    app.TypeMore("5");
    EXPECT_EQ(app.Text(kDueDate), "12/31/2199") << "nothing behind a complete date";
    app.TakeBeeps();
}

TEST_F(LoanDialog, NumericFieldsRefuseBadKeystrokesAndTheNameTakesAny) {
    // One keystroke is refused in each numeric field, the letter here and the third decimal below,
    // which makes the two beeps.
    app.Type(kN, "1a2");
    EXPECT_EQ(app.Text(kN), "12");
    app.Type(kPrincipal, "10.555");
    EXPECT_EQ(app.Text(kPrincipal), "10.55");
    EXPECT_EQ(app.TakeBeeps(), 2);
    app.Type(kName, "J. O'Brien & Co., 100%");
    EXPECT_EQ(app.Text(kName), "J. O'Brien & Co., 100%");
    app.Type(kName, std::string(45, 'x'));
    EXPECT_EQ(app.Text(kName), std::string(40, 'x'));
}

TEST_F(LoanDialog, ChangingTheFrequencyChangesNothingUntilCalculate) {
    // The same entries mean 20 months at 8/12 % now and 20 quarters at 2 % after the list moves,
    // hence 535.74 and then 611.57.
    Calculate("20", "8", "10000", "0");
    EXPECT_EQ(app.Text(kPayment), "535.74");
    ChooseFrequency(1);
    EXPECT_EQ(Frequency(), 1);
    EXPECT_EQ(app.Text(kPayment), "535.74");
    app.Click(kCalculate);
    EXPECT_EQ(app.Text(kPayment), "611.57");
}

TEST_F(LoanDialog, ScheduleDisablesItsButtonUntilTheNextCalculate) {
    Calculate("14", "12", "1000", "200");
    ASSERT_TRUE(app.Enabled(kSchedule));
    // Typing a new count does not disable the button; pressing Schedule does.
    app.Type(kN, "24");
    EXPECT_TRUE(app.Enabled(kSchedule)) << "changed entries keep the schedule";
    app.Click(kSchedule);
    EXPECT_FALSE(app.Enabled(kSchedule));
}

TEST_F(LoanDialog, PrintIsGreyedAndCalculationsTooWhileTheLoanIsOpen) {
    EXPECT_FALSE(app.MenuEnabled({"&File", "&Print..."}));
    EXPECT_FALSE(app.MenuEnabled({"&Calculations", "&Loan Amortization"}));
}

TEST_F(LoanDialog, CancelClosesItAndForgetsIt) {
    app.Click(IDCANCEL);
    // IsWindow tests the handle itself, while the next two checks make sure the application state
    // no longer refers to the closed window.
    EXPECT_FALSE(IsWindow(app.Dialog()));
    EXPECT_FALSE(AmortDialog);
    EXPECT_FALSE(ActiveDialog);
    EXPECT_TRUE(app.MenuEnabled({"&Calculations", "&Loan Amortization"}));
    EXPECT_FALSE(app.MenuEnabled({"&File", "&Print..."}));
}

TEST_F(LoanDialog, TheCloseBoxClosesItToo) {
    // Takes the other way out, through the window's close box, which must clear the same state as
    // Cancel.
    app.CloseBox();
    EXPECT_FALSE(IsWindow(app.Dialog()));
    EXPECT_FALSE(AmortDialog);
    EXPECT_FALSE(ActiveDialog);
}

} // namespace
