// Export and Copy Results: what the open calculator or the schedule window
// shows, written to a file the user names (CSV, text or PDF, by the filter
// chosen or the name's extension) or put on the clipboard as tab-separated
// lines.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/types.h"

// The file types of Export, by the filter index (from 1) of the save dialog.
enum class ExportType : int { Csv = 1, Text = 2, Pdf = 3 };

// Whether there is something to export or copy: a calculator or the
// schedule window is open. (An active chart window exports too; the menu
// asks ActiveChart for it.)
bool CanExportResults();

// With a chart window active: asks for a PNG or SVG file, owned by the chart
// window, and writes its picture. Otherwise asks for a file with the
// desktop's save dialog, owned by the open dialog,
// and writes it: a calculator's items or the schedule's payments as CSV, the
// printout's lines as text, or the printout's pages as a PDF file. A failure
// says why in a message box and changes nothing else; Cancel does nothing.
void ExportResults();
// The same without the save dialog, to the file named (a DOS path) as the
// type given; a failure says why in the same box.
void ExportResultsTo(const char* dosPath, ExportType type);

// Puts the open calculator's label<TAB>value lines (and a cash flow's
// periods), or the schedule's payments under their heading row, on the
// clipboard.
void CopyResults();

// The type of the file chosen: by its name's extension when that is one of
// the three, else by the filter chosen.
ExportType ExportTypeOf(const char* dosPath, DWORD filterIndex);

// A chart's picture format: by the name's extension (.png, .svg), else by the
// filter chosen (1 PNG, 2 SVG).
PictureFormat ChartPictureFormatOf(const char* dosPath, DWORD filterIndex);
