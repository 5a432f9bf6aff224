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
    int command = 0;       // the calculator's command
    std::string savedText; // what the file holds: the calculation as last opened or saved
    bool changed = false;  // what a save would write now differs from savedText
};
extern CalculatorFile ActiveFile;

// The main window's title: "Coinwise - NAME" (the file's name) while the
// dialog of ActiveFile is open, the active dialog or the loan dialog behind
// the schedule window, "Coinwise - *NAME" while it has changes a save would
// write, as desktop editors mark a changed document; otherwise "Coinwise",
// and the file is forgotten.
void UpdateMainTitle();

// How the calculators tell the program's file keeping of their changes and
// their closing, without knowing it: the program hands over its two steps
// once, at start. With none handed over, a change is not noted and every
// close goes on.
struct FileKeeping {
    void (*noteChange)(HWND dialog); // after every command a calculator's dialog takes
    bool (*mayClose)(HWND dialog);   // before Cancel or the close box closes it: false keeps it open
};
void UseFileKeeping(const FileKeeping& keeping);
// The calculators' shared dispatch calls this after each WM_COMMAND.
void NoteCalculatorChange(HWND dialog);
// Every calculator's close asks this first, and stays open on false.
bool MayCloseCalculator(HWND dialog);
