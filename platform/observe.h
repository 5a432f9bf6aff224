// What a test may watch of the user interface without a person in front of it:
// message boxes are recorded and answered at once instead of waiting for a
// click, and beeps are counted. Nothing in the programs uses this.
#pragma once

#include "platform/types.h"

#include <functional>
#include <string>
#include <vector>

struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type; // MB_ icon and button flags as passed
};

struct HelpRequestRecord {
    std::string file; // the DOS path as passed
    UINT command;
    DWORD data;
};

struct Observer {
    std::vector<MessageBoxRecord> messageBoxes;
    std::vector<UINT> beeps; // MessageBeep types, in order
    std::vector<HelpRequestRecord> helpRequests;
    // Answers each message box; by default the box's first button (IDOK, IDYES).
    std::function<int(const MessageBoxRecord&)> answer;
    // Runs while the box would be on screen, before it is answered.
    std::function<void(const MessageBoxRecord&)> onMessageBox;
};

// Installs `observer` (nullptr: none); while one is installed no message box is
// shown and no bell rings.
void SetObserver(Observer* observer);
Observer* GetObserver();

// What the cursor and the capture are now.
bool IsWaitCursorShown();
HWND CaptureWindow();

// Writes what the window shows (a top-level window with its menu bar, without
// the desktop's frame) to a PNG file; false when it cannot.
bool SaveWindowImage(HWND hwnd, const std::string& pngPath);
