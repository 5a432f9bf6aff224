// The printing box, the abort procedure, and the steps both printouts share.

#include "platform/core/user.h"
#include "platform/gdi/print_dialog.h"
#include "print/print.h"
#include "print/print_job.h"
#include "state/app_state.h"

#include <algorithm>
#include <string>

HWND PrintingBox;
int UserAbort = 0;

namespace {

constexpr char kDocumentName[] = "Coinwise";

void ClosePrintingBox() {
    EnableWindow(MainWindow, TRUE);
    if (PrintingBox) {
        DestroyWindow(PrintingBox);
        PrintingBox = HWND{};
    }
}

} // namespace

BOOL PRINTDLGPROC(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: SetWindowText(dialog, "Coinwise"); return TRUE;
    case WM_COMMAND:
        // Cancel Printing, Enter or Esc: the main window is usable again at
        // once; the printer hears of it at its next call of ABORTPROC.
        UserAbort = 1;
        ClosePrintingBox();
        return TRUE;
    default: return FALSE;
    }
}

BOOL ABORTPROC(HDC, int) {
    MSG msg;
    while (!UserAbort && PeekMessage(&msg, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Not this loop's to take: the program's own loop must see it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!PrintingBox || !IsDialogMessage(PrintingBox, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return UserAbort ? FALSE : TRUE;
}

bool RunPrintDialog(PRINTDLG& settings) {
    settings = PRINTDLG{};
    settings.hwndOwner = MainWindow;
    settings.Flags = PD_RETURNDC | PD_COLLATE;
    settings.nCopies = 1;
    if (!PrintDlg(&settings)) {
        return false;
    }
    if (!settings.hDC) {
        return false;
    }
    return true;
}

bool StartPrinting(HDC dc) {
    EnableWindow(MainWindow, FALSE);
    UserAbort = 0;
    PrintingBox = CreateDialog(Instance, "PRINT", MainWindow, PRINTDLGPROC);
    Escape(dc, SETABORTPROC, ABORTPROC);
    return StartDocument(dc);
}

bool StartDocument(HDC dc) {
    return Escape(dc, STARTDOC, static_cast<int>(std::strlen(kDocumentName)), kDocumentName, nullptr) > 0;
}

void FinishPrinting(HDC dc, PrintOutcome outcome) {
    if (!UserAbort) {
        ClosePrintingBox();
        if (outcome == PrintOutcome::Failed) {
            // The printer gives no word of its own, and a print that silently
            // did not happen would pass for one that did. A PDF file says why
            // it could not be written.
            char reason[256] = "";
            PdfDocumentResult(dc, reason, sizeof reason);
            const std::string text =
                reason[0] ? std::string("The printout failed: the PDF file could not be written: ") + reason
                          : std::string("The printout failed: the printer could not print the document.");
            MessageBeep(MB_ICONEXCLAMATION);
            MessageBox(MainWindow, text.c_str(), "Print Error", MB_OK | MB_ICONEXCLAMATION);
        }
    }
    DeleteDC(dc);
}

int FieldLineCount(HWND dialog, int id) {
    // A field with no text still counts one (empty) line; it has nothing to print.
    if (GetWindowTextLength(GetDlgItem(dialog, id)) == 0) {
        return 0;
    }
    return static_cast<int>(SendDlgItemMessage(dialog, id, EM_GETLINECOUNT, 0, 0));
}

// EM_GETLINE takes the room in the buffer's first word and copies without a
// terminator.
int FieldLine(HWND dialog, int id, int index, char* buffer, int room) {
    if (!buffer || room < 1) {
        return 0;
    }
    buffer[0] = '\0';
    if (room < static_cast<int>(sizeof(WORD))) {
        return 0; // no room for the word that says the room
    }
    const WORD space = static_cast<WORD>(std::min(room - 1, 0xFFFF));
    std::memcpy(buffer, &space, sizeof space);
    const LRESULT copied = SendDlgItemMessage(dialog, id, EM_GETLINE, static_cast<WPARAM>(index),
                                              reinterpret_cast<LPARAM>(buffer));
    const int count = static_cast<int>(std::clamp<LRESULT>(copied, 0, room - 1));
    buffer[count] = '\0';
    return count;
}

void PrintRightAligned(PrintSink& sink, int right, int y, const char* text) {
    const int count = static_cast<int>(std::strlen(text));
    sink.Text(right - sink.TextWidth(text, count), y, text, count);
}
