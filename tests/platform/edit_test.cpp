// Entry fields: what the dialog is told when their text changes, and how they
// take the backspace and the text limit.

#include "platform/core/user.h"
#include "tests/platform/test_dialog.h"
#include "tests/support/driver.h"

#include <gtest/gtest.h>

namespace {

// Exercises one entry field of a test dialog through simulated input and direct messages, then
// compares the field's text with the notifications that the dialog logged. A test may install a
// handler in log.onUpdate; it runs during the EN_UPDATE and may change the field again, which
// raises further updates before the first has ended. Notifications are checked as a whole
// sequence, so an extra, missing or reordered one fails a test.
class EditTest : public TestDialogTest {
protected:
    std::vector<std::string> UpdatesOf(int id) const {
        std::vector<std::string> texts;
        // The log holds commands from every control, so both the id and the notification are
        // matched; the texts keep the order of arrival.
        for (const CommandRecord& command : log.commands) {
            if (command.id == id && command.notification == EN_UPDATE) {
                texts.push_back(command.text);
            }
        }
        return texts;
    }
};

// Refuses every character that is not a digit, as a calculator's filter does.
void RefuseNonDigits(HWND dialog, int id) {
    // Longer text is cut to 63 characters here, so a refused character beyond them would go
    // unnoticed; the long paste has one in second place throughout.
    char text[64];
    GetDlgItemText(dialog, id, text, sizeof text);
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9') {
            MessageBeep(MB_ICONEXCLAMATION);
            // Removes just the character before the caret, wherever the refused one stands. The
            // removal raises another update, which runs this filter again, so it returns after one
            // step and leaves the rest to that call.
            SendDlgItemMessage(dialog, id, WM_CHAR, VK_BACK, 0);
            return;
        }
    }
}

TEST_F(EditTest, TypingNotifiesEachChangeWithTheNewText) {
    driver.Type(kField, "12");
    EXPECT_EQ(UpdatesOf(kField), (std::vector<std::string>{"1", "12"}));
}

TEST_F(EditTest, ProgramSetTextNotifiesEvenWhenUnchanged) {
    SetDlgItemText(dialog, kField, "abc");
    SetDlgItemText(dialog, kField, "abc");
    SetDlgItemText(dialog, kField, "");
    EXPECT_EQ(UpdatesOf(kField), (std::vector<std::string>{"abc", "abc", ""}));
}

TEST_F(EditTest, BackspaceFromTheUpdateRemovesTheCharacterBeforeItIsShown) {
    log.onUpdate = RefuseNonDigits;
    driver.Type(kField, "12a");
    EXPECT_EQ(driver.Text(kField), "12");
    EXPECT_EQ(driver.TakeBeeps(), 1);
    // The refused text, then the shortened one, notified inside the first.
    EXPECT_EQ(UpdatesOf(kField), (std::vector<std::string>{"1", "12", "12a", "12"}));
}

TEST_F(EditTest, PastedTextIsTrimmedFromTheCaretBackUntilAccepted) {
    log.onUpdate = RefuseNonDigits;
    // The caret ends up after the 4, so the 4 goes first although it is a digit: "12x4" still
    // holds the x, so does "12x", and "12" is accepted. That makes two removals and two beeps.
    driver.Paste(kField, "12x4");
    EXPECT_EQ(driver.Text(kField), "12");
    EXPECT_EQ(driver.TakeBeeps(), 2);
    EXPECT_EQ(UpdatesOf(kField), (std::vector<std::string>{"12x4", "12x", "12"}));
}

TEST_F(EditTest, AVeryLongRefusedPasteEndsWithoutExhaustingTheStack) {
    log.onUpdate = RefuseNonDigits;
    // Every x costs one backspace and one beep, 5000 in all. Each backspace is sent from within an
    // update, so plain nesting would go thousands of calls deep.
    driver.Paste(kField, "1" + std::string(5000, 'x'));
    EXPECT_EQ(driver.Text(kField), "1");
    EXPECT_EQ(driver.TakeBeeps(), 5000);
}

// Each change as its EN_UPDATE finds it: whether it put text in place of a
// selection. The selection is made, then the change, from "4/3".
TEST_F(EditTest, AnUpdateTellsWhetherTheChangeReplacedASelection) {
    struct Case {
        const char* name;
        // From 0 to -1 selects everything, and equal numbers place the caret: 3, 3 is the end of
        // "4/3".
        int from, to; // EM_SETSEL before the change
        void (*change)(Driver& driver, HWND dialog);
        bool replaced;
    } const cases[] = {
        {"typed over all", 0, -1, [](Driver& d, HWND) { d.TypeMore("5"); }, true},
        {"typed over a part", 1, 2, [](Driver& d, HWND) { d.TypeMore("5"); }, true},
        {"pasted over all", 0, -1, [](Driver& d, HWND) { d.PasteMore("12"); }, true},
        {"a character sent over all", 0, -1,
         [](Driver&, HWND w) { SendDlgItemMessage(w, kField, WM_CHAR, '5', 0); }, true},
        {"typed at the caret", 3, 3, [](Driver& d, HWND) { d.TypeMore("5"); }, false},
        {"a selection deleted", 1, -1, [](Driver& d, HWND) { d.Key(Qt::Key_Backspace); }, false},
        {"a selection cut", 0, -1, [](Driver& d, HWND) { d.Key(Qt::Key_X, Qt::ControlModifier); }, false},
        {"text set over all", 0, -1, [](Driver&, HWND w) { SetDlgItemText(w, kField, "5"); }, false},
    };
    for (const Case& c : cases) {
        // The handler left by the previous round refers to that round's told, which no longer
        // exists, so it must be removed before SetDlgItemText raises an update.
        log.onUpdate = nullptr;
        SetDlgItemText(dialog, kField, "4/3");
        driver.Focus(kField);
        SendDlgItemMessage(dialog, kField, EM_SETSEL, static_cast<WPARAM>(c.from), c.to);
        std::vector<bool> told;
        log.onUpdate = [&told](HWND d, int id) {
            // Asked during the update itself, since the answer is about the change being notified.
            told.push_back(EditReplacedSelection(GetDlgItem(d, id)) != 0);
        };
        c.change(driver, dialog);
        // Comparing with a list of one also checks that each change raised exactly one update.
        EXPECT_EQ(told, std::vector<bool>{c.replaced}) << c.name;
    }
    // For a control that is not an entry field the answer is simply false.
    EXPECT_FALSE(EditReplacedSelection(GetDlgItem(dialog, kFirstRadio))) << "no entry field";
}

TEST_F(EditTest, BackspaceDeletesAtTheCaretNotAtTheEnd) {
    SetDlgItemText(dialog, kField, "1234");
    // The caret stands between 2 and 3, so the backspace takes the 2.
    SendDlgItemMessage(dialog, kField, EM_SETSEL, 2, 2);
    SendDlgItemMessage(dialog, kField, WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(driver.Text(kField), "134");
}

TEST_F(EditTest, TextLimitBoundsTypingAndPasting) {
    SendDlgItemMessage(dialog, kField, EM_LIMITTEXT, 4, 0);
    driver.Type(kField, "123456");
    EXPECT_EQ(driver.Text(kField), "1234");
    // A paste that is too long is cut to its first four characters, not refused outright.
    driver.Paste(kField, "987654321");
    EXPECT_EQ(driver.Text(kField), "9876");
}

TEST_F(EditTest, TextLimitLeavesProgramSetTextWhole) {
    // The limit is six and the text set next has seven characters: the limit applies to the user's
    // input, not to the program's.
    SendDlgItemMessage(dialog, kField, EM_LIMITTEXT, 6, 0);
    SetDlgItemText(dialog, kField, "-109572");
    EXPECT_EQ(driver.Text(kField), "-109572");
    EXPECT_EQ(UpdatesOf(kField), (std::vector<std::string>{"-109572"}));
    // A full field refuses typing and pasting; the caret stays where it was.
    driver.Focus(kField);
    // The caret is after "-10". The first backspace takes the 0 and leaves "-19572", six
    // characters and still full; the second takes the 1, and only then is there room for the 3.
    SendDlgItemMessage(dialog, kField, EM_SETSEL, 3, 3);
    driver.TypeMore("8");
    driver.PasteMore("8");
    EXPECT_EQ(driver.Text(kField), "-109572");
    driver.Key(Qt::Key_Backspace);
    EXPECT_EQ(driver.Text(kField), "-19572");
    driver.TypeMore("8");
    EXPECT_EQ(driver.Text(kField), "-19572") << "six characters still fill the field";
    driver.Key(Qt::Key_Backspace);
    driver.TypeMore("3");
    EXPECT_EQ(driver.Text(kField), "-39572") << "typed where the caret was";
    // Below the limit, a paste is cut to what fits.
    SetDlgItemText(dialog, kField, "12");
    SendDlgItemMessage(dialog, kField, EM_SETSEL, 2, 2);
    // Two characters are there already, so four of the six pasted ones fit.
    driver.PasteMore("345678");
    EXPECT_EQ(driver.Text(kField), "123456");
    SetDlgItemText(dialog, kField, "123456789");
    EXPECT_EQ(driver.Text(kField), "123456789");
}

// A field holds one byte a character (Latin-1): a character beyond that is
// refused as it arrives, with the warning beep, never kept to read back as
// another. The texts are UTF-8 as a keyboard or the clipboard gives them; what
// the field reads back is Latin-1.
TEST_F(EditTest, ACharacterTheFieldCannotHoldIsRefusedWithABeep) {
    struct Case {
        const char* name;
        const char* before; // the field's text, the caret at its end
        const char* typed;  // UTF-8 typed one character at a time, or
        const char* pasted; // UTF-8 pasted at once
        const char* after;  // Latin-1
        int beeps;
        std::size_t updates; // EN_UPDATEs: one for each change the field took
    } const cases[] = {
        {"typed: each refused alone", "", "Zo\u00EB \u20ACuro \u03A9 \u4E2D", nullptr, "Zo\xEB uro  ", 3, 9},
        {"typed: beyond the basic plane", "ab", "\U0001F600c", nullptr, "abc", 1, 1},
        {"typed: Latin-1 accents are kept", "", "\u00E9\u00FF\u00B5\u00A0", nullptr, "\xE9\xFF\xB5\xA0", 0,
         4},
        {"pasted: refused whole", "Jo ", nullptr, "Zo\u00EB \u20ACuro", "Jo ", 1, 0},
        {"pasted: Latin-1 is taken whole", "Jo ", nullptr, "Zo\u00EB Caf\u00E9", "Jo Zo\xEB Caf\xE9", 0, 1},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dialog, kField, c.before);
        driver.Focus(kField);
        SendDlgItemMessage(dialog, kField, EM_SETSEL, 100, 100);
        log.commands.clear();
        driver.TakeBeeps();
        if (c.typed) {
            driver.TypeMoreUtf8(c.typed);
        } else {
            driver.PasteMoreUtf8(c.pasted);
        }
        EXPECT_EQ(driver.Text(kField), c.after) << c.name;
        EXPECT_EQ(driver.TakeBeeps(), c.beeps) << c.name;
        EXPECT_EQ(UpdatesOf(kField).size(), c.updates) << c.name;
    }
}

// Over a selection, a refused paste leaves the selection as it was, text and all.
TEST_F(EditTest, ARefusedPasteOverASelectionLeavesItWhole) {
    SetDlgItemText(dialog, kField, "Jo Smith");
    driver.Focus(kField);
    driver.PasteMoreUtf8("\u20AC");
    EXPECT_EQ(driver.Text(kField), "Jo Smith");
    EXPECT_EQ(driver.TakeBeeps(), 1);
    driver.TypeMore("x");
    EXPECT_EQ(driver.Text(kField), "x") << "the text was still selected";
}

TEST_F(EditTest, ReadsAreBoundedByTheBufferSize) {
    SetDlgItemText(dialog, kField, "123456789");
    // Five bytes hold four characters and the closing zero; the returned count leaves out the
    // zero.
    char small[5];
    EXPECT_EQ(GetDlgItemText(dialog, kField, small, sizeof small), 4);
    EXPECT_STREQ(small, "1234");
}

TEST_F(EditTest, ADisabledFieldTakesNoInput) {
    EnableWindow(GetDlgItem(dialog, kField), FALSE);
    driver.Click(kField);
    EXPECT_NE(driver.FocusId(), kField);
    // The click did not move the focus to the field, so the typed key has no way in, and no update
    // may be logged.
    driver.TypeMore("5");
    EXPECT_EQ(driver.Text(kField), "");
    EXPECT_TRUE(UpdatesOf(kField).empty());
}

} // namespace
