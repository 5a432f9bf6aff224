// The program off screen, for the command line: its main window, never
// shown, with the calculators opened through its menu commands as a user
// opens them, and every message box kept and answered at once.
#pragma once

#include "forms/forms.h"
#include "platform/core/user.h"

#include <string>
#include <vector>

class OffScreenSession {
public:
    OffScreenSession();
    ~OffScreenSession();
    OffScreenSession(const OffScreenSession&) = delete;
    OffScreenSession& operator=(const OffScreenSession&) = delete;

    // Whether the main window could be made.
    bool Ready() const;
    // The calculator's dialog, opened by its command; none when it did not open.
    HWND Open(const CalculatorEntry& calculator);
    // Runs what is posted (a dialog's Schedule button posts its command).
    void Pump();
    // The boxes shown since the last call.
    std::vector<HeadlessMessage> TakeMessages();

private:
    std::vector<HeadlessMessage> messages_;
};

// Says a fault on standard error, "coinwise: TEXT", the text in UTF-8.
void SayError(const std::string& utf8);
// Writes the text to standard output as it stands.
void WriteOut(const std::string& text);
// The boxes' texts (Latin-1) as one UTF-8 text, one box a line.
std::string MessageTexts(const std::vector<HeadlessMessage>& messages);
