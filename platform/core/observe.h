// What a test may watch of the user interface without a person in front of it:
// message boxes are recorded and answered at once instead of waiting for a
// click, and beeps are counted. Nothing in the programs uses this.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type; // MB_ icon and button flags as passed
};

struct HelpRequestRecord {
    std::string file; // the DOS path as passed
    UINT command;
    DWORD data;
};

// A printer of the tests' own, in place of the one the user would choose in
// the print dialog: it records every text with its page and position, with
// the metrics chosen here (in device pixels).
struct PrinterMetrics {
    int charHeight = 50;      // ascent plus descent
    int externalLeading = 10; // so a line is 60 pixels
    int averageCharWidth = 30;
    int horizontalResolution = 2400; // drawable width: 80 characters
    int verticalResolution = 3600;   // drawable height: 60 lines
    int pixelsPerInch = 300;
};

struct PrintDialogRecord {
    HWND owner;
    DWORD flags; // PD_ flags as passed
    int copies;  // as offered
};

struct PrintDialogAnswer {
    enum class Printer : std::uint8_t {
        None,      // the user cancels the dialog
        Recording, // a printer that records what is printed on it
        PdfFile,   // "Print to File (PDF)" into pdfPath, recorded as well
    };
    Printer printer = Printer::None;
    int copies = 1;
    bool collate = true;
    PrinterMetrics metrics; // for the recording printer
    std::string pdfPath;
    bool failStartDoc = false;     // the printer cannot start the document
    int failPageEnd = 0;           // the end of this page (from 1) fails; 0: none
    bool offersOrientation = true; // the recording printer takes GETSETPAPERORIENT
};

struct PrintedText {
    int page; // from 1, counting every page ended before it
    int x;
    int y;
    std::string text;
};

// One printer context's job, from the print dialog to DeleteDC.
struct PrintJobRecord {
    std::string document; // the name STARTDOC gave
    bool started = false;
    bool ended = false;     // ENDDOC done
    bool abandoned = false; // the abort procedure said stop, ABORTDOC, or deleted unfinished
    bool deleted = false;   // DeleteDC done
    bool hadAbortProcedure = false;
    int pagesEnded = 0; // NEWFRAMEs done
    int abortCalls = 0; // calls of the abort procedure
    std::vector<PrintedText> texts;
    int orientation = 1; // 1 portrait, 2 landscape: as GETSETPAPERORIENT last set it
};

// A file dialog as the program asked for it.
struct FileDialogRecord {
    enum class Kind : std::uint8_t { Open, Save };
    HWND owner;
    Kind kind;
    std::string caption;                                      // empty: the desktop's default
    std::vector<std::pair<std::string, std::string>> filters; // (text, patterns) in order
    DWORD filterIndex;                                        // the filter offered first, from 1
    std::string initialFile;                                  // the DOS path or bare name offered
    DWORD flags;                                              // OFN_ flags as passed
    std::string defaultExtension;                             // added to a bare name; empty: none
};

// What the user chose: the name as typed (a DOS path; a default extension is
// added as the dialog would) and the filter chosen, or Cancel.
struct FileDialogAnswer {
    bool cancelled = true;
    std::string dosPath;
    DWORD filterIndex = 1;
};

struct Observer {
    std::vector<MessageBoxRecord> messageBoxes;
    std::vector<UINT> beeps; // MessageBeep types, in order
    std::vector<HelpRequestRecord> helpRequests;
    // Answers each message box; by default the box's first button (IDOK, IDYES).
    std::function<int(const MessageBoxRecord&)> answer;
    // Runs while the box would be on screen, before it is answered.
    std::function<void(const MessageBoxRecord&)> onMessageBox;

    std::vector<PrintDialogRecord> printDialogs;
    std::vector<PrintJobRecord> printJobs;
    // Answers each print dialog; by default the user cancels it.
    std::function<PrintDialogAnswer(const PrintDialogRecord&)> answerPrintDialog;
    // Runs each time the printer is about to call the abort procedure, with
    // the job as it stands: the moment for a test to act as the user would
    // while the printer works.
    std::function<void(const PrintJobRecord&)> onPrinterWork;

    std::vector<FileDialogRecord> fileDialogs;
    // Answers each file dialog while its owner is disabled, as the dialog on
    // screen would; by default the user cancels it.
    std::function<FileDialogAnswer(const FileDialogRecord&)> answerFileDialog;
};

// Installs `observer` (nullptr: none); while one is installed no message box is
// shown and no bell rings.
void SetObserver(Observer* observer);
Observer* GetObserver();

// What the cursor and the capture are now.
bool IsWaitCursorShown();
HWND CaptureWindow();

// Writes what the window shows (a top-level window with its menu bar, without
// the desktop's frame) to a PNG file; false when it cannot.
bool SaveWindowImage(HWND hwnd, const std::string& pngPath);
