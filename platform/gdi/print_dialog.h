// The desktop's print dialog: the printers it knows (and printing to a PDF
// file), the number of copies and collation; it hands back a printer context.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/types.h"

inline constexpr DWORD PD_ALLPAGES = 0x0000;
inline constexpr DWORD PD_COLLATE = 0x0010;
inline constexpr DWORD PD_PRINTTOFILE = 0x0020;
inline constexpr DWORD PD_RETURNDC = 0x0100;

struct PRINTDLG {
    DWORD lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner;
    HDC hDC;      // out: the chosen printer's context, with PD_RETURNDC
    DWORD Flags;  // in: PD_COLLATE checks the collate box; out: as the user left it
    WORD nCopies; // in: the copies offered; out: the copies chosen
};

// Shows the dialog, owned by hwndOwner, starting with the desktop's default
// printer. TRUE when the user chose Print: nCopies and PD_COLLATE say what was
// chosen and, with PD_RETURNDC, hDC is a printer context for the caller to
// DeleteDC. The printer itself is set to one uncollated copy: the program
// makes its copies itself. FALSE (and no context) when the user cancelled or
// there is no printer.
BOOL PrintDlg(PRINTDLG* settings);
