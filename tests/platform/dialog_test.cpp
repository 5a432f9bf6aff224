// Dialogs from templates: the first focus, the dialog keyboard, radio groups,
// message boxes and the names that assistive technology reads.

#include "platform/core/user.h"
#include "platform/testing/testing.h"
#include "tests/platform/test_dialog.h"
#include "tests/support/driver.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

namespace {

// Each test acts on the dialog of the base fixture through the driver's keys and clicks or through
// window messages, then reads back the focus, the checks and the commands the dialog was sent.
// ClickedIds turns the recorded commands into the order of presses, which shows both what was
// pressed and what was not. Painting is watched separately, by an event filter on the top-level
// widgets.
class DialogTest : public TestDialogTest {
protected:
    // Other notifications are left out, while repeats and order are kept. The log grows through
    // the whole test, so a test that wants only its latest clicks clears log.commands first.
    std::vector<int> ClickedIds() const {
        std::vector<int> ids;
        for (const CommandRecord& command : log.commands) {
            if (command.notification == BN_CLICKED) {
                ids.push_back(command.id);
            }
        }
        return ids;
    }
};

TEST_F(DialogTest, FocusStartsOnTheFirstTabStop) {
    EXPECT_EQ(driver.FocusId(), kFirstRadio);
}

TEST_F(DialogTest, TabVisitsTabStopsInTemplateOrderAndWraps) {
    // Starts after kFirstRadio, which has the focus already. The other radio buttons are missing
    // because Tab passes over them; the arrow keys move inside a group.
    const int expected[] = {kField, kSecondField, IDOK, kOtherButton, IDCANCEL, kFirstRadio};
    for (int id : expected) {
        driver.Key(Qt::Key_Tab);
        EXPECT_EQ(driver.FocusId(), id);
    }
    // Backwards from the first stop wraps to the last.
    driver.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(driver.FocusId(), IDCANCEL);
}

TEST_F(DialogTest, TabSkipsDisabledControlsAndSelectsAFieldsText) {
    // kField is the next stop after the first radio button, so disabling it makes a single Tab
    // land on kSecondField.
    EnableWindow(GetDlgItem(dialog, kField), FALSE);
    SetDlgItemText(dialog, kSecondField, "old");
    driver.Key(Qt::Key_Tab);
    EXPECT_EQ(driver.FocusId(), kSecondField);
    driver.TypeMore("7");
    // Only a selected "old" is replaced by the key; otherwise the two texts would stand together.
    EXPECT_EQ(driver.Text(kSecondField), "7");
}

TEST_F(DialogTest, ButtonClickMessageActsAsTheMouseDoes) {
    SendDlgItemMessage(dialog, kSecondRadio, BM_CLICK, 0, 0);
    EXPECT_EQ(driver.FocusId(), kSecondRadio);
    EXPECT_TRUE(driver.Checked(kSecondRadio));
    EXPECT_FALSE(driver.Checked(kFirstRadio));
    SendDlgItemMessage(dialog, kOtherButton, BM_CLICK, 0, 0);
    EXPECT_EQ(driver.FocusId(), kOtherButton);
    EnableWindow(GetDlgItem(dialog, kThirdRadio), FALSE);
    SendDlgItemMessage(dialog, kThirdRadio, BM_CLICK, 0, 0);
    EXPECT_FALSE(driver.Checked(kThirdRadio));
    // The click on the disabled third button leaves no entry, and the two others leave one each.
    EXPECT_EQ(ClickedIds(), (std::vector<int>{kSecondRadio, kOtherButton}));
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonOrTheFocusedOne) {
    // Puts the focus in a field, which is no button, so Enter falls to the default button.
    driver.Type(kField, "x");
    driver.Key(Qt::Key_Return);
    EXPECT_EQ(ClickedIds(), (std::vector<int>{IDOK}));
    // Drops the IDOK entry, so the next check sees the second Enter alone.
    log.commands.clear();
    SetFocus(GetDlgItem(dialog, kOtherButton));
    driver.Key(Qt::Key_Return);
    EXPECT_EQ(ClickedIds(), (std::vector<int>{kOtherButton}));
}

TEST_F(DialogTest, EscapeSendsCancel) {
    driver.Type(kField, "x");
    driver.Key(Qt::Key_Escape);
    EXPECT_EQ(ClickedIds(), (std::vector<int>{IDCANCEL}));
}

TEST_F(DialogTest, EnterAndEscapeDoNotPressADisabledButton) {
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
    driver.Type(kField, "x");
    driver.Key(Qt::Key_Return);
    driver.Key(Qt::Key_Escape);
    EXPECT_TRUE(ClickedIds().empty());
    // Enabling Cancel again shows that Escape was held back by the disabled button; the single
    // entry also shows that the earlier Escape was not kept for later.
    EnableWindow(GetDlgItem(dialog, IDCANCEL), TRUE);
    driver.Key(Qt::Key_Escape);
    EXPECT_EQ(ClickedIds(), (std::vector<int>{IDCANCEL}));
}

TEST_F(DialogTest, RadioButtonsAreExclusiveWithinTheirGroupOnly) {
    // Checked first, so that the click in the first group has a chance to clear it wrongly.
    driver.Click(kOtherRadio);
    driver.Click(kSecondRadio);
    EXPECT_TRUE(driver.Checked(kSecondRadio));
    EXPECT_TRUE(driver.Checked(kOtherRadio)) << "another group is not touched";
    driver.Click(kThirdRadio);
    EXPECT_FALSE(driver.Checked(kSecondRadio));
    EXPECT_TRUE(driver.Checked(kThirdRadio));
    driver.Click(kThirdRadio);
    EXPECT_TRUE(driver.Checked(kThirdRadio)) << "clicking a checked button keeps it checked";
    // The last click changes no check but is still notified, hence kThirdRadio twice.
    EXPECT_EQ(ClickedIds(), (std::vector<int>{kOtherRadio, kSecondRadio, kThirdRadio, kThirdRadio}));
}

TEST_F(DialogTest, ArrowKeysMoveWithinTheGroupAndCheckTheButton) {
    // Sets the starting check without a notification, so the list at the end holds the arrow keys'
    // clicks only.
    CheckRadioButton(dialog, kFirstRadio, kThirdRadio, kFirstRadio);
    driver.Key(Qt::Key_Down);
    EXPECT_EQ(driver.FocusId(), kSecondRadio);
    EXPECT_TRUE(driver.Checked(kSecondRadio));
    EXPECT_FALSE(driver.Checked(kFirstRadio));
    driver.Key(Qt::Key_Up);
    // The first Up returns from the second button to the first, and the next one wraps to the
    // third without leaving the group.
    driver.Key(Qt::Key_Up);
    EXPECT_EQ(driver.FocusId(), kThirdRadio) << "the group wraps around";
    EXPECT_EQ(ClickedIds(), (std::vector<int>{kSecondRadio, kFirstRadio, kThirdRadio}));
}

TEST_F(DialogTest, CheckRadioButtonChecksOneOfTheRange) {
    CheckRadioButton(dialog, kFirstRadio, kThirdRadio, kThirdRadio);
    EXPECT_FALSE(driver.Checked(kFirstRadio));
    EXPECT_TRUE(driver.Checked(kThirdRadio));
    EXPECT_TRUE(ClickedIds().empty()) << "setting the check notifies nobody";
}

TEST_F(DialogTest, MessageBoxesAreRecordedWithTheirOwner) {
    // No one presses a button: under test the box is recorded and answered at once with IDOK.
    EXPECT_EQ(MessageBox(dialog, "Careful!", "Data Error", MB_OK | MB_ICONEXCLAMATION), IDOK);
    const auto boxes = driver.TakeMessages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, dialog);
    EXPECT_EQ(boxes[0].text, "Careful!");
    EXPECT_EQ(boxes[0].caption, "Data Error");
    // Keeps only the bits that choose the icon, leaving out those for buttons and other options.
    EXPECT_EQ(boxes[0].type & 0xF0, static_cast<UINT>(MB_ICONEXCLAMATION));
}

TEST_F(DialogTest, AFieldIsNamedByItsLabel) {
    QAccessibleInterface* field =
        QAccessible::queryAccessibleInterface(WidgetForTesting(GetDlgItem(dialog, kField)));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name).toStdString(), "Name:");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WidgetForTesting(dialog));
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Test Dialog");
}

TEST_F(DialogTest, ADialogMayDestroyItselfFromItsOwnButton) {
    // Runs inside the click, while the button's own code is still on the stack.
    log.onClicked = [](HWND self, int id) {
        if (id == IDCANCEL) {
            DestroyWindow(self);
        }
    };
    driver.Click(IDCANCEL);
    // The handles stop being valid at once, although the widgets behind them live until the loop
    // runs.
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(GetDlgItem(dialog, kField));
    driver.Pump(); // its widgets go now, after the click has returned
}

// A burst of keys, all of them queued (as the toolkit hands them over, to the
// widget that has the focus on arrival) before the loop takes the first.
struct Keystroke {
    Qt::Key key;
    const char* text;
    // Defaulted so that plain keys can leave it out.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

void SendBurst(QWidget* target, std::initializer_list<Keystroke> keys) {
    for (const Keystroke& key : keys) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // The queue takes ownership of a posted event and deletes it after delivery, so each
            // must be made with new. All are addressed to the same target, however the focus moves
            // later.
            QCoreApplication::postEvent(
                target, new QKeyEvent(type, key.key, key.modifiers, QString::fromLatin1(key.text)));
        }
    }
}

TEST_F(DialogTest, KeysTypedAheadGoWhereTheKeysBeforeThemMovedTheFocus) {
    driver.Focus(kField);
    QWidget* first = QApplication::focusWidget();
    ASSERT_EQ(first, WidgetForTesting(GetDlgItem(dialog, kField)));
    // The first 4 goes to kField, and Tab moves on to kSecondField, which takes 40. Tab then goes
    // to OK and Shift+Tab comes back with 40 selected, so 1 replaces it. The second Shift+Tab
    // selects the 4 in kField, and 7 replaces that.
    SendBurst(first, {{Qt::Key_4, "4"},
                      {Qt::Key_Tab, "\t"},
                      {Qt::Key_4, "4"},
                      {Qt::Key_0, "0"},
                      {Qt::Key_Tab, "\t"},
                      {Qt::Key_Backtab, "", Qt::ShiftModifier},
                      {Qt::Key_1, "1"},
                      {Qt::Key_Backtab, "", Qt::ShiftModifier},
                      {Qt::Key_7, "7"}});
    driver.Pump();
    EXPECT_EQ(driver.Text(kField), "7") << "Shift+Tab came back and selected the field's text";
    EXPECT_EQ(driver.Text(kSecondField), "1");
    EXPECT_EQ(driver.FocusId(), kField);
}

// Writes down, in order, each window whose top-level widget is painted.
class PaintOrder final : public QObject {
public:
    // A failed assertion here leaves only this function, not the test that called it.
    void Watch(HWND window) {
        QWidget* widget = WidgetForTesting(window);
        ASSERT_NE(widget, nullptr);
        names[widget] = window;
        widget->installEventFilter(this);
    }
    std::vector<HWND> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Testing with contains first keeps the lookup below from adding an empty entry for an
        // unknown widget.
        if (event->type() == QEvent::Paint && names.contains(watched)) {
            painted.push_back(names[watched]);
        }
        // Lets the event go on to the widget; true would swallow the paint being observed.
        return false;
    }

private:
    std::map<QObject*, HWND> names;
};

// A dialog shown (here, one that disables the dialog behind it, as the
// schedule window disables the loan's) is painted first; the window behind
// repaints what changed in it after that, and is not left unpainted.
TEST_F(DialogTest, ADialogShownIsPaintedBeforeTheWindowsBehindItRepaint) {
    // Uses up the paints left from showing the dialog, so that they are not recorded as repaints.
    driver.Pump();
    PaintOrder order;
    order.Watch(dialog);
    EnableWindow(dialog, FALSE);
    const HWND front = CreateDialog(HINSTANCE{1}, "Test", HWND{}, TESTPROC);
    ASSERT_TRUE(front);
    order.Watch(front);
    // Normally ends once two paints are in; the limit turns a window that is never painted into a
    // failure instead of a hang.
    for (int turn = 0; turn < 50 && order.painted.size() < 2; ++turn) {
        WaitMessageFor(10);
        driver.Pump();
    }
    // A window painted twice before the other would also end the loop, which is why the order is
    // checked entry by entry below.
    ASSERT_EQ(order.painted.size(), 2u) << "each window painted once";
    EXPECT_EQ(order.painted[0], front) << "the new dialog first";
    EXPECT_EQ(order.painted[1], dialog) << "then the disabled one behind it";
    DestroyWindow(front);
    EnableWindow(dialog, TRUE);
}

// A dialog hidden again before it was ever painted holds up nobody for long.
TEST_F(DialogTest, ADialogHiddenBeforeItsFirstPaintLetsTheWindowsBehindRepaint) {
    driver.Pump();
    PaintOrder order;
    order.Watch(dialog);
    EnableWindow(dialog, FALSE);
    const HWND front = CreateDialog(HINSTANCE{1}, "Test", HWND{}, TESTPROC);
    ASSERT_TRUE(front);
    order.Watch(front);
    // Hidden before the loop has run again, so its first paint never comes and the dialog behind
    // cannot wait for it.
    ShowWindow(front, SW_HIDE);
    for (int turn = 0; turn < 50 && order.painted.empty(); ++turn) {
        WaitMessageFor(10);
        driver.Pump();
    }
    // Exactly one entry: the dialog behind repainted, and the hidden one did not.
    EXPECT_EQ(order.painted, std::vector<HWND>{dialog});
    DestroyWindow(front);
    EnableWindow(dialog, TRUE);
}

} // namespace
