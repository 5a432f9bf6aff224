// Printing what the open dialog shows: a calculator's caption, labels and
// values (PrintCalculationData), or the amortization schedule's lines
// (PrintSchedule), in the printer's default font, while the printing box
// offers to cancel.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/types.h"
#include "readout/readout.h"

#include <optional>
#include <string>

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

// The same printouts without the print dialog or the printing box, for a
// device context of the program's own (a PDF file's): one copy, started as
// the document "Coinwise", every page ended and the document ended. False
// when the dialog prints nothing, or when the context fails; a document that
// failed after it started is abandoned (ABORTDOC). The caller deletes the
// context.
bool PrintCalculationDataTo(HDC dc, HWND dialog, int command);
bool PrintScheduleTo(HDC dc, HWND dialog);
// The same for a calculator's readout, read off its dialog once.
bool PrintCalculationDataTo(HDC dc, const Readout& readout);

// The lines the same printouts print, as text, each ended by LF: laid out on
// an endless page of 80 characters without its margins. Nothing for a dialog
// that prints nothing; "" for an empty schedule.
std::optional<std::string> CalculationDataText(HWND dialog, int command);
std::optional<std::string> CalculationDataText(const Readout& readout);
std::string SchedulePrintoutText(HWND dialog);

BOOL PRINTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABORTPROC(HDC dc, int error);

// A picture printed on one page: `paint` draws it into the rectangle it is
// given (the page's drawable area within a margin of half an inch) and says
// whether it could. The page is turned to landscape first when the printer
// offers the choice.
using PagePainter = bool (*)(HDC dc, const RECT& area, const void* picture);

// After the print dialog and under the printing box, one copy; failures as
// for PrintCalculationData. Returns 1 when the page was printed, else 0.
int PrintPicture(PagePainter paint, const void* picture);

// The same on a device context of the program's own (a PDF file's), without
// the dialog or the box; the document "Coinwise" started, its page and the
// document ended, or abandoned on a failure. The caller deletes the context.
bool PrintPictureTo(HDC dc, PagePainter paint, const void* picture);
