// Drives dialogs the way a user does: clicks, keystrokes and pastes go to the
// real widgets, then the message loop runs until it is idle. What the user would
// see is read back through the windowing calls and the observer.
#pragma once

#include "platform/core/observe.h"
#include "platform/types.h"

#include <QtCore/qnamespace.h>

#include <deque>
#include <string>
#include <vector>

class Driver {
public:
    // Installs the driver's observer for its lifetime; the observer installed
    // before it (normally UnexpectedBoxObserver) is put back afterwards.
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Runs the message loop until nothing is waiting; false once WM_QUIT came.
    bool Pump();
    bool QuitSeen() const { return quit_; }
    int ExitCode() const { return exitCode_; }

    // The program's own turn of the loop; by default the dialog set below gets
    // each message first, as a dialog message.
    void SetLoopBody(void (*body)(MSG&)) { loopBody_ = body; }

    // The dialog the keystrokes go to.
    void SetDialog(HWND dialog) { dialog_ = dialog; }
    HWND Dialog() const { return dialog_; }

    void Click(int id);                          // a mouse click on the control
    void Focus(int id);                          // Tab into the field: focus and its text selected
    void Type(int id, const std::string& keys);  // Focus, then type the characters
    void TypeMore(const std::string& keys);      // type into whatever has the focus
    void Paste(int id, const std::string& text); // Focus, then paste from the clipboard
    void PasteMore(const std::string& text);     // paste at the caret of the focused field
    // The same, for characters given in UTF-8, as a keyboard or another
    // program gives any character at all.
    void TypeMoreUtf8(const std::string& utf8);
    void PasteMoreUtf8(const std::string& utf8);
    void Key(int qtKey, int qtModifiers = 0); // one key to the focused control
    void CloseBox();                          // the dialog's close box

    std::string Text(int id) const;
    std::string Caption() const;
    bool Enabled(int id) const;
    bool Checked(int id) const;
    std::string AccessibleName(int id) const; // what a screen reader announces for the control
    int FocusId() const;                      // the control id with the focus, or -1

    // What the user was told, in order, since the last call.
    std::vector<MessageBoxRecord> TakeMessages();
    int TakeBeeps();
    std::vector<HelpRequestRecord> TakeHelpRequests();
    Observer& Observed() { return observer_; }

    // Answers the next file dialog as the user would (a DOS path and a
    // filter, or Cancel); answers queue up in order. A file dialog with no
    // answer waiting fails the test and is cancelled.
    void AnswerFileDialog(const FileDialogAnswer& answer) { fileAnswers_.push_back(answer); }
    std::vector<FileDialogRecord> TakeFileDialogs();

private:
    Observer observer_;
    Observer* previousObserver_;
    std::deque<FileDialogAnswer> fileAnswers_;
    HWND dialog_;
    void (*loopBody_)(MSG&) = nullptr;
    bool quit_ = false;
    int exitCode_ = 0;
};

// "Text" (caption): for failure messages.
std::string Describe(const std::vector<MessageBoxRecord>& boxes);
