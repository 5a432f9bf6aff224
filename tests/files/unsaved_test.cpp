// Changes a user has not saved, as a user meets them: a calculator opened
// from or saved to a file is typed into, the title marks it, and Open, Exit,
// the main window's close box, the calculator's Cancel and its close box ask
// before the changes would be lost.

#include "files/documents.h"
#include "platform/kernel/whole_files.h"
#include "platform/testing/testing.h"
#include "resources/compound_ids.h"
#include "resources/loan_extra_ids.h"
#include "resources/loan_ids.h"
#include "resources/menu.h"
#include "tests/files/documents_fixture.h"

#include <QWidget>

#include <cerrno>
#include <filesystem>

namespace {

using namespace documents_test;
using CompoundControl::kPeriodsField;

const std::vector<std::string> kExit = {"&File", "E&xit"};
constexpr UINT kQuestion = MB_YESNOCANCEL | MB_ICONQUESTION;

// What loses the open calculator's changes.
enum class Action : std::uint8_t { Exit, MainCloseBox, OpenAnother, Cancel, CloseBox };

struct Loss {
    const char* name;
    Action action;
    int answer; // IDYES, IDNO or IDCANCEL
};

class UnsavedTest : public DocumentsTest, public ::testing::WithParamInterface<Loss> {
protected:
    // The compound interest calculator saved as plan.coinwise with 40
    // periods, then 41 typed over them.
    void SaveThenChange() {
        OpenCalculator({"&Calculations", "&Compound Interest"});
        Fill({{kPeriodsField, "40"},
              {CompoundControl::kRateField, "8"},
              {CompoundControl::kPresentValueField, "1000"}});
        Answer("D:\\plan");
        ASSERT_TRUE(app.Choose(kSaveAs));
        ASSERT_EQ(MainTitle(), "Coinwise - plan.coinwise");
        app.Type(kPeriodsField, "41");
        ASSERT_EQ(MainTitle(), "Coinwise - *plan.coinwise");
    }
    void AnswerBoxes(int answer) {
        app.Observed().answer = [answer](const MessageBoxRecord&) { return answer; };
    }
    void Do(Action action) {
        switch (action) {
        case Action::Exit: ASSERT_TRUE(app.Choose(kExit)); break;
        case Action::MainCloseBox:
            WidgetForTesting(MainWindow)->close();
            app.Pump();
            break;
        case Action::OpenAnother:
            WriteFile("other.coinwise", Contents("plan.coinwise"));
            Answer("D:\\other.coinwise");
            ASSERT_TRUE(app.Choose(kOpen));
            break;
        case Action::Cancel: app.Click(IDCANCEL); break;
        case Action::CloseBox: app.CloseBox(); break;
        }
    }
    bool Saved41() { return Contents("plan.coinwise").find("\nperiods=41\n") != std::string::npos; }
};

const Loss kLosses[] = {
    {"ExitYes", Action::Exit, IDYES},
    {"ExitNo", Action::Exit, IDNO},
    {"ExitCancel", Action::Exit, IDCANCEL},
    {"MainCloseBoxYes", Action::MainCloseBox, IDYES},
    {"MainCloseBoxNo", Action::MainCloseBox, IDNO},
    {"MainCloseBoxCancel", Action::MainCloseBox, IDCANCEL},
    {"OpenYes", Action::OpenAnother, IDYES},
    {"OpenNo", Action::OpenAnother, IDNO},
    {"OpenCancel", Action::OpenAnother, IDCANCEL},
    {"CancelYes", Action::Cancel, IDYES},
    {"CancelNo", Action::Cancel, IDNO},
    {"CancelCancel", Action::Cancel, IDCANCEL},
    {"CloseBoxYes", Action::CloseBox, IDYES},
    {"CloseBoxNo", Action::CloseBox, IDNO},
    {"CloseBoxCancel", Action::CloseBox, IDCANCEL},
};

// Yes saves and goes on, No goes on without saving, Cancel stops: the
// calculator stays open with its change, the program runs.
TEST_P(UnsavedTest, WhatWouldLoseAChangeAsksFirst) {
    const Loss& loss = GetParam();
    SaveThenChange();
    const HWND dialog = app.Dialog();
    AnswerBoxes(loss.answer);
    Do(loss.action);

    const std::vector<MessageBoxRecord> boxes = app.TakeMessages();
    ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
    EXPECT_EQ(boxes[0].text, "Save changes to plan.coinwise?");
    EXPECT_EQ(boxes[0].caption, "Coinwise");
    EXPECT_EQ(boxes[0].type, kQuestion);
    EXPECT_EQ(boxes[0].owner, dialog);
    EXPECT_EQ(Saved41(), loss.answer == IDYES);
    const bool goesOn = loss.answer != IDCANCEL;
    EXPECT_EQ(IsWindow(dialog) == FALSE, goesOn);
    const bool ends = loss.action == Action::Exit || loss.action == Action::MainCloseBox;
    EXPECT_EQ(IsWindow(MainWindow) == FALSE, ends && goesOn);
    if (!goesOn) {
        EXPECT_EQ(app.Text(kPeriodsField), "41");
        EXPECT_EQ(MainTitle(), "Coinwise - *plan.coinwise");
    } else if (loss.action == Action::OpenAnother) {
        EXPECT_EQ(MainTitle(), "Coinwise - other.coinwise");
    }
}

INSTANTIATE_TEST_SUITE_P(Losses, UnsavedTest, ::testing::ValuesIn(kLosses),
                         [](const ::testing::TestParamInfo<Loss>& info) {
                             return std::string(info.param.name);
                         });

// A file holds what the dialog shows after the Calculate that opening
// presses, so opening is no change; what is compared is the text a save
// would write, so a character typed and deleted again is none either.
TEST_F(DocumentsTest, TheTitleMarksAChangeUntilItIsSavedOrUndone) {
    WriteFile("plan.coinwise", "coinwise-calculation=1\ncalculator=compound-interest\nunknown=future-value\n"
                               "periods-per-year=4\nperiods=40\nrate=8\npresent-value=1000\nfuture-value=\n");
    Answer("D:\\plan.coinwise");
    ASSERT_TRUE(app.Choose(kOpen));
    ASSERT_EQ(app.Text(CompoundControl::kRateField), "8.000") << "Calculate rewrote the rate";
    EXPECT_EQ(MainTitle(), "Coinwise - plan.coinwise");

    app.Focus(CompoundControl::kRateField);
    app.Key(Qt::Key_End);
    app.TypeMore("5");
    EXPECT_EQ(MainTitle(), "Coinwise - *plan.coinwise");
    app.Key(Qt::Key_Backspace);
    EXPECT_EQ(MainTitle(), "Coinwise - plan.coinwise");

    app.Click(UnknownButtonOf(CompoundControl::kPresentValueField)); // a choice is a change too
    EXPECT_EQ(MainTitle(), "Coinwise - *plan.coinwise");
    ASSERT_TRUE(app.Choose(kSave));
    EXPECT_EQ(MainTitle(), "Coinwise - plan.coinwise");
    app.Click(IDCANCEL);
    EXPECT_TRUE(app.TakeMessages().empty()) << "saved: nothing to ask";
    EXPECT_EQ(ActiveDialog, HWND{});
}

// A calculator that was never saved goes as it always has, without a word.
TEST_F(DocumentsTest, ACalculatorWithoutAFileExitsWithoutAsking) {
    OpenCalculator({"&Calculations", "&Compound Interest"});
    app.Type(kPeriodsField, "40");
    ASSERT_TRUE(app.Choose({"&File", "E&xit"}));
    EXPECT_TRUE(app.TakeMessages().empty());
    EXPECT_FALSE(IsWindow(MainWindow));
}

// Yes with a save that fails: the reason, and the program, the calculator,
// its change and the old file all stay.
TEST_F(DocumentsTest, AFailedSaveStopsTheExitAndLosesNothing) {
    OpenCalculator({"&Calculations", "&Compound Interest"});
    app.Type(kPeriodsField, "40");
    Answer("D:\\plan");
    ASSERT_TRUE(app.Choose(kSaveAs));
    const std::string kept = Contents("plan.coinwise");
    app.Type(kPeriodsField, "41");
    FailNextFileWriteForTesting(ENOSPC);
    ASSERT_TRUE(app.Choose({"&File", "E&xit"})); // the box is answered Yes
    const std::vector<MessageBoxRecord> boxes = app.TakeMessages();
    ASSERT_EQ(boxes.size(), 2u) << Describe(boxes);
    EXPECT_EQ(boxes[0].text, "Save changes to plan.coinwise?");
    EXPECT_EQ(boxes[1].text, "Cannot save plan.coinwise:\nNo space left on device");
    EXPECT_TRUE(IsWindow(MainWindow));
    EXPECT_EQ(app.Text(kPeriodsField), "41");
    EXPECT_EQ(Contents("plan.coinwise"), kept);
    EXPECT_EQ(MainTitle(), "Coinwise - *plan.coinwise");
}

// The user cannot close a calculator while its file dialog is open, but
// its program can (a posted close, the session ending): the name answered
// afterwards is written to by nothing.
TEST_F(DocumentsTest, ACalculatorClosedWhileItsSaveAsDialogIsOpenWritesNothing) {
    OpenCalculator({"&Calculations", "&Compound Interest"});
    app.Type(kPeriodsField, "40");
    app.Observed().answerFileDialog = [this](const FileDialogRecord&) {
        SendMessage(ActiveDialog, WM_COMMAND, IDCANCEL, 0);
        return FileDialogAnswer{false, "D:\\closed.coinwise", 1};
    };
    ASSERT_TRUE(app.Choose(kSaveAs));
    EXPECT_EQ(ActiveDialog, HWND{});
    EXPECT_TRUE(app.TakeMessages().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path().toStdString()));
    EXPECT_EQ(MainTitle(), "Coinwise");
    app.TakeFileDialogs();
}

// The loan dialog waits, disabled, behind its schedule window: Save and Save
// As save its loan, their boxes belong to the schedule window, and Exit asks
// for its changes there.
TEST_F(DocumentsTest, TheLoanBehindItsScheduleIsSavedAndAskedFor) {
    struct Loan {
        const char* name;
        std::vector<std::string> menu;
        int payments, rate, principal, payment, schedule;
        const char* key;
    };
    const Loan loans[] = {
        {"loan amortization",
         {"&Calculations", "&Loan Amortization"},
         LoanControl::kPaymentsField,
         LoanControl::kRateField,
         LoanControl::kPrincipalField,
         LoanControl::kPaymentText,
         LoanControl::kScheduleButton,
         "loan-amortization"},
        {"loan with extra payments",
         {"&Calculations", "Loan with &Extra Payments"},
         LoanExtraControl::kPaymentsField,
         LoanExtraControl::kRateField,
         LoanExtraControl::kPrincipalField,
         LoanExtraControl::kPaymentText,
         LoanExtraControl::kScheduleButton,
         "loan-extra-payments"},
    };
    for (const Loan& loan : loans) {
        SCOPED_TRACE(loan.name);
        OpenCalculator(loan.menu);
        const HWND loanDialog = app.Dialog();
        Fill({{loan.payments, "12"}, {loan.rate, "10"}, {loan.principal, "1000"}});
        app.Click(IDOK);
        ASSERT_EQ(app.Text(loan.payment), "87.92");
        app.Click(loan.schedule);
        ASSERT_EQ(ActiveCommand, kCmdSchedule);
        const HWND schedule = ActiveDialog;

        Answer("D:\\loan"); // Save of a loan without a file asks for a name
        ASSERT_TRUE(app.Choose(kSave));
        std::vector<AskedFileDialog> asked = TakeAsked();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].owner, schedule);
        EXPECT_NE(Contents("loan.coinwise").find(std::string("\ncalculator=") + loan.key + "\n"),
                  std::string::npos)
            << Contents("loan.coinwise");
        EXPECT_NE(Contents("loan.coinwise").find("\nprincipal=1000.00\n"), std::string::npos);
        EXPECT_EQ(MainTitle(), "Coinwise - loan.coinwise");

        Answer("D:\\copy");
        ASSERT_TRUE(app.Choose(kSaveAs));
        TakeAsked();
        EXPECT_EQ(Contents("copy.coinwise"), Contents("loan.coinwise"));
        EXPECT_EQ(MainTitle(), "Coinwise - copy.coinwise");

        // The schedule closed, the loan changed and shown again: Exit asks
        // over the schedule window, and Cancel keeps everything.
        SendMessage(schedule, WM_CLOSE, 0, 0);
        app.Pump();
        app.SetDialog(loanDialog);
        app.Type(loan.principal, "2000");
        app.Click(IDOK);
        app.Click(loan.schedule);
        ASSERT_EQ(ActiveCommand, kCmdSchedule);
        EXPECT_EQ(MainTitle(), "Coinwise - *copy.coinwise");
        app.Observed().answer = [](const MessageBoxRecord&) { return static_cast<int>(IDCANCEL); };
        ASSERT_TRUE(app.Choose({"&File", "E&xit"}));
        const std::vector<MessageBoxRecord> boxes = app.TakeMessages();
        ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
        EXPECT_EQ(boxes[0].text, "Save changes to copy.coinwise?");
        EXPECT_EQ(boxes[0].owner, ActiveDialog);
        EXPECT_TRUE(IsWindow(MainWindow));
        ASSERT_TRUE(app.Choose(kSave));
        EXPECT_NE(Contents("copy.coinwise").find("\nprincipal=2000.00\n"), std::string::npos);
        EXPECT_EQ(MainTitle(), "Coinwise - copy.coinwise");

        app.Observed().answer = nullptr;
        SendMessage(ActiveDialog, WM_CLOSE, 0, 0);
        app.Pump();
        app.SetDialog(loanDialog);
        app.Click(IDCANCEL);
        EXPECT_TRUE(app.TakeMessages().empty());
        ASSERT_EQ(ActiveDialog, HWND{});
        std::filesystem::remove(Native("loan.coinwise"));
        std::filesystem::remove(Native("copy.coinwise"));
    }
}

} // namespace
