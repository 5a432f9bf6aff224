// The File menu's Open, Save and Save As: the open calculator saved to and
// opened from .coinwise files. The file it was last saved to or opened from is
// kept with the record of the open dialog (ActiveFile), and the main window's
// title names it while the calculator is open ("Coinwise - NAME.coinwise");
// the calculator's own caption never changes. While it has changes that its
// file does not hold, the title marks the name ("Coinwise - *NAME.coinwise"),
// and whatever would lose them asks first.
#pragma once

#include "platform/types.h"

#include <string>

enum class SaveChoice : std::uint8_t {
    ToItsFile,  // Save: the calculator's file, or as Save As when it has none
    AskForName, // Save As
};

// Whether a calculator is open to be saved: one is open, or the schedule
// window with its loan dialog behind it.
bool CanSaveCalculation();
// Whether a file may be opened: always, but while the schedule window is the
// active dialog (its loan dialog waits behind it, and would close under it).
bool CanOpenCalculation();

// Save and Save As, of the open calculator or of the loan behind the schedule
// window. Save As asks for a name with the file dialog, adding the
// extension when the user left it out. The file is written whole or not at
// all; a failure says why in a "File Error" box and the dialog stays as it was.
void SaveCalculation(SaveChoice choice);

// Open: asks for a file, then opens it as OpenCalculationFile does.
void OpenCalculationCommand();
// Reads and checks the whole file first; any fault is one "File Error" box
// naming the line and what is wrong there, and nothing is opened or changed.
// Only then does an open calculator close as its Cancel would, the file's
// calculator open as its command opens it, its texts and choices go back and
// Calculate is pressed once.
void OpenCalculationFile(const char* dosPath);

// Asked before a calculator's changes would be lost (its Cancel or close box,
// Open, Exit, the main window's close box). When the dialog has a file and a
// save would write something other than what the file holds, the box "Save
// changes to NAME?" (caption "Coinwise", a question, Yes, No and Cancel):
// Yes saves and returns whether the save succeeded, No returns true and lets
// the changes go, Cancel returns false. True at once for a dialog without a
// file or without changes, which goes as it always has.
bool AskToSaveChanges(HWND dialog);
// The same for the open calculator's file, if it has one: the calculator
// that is active or the loan dialog behind the schedule window.
bool AskToSaveOpenCalculation();
// Hands the calculators the two steps above them (state/app_state.h,
// UseFileKeeping): a change noted after each command, the title's mark
// following, and the question before they close. Once, at start.
void KeepCalculationFiles();

// The DOS path of the open calculator's file; empty when it has none.
std::string CalculationFilePath();
