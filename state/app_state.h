// The record of which dialog is open, shared by the main window, every dialog
// and printing. At most one calculator (or the schedule window) is open at a time.
#pragma once

#include "platform/types.h"

extern HINSTANCE Instance; // the program's instance, kept at start
extern HWND MainWindow;    // the main window
extern HWND ActiveDialog;  // the open modeless dialog, or none
extern int ActiveCommand;  // the command that opened ActiveDialog; kept after it closes
extern HWND AmortDialog;   // the open loan amortization dialog, or none

// Greys "&Calculations" (menu-bar position 1) while a dialog is open and enables
// it otherwise, then redraws the menu bar.
void UpdateMenuState();
