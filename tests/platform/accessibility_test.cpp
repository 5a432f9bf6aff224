// What assistive technology reads of a dialog: its role, its radio buttons'
// roles, names and checked states, and their press action; a field's and a
// result's text by character, word and line at every offset, with its
// attribute runs; a result named by its caption. (That a change of the check
// is announced is read over the desktop's bus, in tests/e2e.)

#include "platform/core/user.h"
#include "platform/help/help.h"
#include "platform/testing/testing.h"
#include "tests/platform/test_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Drives a live test dialog with Windows-style calls and reads it back through Qt's accessibility
// interfaces, checking that the two agree. Control goes from a control's id to its window, its
// widget and then that widget's interface, and the tests work on what it returns. Two tables list
// the text units expected at chosen offsets, and ExpectUnitsAdjoin adds the rules that must hold
// at every offset of the same text. Two derived fixtures override TemplateName to run the same
// kind of checks on other dialogs.
class AccessibilityTest : public TestDialogTest {
protected:
    // Qt keeps the interface in its own cache, so a caller must not delete it. A null widget gives
    // a null interface, which is what the ASSERT_NE checks on the result catch before it is used.
    QAccessibleInterface* Control(int id) const {
        return QAccessible::queryAccessibleInterface(WidgetForTesting(GetDlgItem(dialog, id)));
    }
};

TEST_F(AccessibilityTest, ADialogIsADialogNamedByItsCaption) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WidgetForTesting(dialog));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Test Dialog");
}

TEST_F(AccessibilityTest, AnAutoRadioButtonIsARadioButtonWithItsCheckedState) {
    // The middle button is the checked one, so a state that is reported for the first or the last
    // button instead fails in the loop below.
    CheckRadioButton(dialog, kFirstRadio, kThirdRadio, kSecondRadio);
    for (int id : {kFirstRadio, kSecondRadio, kThirdRadio}) {
        QAccessibleInterface* radio = Control(id);
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->role(), QAccessible::RadioButton) << id;
        EXPECT_TRUE(radio->state().checkable) << id;
        EXPECT_EQ(radio->state().checked, id == kSecondRadio) << id;
    }
    EXPECT_EQ(Control(kFirstRadio)->text(QAccessible::Name).toStdString(), "One");
    // Until now the name came from the button's own caption, "One". A name set explicitly has to
    // win over it, and the interface is asked again to see the new one.
    SetAccessibleName(GetDlgItem(dialog, kFirstRadio), "Unknown: Name:");
    EXPECT_EQ(Control(kFirstRadio)->text(QAccessible::Name).toStdString(), "Unknown: Name:");
}

TEST_F(AccessibilityTest, PressingARadioButtonActsAsAClick) {
    // The first button starts out checked so that the press has something to undo: checking the
    // third must also clear the first.
    CheckRadioButton(dialog, kFirstRadio, kThirdRadio, kFirstRadio);
    QAccessibleActionInterface* actions = Control(kThirdRadio)->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The name is looked up first so that a button without a press action fails here, and not
    // later as a press that had no effect.
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    driver.Pump();
    EXPECT_TRUE(driver.Checked(kThirdRadio));
    EXPECT_FALSE(driver.Checked(kFirstRadio));
    // Exactly one command: the button that loses its check sends none of its own, and the
    // CheckRadioButton call above, which is no click, has logged none either.
    ASSERT_EQ(log.commands.size(), 1u);
    EXPECT_EQ(log.commands[0].id, kThirdRadio);
    EXPECT_EQ(log.commands[0].notification, BN_CLICKED);
    EnableWindow(GetDlgItem(dialog, kSecondRadio), FALSE);
    Control(kSecondRadio)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(driver.Checked(kSecondRadio)) << "a disabled button cannot be pressed";
}

TEST_F(AccessibilityTest, AHelpTopicReadsAsADocumentWithItsText) {
    ASSERT_TRUE(WinHelp(HWND{}, "WINHELP.HLP", HELP_CONTENTS, 0));
    QTextBrowser* topic = nullptr;
    // WinHelp returns only whether it succeeded, and the help window is no child of the dialog, so
    // it is found among the application's top-level windows by the text browser inside it. Hidden
    // windows are passed over.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* browser = window->findChild<QTextBrowser*>(); browser && window->isVisible()) {
            topic = browser;
        }
    }
    ASSERT_NE(topic, nullptr);
    QAccessibleInterface* viewer = QAccessible::queryAccessibleInterface(topic->window());
    EXPECT_EQ(viewer->role(), QAccessible::Window);
    QAccessibleInterface* document = QAccessible::queryAccessibleInterface(topic);
    EXPECT_EQ(document->role(), QAccessible::Document);
    EXPECT_EQ(document->text(QAccessible::Name).toStdString(), "Using Help") << "the topic's title";
    EXPECT_TRUE(document->state().readOnly);
    QAccessibleTextInterface* text = document->textInterface();
    ASSERT_NE(text, nullptr);
    const QString plain = topic->toPlainText();
    ASSERT_FALSE(plain.isEmpty());
    // The interface's offsets have to count the same characters as the plain text, or a reader's
    // position would drift from what the topic shows.
    EXPECT_EQ(text->characterCount(), plain.size());
    EXPECT_EQ(text->text(0, text->characterCount()), plain);
    text->setSelection(0, 2, 5);
    // setSelection takes a start and an end that is not included, while mid takes a start and a
    // length: 2 to 5 is the three characters from offset 2.
    EXPECT_EQ(topic->textCursor().selectedText(), plain.mid(2, 3));
    // Closes the help viewer, so that its window does not stay open for a later test that looks
    // through the top-level windows.
    WinHelp(HWND{}, "WINHELP.HLP", HELP_QUIT, 0);
    driver.Pump();
}

// The text units a screen reader asks for as the caret moves: at, before and
// after an offset, by character, word and line, the end of the text included
// (-1 is the end, -2 the caret).
struct UnitCase {
    const char* name;
    const char* text;
    int offset;
    QAccessible::TextBoundaryType boundary;
    const char* at;
    // The range of the unit at the offset, its end not included: "Borrower" in "Sample Borrower"
    // is 7 to 15. For an empty unit both equal the offset, as 7 and 7 after the last character of
    // "2208.04".
    int start;
    int end;
    // The whole neighbouring units, not the text up to or from the offset: by word at offset 15 of
    // "Sample Borrower", the one before is "Sample ". Empty where there is no unit on that side.
    const char* before;
    const char* after;
};

// clang-format off
constexpr UnitCase kUnitCases[] = {
    // name                   text               offset boundary                     at                 start end before     after
    {"first character",       "2208.04",         0,     QAccessible::CharBoundary,   "2",               0,    1,  "",        "2"},
    {"last character",        "2208.04",         6,     QAccessible::CharBoundary,   "4",               6,    7,  "0",       ""},
    {"character at the end",  "2208.04",         7,     QAccessible::CharBoundary,   "",                7,    7,  "4",       ""},
    {"a number is one word",  "2208.04",         3,     QAccessible::WordBoundary,   "2208.04",         0,    7,  "",        ""},
    {"word at the end",       "2208.04",         7,     QAccessible::WordBoundary,   "2208.04",         0,    7,  "",        ""},
    {"word at the end, -1",   "2208.04",         -1,    QAccessible::WordBoundary,   "2208.04",         0,    7,  "",        ""},
    {"word takes its space",  "Sample Borrower", 6,     QAccessible::WordBoundary,   "Sample ",         0,    7,  "",        "Borrower"},
    {"last word at the end",  "Sample Borrower", 15,    QAccessible::WordBoundary,   "Borrower",        7,    15, "Sample ", ""},
    {"date's first word",     "1/2/2027",        0,     QAccessible::WordBoundary,   "1/",              0,    2,  "",        "2/"},
    {"date's year at the end","1/2/2027",        8,     QAccessible::WordBoundary,   "2027",            4,    8,  "2/",      ""},
    {"line at the end",       "1/2/2027",        8,     QAccessible::LineBoundary,   "1/2/2027",        0,    8,  "",        ""},
    {"line in the middle",    "1000.00",         2,     QAccessible::LineBoundary,   "1000.00",         0,    7,  "",        ""},
    {"the whole text",        "Sample Borrower", 4,     QAccessible::NoBoundary,     "Sample Borrower", 0,    15, "",        ""},
    {"word at the caret",     "Sample Borrower", -2,    QAccessible::WordBoundary,   "Borrower",        7,    15, "Sample ", ""},
    {"empty text",            "",                0,     QAccessible::WordBoundary,   "",                0,    0,  "",        ""},
};
// clang-format on

// Every unit of the text at every offset, checked against what the same
// boundaries say about one another: the unit holds the offset (or ends the
// text), and the units before and after it adjoin it.
void ExpectUnitsAdjoin(QAccessibleTextInterface* text, const std::string& what) {
    const int length = text->characterCount();
    for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
        // The end of the text counts as an offset too, since the caret stands there after the last
        // character. An empty text is therefore still checked once, at 0.
        for (int offset = 0; offset <= length; ++offset) {
            // -5 is no offset and has no special meaning, unlike -1 and -2. If textAtOffset left
            // its bounds unset, the first check below would fail, as -5 is neither past the offset
            // nor the length.
            int start = -5, end = -5, beforeStart = -5, beforeEnd = -5, afterStart = -5, afterEnd = -5;
            const QString unit = text->textAtOffset(offset, boundary, &start, &end);
            text->textBeforeOffset(offset, boundary, &beforeStart, &beforeEnd);
            text->textAfterOffset(offset, boundary, &afterStart, &afterEnd);
            const std::string where =
                what + " at " + std::to_string(offset) + " by " + std::to_string(boundary);
            // The second half is for the end of the text, which no unit can hold: by character at
            // offset 7 of "2208.04" the unit is 7 to 7, so offset < end is false but end == length
            // is true.
            EXPECT_TRUE(start <= offset && (offset < end || end == length)) << where;
            // The string returned and the range returned come from one call and must describe the
            // same characters.
            EXPECT_EQ(unit, text->text(start, end)) << where;
            // Equal bounds mean there is no unit on that side. Otherwise the two must touch: at
            // offset 6 of "Sample Borrower" by word, the unit is 0 to 7 and the one after starts
            // at 7.
            EXPECT_TRUE(beforeStart == beforeEnd || beforeEnd == start) << where;
            EXPECT_TRUE(afterStart == afterEnd || afterStart == end) << where;
            int runStart = -5, runEnd = -5;
            // The text has a single format, so whichever offset is asked about, the run must span
            // from 0 to the length.
            text->attributes(offset, &runStart, &runEnd);
            EXPECT_EQ(runStart, 0) << where << ": one attribute run over the whole text";
            EXPECT_EQ(runEnd, length) << where << ": one attribute run over the whole text";
        }
    }
}

TEST_F(AccessibilityTest, AFieldGivesItsTextByCharacterWordAndLineAtEveryOffset) {
    QAccessibleInterface* field = Control(kField);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name).toStdString(), "Name:");
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    for (const UnitCase& row : kUnitCases) {
        SetDlgItemText(dialog, kField, row.text);
        // The row with offset -2 asks for the word at the caret and expects the last one, so the
        // caret has to be at the end whatever setting the text did with it.
        text->setCursorPosition(text->characterCount());
        int start = -5, end = -5;
        EXPECT_EQ(text->textAtOffset(row.offset, row.boundary, &start, &end).toStdString(), row.at)
            << row.name;
        EXPECT_EQ(start, row.start) << row.name;
        EXPECT_EQ(end, row.end) << row.name;
        // start and end are only places to write to here; the ranges of the neighbours are checked
        // by ExpectUnitsAdjoin below.
        EXPECT_EQ(text->textBeforeOffset(row.offset, row.boundary, &start, &end).toStdString(), row.before)
            << row.name;
        EXPECT_EQ(text->textAfterOffset(row.offset, row.boundary, &start, &end).toStdString(), row.after)
            << row.name;
        ExpectUnitsAdjoin(text, row.name);
    }
    // Relies on the last row of the table leaving the field empty. A row added after it with some
    // text would make this fail.
    EXPECT_EQ(field->text(QAccessible::Value).toStdString(), "");
}

TEST_F(AccessibilityTest, AFieldIsEditedThroughItsTextInterfaceAsByTyping) {
    QAccessibleInterface* field = Control(kField);
    SetDlgItemText(dialog, kField, "1000");
    // Drops whatever setting the text has logged, so that a command found below can only come from
    // the insertion.
    log.commands.clear();
    QAccessibleEditableTextInterface* editable = field->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    // Offset 4 is the end of "1000", so this appends.
    editable->insertText(4, ".5");
    EXPECT_EQ(driver.Text(kField), "1000.5");
    ASSERT_FALSE(log.commands.empty()) << "the dialog hears of the change";
    EXPECT_EQ(log.commands.back().notification, EN_UPDATE);
    // The end is not included: the characters at 0 and 1 go, and "1000.5" becomes "00.5".
    editable->deleteText(0, 2);
    EXPECT_EQ(driver.Text(kField), "00.5");
    QAccessibleTextInterface* text = field->textInterface();
    // The first argument is the index of the selection, not an offset; the field's one selection
    // has index 0. It is read back with the same index.
    text->setSelection(0, 1, 3);
    int start = 0, end = 0;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(text->characterRect(0).isEmpty(), false);
}

class EditorAccessibilityTest : public AccessibilityTest {
protected:
    // Puts the tests of this fixture on the dialog that has the multi-line field; Control and the
    // driver work on it unchanged.
    const char* TemplateName() const override { return "Editors"; }
};

// clang-format off
constexpr UnitCase kLineCases[] = {
    // name                   text                offset boundary                    at          start end before      after
    {"word at the end",       "1000 0\r\n0 1100", 13,    QAccessible::WordBoundary,  "1100",     9,    13, "0 ",       ""},
    {"line with its break",   "1000 0\r\n0 1100", 6,     QAccessible::LineBoundary,  "1000 0\n", 0,    7,  "",         "0 1100"},
    {"last line at the end",  "1000 0\r\n0 1100", 13,    QAccessible::LineBoundary,  "0 1100",   7,    13, "1000 0\n", ""},
    {"empty last line",       "1000\r\n",         5,     QAccessible::LineBoundary,  "",         5,    5,  "1000\n",   ""},
};
// clang-format on

TEST_F(EditorAccessibilityTest, AMultiLineFieldGivesItsLinesAndWordsAtEveryOffset) {
    QAccessibleInterface* box = Control(kLines);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::EditableText);
    EXPECT_TRUE(box->state().multiLine);
    EXPECT_TRUE(box->state().editable);
    EXPECT_EQ(box->text(QAccessible::Name).toStdString(), "Flows:");
    QAccessibleTextInterface* text = box->textInterface();
    ASSERT_NE(text, nullptr);
    for (const UnitCase& row : kLineCases) {
        // The line break goes in as two characters but reads back as a single "\n", so offsets
        // count it once: "1000 0", the break and "0 1100" make 6 + 1 + 6 = 13 characters, and the
        // second line starts at 7. The caret is not moved as in the single-line test, because no
        // row here asks for offset -2.
        SetDlgItemText(dialog, kLines, row.text);
        int start = -5, end = -5;
        EXPECT_EQ(text->textAtOffset(row.offset, row.boundary, &start, &end).toStdString(), row.at)
            << row.name;
        EXPECT_EQ(start, row.start) << row.name;
        EXPECT_EQ(end, row.end) << row.name;
        EXPECT_EQ(text->textBeforeOffset(row.offset, row.boundary, &start, &end).toStdString(), row.before)
            << row.name;
        EXPECT_EQ(text->textAfterOffset(row.offset, row.boundary, &start, &end).toStdString(), row.after)
            << row.name;
        // A line's unit includes its break, so offset 6 still belongs to the first line, 0 to 7.
        // After a final break the last line is empty: for "1000\r\n" it is 5 to 5, which passes as
        // the end of the text.
        ExpectUnitsAdjoin(text, row.name);
    }
}

class ResultAccessibilityTest : public AccessibilityTest {
protected:
    const char* TemplateName() const override { return "Results"; }
};

// A result is read-only text named by its caption, which tells that it labels
// it; a static text with no caption stays a label read by what it shows.
TEST_F(ResultAccessibilityTest, AResultIsReadOnlyTextNamedByItsCaption) {
    SetDlgItemText(dialog, kResult, "1264.14");
    QAccessibleInterface* result = Control(kResult);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->role(), QAccessible::EditableText);
    EXPECT_TRUE(result->state().readOnly);
    EXPECT_FALSE(result->state().focusable) << "the keys' tab order is the dialog's";
    EXPECT_EQ(result->text(QAccessible::Name).toStdString(), "Payment ($):");
    EXPECT_EQ(result->text(QAccessible::Value).toStdString(), "1264.14");
    QAccessibleTextInterface* text = result->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), "1264.14");
    ExpectUnitsAdjoin(text, "the result");
    // The link is followed from both ends: Label leads from the result to its caption, and
    // Labelled from the caption to the result. Each must be found exactly once, so a caption tied
    // to a second control fails too.
    const auto labels = result->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name).toStdString(), "Payment ($):");
    const auto named = Control(kResultCaption)->relations(QAccessible::Labelled);
    ASSERT_EQ(named.size(), 1);
    // Compares the objects behind the interfaces, which is what identifies the control.
    EXPECT_EQ(named[0].first->object(), result->object());

    QAccessibleInterface* note = Control(kNote);
    EXPECT_EQ(note->role(), QAccessible::StaticText);
    EXPECT_EQ(note->text(QAccessible::Name).toStdString(), "Fill in all but one");
    // A static text that captions nothing must have no relation at all, or it would be read as the
    // label of some control near it.
    EXPECT_TRUE(note->relations(QAccessible::AllRelations).isEmpty());
}

// Coming back to a dialog, a screen reader speaks its description: the results
// it shows under their captions. A screen review finds each character of a
// result where the result shows it.
TEST_F(ResultAccessibilityTest, ADialogIsDescribedByItsResultsWhereTheyAreShown) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WidgetForTesting(dialog));
    // With no value there is nothing to describe, so the caption must not appear alone.
    SetDlgItemText(dialog, kResult, "");
    EXPECT_EQ(window->text(QAccessible::Description).toStdString(), "");
    SetDlgItemText(dialog, kResult, "1264.14");
    // Both a result and a field now hold text, so the description shows which of them it takes.
    SetDlgItemText(dialog, kField, "2208.04");
    EXPECT_EQ(window->text(QAccessible::Description).toStdString(), "Payment ($): 1264.14")
        << "the results only: the fields are read as the focus comes to them";

    QAccessibleTextInterface* text = Control(kResult)->textInterface();
    const QWidget* shown = WidgetForTesting(GetDlgItem(dialog, kResult));
    // characterRect answers in screen coordinates, so the widget's corner is mapped to the screen
    // before the two are compared.
    const QRect box(shown->mapToGlobal(QPoint(0, 0)), shown->size());
    int lastRight = box.left();
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect character = text->characterRect(offset);
        EXPECT_FALSE(character.isEmpty()) << offset;
        EXPECT_TRUE(box.contains(character.topLeft())) << offset;
        // QRect::right() is the last column inside the rectangle, so a character that just touches
        // the one before starts at lastRight + 1. The bound leaves room for a slight overlap:
        // after a right edge of 20, a left edge of 19 still passes.
        EXPECT_GE(character.left(), lastRight - 1) << offset << ": characters run left to right";
        lastRight = character.right();
        // The way back: the point in the middle of a character must lead to that character's own
        // offset.
        EXPECT_EQ(text->offsetAtPoint(character.center()), offset) << offset;
    }
    // The offset after the last character is a place for the caret but has no character to show,
    // so its rectangle is empty.
    EXPECT_TRUE(text->characterRect(text->characterCount()).isEmpty());
}

// The notification a dialog shows last, or null.
QAccessibleInterface* LastNotification(QAccessibleInterface* dialog) {
    // Looks at the last child only, so a notification is found only while it comes after the
    // dialog's controls. A dialog without children gives null, as does one whose last child has
    // another role.
    const int count = dialog->childCount();
    QAccessibleInterface* last = count > 0 ? dialog->child(count - 1) : nullptr;
    return last && last->role() == QAccessible::Notification ? last : nullptr;
}

// What the default button's command shows is told where the focus is: the
// entry field it enables (as Calculate enables the unknown's) and each result
// it sets, each under its label, in template order; a field it only rewrites
// and an empty result are not, and each command's notification is a new one.
TEST_F(ResultAccessibilityTest, TheDefaultCommandTellsTheValuesItShowsAsANotification) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WidgetForTesting(dialog));
    // Disabled beforehand, so that the command's EnableWindow is a real change. That change is
    // what makes the field part of the answer.
    EnableWindow(GetDlgItem(dialog, kField), FALSE);
    std::string result = "1264.14";
    bool enable = true;
    // result and enable are captured by reference: the test changes them between clicks, and the
    // same handler then acts differently.
    log.onClicked = [&](HWND shown, int id) {
        if (id != IDOK) {
            return;
        }
        SetDlgItemText(shown, kResult, result.c_str());
        SetDlgItemText(shown, kField, "2208.04");
        if (enable) {
            EnableWindow(GetDlgItem(shown, kField), TRUE);
        }
        // The focus stays on the button, away from the values just shown, so they have to be told
        // rather than read as the focus reaches them.
        SetFocus(GetDlgItem(shown, IDOK));
    };
    // None may exist yet, so the one found after the click must come from it.
    EXPECT_EQ(LastNotification(window), nullptr);
    driver.Click(IDOK);
    QAccessibleInterface* first = LastNotification(window);
    ASSERT_NE(first, nullptr);
    // The handler sets the result before the field, yet the field is told first: the order is the
    // template's, not that of the calls.
    EXPECT_EQ(first->text(QAccessible::Name).toStdString(), "Name: 2208.04, Payment ($): 1264.14");
    EXPECT_EQ(first->parent()->object(), window->object());
    // The id is kept as a plain value, as the first notification's interface may be gone once a
    // second one takes its place.
    const QAccessible::Id firstId = QAccessible::uniqueId(first);

    // The field is already enabled from the first click, so from here on the handler only rewrites
    // its text.
    enable = false;
    result = "63.52";
    driver.Click(IDOK);
    QAccessibleInterface* second = LastNotification(window);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(QAccessible::Name).toStdString(), "Payment ($): 63.52")
        << "a field rewritten and not enabled is an entry, not the answer";
    EXPECT_NE(QAccessible::uniqueId(second), firstId);
    EXPECT_EQ(window->childCount(), window->indexOfChild(second) + 1) << "one notification at a time";

    // With the result empty and the field merely rewritten, the command has nothing to tell. No
    // new notification may be made, so the id is still the second one's.
    result = "";
    driver.Click(IDOK);
    EXPECT_EQ(QAccessible::uniqueId(LastNotification(window)), QAccessible::uniqueId(second))
        << "nothing shown, nothing told";
    // The same kind of change, but made outside the default button's command, so it too must leave
    // the last notification in place.
    SetDlgItemText(dialog, kResult, "1.00");
    EXPECT_EQ(QAccessible::uniqueId(LastNotification(window)), QAccessible::uniqueId(second))
        << "only the default command's values are told";
}

} // namespace
