// The step the calculators' dialog procedures share, driven with a tiny record
// and handlers that only note what reached them.

#include "forms/calculator_messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each message a test sends to CalculatorProcedure goes through CalculatorMessage, which looks up
// the dialog's record in Records and calls a fake handler that appends what it received to Calls.
// The tests then compare that log, the returned value and the record itself. Records, Calls and
// the answer flags are globals shared by the tests, so the fixture resets them around each one. A
// record lives from WM_INITDIALOG to WM_DESTROY, which fixes the order in which messages must be
// sent.
struct TinyState {
    int commands = 0; // commands this record has seen
};

DialogRecords<TinyState> Records;

// What the handlers saw, and what they answer.
struct Call {
    const char* handler;
    WORD dialog;
    // Compared by address to tell records apart; it dangles once the dialog's WM_DESTROY has
    // dropped the record, so follow it only before then.
    const TinyState* state;
    LPARAM creationParameter;
    int id;
    WORD notification;
};
std::vector<Call> Calls;
BOOL InitAnswer = TRUE;
BOOL CommandAnswer = TRUE;
// A command the initialisation sends itself, as setting a field's text does.
bool InitSendsCommand = false;

// Declared ahead of its definition because FakeInit calls back into it, while its own body needs
// kHandlers, which names FakeInit.
BOOL CalculatorProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

BOOL FakeInit(HWND dialog, TinyState& state, LPARAM creationParameter) {
    // Logged before the nested command below, so that "init" is Calls[0] and the command Calls[1].
    Calls.push_back({"init", dialog.value, &state, creationParameter, 0, 0});
    if (InitSendsCommand) {
        // Re-enters the procedure while WM_INITDIALOG is still being handled; this reaches
        // FakeCommand only if the record was stored before the init handler ran.
        CalculatorProcedure(dialog, WM_COMMAND, 30, MAKELPARAM(0, 0x0400));
    }
    return InitAnswer;
}
BOOL FakeCommand(HWND dialog, TinyState& state, int id, WORD notification) {
    // Counted in the record rather than in a global, so a test can see which dialog's record a
    // command reached.
    ++state.commands;
    Calls.push_back({"command", dialog.value, &state, 0, id, notification});
    return CommandAnswer;
}
void FakeClose(HWND dialog) {
    // The close handler is given no record, hence the null state; it does not destroy the dialog
    // either.
    Calls.push_back({"close", dialog.value, nullptr, 0, 0, 0});
}

constexpr CalculatorHandlers<TinyState> kHandlers = {
    .initDialog = FakeInit,
    .command = FakeCommand,
    .close = FakeClose,
};

BOOL CalculatorProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(Records, kHandlers, dialog, message, wParam, lParam);
}

constexpr HWND kDialog{7};
constexpr HWND kOtherDialog{8};

class CalculatorMessages : public ::testing::Test {
protected:
    void SetUp() override {
        Calls.clear();
        InitAnswer = TRUE;
        CommandAnswer = TRUE;
        InitSendsCommand = false;
    }
    // Several tests end with a dialog still initialised, and its record would outlast them in
    // Records; a later test that expects no record would then find one.
    void TearDown() override {
        Records.Drop(kDialog);
        Records.Drop(kOtherDialog);
    }
};

TEST_F(CalculatorMessages, InitAndCommandGiveTheHandlersResult) {
    // Both answers are tried, so a fixed return value would fail one of the passes.
    for (const BOOL answer : {TRUE, FALSE}) {
        SCOPED_TRACE(answer);
        InitAnswer = answer;
        CommandAnswer = answer;
        EXPECT_EQ(CalculatorProcedure(kDialog, WM_INITDIALOG, 0, 0), answer);
        EXPECT_EQ(CalculatorProcedure(kDialog, WM_COMMAND, 1, 0), answer);
        CalculatorProcedure(kDialog, WM_DESTROY, 0, 0);
    }
}

TEST_F(CalculatorMessages, InitGetsAFreshRecordAndTheCreationParameter) {
    // The value needs more than 16 bits: cut to a word it would arrive as 0x2345.
    ASSERT_EQ(CalculatorProcedure(kDialog, WM_INITDIALOG, 0, 0x12345), TRUE);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_STREQ(Calls[0].handler, "init");
    EXPECT_EQ(Calls[0].dialog, kDialog.value);
    EXPECT_EQ(Calls[0].state, Records.Find(kDialog));
    EXPECT_EQ(Calls[0].creationParameter, 0x12345);
    EXPECT_EQ(Calls[0].state->commands, 0);
}

TEST_F(CalculatorMessages, CommandGetsTheRecordTheIdAndTheNotification) {
    CalculatorProcedure(kDialog, WM_INITDIALOG, 0, 0);
    const TinyState* record = Records.Find(kDialog);
    // The two halves differ, so the check for 0x0400 proves that the notification is taken from
    // the high word and not from 0x55 in the low one.
    EXPECT_EQ(CalculatorProcedure(kDialog, WM_COMMAND, 24, MAKELPARAM(0x55, 0x0400)), TRUE);
    EXPECT_EQ(CalculatorProcedure(kDialog, WM_COMMAND, 1, 0), TRUE);
    ASSERT_EQ(Calls.size(), 3u);
    EXPECT_STREQ(Calls[1].handler, "command");
    EXPECT_EQ(Calls[1].state, record);
    EXPECT_EQ(Calls[1].id, 24);
    EXPECT_EQ(Calls[1].notification, 0x0400);
    EXPECT_EQ(Calls[2].id, 1);
    EXPECT_EQ(Calls[2].notification, 0);
    EXPECT_EQ(record->commands, 2);
}

// Commands sent during the initialisation find the record already there.
TEST_F(CalculatorMessages, CommandsSentDuringInitReachTheHandler) {
    InitSendsCommand = true;
    CalculatorProcedure(kDialog, WM_INITDIALOG, 0, 0);
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_STREQ(Calls[1].handler, "command");
    EXPECT_EQ(Calls[1].state, Calls[0].state);
    EXPECT_EQ(Calls[1].id, 30);
}

TEST_F(CalculatorMessages, CommandsWithoutARecordAreLeftAlone) {
    // before the initialisation
    EXPECT_EQ(CalculatorProcedure(kDialog, WM_COMMAND, 1, 0), FALSE);
    // after the dialog's WM_DESTROY, which goes on to the default handling
    CalculatorProcedure(kDialog, WM_INITDIALOG, 0, 0);
    EXPECT_EQ(CalculatorProcedure(kDialog, WM_DESTROY, 0, 0), FALSE);
    EXPECT_EQ(Records.Find(kDialog), nullptr);
    EXPECT_EQ(CalculatorProcedure(kDialog, WM_COMMAND, 1, 0), FALSE);
    // a dialog that was never initialised, beside one that was
    CalculatorProcedure(kDialog, WM_INITDIALOG, 0, 0);
    EXPECT_EQ(CalculatorProcedure(kOtherDialog, WM_COMMAND, 1, 0), FALSE);
    // The log is not empty here, since two initialisations succeeded; only command entries must be
    // missing.
    for (const Call& call : Calls) {
        EXPECT_STRNE(call.handler, "command");
    }
}

TEST_F(CalculatorMessages, EachDialogHasItsOwnRecordAndANewDialogStartsAfresh) {
    CalculatorProcedure(kDialog, WM_INITDIALOG, 0, 0);
    CalculatorProcedure(kOtherDialog, WM_INITDIALOG, 0, 0);
    CalculatorProcedure(kDialog, WM_COMMAND, 1, 0);
    ASSERT_NE(Records.Find(kDialog), Records.Find(kOtherDialog));
    EXPECT_EQ(Records.Find(kDialog)->commands, 1);
    EXPECT_EQ(Records.Find(kOtherDialog)->commands, 0);

    CalculatorProcedure(kDialog, WM_DESTROY, 0, 0);
    EXPECT_NE(Records.Find(kOtherDialog), nullptr);
    CalculatorProcedure(kDialog, WM_INITDIALOG, 0, 0);
    // The same handle had counted one command before WM_DESTROY, so a reused record would show 1.
    EXPECT_EQ(Records.Find(kDialog)->commands, 0);
}

TEST_F(CalculatorMessages, CloseRunsTheCloseHandlerAndKeepsTheRecordUntilDestroy) {
    CalculatorProcedure(kDialog, WM_INITDIALOG, 0, 0);
    EXPECT_EQ(CalculatorProcedure(kDialog, WM_CLOSE, 0, 0), TRUE);
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_STREQ(Calls[1].handler, "close");
    EXPECT_EQ(Calls[1].dialog, kDialog.value);
    EXPECT_NE(Records.Find(kDialog), nullptr);
}

// Cancel (the button and Esc) closes every calculator as its close box does;
// its command handler never sees it, and without a record nothing happens.
TEST_F(CalculatorMessages, CancelRunsTheCloseHandlerNotTheCommandHandler) {
    EXPECT_EQ(CalculatorProcedure(kDialog, WM_COMMAND, IDCANCEL, 0), FALSE);
    EXPECT_TRUE(Calls.empty());
    CalculatorProcedure(kDialog, WM_INITDIALOG, 0, 0);
    // With the command handler set to answer FALSE, the TRUE below cannot have come from it.
    CommandAnswer = FALSE;
    EXPECT_EQ(CalculatorProcedure(kDialog, WM_COMMAND, IDCANCEL, MAKELPARAM(0, 0)), TRUE);
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_STREQ(Calls[1].handler, "close");
    EXPECT_EQ(Calls[1].dialog, kDialog.value);
    EXPECT_EQ(Records.Find(kDialog)->commands, 0);
}

TEST_F(CalculatorMessages, OtherMessagesAreLeftAlone) {
    CalculatorProcedure(kDialog, WM_INITDIALOG, 0, 0);
    const TinyState* record = Records.Find(kDialog);
    for (const UINT message : {WM_NULL, WM_CREATE, WM_SIZE, WM_PAINT, WM_KEYDOWN, WM_CHAR, WM_USER}) {
        SCOPED_TRACE(message);
        EXPECT_EQ(CalculatorProcedure(kDialog, message, 1, MAKELPARAM(1, 1)), FALSE);
    }
    // The one entry is the initialisation.
    EXPECT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Records.Find(kDialog), record);
}

} // namespace
