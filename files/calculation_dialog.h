// Between an open calculator's dialog and a saved calculation: what its
// controls show, read as they stand, and the same put back the way a user's
// typing and clicking would put it.
#pragma once

#include "files/calculation_file.h"
#include "platform/types.h"

// Every key of the calculator's layout read from the dialog: each entry
// field's text as shown, the checked button of each radio group and of the
// unknown, each list's selected item, and the box's lines.
SavedCalculation TakeCalculation(HWND dialog, const CalculatorEntry& calculator);

// Puts a whole calculation (as ReadCalculation gives it) into the open dialog
// of its calculator through the messages a user's actions send, so that the
// dialog's own state follows: the lists' selections first, then the radio
// groups, the unknown, the dates, the other texts and the box's lines, and
// presses Calculate once. A list or button the dialog keeps disabled takes
// nothing, as it would take nothing from the user.
void PutCalculation(HWND dialog, const SavedCalculation& calculation);
