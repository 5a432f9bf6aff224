// Message boxes, beeps, and the observer through which tests see them.

#include "platform/core/observe.h"
#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Not owned, and null when nobody observes. While set it takes precedence over HeadlessRecord, for
// boxes and beeps alike.
Observer* CurrentObserver = nullptr;
std::vector<HeadlessMessage>* HeadlessRecord = nullptr;

// The icon is one number held in bits 4 to 7, not a set of flags, so the whole field is compared:
// MB_ICONEXCLAMATION (0x30) contains the bits of both MB_ICONHAND (0x10) and MB_ICONQUESTION
// (0x20).
QMessageBox::Icon IconFor(UINT type) {
    switch (type & 0xF0) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The answer given when no box is shown: IDYES for the two Yes/No kinds, IDOK for the rest,
// MB_OKCANCEL included.
int FirstButton(UINT type) {
    const UINT buttons = type & 0x0F;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? static_cast<int>(IDYES)
                                                            : static_cast<int>(IDOK);
}

} // namespace

void SetObserver(Observer* observer) {
    CurrentObserver = observer;
}

Observer* GetObserver() {
    return CurrentObserver;
}

void RecordMessageBoxes(std::vector<HeadlessMessage>* record) {
    HeadlessRecord = record;
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    const MessageBoxRecord record{owner, text ? text : "", caption ? caption : "", type};
    if (Observer* observer = CurrentObserver) {
        // Recorded before the callback runs, so onMessageBox already finds this box last in the
        // list.
        observer->messageBoxes.push_back(record);
        if (observer->onMessageBox) {
            observer->onMessageBox(record);
        }
        return observer->answer ? observer->answer(record) : FirstButton(type);
    }
    if (HeadlessRecord) {
        HeadlessRecord->push_back({record.text, record.caption, type});
        return FirstButton(type);
    }

    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (type & 0x0F) {
    case MB_OKCANCEL: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MB_YESNO: buttons = QMessageBox::Yes | QMessageBox::No; break;
    case MB_YESNOCANCEL: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    default: break;
    }
    QMessageBox box(IconFor(type), QString::fromLatin1(record.caption.c_str()),
                    QString::fromLatin1(record.text.c_str()), buttons, WidgetOf(owner));
    // Left to itself the toolkit guesses the format, and text that looks like HTML would be shown
    // as markup.
    box.setTextFormat(Qt::PlainText);
    // With an owner only its windows are blocked; without one, exec() blocks the whole
    // application.
    if (WidgetOf(owner)) {
        box.setWindowModality(Qt::WindowModal);
    }
    // Read before exec(), whose own event loop moves the focus to the box.
    const HWND focus = GetFocus();
    const int pressed = box.exec();
    if (focus) {
        SetFocus(focus); // as when the box hands the keyboard back to its owner
    }
    switch (pressed) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDOK;
    }
}

void MessageBeep(UINT type) {
    if (Observer* observer = CurrentObserver) {
        observer->beeps.push_back(type);
        return;
    }
    // Headless, a beep is dropped silently: the record holds message boxes only.
    if (HeadlessRecord) {
        return;
    }
    QApplication::beep();
}
