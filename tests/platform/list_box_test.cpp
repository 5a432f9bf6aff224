// List boxes: items added and read back, the selection set by the program
// (never notified) and changed by the user (notified once, with the new
// selection), the dialog keyboard around them, and what a screen reader reads.

#include "platform/core/user.h"
#include "platform/testing/testing.h"
#include "tests/platform/test_dialog.h"
#include "tests/support/driver.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The order and the first letters matter to the tests: "Annually" is the only item beginning with
// A, and it stands last.
constexpr const char* kItems[] = {"Monthly", "Quarterly", "Semiannually", "Annually"};

// The base class opens the dialog named by TemplateName and records its commands in log. Both
// lists get the same four items, kList being the one that notifies its dialog and kQuietList the
// one that does not.
class ListBoxTest : public TestDialogTest {
protected:
    const char* TemplateName() const override { return "Lists"; }

    void SetUp() override {
        TestDialogTest::SetUp();
        for (const char* item : kItems) {
            SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SendDlgItemMessage(dialog, kQuietList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        // Commands recorded while the dialog was being set up are dropped, so that each test sees
        // only what it caused.
        log.commands.clear();
    }

    // The answer is LB_ERR when no item is selected.
    LRESULT Selection(int id = kList) const { return SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0); }
    // Passing LB_ERR clears the selection: as a WPARAM it becomes the index -1.
    void Select(LRESULT index, int id = kList) const {
        SendDlgItemMessage(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    // The result is nullptr if the control is not a QListWidget, and the callers use it without
    // checking.
    QListWidget* List(int id = kList) const {
        return qobject_cast<QListWidget*>(WidgetForTesting(GetDlgItem(dialog, id)));
    }
    // The selections the dialog was told of, in order.
    std::vector<LRESULT> Notified() const {
        std::vector<LRESULT> selections;
        for (const CommandRecord& command : log.commands) {
            if (command.notification == LBN_SELCHANGE) {
                // A selection change from any other control fails the test here, so the quiet list
                // cannot slip one in unnoticed.
                EXPECT_EQ(command.id, kList);
                selections.push_back(command.selection);
            }
        }
        return selections;
    }
    // The row shown at the top of the list.
    int TopRow() const { return List()->indexAt(QPoint(2, 2)).row(); }

    // A positive delta turns the wheel away from the user, which is up the list; 120 is one notch.
    // The event goes straight to the list's viewport wherever the focus is, so it is up to the
    // list to take or ignore it.
    void Wheel(int delta) {
        QWidget* viewport = List()->viewport();
        const QPointF at = viewport->rect().center();
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
        driver.Pump();
    }

    // A click on one of the scroll bar's arrows.
    void ClickArrow(QStyle::SubControl arrow) {
        QScrollBar* bar = List()->verticalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        // QScrollBar's own function for filling in this option is protected, so the fields that
        // decide where the arrows lie are copied by hand.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.subControls = QStyle::SC_All;
        const QRect rect = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar);
        // Some styles draw scroll bars without arrows and give an empty rectangle. The test then
        // stops instead of clicking on something else.
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, rect.center());
        driver.Pump();
    }
};

TEST_F(ListBoxTest, ItemsKeepTheOrderAddedAndReadBack) {
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETCOUNT, 0, 0), 4);
    // The result is the new item's index: with four items there, the fifth gets 4.
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Weekly")), 4);
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, 0), LB_ERR) << "no text";
    for (int index = 0; index < 4; ++index) {
        char text[32];
        // The buffer is filled with x, so a text copied without its terminator would run on and
        // fail the comparison.
        std::memset(text, 'x', sizeof text);
        const auto length = static_cast<LRESULT>(std::strlen(kItems[index]));
        EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0), length);
        EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETTEXT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(text)),
                  length);
        EXPECT_STREQ(text, kItems[index]);
    }
    char text[32] = "unchanged";
    // With "Weekly" added the valid indexes are 0 to 4, so 5 is the first one past the end.
    for (WPARAM bad : {WPARAM{5}, static_cast<WPARAM>(-1)}) {
        EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETTEXT, bad, reinterpret_cast<LPARAM>(text)), LB_ERR);
        EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETTEXTLEN, bad, 0), LB_ERR);
    }
    EXPECT_STREQ(text, "unchanged");
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETTEXT, 0, 0), LB_ERR) << "no buffer";
    EXPECT_TRUE(log.commands.empty());
}

TEST_F(ListBoxTest, TheProgramsSelectionIsNotNotified) {
    EXPECT_EQ(Selection(), LB_ERR) << "nothing selected at first";
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(Selection(), 2);
    EXPECT_EQ(TopRow(), 2) << "the selected item is the one shown";
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_SETCURSEL, 9, 0), LB_ERR);
    EXPECT_EQ(Selection(), 2) << "an index past the end changes nothing";
    // The index -1 takes the selection away. The answer is LB_ERR even though this worked, just as
    // for a bad index, so only the next line tells the two apart.
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(Selection(), LB_ERR);
    // An item is selected first, so that emptying the list has a selection to drop.
    Select(3);
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_RESETCONTENT, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Selection(), LB_ERR);
    EXPECT_TRUE(log.commands.empty());
}

// In from, LB_ERR stands for no selection at the start.
struct KeyCase {
    LRESULT from;
    int key;
    LRESULT to;
};

TEST_F(ListBoxTest, KeysMoveTheSelectionWithOneNotificationEach) {
    // The list is one row high, so a page is one item. The letter A goes to the item that begins
    // with it, and Down with nothing selected takes the first item. In the last three cases the
    // selection is already at the end the key leads to, so nothing moves.
    const KeyCase cases[] = {
        {0, Qt::Key_Down, 1},     {2, Qt::Key_Up, 1},     {1, Qt::Key_End, 3},  {3, Qt::Key_Home, 0},
        {0, Qt::Key_PageDown, 1}, {3, Qt::Key_PageUp, 2}, {0, Qt::Key_A, 3},    {LB_ERR, Qt::Key_Down, 0},
        {3, Qt::Key_Down, 3},     {0, Qt::Key_Up, 0},     {0, Qt::Key_Home, 0},
    };
    for (const KeyCase& c : cases) {
        // Clearing the selection does not have to scroll the list, and the case before the LB_ERR
        // one ends at row 3. Selecting item 0 first gives every case the same starting view.
        Select(0); // in view
        Select(c.from);
        SetFocus(GetDlgItem(dialog, kList));
        driver.Pump();
        // The list is cleared only once the focus has settled, so that what remains was caused by
        // the key.
        log.commands.clear();
        driver.Key(c.key);
        const std::string what = "from " + std::to_string(c.from) + " key " + std::to_string(c.key);
        EXPECT_EQ(Selection(), c.to) << what;
        EXPECT_EQ(TopRow(), c.to) << what << ": the selection is in view";
        // A key that does not move the selection must not notify at all.
        EXPECT_EQ(Notified(), c.to == c.from ? std::vector<LRESULT>{} : std::vector<LRESULT>{c.to}) << what;
        EXPECT_EQ(driver.FocusId(), kList) << what << ": the arrows stay in the list";
    }
}

TEST_F(ListBoxTest, AClickSelectsTheItemUnderTheMouse) {
    driver.Click(kList);
    EXPECT_EQ(driver.FocusId(), kList);
    EXPECT_EQ(Selection(), 0);
    driver.Click(kList);
    // In many lists a click with Ctrl held switches an item off again. Here the item must stay
    // selected, and all three clicks together notify once, for the first.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(4, 4));
    driver.Pump();
    EXPECT_EQ(Selection(), 0) << "neither a second click nor Ctrl takes the selection away";
    EXPECT_EQ(Notified(), (std::vector<LRESULT>{0}));
}

TEST_F(ListBoxTest, TheScrollBarAndTheWheelStepTheSelectionOfAOneItemList) {
    // One row is shown at a time, so scrolling by a row also means selecting the next item. The
    // arrows take 1 to 2, back to 1, then to 0, where the next click has no effect.
    Select(1);
    ClickArrow(QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(Selection(), 2);
    ClickArrow(QStyle::SC_ScrollBarSubLine);
    ClickArrow(QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(Selection(), 0);
    ClickArrow(QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(Selection(), 0) << "nothing above the first item";
    SetFocus(GetDlgItem(dialog, kList)); // the wheel turns a list that has the focus
    driver.Pump();
    Wheel(-QWheelEvent::DefaultDeltasPerStep); // one notch towards the user: down the list
    EXPECT_EQ(Selection(), 1);
    // Half notches add up: the first -60 is kept, and the second completes the 120 that make a
    // step, from 1 to 2.
    Wheel(-60);
    EXPECT_EQ(Selection(), 1) << "half a notch is not yet a step";
    Wheel(-60);
    // Three notches up from item 2 stop at item 0 and notify once, with the final selection, which
    // is why the list below ends in 2, 0 and not 2, 1, 0.
    Wheel(3 * QWheelEvent::DefaultDeltasPerStep);
    EXPECT_EQ(Selection(), 0);
    EXPECT_EQ(TopRow(), 0);
    EXPECT_EQ(Notified(), (std::vector<LRESULT>{2, 1, 0, 1, 2, 0}));
}

TEST_F(ListBoxTest, AListWithoutLbsNotifyTellsNobody) {
    SetFocus(GetDlgItem(dialog, kQuietList));
    driver.Pump();
    EXPECT_EQ(driver.FocusId(), kQuietList);
    // Nothing is selected at first, so the first Down takes item 0 and the second item 1.
    driver.Key(Qt::Key_Down);
    driver.Key(Qt::Key_Down);
    EXPECT_EQ(Selection(kQuietList), 1);
    EXPECT_TRUE(log.commands.empty());
}

TEST_F(ListBoxTest, TabReachesTheListAndEnterAndEscapeStillPressButtons) {
    driver.Focus(kField);
    driver.Key(Qt::Key_Tab);
    EXPECT_EQ(driver.FocusId(), kList);
    driver.Key(Qt::Key_Tab);
    EXPECT_EQ(driver.FocusId(), kQuietList);
    // Shift+Tab arrives in Qt as a key of its own, Key_Backtab, with Shift still held.
    driver.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(driver.FocusId(), kList);
    log.commands.clear();
    // A list that kept these keys for itself would leave the dialog without its default and cancel
    // buttons. Neither press moves the focus.
    driver.Key(Qt::Key_Return);
    driver.Key(Qt::Key_Escape);
    ASSERT_EQ(log.commands.size(), 2u);
    EXPECT_EQ(log.commands[0].id, IDOK);
    EXPECT_EQ(log.commands[1].id, IDCANCEL);
    EXPECT_EQ(driver.FocusId(), kList);
}

TEST_F(ListBoxTest, ADisabledListTakesNoInput) {
    Select(1);
    EnableWindow(GetDlgItem(dialog, kList), FALSE);
    EXPECT_FALSE(driver.Enabled(kList));
    EXPECT_FALSE(List()->isEnabled());
    driver.Click(kList);
    EXPECT_NE(driver.FocusId(), kList);
    // The wheel event is sent to the disabled list directly, and its selection must still be 1
    // below.
    Wheel(-QWheelEvent::DefaultDeltasPerStep);
    driver.Focus(kField);
    driver.Key(Qt::Key_Tab);
    EXPECT_EQ(driver.FocusId(), kQuietList) << "Tab passes over it";
    EXPECT_EQ(Selection(), 1);
    EXPECT_TRUE(Notified().empty());
    // Once enabled and given the focus, the same turn of the wheel moves 1 to 2, which shows that
    // the disabling was what held it back before.
    EnableWindow(GetDlgItem(dialog, kList), TRUE);
    SetFocus(GetDlgItem(dialog, kList));
    driver.Pump();
    Wheel(-QWheelEvent::DefaultDeltasPerStep);
    EXPECT_EQ(Selection(), 2);
}

// A scroll over the dialog passes over the lists under the mouse: only the
// list with the focus takes the wheel, and the others keep their selection.
TEST_F(ListBoxTest, TheWheelTurnsOnlyTheListWithTheFocus) {
    // Both lists start with an item in the middle, so that a turn of the wheel wrongly taken would
    // have somewhere to go.
    Select(1);
    Select(1, kQuietList);
    driver.Focus(kField);
    Wheel(-QWheelEvent::DefaultDeltasPerStep);
    EXPECT_EQ(Selection(), 1) << "the list had no focus";
    EXPECT_TRUE(Notified().empty());
    SetFocus(GetDlgItem(dialog, kQuietList));
    driver.Pump();
    Wheel(-QWheelEvent::DefaultDeltasPerStep);
    EXPECT_EQ(Selection(), 1) << "the focus is on the other list";
    SetFocus(GetDlgItem(dialog, kList));
    driver.Pump();
    Wheel(-QWheelEvent::DefaultDeltasPerStep);
    EXPECT_EQ(Selection(), 2);
    // Of the three turns, only the last one met the focus, so there is a single notification.
    EXPECT_EQ(Notified(), (std::vector<LRESULT>{2}));
}

// The pixels of the list in the colour the selection is shown in while the
// list can be used.
int PixelsInActiveHighlight(QWidget& list) {
    const QImage image = list.grab().toImage();
    const QRgb highlight = list.palette().color(QPalette::Active, QPalette::Highlight).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == highlight ? 1 : 0;
        }
    }
    return count;
}

TEST_F(ListBoxTest, ADisabledListShowsItsSelectionGreyed) {
    Select(2);
    EXPECT_GT(PixelsInActiveHighlight(*List()), 0) << "the selection of a list in use is highlighted";
    EnableWindow(GetDlgItem(dialog, kList), FALSE);
    // The count must be exactly 0: one pixel left in the active colour would mean that some part
    // is still painted as if in use.
    EXPECT_EQ(PixelsInActiveHighlight(*List()), 0);
    const QImage image = List()->grab().toImage();
    // The edges of letters are blended with the background, so the search asks for just one pixel
    // of the pure text colour and stops at the first.
    const QRgb greyed = List()->palette().color(QPalette::Disabled, QPalette::HighlightedText).rgb();
    bool textShown = false;
    for (int y = 0; y < image.height() && !textShown; ++y) {
        for (int x = 0; x < image.width() && !textShown; ++x) {
            textShown = image.pixel(x, y) == greyed;
        }
    }
    EXPECT_TRUE(textShown) << "the selected item is still there to read, in the greyed text colour";
}

TEST_F(ListBoxTest, AScreenReaderReadsAListNamedByItsLabelWithItsSelectedItem) {
    Select(2);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    // The name comes from the label in the dialog, since a list has no text of its own to be
    // called by.
    EXPECT_EQ(list->text(QAccessible::Name).toStdString(), "Frequency:");
    // All four items are offered to the reader, although only one is in view at a time.
    ASSERT_EQ(list->childCount(), 4);
    for (int index = 0; index < 4; ++index) {
        QAccessibleInterface* item = list->child(index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Name).toStdString(), kItems[index]);
        // Exactly one item, the one with index 2, may say that it is selected.
        EXPECT_EQ(item->state().selected, index == 2) << index;
    }
}

} // namespace
