// Multi-line entry fields: their text with "\r\n" line breaks, the line
// messages, typing and pasting notified as in single-line fields (and refused
// from inside the notification), Enter and Tab, the capacity, the font, and
// what a screen reader reads.

#include "platform/core/user.h"
#include "platform/testing/testing.h"
#include "tests/platform/test_dialog.h"
#include "tests/support/driver.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives multi-line entry fields from both sides: as the program, through edit messages, and as
// the user, through keys, pastes and input events. The results are then compared with the field's
// text, the notifications logged, and in places the Qt widget behind the window. The helpers go to
// the field kLines unless given another id, so tests on kPage or kPlainLines must pass it. The log
// keeps growing while a test runs, so a count of notifications covers everything since the test
// began, not just the last step. Tests of refused input put RefuseOnCaretLine into log.onUpdate,
// which then edits the field from inside its own notification.
class MultiEditTest : public TestDialogTest {
protected:
    const char* TemplateName() const override { return "Editors"; }

    std::string Text(int id = kLines) const {
        // One more than the length, for the closing NUL; an empty field still gets a buffer of one
        // byte.
        std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLength(GetDlgItem(dialog, id))) + 1);
        GetDlgItemText(dialog, id, buffer.data(), static_cast<int>(buffer.size()));
        return buffer.data();
    }
    void SetText(const std::string& text, int id = kLines) const { SetDlgItemText(dialog, id, text.c_str()); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, int id = kLines) const {
        return SendDlgItemMessage(dialog, id, message, wParam, lParam);
    }
    // A line read as the program reads one: a buffer whose first word holds its room.
    std::string Line(int line, WORD room = 80) const {
        // EM_GETLINE takes the room from the buffer's first word, so the buffer must hold two
        // bytes even for a room of 0 or 1. The extra byte lies just past the room, and the '#'
        // filling shows whether it was written over.
        std::vector<char> buffer(std::max<std::size_t>(room, sizeof room) + 1, '#');
        std::memcpy(buffer.data(), &room, sizeof room);
        const auto count =
            Send(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer.data()));
        // The line comes back without a closing NUL, so the byte after it must still be '#'. With
        // a count of 0 or 1 that byte may be left over from the room word, so it is compared with
        // itself and passes. Room 3 and the text "123" check buffer[3].
        EXPECT_EQ(buffer[static_cast<std::size_t>(count)],
                  count < 2 ? buffer[static_cast<std::size_t>(count)] : '#')
            << "nothing written past the count";
        return std::string(buffer.data(), static_cast<std::size_t>(count));
    }
    QPlainTextEdit* Editor(int id = kLines) const {
        // The cast gives null when the window's widget is not a QPlainTextEdit.
        return qobject_cast<QPlainTextEdit*>(WidgetForTesting(GetDlgItem(dialog, id)));
    }
    // Gives the field's text as logged with each notification of this code, oldest first, so a
    // test can follow the states a change went through and not only the last one.
    std::vector<std::string> Notified(WORD code, int id = kLines) const {
        std::vector<std::string> texts;
        for (const CommandRecord& command : log.commands) {
            if (command.id == id && command.notification == code) {
                texts.push_back(command.text);
            }
        }
        return texts;
    }
};

// Refuses, from the update, a character on the caret's line that is neither a
// digit nor a space: the way a dialog filters lines of amounts.
void RefuseOnCaretLine(HWND dialog, int id) {
    // The index -1 asks for the line of the caret, or of the selection's start.
    const auto line = SendDlgItemMessage(dialog, id, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0);
    char buffer[80];
    const WORD room = sizeof buffer;
    // The room goes into the same bytes that the text then overwrites. It has to be written before
    // each EM_GETLINE, and only count bounds the text afterwards.
    std::memcpy(buffer, &room, sizeof room);
    const auto count = SendDlgItemMessage(dialog, id, EM_GETLINE, static_cast<WPARAM>(line),
                                          reinterpret_cast<LPARAM>(buffer));
    for (LRESULT i = 0; i < count; ++i) {
        if ((buffer[i] < '0' || buffer[i] > '9') && buffer[i] != ' ') {
            MessageBeep(MB_ICONEXCLAMATION);
            // The backspace changes the text and so raises another update, which calls this
            // function again before the send returns. Each call takes off one character at most.
            // The return is needed because buffer no longer matches the line once the nested call
            // has run.
            SendDlgItemMessage(dialog, id, WM_CHAR, VK_BACK, 0);
            return;
        }
    }
}

TEST_F(MultiEditTest, TheProgramsTextKeepsItsCrLfLineBreaks) {
    SetText("10 0\r\n0 5\r\n");
    EXPECT_EQ(Text(), "10 0\r\n0 5\r\n");
    // 4 + 2 + 3 + 2: each line break counts as two characters.
    EXPECT_EQ(GetWindowTextLength(GetDlgItem(dialog, kLines)), 11);
    EXPECT_EQ(Send(EM_GETLINECOUNT), 3) << "a final line break starts an empty line";
    EXPECT_EQ(Line(0), "10 0");
    EXPECT_EQ(Line(1), "0 5");
    EXPECT_EQ(Line(2), "");
    EXPECT_EQ(Line(3), "") << "past the last line";
    EXPECT_EQ(Editor()->toPlainText().toStdString(), "10 0\n0 5\n") << "shown as three lines";
    SetText("a\rb\nc");
    EXPECT_EQ(Text(), "a\r\nb\r\nc") << "a lone CR or LF is a line break too";
    // The literal is split because a hex escape takes in every hex digit that follows: "\xA02"
    // would be read as one character.
    SetText("1\xA0"
            "2\r\n\xE9");
    EXPECT_EQ(Text(), "1\xA0"
                      "2\r\n\xE9")
        << "every character of the 8-bit set reads back as itself, the no-break space too";
    EXPECT_EQ(Line(0), "1\xA0"
                       "2");
    // One for each of the three SetText calls so far, including the one whose line breaks were
    // rewritten.
    EXPECT_EQ(Notified(EN_UPDATE).size(), 3u) << "each text set is notified";
    EXPECT_EQ(Notified(EN_UPDATE)[0], "10 0\r\n0 5\r\n");
}

TEST_F(MultiEditTest, TextSetByTheProgramStartsAfreshWithTheCaretAtTheTop) {
    // Typing first gives the field something to undo, without which the first Ctrl+Z below would
    // prove nothing.
    driver.Type(kLines, "12");
    SetText("a\r\nb\r\nc");
    // EM_GETSEL packs the selection's start in the low word and its end in the high word.
    EXPECT_EQ(Send(EM_GETSEL), MAKELPARAM(0, 0)) << "the caret at the start";
    driver.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), "a\r\nb\r\nc") << "what was typed before is not undone back into the field";
    // The caret was left at the start, so the 9 lands before the "a".
    driver.TypeMore("9");
    EXPECT_EQ(Text(), "9a\r\nb\r\nc");
    driver.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), "a\r\nb\r\nc") << "what was typed since is";
    EXPECT_EQ(Editor()->verticalScrollBar()->value(), 0);
}

TEST_F(MultiEditTest, AnEmptyFieldHasOneEmptyLine) {
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(Send(EM_GETLINECOUNT), 1);
    EXPECT_EQ(Line(0), "");
    EXPECT_EQ(Send(EM_LINEINDEX, 0), 0);
    EXPECT_EQ(Send(EM_LINEINDEX, 1), -1);
    EXPECT_EQ(Send(EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 0);
}

TEST_F(MultiEditTest, ALineIsCutToTheRoomItsBufferGives) {
    SetText("12345 678\r\nx");
    EXPECT_EQ(Line(0, 3), "123");
    // A room of exactly the line's length holds it whole, as no byte is needed for a NUL.
    EXPECT_EQ(Line(0, 9), "12345 678");
    EXPECT_EQ(Line(0, 0), "");
    EXPECT_EQ(Send(EM_GETLINE, 0, 0), 0) << "no buffer";
}

TEST_F(MultiEditTest, PositionsCountEachLineBreakAsTwoCharacters) {
    SetText("ab\r\ncd\r\n\r\nef");
    struct Case {
        int position;
        LRESULT line;
    };
    for (const Case c : {Case{0, 0}, Case{2, 0}, Case{3, 0}, Case{4, 1}, Case{6, 1}, Case{8, 2}, Case{10, 3},
                         Case{12, 3}, Case{99, 3}}) {
        EXPECT_EQ(Send(EM_LINEFROMCHAR, static_cast<WPARAM>(c.position)), c.line) << c.position;
    }
    EXPECT_EQ(Send(EM_LINEINDEX, 1), 4);
    EXPECT_EQ(Send(EM_LINEINDEX, 3), 10);
    EXPECT_EQ(Send(EM_LINEINDEX, 4), -1);
    Send(EM_SETSEL, 5, 10);
    EXPECT_EQ(Send(EM_GETSEL), MAKELPARAM(5, 10));
    EXPECT_EQ(Send(EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 1) << "the selection's start";
    EXPECT_EQ(Send(EM_LINEINDEX, static_cast<WPARAM>(-1)), 4);
    Send(EM_SETSEL, 11, 11);
    EXPECT_EQ(Send(EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 3) << "the caret's line";
    // An end of -1 means the end of the text, here 12.
    Send(EM_SETSEL, 0, -1);
    EXPECT_EQ(Send(EM_GETSEL), MAKELPARAM(0, 12));
}

TEST_F(MultiEditTest, TypingNotifiesEachChangeAndEnterMakesALineBreak) {
    driver.Type(kLines, "1");
    driver.Key(Qt::Key_Return);
    driver.TypeMore("2");
    EXPECT_EQ(Text(), "1\r\n2");
    EXPECT_EQ(driver.FocusId(), kLines);
    // Enter is notified once, with both characters of the break already in place; no state with a
    // lone CR is seen.
    EXPECT_EQ(Notified(EN_UPDATE), (std::vector<std::string>{"1", "1\r\n", "1\r\n2"}));
    EXPECT_TRUE(Notified(BN_CLICKED, IDOK).empty()) << "Enter is the field's";
    EXPECT_EQ(Send(EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 1);
}

TEST_F(MultiEditTest, WithoutWantReturnEnterPressesTheDefaultButton) {
    driver.Type(kPlainLines, "1");
    driver.Key(Qt::Key_Return);
    EXPECT_EQ(Text(kPlainLines), "1");
    // The key went to the default button instead of the text, hence one click and no line break.
    EXPECT_EQ(Notified(BN_CLICKED, IDOK).size(), 1u);
    driver.Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Text(kPlainLines), "1\r\n") << "Ctrl+Enter still breaks the line";
}

TEST_F(MultiEditTest, TabLeavesTheFieldAndEntersItWithItsTextSelected) {
    SetText("1 2\r\n3 4");
    driver.Focus(kField);
    driver.Key(Qt::Key_Tab);
    EXPECT_EQ(driver.FocusId(), kLines);
    // Entering by Tab selects all 8 characters: 3 + 2 + 3.
    EXPECT_EQ(Send(EM_GETSEL), MAKELPARAM(0, 8));
    driver.Key(Qt::Key_Tab);
    EXPECT_EQ(driver.FocusId(), kPage);
    EXPECT_EQ(Text(), "1 2\r\n3 4") << "no tab typed";
    driver.Key(Qt::Key_Escape);
    EXPECT_EQ(Notified(BN_CLICKED, IDCANCEL).size(), 1u);
}

TEST_F(MultiEditTest, ABackspaceFromTheUpdateRemovesTheRefusedKeystrokeNested) {
    log.onUpdate = RefuseOnCaretLine;
    driver.Type(kLines, "12");
    driver.Key(Qt::Key_Return);
    driver.TypeMore("3a4");
    EXPECT_EQ(Text(), "12\r\n34");
    EXPECT_EQ(driver.TakeBeeps(), 1);
    // The refused "a" shows up once. The next entry is the update raised by the filter's
    // backspace, logged while the outer one was still being handled, and the 4 is then typed after
    // the 3.
    EXPECT_EQ(Notified(EN_UPDATE),
              (std::vector<std::string>{"1", "12", "12\r\n", "12\r\n3", "12\r\n3a", "12\r\n3", "12\r\n34"}));
    // The backspace takes the character before the caret, wherever it is.
    Send(EM_SETSEL, 4, 4);
    // Position 4 is just after the break, and one backspace takes both the CR and the LF.
    Send(WM_CHAR, VK_BACK);
    EXPECT_EQ(Text(), "1234") << "at a line's start it joins the lines";
}

TEST_F(MultiEditTest, APasteIsTrimmedFromTheCaretBackUntilAccepted) {
    log.onUpdate = RefuseOnCaretLine;
    driver.Type(kLines, "5 6");
    driver.Key(Qt::Key_Return);
    // The filter sees "7 8x9" and removes the 9, then in the nested update sees "7 8x" and removes
    // the x, which makes two beeps. The characters before the refused one stay.
    driver.PasteMore("7 8x9");
    EXPECT_EQ(Text(), "5 6\r\n7 8");
    EXPECT_EQ(driver.TakeBeeps(), 2);
    // After this paste the caret is on the empty last line, so the filter, which reads the caret's
    // line only, has nothing to refuse.
    driver.PasteMore("\r\n1 2\r\n3 4\r\n");
    EXPECT_EQ(Text(), "5 6\r\n7 8\r\n1 2\r\n3 4\r\n");
    EXPECT_EQ(Send(EM_GETLINECOUNT), 5);
    // The filter sends one backspace a call, so the x's come off one by one. It reads 80
    // characters at most, but an x stays at index 1 until the last is gone.
    driver.PasteMore("1" + std::string(5000, 'x'));
    EXPECT_EQ(Text(), "5 6\r\n7 8\r\n1 2\r\n3 4\r\n1") << "a long refused paste ends";
}

TEST_F(MultiEditTest, ALongTextFitsAndOneBeyondTheCapacityIsRefused) {
    // 800 lines of 79 characters: 64,800 characters with their line breaks.
    std::string page;
    for (int line = 0; line < 800; ++line) {
        // Neighbouring lines have different letters, so a line lost, doubled or out of place would
        // show in the comparison.
        page += std::string(79, static_cast<char>('a' + line % 26)) + "\r\n";
    }
    SetText(page, kPage);
    EXPECT_EQ(Text(kPage), page);
    EXPECT_EQ(Send(EM_GETLINECOUNT, 0, 0, kPage), 801);
    EXPECT_TRUE(Notified(EN_ERRSPACE, kPage).empty());

    // One character more than the 65535 that a field holds; the text is refused whole, not cut.
    const std::string tooLong(65536, '1');
    SetText(tooLong, kPage);
    EXPECT_EQ(Notified(EN_ERRSPACE, kPage).size(), 1u);
    EXPECT_EQ(Text(kPage), page) << "the text it had stays";

    // Leaves room for one character: the "2" fills the field to 65535 and Enter's break is then
    // refused. That makes the second EN_ERRSPACE, the first being from the text set above.
    SetText(std::string(65534, '1'), kPage);
    driver.Focus(kPage);
    Send(EM_SETSEL, 0, 0, kPage);
    driver.TypeMore("2");
    driver.Key(Qt::Key_Return);
    EXPECT_EQ(GetWindowTextLength(GetDlgItem(dialog, kPage)), 65535) << "a line break needs two characters";
    EXPECT_EQ(Notified(EN_ERRSPACE, kPage).size(), 2u);
}

TEST_F(MultiEditTest, WithoutMemoryForItsTextAFieldKeepsItsOldText) {
    SetText("1 2", kPage);
    // Armed right before the text is set and cleared right after, so that the failure falls on
    // this one call and not on later work of the dialog.
    FailNextAllocations(0, 1);
    SetText("3 4\r\n5 6", kPage);
    FailNextAllocations(0, 0);
    EXPECT_EQ(Text(kPage), "1 2");
    EXPECT_EQ(Notified(EN_ERRSPACE, kPage).size(), 1u);
    SetText("3 4\r\n5 6", kPage);
    EXPECT_EQ(Text(kPage), "3 4\r\n5 6") << "memory is back";
    // Still the one from the failed attempt: a text that fits adds none.
    EXPECT_EQ(Notified(EN_ERRSPACE, kPage).size(), 1u);
}

TEST_F(MultiEditTest, TheTextLimitCutsTypingAndPastingQuietly) {
    Send(EM_LIMITTEXT, 6);
    driver.Type(kLines, "1 2");
    driver.Key(Qt::Key_Return);
    // "1 2" and the break use 5 of the 6 characters, so only the first of the three pasted is
    // taken.
    driver.PasteMore("345");
    EXPECT_EQ(Text(), "1 2\r\n3");
    // The limit of 6 binds the user only; ten characters set by the program stay.
    SetText("1234567890");
    EXPECT_EQ(Text(), "1234567890") << "the program's text is kept whole";
    EXPECT_TRUE(Notified(EN_ERRSPACE).empty());
}

// As in a single-line field: a typed character the field cannot hold is
// refused with the warning beep, and so is a paste or a composed character
// that holds one, whole. The texts are UTF-8; what the field reads back is
// Latin-1.
TEST_F(MultiEditTest, ACharacterTheFieldCannotHoldIsRefusedWithABeep) {
    // Each row fills just one of typed, pasted and composed, and the loop picks the way of input
    // by which one is not null.
    struct Case {
        const char* name;
        const char* typed;    // UTF-8 typed one character at a time, or
        const char* pasted;   // UTF-8 pasted at once, or
        const char* composed; // UTF-8 an input method commits
        const char* after;    // Latin-1, after "1 "
        int beeps;
    } const cases[] = {
        {"typed", "2\u20AC3\u00E9", nullptr, nullptr, "1 23\xE9", 1},
        {"pasted: refused whole", nullptr, "2\n\u03A9 3", nullptr, "1 ", 1},
        {"pasted: Latin-1 taken whole", nullptr, "2\n\u00E9 3", nullptr, "1 2\r\n\xE9 3", 0},
        {"composed: refused", nullptr, nullptr, "\u4E2D", "1 ", 1},
        {"composed: Latin-1 taken", nullptr, nullptr, "\u00EB", "1 \xEB", 0},
    };
    for (const Case& c : cases) {
        SetText("1 ");
        driver.Focus(kLines);
        // Setting the text puts the caret at the start, so it is moved behind "1 " before the
        // input.
        Send(EM_SETSEL, 2, 2);
        // Beeps left from the row before are thrown away, so the count below belongs to this row.
        driver.TakeBeeps();
        if (c.typed) {
            driver.TypeMoreUtf8(c.typed);
        } else if (c.pasted) {
            driver.PasteMoreUtf8(c.pasted);
        } else {
            // Text composed by an input method arrives as a commit event and not as key presses,
            // so it reaches the field by another way than typing does.
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf8(c.composed));
            QCoreApplication::sendEvent(Editor(), &commit);
        }
        EXPECT_EQ(Text(), c.after) << c.name;
        EXPECT_EQ(driver.TakeBeeps(), c.beeps) << c.name;
    }
}

TEST_F(MultiEditTest, TheStylesGiveScrollBarsWrappingAndBorders) {
    // The two fields differ in style: kPage does not wrap and has both scroll bars and no border,
    // while kLines wraps and has a border and no horizontal bar.
    QPlainTextEdit* page = Editor(kPage);
    EXPECT_EQ(page->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(page->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(page->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(page->frameShape(), QFrame::NoFrame);
    QPlainTextEdit* lines = Editor(kLines);
    EXPECT_EQ(lines->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(lines->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_NE(lines->frameShape(), QFrame::NoFrame);
    // A line that wraps on the screen is still one line to the program.
    SetText(std::string(200, '1'));
    EXPECT_EQ(Send(EM_GETLINECOUNT), 1);
}

// Selecting a long text whole, as the dialog does when it gives the field the
// focus, selects it at once; the caret at its end is scrolled into view at the
// next turn of the event loop, where it is then (the schedule puts it back at
// the start before that), and the lines below the view are not laid out for it.
TEST_F(MultiEditTest, TheWholeTextSelectedScrollsToWhereTheCaretIsAtTheNextTurn) {
    std::string text;
    for (int line = 1; line <= 900; ++line) {
        text += "line " + std::to_string(line) + "\r\n";
    }
    QPlainTextEdit* page = Editor(kPage);
    // EM_GETSEL returns 16-bit positions. The text has 72 + 810 + 8010 = 8892 characters, which
    // fits.
    const auto length = static_cast<WORD>(text.size());
    // The number of lines that fit into the view, and a few more, so that the block asked for is
    // surely below it.
    const int belowTheView = page->viewport()->height() / QFontMetrics(page->font()).height() + 3;
    struct Case {
        const char* name;
        bool thenToTheStart; // EM_SETSEL 0,0 sent before the turn
        bool atTheEnd;       // where the view is after the turn
    };
    for (const Case& row :
         {Case{"left at the end", false, true}, Case{"put back at the start", true, false}}) {
        SetText(text, kPage); // shown from its start, laid out afresh
        driver.Pump();
        Send(EM_SETSEL, 0, -1, kPage);
        EXPECT_EQ(Send(EM_GETSEL, 0, 0, kPage), MAKELPARAM(0, length)) << row.name;
        // A block's layout has no lines until it is laid out, so 0 shows that selecting the whole
        // text did not lay out what lies below the view.
        EXPECT_EQ(page->document()->findBlockByNumber(belowTheView).layout()->lineCount(), 0)
            << row.name << ": no line laid out that is not shown";
        if (row.thenToTheStart) {
            // Moves the caret before the event loop has run. The scroll must then use where the
            // caret is at that time, not where it was when the whole text was selected.
            Send(EM_SETSEL, 0, 0, kPage);
        }
        driver.Pump();
        QScrollBar* bar = page->verticalScrollBar();
        EXPECT_EQ(bar->value(), row.atTheEnd ? bar->maximum() : 0) << row.name;
    }
}

TEST_F(MultiEditTest, TheStockFixedFontIsSharedAndNeverFreed) {
    const HFONT fixed = GetStockObject(SYSTEM_FIXED_FONT);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(GetStockObject(SYSTEM_FIXED_FONT), fixed);
    // Counted after the stock font was first fetched, so that making it cannot look like a leak.
    const LiveHandles before = CountLiveHandles();
    EXPECT_EQ(Send(WM_GETFONT, 0, 0, kPage), 0);
    Send(WM_SETFONT, fixed.value, FALSE, kPage);
    EXPECT_EQ(Send(WM_GETFONT, 0, 0, kPage), fixed.value);
    const QFontMetrics metrics(Editor(kPage)->font());
    // The narrowest and the widest letters advance alike only in a fixed-pitch font.
    EXPECT_EQ(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'W')) << "fixed pitch";
    // Deleting a stock font reports success but frees nothing: the handle count and the handle
    // itself are the same afterwards.
    EXPECT_TRUE(DeleteObject(fixed));
    EXPECT_EQ(CountLiveHandles(), before) << "a stock font stays";
    EXPECT_EQ(GetStockObject(SYSTEM_FIXED_FONT), fixed);
    EXPECT_FALSE(DeleteObject(HFONT{}));
    Send(WM_SETFONT, 0, FALSE, kPage);
    EXPECT_EQ(Send(WM_GETFONT, 0, 0, kPage), fixed.value) << "no font is no change";
}

TEST_F(MultiEditTest, ADisabledFieldTakesNoInput) {
    EnableWindow(GetDlgItem(dialog, kLines), FALSE);
    driver.Click(kLines);
    EXPECT_NE(driver.FocusId(), kLines);
    // The click did not move the focus here, so the key must not end up in the disabled field.
    driver.TypeMore("5");
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(Notified(EN_UPDATE).empty());
}

TEST_F(MultiEditTest, AScreenReaderReadsTheWholeTextUnderTheLabel) {
    SetText("10 0\r\n0 5");
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Editor());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name).toStdString(), "Flows:");
    EXPECT_TRUE(field->state().multiLine);
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    // The accessible text has one character for the break, so 4 + 1 + 3 = 8, where the program
    // counts 9.
    EXPECT_EQ(text->characterCount(), 8);
    EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), "10 0\n0 5");
}

} // namespace
