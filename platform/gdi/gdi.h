// Drawing: device contexts of a window's client area, of memory (with a bitmap
// selected into it) and of a printer; bitmaps; text output with the device's
// font metrics; and the printer escapes that frame a document and its pages.
//
// Every context and bitmap lives until its own destroy call (EndPaint,
// DeleteDC, DeleteObject) and no longer; a handle that is gone names nothing,
// and every call given one does nothing and answers 0.
#pragma once

#include "platform/types.h"

#include <cstddef>

using HDC = Handle<struct DeviceContextKind>;
using HBITMAP = Handle<struct BitmapKind>;

// ---- Painting a window -----------------------------------------------------

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase = FALSE;
    RECT rcPaint;
};

// A window is sent WM_PAINT whenever the desktop needs its client area drawn
// (it was uncovered, shown, or asked to repaint). Inside WM_PAINT, BeginPaint
// gives a context of the client area, fresh each time (black text on white,
// MM_TEXT), until EndPaint; outside WM_PAINT there is nothing to paint on and
// it returns no context.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// ---- Memory contexts and bitmaps -------------------------------------------

// A context in memory like `dc` (or like the screen, for no context); it draws
// on the bitmap selected into it. Freed by DeleteDC.
HDC CreateCompatibleDC(HDC dc);
// Deletes a memory or printer context; a printer's document still open is
// abandoned, never sent half made.
BOOL DeleteDC(HDC dc);

// The named bitmap of the program's resources, a new object each call, until
// DeleteObject. No bitmap when there is none of that name.
HBITMAP LoadBitmap(HINSTANCE instance, const char* name);
// FALSE when the handle names no bitmap. A bitmap still selected into a
// context is deleted all the same; the context then has none.
BOOL DeleteObject(HBITMAP bitmap);
// Selects the bitmap into a memory context; returns the one selected before
// (none at first), or no bitmap when either handle is wrong.
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);

struct BITMAP {
    int bmType = 0;
    int bmWidth = 0; // pixels
    int bmHeight = 0;
    int bmWidthBytes = 0; // bytes per row, rounded up to a whole word
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 1;
};
// Fills `out` with the bitmap's size and format; returns the bytes written, 0
// when the handle names no bitmap or the room is too small.
int GetObject(HBITMAP bitmap, int size, BITMAP* out);

enum : int { MM_TEXT = 1 };
// Only MM_TEXT is offered: one logical unit is one device pixel.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL DPtoLP(HDC dc, POINT* points, int count);

inline constexpr DWORD SRCCOPY = 0x00CC0020;
// Copies a rectangle of `source` (a memory context) to `dest` at (x, y). A
// one-bit bitmap is drawn in the target's text colour (its 0 bits) and
// background colour (its 1 bits). Only SRCCOPY is offered.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD operation);

// ---- Text ------------------------------------------------------------------

struct TEXTMETRIC {
    int tmHeight = 0; // ascent plus descent
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0; // the room the font wants between lines
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};
// The metrics of the context's font: for a printer its default font, a
// fixed-pitch one, since printouts are laid out by character counts.
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// The width of the first `count` characters in the low word, their height in
// the high word.
DWORD GetTextExtent(HDC dc, const char* text, int count);
// Draws `count` characters with the top of their cell at (x, y); what falls
// outside the device's drawable area is cut off.
BOOL TextOut(HDC dc, int x, int y, const char* text, int count);

enum : int {
    HORZRES = 8,     // drawable width in pixels
    VERTRES = 10,    // drawable height in pixels
    LOGPIXELSX = 88, // pixels per inch
    LOGPIXELSY = 90,
};
int GetDeviceCaps(HDC dc, int index);

// ---- Printer escapes -------------------------------------------------------

// The procedure a printer calls while it works (between operations and pages,
// as a printing system does): it may pump messages, and tells the printer to
// go on (nonzero) or to abandon the job (0).
using AbortProcedure = BOOL (*)(HDC dc, int error);

enum : int {
    NEWFRAME = 1, // ends the page
    ABORTDOC = 2, // abandons the document
    SETABORTPROC = 9,
    STARTDOC = 10, // input: the document's name, count: its length
    ENDDOC = 11,
};
// The results of a failed escape.
enum : int {
    SP_ERROR = -1,
    SP_APPABORT = -2, // the abort procedure abandoned the job
};
// STARTDOC, NEWFRAME, ENDDOC and ABORTDOC on a printer context: positive when
// done, negative when not. Once the job is abandoned every later escape fails.
int Escape(HDC dc, int escape, int count, const char* input, void* output);
// SETABORTPROC: a procedure travels in no data pointer, so it has this form of
// its own. Positive when set.
int Escape(HDC dc, int escape, AbortProcedure procedure);

// ---- A PDF file as a printer -----------------------------------------------

// A printer context that prints to a PDF file at dosPath, at the page size
// the default printer would use (Letter where the locale measures in inches,
// else A4) and with the print dialog's printer's metrics, so the printing
// code uses it unchanged (text metrics, TextOut, STARTDOC, NEWFRAME, ENDDOC,
// ABORTDOC, SETABORTPROC). The file appears under its name only at ENDDOC: it
// is written to a temporary file in the same folder, flushed and renamed; an
// abandoned or failed document, or one deleted unfinished, leaves nothing.
// The file's name is kept as given, as WriteFileReplacing keeps it.
// No context when the folder cannot be written (or the path names no drive),
// with errno saying why (ENOENT for no such folder or drive, EACCES, ...).
// Deleted by DeleteDC.
HDC CreatePdfDC(const char* dosPath);
// After ENDDOC: TRUE when the file is in place; FALSE with the system's reason
// when it could not be finished ("The document was not finished." before
// ENDDOC or after ABORTDOC; FALSE and "" for a context that is no PDF file's).
BOOL PdfDocumentResult(HDC dc, char* reason, std::size_t reasonSize);
