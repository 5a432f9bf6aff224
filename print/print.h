// Printing what the open dialog shows: a calculator's caption, labels and
// values (PrintCalculationData), or the amortization schedule's lines
// (PrintSchedule), in the printer's default font, while the printing box
// offers to cancel.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/types.h"

extern HWND PrintingBox; // the printing box while it is shown, else none
extern int UserAbort;    // 1 once the user has cancelled the current print, else 0

// Prints the open calculator (ActiveDialog, by ActiveCommand) after the print
// dialog; one copy, whatever the dialog says. Nothing happens when the dialog
// is cancelled or the open dialog is none that prints. When the printer fails
// and the user did not cancel, a message says the printout failed. Returns 1
// when the document was printed whole, else 0.
int PrintCalculationData();

// Prints the schedule window's field 9 (ActiveDialog) after the print dialog,
// with the copies and collation chosen there: centred for 70 characters, the
// column headings repeated on every page after the first. An empty schedule
// (no text at all) prints nothing. Failures as for PrintCalculationData.
int PrintSchedule();

// Prints the list's label (listId + 200) at `left` and the frequency name of
// its selected item right-aligned at `right`; "Semiannually" when nothing is
// selected (or there is no such list).
void PrintListLine(HDC dc, int listId, int left, int right, int y);

BOOL PRINTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABORTPROC(HDC dc, int error);
