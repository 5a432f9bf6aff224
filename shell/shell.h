// Start-up, the main window and command dispatch.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/types.h"

#include <span>

inline constexpr int kHelpPathSize = 128;
extern char HelpPath[kHelpPathSize]; // the full path of coinwise.hlp

inline constexpr int kKeyboardHelpContext = 1000;

// Registers FinanceClass; nonzero on success.
BOOL RegisterMainClass(HINSTANCE instance);
// Creates, shows and paints the main window and builds HelpPath; 1 on success,
// 0 when the window cannot be created.
int CreateMainWindow(HINSTANCE instance, int showCommand);
// The program's directory followed by "coinwise.hlp", or by "?" when that would
// not fit the 128-character buffer.
void BuildHelpPath(std::span<char, kHelpPathSize> buffer);
// Builds the help path from a given module file name instead of the program's own.
void BuildHelpPathFrom(const char* moduleFileName, std::span<char, kHelpPathSize> buffer);

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The About box's procedure (template AboutBox, shown modally by command 500).
BOOL ABOUT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Copies the whole bitmap onto the context with its top-left corner at (x, y).
void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y);

// One turn of the message loop for a message taken from the queue: F1 and F2
// in an open calculator are its keys (its help topic; the focused field made
// the unknown), F1 in a chart window opens the charts' topic; otherwise the open dialog sees the message
// first, as a dialog message, and what it does not take is dispatched.
void DispatchLoopMessage(MSG& msg);
