// The File menu's Open, Save and Save As: the open calculator saved to and
// opened from .coinwise files. The file it was last saved to or opened from is
// kept with the record of the open dialog (ActiveFile), and the main window's
// title names it while the calculator is open ("Coinwise - NAME.coinwise");
// the calculator's own caption never changes.
#pragma once

#include "platform/types.h"

#include <string>

enum class SaveChoice : std::uint8_t {
    ToItsFile,  // Save: the calculator's file, or as Save As when it has none
    AskForName, // Save As
};

// Whether a calculator (not the schedule window) is open to be saved.
bool CanSaveCalculation();
// Whether a file may be opened: always, but while the schedule window is the
// active dialog (its loan dialog waits behind it, and would close under it).
bool CanOpenCalculation();

// Save and Save As. Save As asks for a name with the file dialog, adding the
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

// The DOS path of the open calculator's file; empty when it has none.
std::string CalculationFilePath();
