/*
 * Plays a user's part against a dialog: each action finds a Qt widget through a control id, or
 * takes the one with the focus, sends it input, then runs the message loop so that its effects are
 * done before the action returns. The constructor swaps in an observer that records boxes, beeps,
 * help requests and file dialogs, and the destructor swaps the earlier one back. Tests name the
 * dialog first, then act, then read the state or take the records, which empties them.
 */
#include "tests/support/driver.h"

#include "platform/core/user.h"
#include "platform/testing/testing.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

namespace {

// The null result is left to the callers: Click fails the test on it, AccessibleName turns it into
// an empty string.
QWidget* ControlWidget(HWND dialog, int id) {
    return WidgetForTesting(GetDlgItem(dialog, id));
}

} // namespace

Driver::Driver() : previousObserver_(GetObserver()) {
    observer_.answerFileDialog = [this](const FileDialogRecord& dialog) {
        if (fileAnswers_.empty()) {
            ADD_FAILURE() << "unexpected file dialog \"" << dialog.caption << "\"";
            return FileDialogAnswer{};
        }
        // Copied before the pop, which destroys the queue's own element.
        const FileDialogAnswer answer = fileAnswers_.front();
        fileAnswers_.pop_front();
        return answer;
    };
    // This hands out the address of a member, so drivers must end in the reverse of the order they
    // began, and the destructor must put the old observer back before observer_ goes.
    SetObserver(&observer_);
}

std::vector<FileDialogRecord> Driver::TakeFileDialogs() {
    return std::exchange(observer_.fileDialogs, {});
}

Driver::~Driver() {
    SetObserver(previousObserver_);
}

bool Driver::Pump() {
    MSG msg;
    // A bound keeps a runaway poster from hanging a test.
    for (int turns = 0; turns < 100000 && PeekMessage(&msg, PM_REMOVE); ++turns) {
        // Messages behind WM_QUIT stay queued. quit_ is not reset, so a later Pump still handles
        // messages but returns false.
        if (msg.message == WM_QUIT) {
            quit_ = true;
            exitCode_ = static_cast<int>(msg.wParam);
            return false;
        }
        // A loop body takes over the message entirely, and dialog_ is then not consulted.
        // Otherwise a message that IsDialogMessage has handled must not be dispatched a second
        // time.
        if (loopBody_) {
            loopBody_(msg);
        } else if (!dialog_ || !IsDialogMessage(dialog_, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return !quit_;
}

void Driver::Click(int id) {
    QWidget* widget = ControlWidget(dialog_, id);
    ASSERT_NE(widget, nullptr) << "no control " << id;
    // The mouse lands on whatever part of the control is under it (a list's
    // items, not its frame).
    const QPoint centre = widget->rect().center();
    QWidget* part = widget->childAt(centre);
    QWidget* target = part ? part : widget;
    // The point has to be in the part's own coordinates: in a control of 100 by 20 the centre is
    // (49, 9), which for a part placed at (2, 2) becomes (47, 7).
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(widget, centre));
    Pump();
}

void Driver::Focus(int id) {
    const HWND control = GetDlgItem(dialog_, id);
    ASSERT_TRUE(control) << "no control " << id;
    SetFocus(control);
    // As Tab does it: an entry field has its text selected. Only an entry
    // field may get EM_SETSEL; other classes give its number other meanings.
    QWidget* widget = WidgetForTesting(control);
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) {
        // From 0 to -1 selects everything, so what Type or Paste sends next replaces the old text,
        // while TypeMore alone keeps it.
        SendMessage(control, EM_SETSEL, 0, -1);
    }
    Pump();
}

void Driver::Type(int id, const std::string& keys) {
    Focus(id);
    TypeMore(keys);
}

void Driver::TypeMore(const std::string& keys) {
    QWidget* widget = QApplication::focusWidget();
    ASSERT_NE(widget, nullptr) << "nothing has the focus";
    for (char c : keys) {
        QTest::keyClick(widget, c);
        Pump();
        // A key may move the focus or close the dialog, so the target is looked up again; with no
        // focus left, the remaining keys are dropped without a failure.
        widget = QApplication::focusWidget();
        if (!widget) {
            break;
        }
    }
}

void Driver::Paste(int id, const std::string& text) {
    Focus(id);
    PasteMore(text);
}

void Driver::PasteMore(const std::string& text) {
    // Each byte becomes one character, so an accented letter in UTF-8 would arrive as two;
    // PasteMoreUtf8 is for such text.
    QApplication::clipboard()->setText(QString::fromLatin1(text.c_str()));
    Key(Qt::Key_V, Qt::ControlModifier);
}

void Driver::TypeMoreUtf8(const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (qsizetype k = 0; k < text.size(); ++k) {
        QWidget* widget = QApplication::focusWidget();
        ASSERT_NE(widget, nullptr) << "nothing has the focus";
        // A character beyond the basic plane arrives as one key of two halves.
        const qsizetype count = text[k].isHighSurrogate() && k + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(k, count), Qt::NoModifier);
        // Skips the second half: a letter and then an emoji make three units, sent as k = 0 with
        // count 1 and k = 1 with count 2.
        k += count - 1;
        Pump();
    }
}

void Driver::PasteMoreUtf8(const std::string& utf8) {
    QApplication::clipboard()->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    Key(Qt::Key_V, Qt::ControlModifier);
}

void Driver::Key(int qtKey, int qtModifiers) {
    QWidget* widget = QApplication::focusWidget();
    ASSERT_NE(widget, nullptr) << "nothing has the focus";
    QTest::keyClick(widget, static_cast<Qt::Key>(qtKey), Qt::KeyboardModifiers(qtModifiers));
    Pump();
}

void Driver::CloseBox() {
    if (QWidget* widget = WidgetForTesting(dialog_)) {
        widget->close();
    }
    Pump();
}

std::string Driver::Text(int id) const {
    char buffer[512];
    GetDlgItemText(dialog_, id, buffer, sizeof buffer);
    return buffer;
}

std::string Driver::Caption() const {
    char buffer[256];
    GetWindowText(dialog_, buffer, sizeof buffer);
    return buffer;
}

bool Driver::Enabled(int id) const {
    return IsWindowEnabled(GetDlgItem(dialog_, id)) != FALSE;
}

bool Driver::Checked(int id) const {
    // Any state but zero counts, so a three-state box in its indeterminate state reads as checked
    // too.
    return IsDlgButtonChecked(dialog_, id) != 0;
}

std::string Driver::AccessibleName(int id) const {
    const QWidget* widget = ControlWidget(dialog_, id);
    return widget ? widget->accessibleName().toStdString() : std::string();
}

int Driver::FocusId() const {
    const HWND focus = GetFocus();
    return focus ? GetDlgCtrlID(focus) : -1;
}

std::vector<MessageBoxRecord> Driver::TakeMessages() {
    std::vector<MessageBoxRecord> boxes;
    // The swap leaves the observer an empty list, so each box is handed out once.
    boxes.swap(observer_.messageBoxes);
    return boxes;
}

int Driver::TakeBeeps() {
    const int count = static_cast<int>(observer_.beeps.size());
    observer_.beeps.clear();
    return count;
}

std::vector<HelpRequestRecord> Driver::TakeHelpRequests() {
    std::vector<HelpRequestRecord> requests;
    requests.swap(observer_.helpRequests);
    return requests;
}

// One box with text Bye and caption App gives ["Bye" (App)] and a trailing space; no boxes give an
// empty string.
std::string Describe(const std::vector<MessageBoxRecord>& boxes) {
    std::ostringstream out;
    for (const MessageBoxRecord& box : boxes) {
        out << "[\"" << box.text << "\" (" << box.caption << ")] ";
    }
    return out.str();
}
