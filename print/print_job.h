// Inside print/: the steps both printouts share, from the print dialog to the
// printer context's deletion.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/print_dialog.h"
#include "platform/types.h"
#include "print/print_sink.h"

#include <cstring>

// The print dialog, filled afresh: owned by the main window, the default
// printer, collate checked, one copy. False when the user cancelled (or there
// is no printer context).
bool RunPrintDialog(PRINTDLG& settings);

// Starts the document "Coinwise"; false when the context refuses it.
bool StartDocument(HDC dc);

// Disables the main window, clears UserAbort, shows the printing box, gives
// the printer the abort procedure and starts the document "Coinwise"; false
// when the document could not be started.
bool StartPrinting(HDC dc);

// Unless the user cancelled (which has closed the box and enabled the main
// window already): enables the main window, closes the box and, when the
// print failed, tells the user so. Then deletes the printer context.
void FinishPrinting(HDC dc, bool failed);

// The lines of a multi-line field: none when it has no text at all.
int FieldLineCount(HWND dialog, int id);
// Line `index` of a multi-line field into `buffer`: at most room - 1
// characters and a terminator; returns the characters copied.
int FieldLine(HWND dialog, int id, int index, char* buffer, int room);

// Prints the text so that it ends at `right`, by its printed width.
void PrintRightAligned(PrintSink& sink, int right, int y, const char* text);
