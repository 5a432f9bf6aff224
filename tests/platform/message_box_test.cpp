// Real message boxes and a field's context menu over a dialog: they take their
// own keys, nothing of what the user pressed on them reaches the dialog
// afterwards, and the focus is back where it was as soon as a box returns.

#include "platform/core/observe.h"
#include "platform/core/user.h"
#include "tests/platform/test_dialog.h"
#include "tests/support/driver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Shows real boxes for as long as it lives: no observer answers them.
class RealMessageBoxes {
public:
    RealMessageBoxes() : previous_(GetObserver()) { SetObserver(nullptr); }
    ~RealMessageBoxes() { SetObserver(previous_); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

private:
    Observer* previous_;
};

// What happened to the modal window that the keys were meant for.
struct ModalVisit {
    bool found = false;
    std::string text;         // a message box's text
    bool ignoredKeys = false; // still open after the keys (then closed by force)
};

// Presses the keys, one after another, on the next modal window, from inside
// that window's own loop, as a user would at the keyboard. A window that does
// not close on them is closed by force so that the test cannot hang.
void PressOnNextModal(std::vector<int> keys, ModalVisit* visit, int tries = 200) {
    QTimer::singleShot(5, qApp, [keys = std::move(keys), visit, tries] {
        QWidget* modal = QApplication::activeModalWidget();
        // Wait for the box to be shown and, if the platform gets to it, active.
        if (!modal || (!modal->isActiveWindow() && tries > 150)) {
            if (tries > 0) {
                PressOnNextModal(keys, visit, tries - 1);
            }
            return;
        }
        visit->found = true;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            visit->text = box->text().toStdString();
        }
        QPointer<QWidget> guard(modal);
        for (int key : keys) {
            if (!guard || !guard->isVisible()) {
                break;
            }
            QWidget* target = QApplication::focusWidget();
            if (!target || target->window() != guard) {
                target = guard->focusWidget() ? guard->focusWidget() : guard.data();
            }
            QTest::keyClick(target, static_cast<Qt::Key>(key));
        }
        QTimer::singleShot(100, qApp, [guard, visit] {
            if (guard && guard->isVisible()) {
                visit->ignoredKeys = true;
                if (auto* dialog = qobject_cast<QDialog*>(guard.data())) {
                    dialog->done(0);
                } else {
                    guard->close();
                }
            }
        });
    });
}

class MessageBoxTest : public TestDialogTest {
protected:
    std::vector<int> ClickedIds() const {
        std::vector<int> ids;
        for (const CommandRecord& command : log.commands) {
            if (command.notification == BN_CLICKED) {
                ids.push_back(command.id);
            }
        }
        return ids;
    }
    HWND Field() const { return GetDlgItem(dialog, kField); }
};

// A calculator's Calculate with an empty field: Enter presses OK, OK raises a
// box, and the box is answered from the keyboard.
TEST_F(MessageBoxTest, ABoxTakesItsOwnKeysAndNoneReachTheDialogAfterwards) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        UINT buttons;
        int answer;
    };
    const Case cases[] = {
        {"Enter", {Qt::Key_Return}, MB_OK, IDOK},
        {"Esc on a box with OK only", {Qt::Key_Escape}, MB_OK, IDOK},
        {"Space", {Qt::Key_Space}, MB_OK, IDOK},
        {"Esc", {Qt::Key_Escape}, MB_OKCANCEL, IDCANCEL},
        {"Enter then Esc", {Qt::Key_Return, Qt::Key_Escape}, MB_OKCANCEL, IDOK},
        // The question whether to save: Enter saves, Esc keeps the user where he was.
        {"Enter on Yes, No and Cancel", {Qt::Key_Return}, MB_YESNOCANCEL, IDYES},
        {"Esc on Yes, No and Cancel", {Qt::Key_Escape}, MB_YESNOCANCEL, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RealMessageBoxes real;
        ModalVisit visit;
        std::vector<int> answers;
        log.onClicked = [&](HWND self, int id) {
            if (id == IDOK && answers.empty()) { // a replayed Enter shows no second box
                PressOnNextModal(c.keys, &visit);
                answers.push_back(
                    MessageBox(self, "Please enter data!", "Data Error", c.buttons | MB_ICONEXCLAMATION));
            }
        };
        driver.Focus(kField);
        log.commands.clear();
        driver.Key(Qt::Key_Return);
        driver.Pump();
        EXPECT_TRUE(visit.found);
        EXPECT_EQ(visit.text, "Please enter data!");
        EXPECT_FALSE(visit.ignoredKeys) << "the box did not close on its keys";
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        EXPECT_EQ(ClickedIds(), std::vector<int>{IDOK}) << "keys pressed on the box were replayed";
        ASSERT_TRUE(IsWindow(dialog));
        EXPECT_EQ(GetFocus(), Field());
        log.onClicked = nullptr;
    }
}

TEST_F(MessageBoxTest, ClosingABoxGivesTheFocusBackAtOnce) {
    RealMessageBoxes real;
    ModalVisit visit;
    HWND focusAfter;
    bool shown = false;
    log.onUpdate = [&](HWND self, int id) {
        if (id == kField && !shown) {
            shown = true;
            PressOnNextModal({Qt::Key_Return}, &visit);
            MessageBox(self, "Only 28 days in February", "Data Error", MB_OK | MB_ICONEXCLAMATION);
            focusAfter = GetFocus();
            SendDlgItemMessage(self, id, WM_CHAR, VK_BACK, 0); // takes the refused digit back
        }
    };
    driver.Type(kField, "29");
    EXPECT_TRUE(visit.found);
    EXPECT_FALSE(visit.ignoredKeys);
    EXPECT_EQ(focusAfter, Field());
    EXPECT_EQ(driver.Text(kField), "9");
    EXPECT_EQ(GetFocus(), Field());
}

TEST_F(MessageBoxTest, TheFocusFollowsTheMouseAndTheProgram) {
    driver.Click(kSecondField);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kSecondField));
    SetFocus(Field());
    EXPECT_EQ(GetFocus(), Field()) << "at once, before the toolkit has caught up";
    driver.Pump();
    EXPECT_EQ(GetFocus(), Field());
    driver.Click(kOtherButton);
    EXPECT_EQ(driver.FocusId(), kOtherButton);
}

// A field's right-click menu is a window of its own: the arrows, Enter and Esc
// work it and never the dialog's buttons.
TEST_F(MessageBoxTest, AFieldsContextMenuTakesItsOwnKeys) {
    driver.Type(kField, "12");
    QWidget* field = QApplication::focusWidget();
    ASSERT_NE(field, nullptr);
    const std::vector<int> keySequences[] = {{Qt::Key_Down, Qt::Key_Escape}, {Qt::Key_Down, Qt::Key_Return}};
    for (const std::vector<int>& keys : keySequences) {
        log.commands.clear();
        const QPoint at = field->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, field->mapToGlobal(at));
        QCoreApplication::sendEvent(field, &event);
        QPointer<QWidget> menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr) << "no context menu";
        for (int key : keys) {
            QTest::keyClick(menu, static_cast<Qt::Key>(key));
        }
        driver.Pump();
        EXPECT_TRUE(!menu || !menu->isVisible()) << "the menu did not close on its keys";
        if (menu) {
            menu->close();
        }
        EXPECT_TRUE(ClickedIds().empty()) << "a key for the menu pressed a dialog button";
        ASSERT_TRUE(IsWindow(dialog));
    }
}

TEST_F(MessageBoxTest, AnswersOtherThanTheFirstButtonReachTheCaller) {
    const std::pair<UINT, int> answers[] = {
        {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO}, {MB_YESNO, IDYES}, {MB_OK, IDOK}, {MB_YESNOCANCEL, IDNO}};
    for (const auto& [buttons, answer] : answers) {
        driver.Observed().answer = [answer](const MessageBoxRecord&) { return answer; };
        EXPECT_EQ(MessageBox(dialog, "Go on?", "Question", buttons | MB_ICONQUESTION), answer);
    }
    EXPECT_EQ(driver.TakeMessages().size(), std::size(answers));
}

} // namespace
