// The schedule window as a user meets it: opened from the loan dialog's
// Schedule button, its text, the loan dialog disabled meanwhile and active
// again afterwards, the menu while each is open, and the schedules it refuses.

#include "calc/annuity/loan.h"
#include "platform/core/observe.h"
#include "platform/core/user.h"
#include "platform/help/help.h"
#include "platform/kernel/kernel.h"
#include "platform/testing/testing.h"
#include "resources/loan_ids.h"
#include "resources/menu.h"
#include "resources/schedule_ids.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// Opens the loan dialog through the menu, presses its Schedule button and checks the schedule
// window from the outside: its text, its size, its menu and what its closing leaves behind. The
// tests share two window handles and the dialog that the test driver is aimed at. A loan has to be
// calculated before the button can open anything, and after a schedule closes the driver has to be
// aimed at the loan dialog again. Schedules that are refused are checked by their message box, the
// beep and the loan dialog's state, and some also by the blocks still allocated.
enum Control : int {
    kName = LoanControl::kPreparedForField,
    kDueDate = LoanControl::kDueDateField,
    kFrequency = LoanControl::kFrequencyList,
    kN = LoanControl::kPaymentsField,
    kRate = LoanControl::kRateField,
    kPrincipal = LoanControl::kPrincipalField,
    kBalloon = LoanControl::kBalloonField,
    kPayment = LoanControl::kPaymentText,
    kScheduleButton = LoanControl::kScheduleButton,
    kText = ScheduleControl::kScheduleText,
};

// The control ids above belong to two dialogs, so a call on the driver finds its control just when
// the driver is aimed at the right one. The helpers move that aim along with the windows.
class ScheduleWindow : public CalculatorTest {
protected:
    // The date is pinned before the dialog opens, because the schedule's heading prints it and a
    // test compares that heading to the character.
    void SetUp() override {
        SetDosDateForTesting(&kToday);
        OpenCalculator({"&Calculations", "&Loan Amortization"});
        loan = app.Dialog();
    }
    void TearDown() override { SetDosDateForTesting(nullptr); }

    // The loan of the 14-payment example, calculated.
    void CalculateSampleLoan() {
        // The frequency stays as the dialog opens with it, which is monthly: payment 14 of a loan
        // first due on 11/30/94 falls on 12/30/95, 13 months later.
        Fill({{kName, "Sample Borrower"},
              {kDueDate, "11/30/1994"},
              {kN, "14"},
              {kRate, "12"},
              {kPrincipal, "1000"},
              {kBalloon, "200"}});
        app.Click(IDOK);
        // With 1 % a month the growth over 14 payments is about 1.14947, so the payment is
        // (1149.47 - 200) * 0.01 / 0.14947 = 63.52. A failed ASSERT leaves just this helper; the
        // calling test runs on.
        ASSERT_EQ(app.Text(kPayment), "63.52");
    }
    // Schedule, as a click; the keystrokes then go to the schedule window.
    void OpenSchedule() {
        app.Click(kScheduleButton);
        // Takes whatever dialog is active after the click. Were the schedule refused, this would
        // not be a schedule window, so tests that expect one check the handle first.
        schedule = ActiveDialog;
        app.SetDialog(schedule);
    }
    void CloseSchedule() {
        // The close box is that of the dialog the driver is aimed at, so this must run while it is
        // aimed at the schedule. The old handle stays in the member, which lets a test ask whether
        // the window is gone.
        app.CloseBox();
        app.SetDialog(loan);
    }
    std::string ScheduleText() const {
        const HWND control = GetDlgItem(schedule, kText);
        // The reported length leaves out the terminating null, while the size given to
        // GetWindowText counts it; without the extra char the last character would be cut off.
        std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLength(control)) + 1);
        GetWindowText(control, buffer.data(), static_cast<int>(buffer.size()));
        return buffer.data();
    }
    // The loan dialog as the schedule's closing must leave it.
    void ExpectLoanDialogActiveAgain(const char* when) {
        EXPECT_TRUE(IsWindowEnabled(loan)) << when;
        EXPECT_EQ(ActiveDialog, loan) << when;
        EXPECT_EQ(AmortDialog, loan) << when;
        EXPECT_EQ(ActiveCommand, kCmdLoanAmortization) << when;
        EXPECT_FALSE(app.MenuEnabled({"&File", "&Print..."})) << when;
        // The loan command stays grey because the loan dialog is still open; it comes back once
        // that dialog is cancelled too.
        EXPECT_FALSE(app.MenuEnabled({"&Calculations", "&Loan Amortization"})) << when;
        EXPECT_FALSE(app.Enabled(kScheduleButton)) << when << ": until the next Calculate";
    }

    // Schedule, and the window refuses the schedule: the beep and the box,
    // owned by the schedule window, which has closed itself when the loop is
    // idle again.
    void ExpectRefused(const char* name) {
        // Clicks directly instead of through OpenSchedule, since the window is gone by the time
        // the click returns and the driver must stay aimed at the loan dialog.
        app.Click(kScheduleButton);
        const std::vector<MessageBoxRecord> boxes = app.TakeMessages();
        ASSERT_EQ(boxes.size(), 1u) << name;
        EXPECT_EQ(boxes[0].text, "Not enough Memory!") << name;
        EXPECT_EQ(boxes[0].caption, "Memory") << name;
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION)) << name;
        // An owner that is not the loan dialog and no longer exists shows that the schedule window
        // was created first and then closed itself.
        EXPECT_NE(boxes[0].owner, loan) << name;
        EXPECT_FALSE(IsWindow(boxes[0].owner)) << name << ": the window closed itself";
        EXPECT_EQ(app.TakeBeeps(), 1) << name;
        ExpectLoanDialogActiveAgain(name);
    }

    // Static, so that the pointer handed over in SetUp stays valid for the whole test.
    static constexpr DosDate kToday = {1994, 3, 7};
    HWND loan;
    // Unset until OpenSchedule runs, so no test may read it before then.
    HWND schedule;
};

TEST_F(ScheduleWindow, OpensOverTheDisabledLoanDialogWithTheSchedule) {
    CalculateSampleLoan();
    OpenSchedule();
    ASSERT_TRUE(IsWindow(schedule));
    EXPECT_NE(schedule, loan);
    EXPECT_EQ(app.Caption(), "Loan Amortization Schedule");
    EXPECT_EQ(ActiveCommand, kCmdSchedule);
    EXPECT_EQ(AmortDialog, loan);
    EXPECT_FALSE(IsWindowEnabled(loan));
    const std::string text = ScheduleText();
    // The 70 is the exact length of the expected text, and must change with it.
    EXPECT_EQ(text.substr(0, 70),
              "\r\n         L O A N   A M O R T I Z A T I O N   S C H E D U L E\r\n\r\n Pre");
    EXPECT_NE(text.find(" Prepared for: Sample Borrower                              3/7/1994\r\n"),
              std::string::npos);
    // The last payment carries the balloon: 63.52 + 200.00 = 263.52. The year's total adds
    // unrounded payments, 12 * 63.5209 + 200 = 962.25, where adding the printed figures would give
    // 962.24.
    EXPECT_NE(text.find("      14    12/30/95     263.52     260.91       2.61        0.00\r\n"
                        "                      ---------  ---------  ---------\r\n"
                        "      Annual Totals:     962.25     892.42      69.83\r\n\r\n"),
              std::string::npos);
    // The 9 is the length of the searched text, five characters of figure and two line ends, so
    // nothing may follow it.
    EXPECT_EQ(text.size(), text.rfind("69.83\r\n\r\n") + 9) << "the text ends with the empty line";
    EXPECT_TRUE(Messages().empty());

    // The loan dialog takes no input meanwhile.
    app.SetDialog(loan);
    // Cancel would close an enabled loan dialog and OK would calculate again; with the dialog
    // disabled neither click may have an effect.
    app.Click(IDCANCEL);
    app.Click(IDOK);
    EXPECT_TRUE(IsWindow(loan));
    EXPECT_EQ(ActiveDialog, schedule);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ScheduleWindow, TheMenuGreysCalculationsAndOffersPrint) {
    CalculateSampleLoan();
    EXPECT_FALSE(app.MenuEnabled({"&File", "&Print..."})) << "the loan dialog itself is not printed";
    OpenSchedule();
    EXPECT_TRUE(app.MenuEnabled({"&File", "&Print..."}));
    EXPECT_FALSE(app.MenuEnabled({"&Calculations", "&Loan Amortization"}));
    CloseSchedule();
    ExpectLoanDialogActiveAgain("after the close box");
}

TEST_F(ScheduleWindow, ClosingGivesTheLoanDialogBackItsPlaceWithItsEntries) {
    CalculateSampleLoan();
    OpenSchedule();
    // Esc is the second way to close, beside the close box, so the driver is aimed back by hand
    // here.
    app.Key(Qt::Key_Escape);
    app.SetDialog(loan);
    EXPECT_FALSE(IsWindow(schedule));
    ExpectLoanDialogActiveAgain("after Esc");
    EXPECT_EQ(app.FocusId(), IDOK) << "where the focus was, the Schedule button being disabled";
    EXPECT_EQ(app.Text(kName), "Sample Borrower");
    EXPECT_EQ(app.Text(kN), "14");
    EXPECT_EQ(app.Text(kPayment), "63.52");
    // Usable again: another Calculate enables Schedule.
    app.Click(IDOK);
    EXPECT_TRUE(app.Enabled(kScheduleButton));
    OpenSchedule();
    EXPECT_TRUE(IsWindow(schedule));
    CloseSchedule();
    app.Click(IDCANCEL);
    EXPECT_FALSE(ActiveDialog);
    EXPECT_FALSE(AmortDialog);
    EXPECT_TRUE(app.MenuEnabled({"&Calculations", "&Loan Amortization"}));
}

TEST_F(ScheduleWindow, ShowsTheLastSuccessfulCalculateNotTheEntries) {
    CalculateSampleLoan();
    app.Type(kN, "24");
    app.Type(kName, "Somebody Else");
    OpenSchedule();
    const std::string text = ScheduleText();
    EXPECT_NE(text.find("Sample Borrower"), std::string::npos);
    EXPECT_NE(text.find(" Number of Payments:         14 "), std::string::npos);
    EXPECT_EQ(text.find("      15 "), std::string::npos);
}

TEST_F(ScheduleWindow, TheTextIsInAFixedPitchFontAndEditable) {
    CalculateSampleLoan();
    OpenSchedule();
    const HWND control = GetDlgItem(schedule, kText);
    EXPECT_EQ(SendMessage(control, WM_GETFONT, 0, 0),
              static_cast<LRESULT>(GetStockObject(SYSTEM_FIXED_FONT).value));
    auto* editor = qobject_cast<QPlainTextEdit*>(WidgetForTesting(control));
    ASSERT_NE(editor, nullptr);
    const QFontMetrics metrics(editor->font());
    // The narrowest and the widest letter taking the same room is what keeps the schedule's
    // columns aligned.
    EXPECT_EQ(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'W')) << "fixed pitch";
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_EQ(editor->accessibleName().toStdString(), "Loan Amortization Schedule")
        << "read under the caption";
    EXPECT_TRUE(editor->textCursor().selectedText().isEmpty()) << "nothing shown selected";
    EXPECT_EQ(editor->textCursor().position(), 0) << "the caret at the start";

    app.Focus(kText);
    // Puts the caret before the text's own leading line end, so "Note" and Enter give "Note", the
    // new line end and then the old one: eight characters.
    SendMessage(control, EM_SETSEL, 0, 0);
    app.TypeMore("Note");
    app.Key(Qt::Key_Return);
    EXPECT_TRUE(IsWindow(schedule)) << "Enter makes a line break, it presses no button";
    EXPECT_EQ(ScheduleText().substr(0, 8), "Note\r\n\r\n");
}

TEST_F(ScheduleWindow, ATextTheControlCannotHoldClosesTheWindow) {
    CalculateSampleLoan();
    OpenSchedule();
    // As the build would set a schedule beyond the control's capacity.
    SetDlgItemText(schedule, kText, "");
    // 70000 characters are more than the 65535 the control is filled up to in the next test.
    SetDlgItemText(schedule, kText, std::string(70000, 'x').c_str());
    app.Pump();
    app.SetDialog(loan);
    const std::vector<MessageBoxRecord> boxes = app.TakeMessages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Schedule too large for Editor!");
    EXPECT_EQ(boxes[0].caption, "Memory");
    EXPECT_EQ(boxes[0].owner, schedule);
    EXPECT_EQ(app.TakeBeeps(), 1);
    EXPECT_FALSE(IsWindow(schedule));
    ExpectLoanDialogActiveAgain("after the box");
}

TEST_F(ScheduleWindow, TypingBeyondWhatTheControlHoldsKeepsTheEdits) {
    CalculateSampleLoan();
    OpenSchedule();
    // Fills the control to 65533 characters. Typing "ab" brings it to 65535, and then "c" and "d"
    // are each refused with a beep. Unlike a text set from the program, this brings no box and
    // does not close the window.
    const std::string full = ScheduleText() + std::string(65535 - ScheduleText().size() - 2, 'x');
    SetDlgItemText(schedule, kText, full.c_str());
    app.Focus(kText);
    SendDlgItemMessage(schedule, kText, EM_SETSEL, 0, 0);
    app.TypeMore("ab");
    app.TypeMore("cd");
    EXPECT_TRUE(IsWindow(schedule)) << "the user's edits stay";
    EXPECT_EQ(ScheduleText(), "ab" + full);
    EXPECT_EQ(app.TakeBeeps(), 2);
    EXPECT_TRUE(app.TakeMessages().empty());
}

TEST_F(ScheduleWindow, TheTextFillsTheWindowAtEverySize) {
    CalculateSampleLoan();
    OpenSchedule();
    QWidget* window = WidgetForTesting(schedule);
    QWidget* editor = WidgetForTesting(GetDlgItem(schedule, kText));
    ASSERT_TRUE(window && editor);
    EXPECT_EQ(editor->geometry(), window->contentsRect()) << "as it opens";
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    for (const QSize size : {QSize(500, 300), QSize(240, 420), QSize(120, 80)}) {
        window->resize(size);
        app.Pump();
        // Fatal, because comparing the editor with the window proves nothing about this size if
        // the window did not take it.
        ASSERT_EQ(window->size(), size) << "the window is sizable";
        EXPECT_EQ(editor->geometry(), window->contentsRect()) << size.width() << "x" << size.height();
    }
    window->showMaximized();
    app.Pump();
    EXPECT_EQ(editor->geometry(), window->contentsRect()) << "maximized";
    EXPECT_EQ(ScheduleText().substr(0, 2), "\r\n") << "the text stays";
}

TEST_F(ScheduleWindow, TheScheduleCommandOpensOneWindowOverTheLoanOnly) {
    CalculateSampleLoan();
    OpenSchedule();
    // Posting the command goes past the disabled button and the grey menu, so the command's own
    // handling has to turn it down.
    PostMessage(MainWindow, WM_COMMAND, kCmdSchedule, 0);
    app.Pump();
    EXPECT_EQ(ActiveDialog, schedule) << "no second schedule";
    CloseSchedule();
    app.Click(IDCANCEL);

    ASSERT_TRUE(app.Choose({"&Calculations", "&Compound Interest"}));
    const HWND compound = ActiveDialog;
    PostMessage(MainWindow, WM_COMMAND, kCmdSchedule, 0);
    app.Pump();
    EXPECT_EQ(ActiveDialog, compound) << "no schedule over another calculator";
    EXPECT_EQ(ActiveCommand, kCmdCompoundInterest);
}

TEST_F(ScheduleWindow, F1OpensEachWindowsOwnHelpTopic) {
    // Pressed before the schedule opens, so the first recorded request is the loan's and the
    // second the schedule's.
    app.Key(Qt::Key_F1);
    CalculateSampleLoan();
    OpenSchedule();
    app.Key(Qt::Key_F1);
    const std::vector<HelpRequestRecord> requests = app.TakeHelpRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].data, 509u) << "the loan";
    EXPECT_EQ(requests[1].data, 520u) << "the schedule";
    EXPECT_EQ(requests[1].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(ScheduleText().substr(0, 2), "\r\n") << "F1 types nothing";
}

TEST_F(ScheduleWindow, AScreenReaderReadsTheWholeText) {
    CalculateSampleLoan();
    OpenSchedule();
    QAccessibleInterface* text =
        QAccessible::queryAccessibleInterface(WidgetForTesting(GetDlgItem(schedule, kText)));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->textInterface(), nullptr);
    // The text is asked for over its full character count; the title near its start and the last
    // totals show that neither end is missing.
    const QString whole = text->textInterface()->text(0, text->textInterface()->characterCount());
    EXPECT_TRUE(whole.contains("L O A N   A M O R T I Z A T I O N   S C H E D U L E"));
    EXPECT_TRUE(whole.contains("Annual Totals:     962.25     892.42      69.83"));
}

// The figures of a Calculate the schedule refuses: the box, owned by the
// schedule window, then the window closes and the loan dialog is back.
struct RefusedCase {
    const char* name;
    int frequency; // Down presses from Monthly
    // Text as it is typed into the field, also searched for in the schedule by the test of the
    // longest schedules.
    const char* n;
};

// The first four counts are each one more than the longest that TheLongestSchedulesAreShown opens
// for the same frequency.
TEST_F(ScheduleWindow, TooManyPaymentsAreRefusedBeforeAnythingIsBuilt) {
    const RefusedCase cases[] = {
        {"767 monthly", 0, "767"}, {"611 quarterly", 1, "611"}, {"477 semiannual", 2, "477"},
        {"852 annual", 3, "852"},  {"9999 monthly", 0, "9999"},
    };
    for (const RefusedCase& c : cases) {
        // Home selects Monthly whatever the previous case left, so the Down presses count from a
        // known place.
        SetFocus(GetDlgItem(loan, kFrequency));
        app.Key(Qt::Key_Home);
        for (int k = 0; k < c.frequency; ++k) {
            app.Key(Qt::Key_Down);
        }
        // A rate of 1 % keeps the growth small, about 4150 over 9999 months, so Calculate still
        // finds a payment and the refusal comes from the schedule.
        Fill({{kN, c.n}, {kRate, "1"}, {kPrincipal, "1000"}, {kBalloon, "0"}});
        app.Click(IDOK);
        ASSERT_TRUE(app.Enabled(kScheduleButton)) << c.name << ": " << Messages().size();
        ExpectRefused(c.name);
    }
}

TEST_F(ScheduleWindow, NoMemoryForTheBlockIsNotEnoughMemory) {
    CalculateSampleLoan();
    const LiveHandles before = CountLiveHandles();
    // Set after the loan is calculated, so that the failure meets the opening of the schedule; the
    // call with two zeros takes the setting back.
    FailNextAllocations(0, 1);
    ExpectRefused("no block");
    FailNextAllocations(0, 0);
    EXPECT_EQ(CountLiveHandles().globalBlocks, before.globalBlocks);
    EXPECT_FALSE(IsWaitCursorShown());
    EXPECT_FALSE(CaptureWindow());
}

// Figures no Calculate leaves, as they would come out of a damaged loan: the
// text grows beyond its limit and the build stops, freeing its block.
TEST_F(ScheduleWindow, ATextBeyondItsLimitIsNotEnoughMemory) {
    CalculateSampleLoan();
    // A reference into the loan dialog's stored figures, so the changes below are what the
    // Schedule button will use. std::get throws if the stored loan is of another kind.
    ScheduleData& damaged = std::get<ScheduleData>(*ScheduledLoan(loan));
    // 766 monthly payments are still accepted, so the refusal must come from the width of the
    // lines: with two decimals 1.0E20 takes 24 characters, where 63.52 takes five.
    damaged.payments = 766;
    damaged.payment = 1.0E20;
    const LiveHandles before = CountLiveHandles();
    ExpectRefused("wide lines");
    EXPECT_EQ(CountLiveHandles().globalBlocks, before.globalBlocks);
    EXPECT_FALSE(IsWaitCursorShown());
    EXPECT_FALSE(CaptureWindow());
}

TEST_F(ScheduleWindow, TheBuildLeavesNoBlockNoHourglassAndNoCapture) {
    CalculateSampleLoan();
    const LiveHandles before = CountLiveHandles();
    OpenSchedule();
    // The block is already freed while the window is still open, so the control does not depend on
    // it.
    EXPECT_EQ(CountLiveHandles().globalBlocks, before.globalBlocks);
    EXPECT_FALSE(IsWaitCursorShown());
    EXPECT_FALSE(CaptureWindow());
    CloseSchedule();
    LiveHandles after = CountLiveHandles();
    after.fonts = before.fonts; // the stock font, once asked for, stays
    EXPECT_EQ(after, before) << "the window and all it had are gone";
}

TEST_F(ScheduleWindow, TheLongestSchedulesAreShown) {
    const RefusedCase cases[] = {
        {"766 monthly", 0, "766"},
        {"610 quarterly", 1, "610"},
        {"476 semiannual", 2, "476"},
        {"851 annual", 3, "851"},
    };
    // Typed once for all four cases, as Fill below leaves this field alone.
    app.Type(kDueDate, "12/31/2199");
    for (const RefusedCase& c : cases) {
        SetFocus(GetDlgItem(loan, kFrequency));
        app.Key(Qt::Key_Home);
        for (int k = 0; k < c.frequency; ++k) {
            app.Key(Qt::Key_Down);
        }
        Fill({{kN, c.n}, {kRate, "1"}, {kPrincipal, "100000"}, {kBalloon, "0"}});
        app.Click(IDOK);
        OpenSchedule();
        EXPECT_TRUE(Messages().empty()) << c.name;
        ASSERT_TRUE(IsWindow(schedule)) << c.name;
        // The count stands in the payment column, between the same spaces as the number of a
        // payment line, so finding it shows that the schedule reaches its last payment.
        EXPECT_NE(ScheduleText().find(std::string("     ") + c.n + "    "), std::string::npos) << c.name;
        CloseSchedule();
    }
}

} // namespace
