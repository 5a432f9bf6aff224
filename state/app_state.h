// The record of which dialog is open, shared by the main window, every dialog
// and printing. At most one calculator (or the schedule window) is open at a time.
#pragma once

#include "platform/types.h"

#include <string>

extern HINSTANCE Instance; // the program's instance, kept at start
extern HWND MainWindow;    // the main window
extern HWND ActiveDialog;  // the open modeless dialog, or none
extern int ActiveCommand;  // the command that opened ActiveDialog; kept after it closes
extern HWND AmortDialog;   // the open loan amortization dialog, or none

// Greys "&Calculations" (menu-bar position 1) while a dialog is open and enables
// it otherwise, then redraws the menu bar; the title follows (UpdateMainTitle).
void UpdateMenuState();

// The file the open calculator was last saved to or opened from (a DOS path),
// with the dialog it belongs to; it is forgotten once that dialog closes.
struct CalculatorFile {
    HWND dialog;
    std::string path;
};
extern CalculatorFile ActiveFile;

// The main window's title: "Coinwise - NAME" (the file's name) while the
// dialog of ActiveFile is open, the active dialog or the loan dialog behind
// the schedule window; otherwise "Coinwise", and the file is forgotten.
void UpdateMainTitle();
