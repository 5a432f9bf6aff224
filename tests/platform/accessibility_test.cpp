// What assistive technology reads of a dialog: its role, its radio buttons'
// roles, names and checked states, and their press action. (That a change of
// the check is announced is read over the desktop's bus, in tests/e2e.)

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

// Reads the dialog and its controls through Qt's accessibility interfaces, as assistive technology
// does, after setting them up through the window calls. Control leads from a control's id to its
// window, then to the widget behind it and that widget's interface. The press action is followed
// the other way, from the interface back to the dialog's command log. The help viewer has no id in
// the dialog, so its test looks for it among the application's top-level windows.
class AccessibilityTest : public TestDialogTest {
protected:
    // Qt caches and owns the interface it returns, so a caller must not delete it.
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
    // The middle button is checked so that the loop below sees an unchecked one on either side of
    // it.
    CheckRadioButton(dialog, kFirstRadio, kThirdRadio, kSecondRadio);
    for (int id : {kFirstRadio, kSecondRadio, kThirdRadio}) {
        QAccessibleInterface* radio = Control(id);
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->role(), QAccessible::RadioButton) << id;
        EXPECT_TRUE(radio->state().checkable) << id;
        EXPECT_EQ(radio->state().checked, id == kSecondRadio) << id;
    }
    EXPECT_EQ(Control(kFirstRadio)->text(QAccessible::Name).toStdString(), "One");
    // A name set explicitly takes the place of the caption "One" in what is read.
    SetAccessibleName(GetDlgItem(dialog, kFirstRadio), "Unknown: Name:");
    EXPECT_EQ(Control(kFirstRadio)->text(QAccessible::Name).toStdString(), "Unknown: Name:");
}

TEST_F(AccessibilityTest, PressingARadioButtonActsAsAClick) {
    CheckRadioButton(dialog, kFirstRadio, kThirdRadio, kFirstRadio);
    QAccessibleActionInterface* actions = Control(kThirdRadio)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Messages still queued by the press must reach the dialog before its log is read.
    driver.Pump();
    EXPECT_TRUE(driver.Checked(kThirdRadio));
    EXPECT_FALSE(driver.Checked(kFirstRadio));
    // Exactly one command is expected: neither CheckRadioButton above nor the first button losing
    // its check may add another.
    ASSERT_EQ(log.commands.size(), 1u);
    EXPECT_EQ(log.commands[0].id, kThirdRadio);
    EXPECT_EQ(log.commands[0].notification, BN_CLICKED);
    EnableWindow(GetDlgItem(dialog, kSecondRadio), FALSE);
    Control(kSecondRadio)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(driver.Checked(kSecondRadio)) << "a disabled button cannot be pressed";
}

TEST_F(AccessibilityTest, AHelpTopicReadsAsADocumentWithItsText) {
    ASSERT_TRUE(WinHelp(HWND{}, "WINHELP.HLP", HELP_CONTENTS, 0));
    // WinHelp hands back no window, so the viewer is recognised as a visible top-level window with
    // a text browser inside. Hidden ones are passed over, and the last match is kept.
    QTextBrowser* topic = nullptr;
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
    EXPECT_EQ(text->characterCount(), plain.size());
    EXPECT_EQ(text->text(0, text->characterCount()), plain);
    // The selection's end is exclusive: offsets 2 to 5 cover characters 2, 3 and 4, which is what
    // mid(2, 3) gives. The selection made through the interface must show up in the browser's own
    // cursor.
    text->setSelection(0, 2, 5);
    EXPECT_EQ(topic->textCursor().selectedText(), plain.mid(2, 3));
    // The viewer is a window of its own, so it is told to quit here and the pump lets it go before
    // the next test.
    WinHelp(HWND{}, "WINHELP.HLP", HELP_QUIT, 0);
    driver.Pump();
}

} // namespace
