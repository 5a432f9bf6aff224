// Drawing: device contexts of a window's client area, of memory (with a bitmap
// selected into it) and of a printer; bitmaps; text output with the device's
// font metrics; and the printer escapes that frame a document and its pages.
//
// Every context, bitmap, pen, brush and font lives until its own destroy call
// (EndPaint, DeleteDC, DeleteObject) and no longer; a handle that is gone names
// nothing, and every call given one does nothing and answers 0.
//
// Every context draws through the same painting code, whatever it draws on: a
// window, a bitmap, a printer or PDF file, a PNG or an SVG file, so the same
// calls give the same picture everywhere. One logical unit is one
// device-independent pixel of a window (on a screen of scale 2 it covers 2 x 2
// device pixels, and lines stay crisp), one pixel of a bitmap, one device
// pixel of a printer, one pixel of a PNG at scale 1.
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
// The metrics of the context's font (the one selected, else its default: for
// a printer a fixed-pitch one, since printouts are laid out by character
// counts).
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// The width of the first `count` characters in the low word, their height in
// the high word.
DWORD GetTextExtent(HDC dc, const char* text, int count);
// Draws `count` characters in the context's font and text colour, placed at
// (x, y) as SetTextAlign says (by default the top left of their cell), on
// their cell filled with the background colour when the mode is OPAQUE; what
// falls outside the device's drawable area or the clip is cut off.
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

// ---- Pens, brushes and fonts -----------------------------------------------

using HPEN = Handle<struct PenKind>;
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_NULL = 5 };
// A pen `width` logical units wide (0 or 1: the thinnest line, one logical
// unit); a dashed or dotted pen's dashes are in units of its width. No pen
// for an unknown style.
HPEN CreatePen(int style, int width, COLORREF colour);
// FALSE when the handle names no pen. A pen still selected into a context is
// deleted all the same; the context goes on drawing as with it.
BOOL DeleteObject(HPEN pen);

enum : int {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5
};
// Lines of `colour` eight device pixels apart, over the context's background
// colour (OPAQUE) or over what is there (TRANSPARENT). DeleteObject(HBRUSH)
// frees it. No brush for an unknown style.
HBRUSH CreateHatchBrush(int style, COLORREF colour);

// Stock pens and brushes: made at their first request, the same handle every
// time after, never freed (DeleteObject leaves them and answers TRUE).
enum : int { WHITE_BRUSH = 0, HOLLOW_BRUSH = 5, BLACK_PEN = 7, NULL_PEN = 8 };
HBRUSH GetStockBrush(int object);
HPEN GetStockPen(int object);

// A fresh context has the black pen, the white brush, its default font (a
// window's: the window's own; a printer's: its fixed-pitch printer font;
// every other: the dialogs' font), black text, an opaque white background,
// TA_LEFT | TA_TOP, the pen at (0, 0) and no clipping. Each SelectObject
// returns what was selected before, or none (and changes nothing) when either
// handle names nothing.
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HFONT SelectObject(HDC dc, HFONT font);

struct LOGFONT {
    int lfHeight = 0; // < 0: the characters' height in logical units; > 0: the cell's height; 0: the dialogs'
    int lfWidth = 0;  // 0: the face's own
    int lfEscapement = 0; // tenths of a degree, counter-clockwise (900: text running upwards)
    int lfOrientation = 0;
    int lfWeight = 400; // FW_NORMAL 400, FW_BOLD 700
    BYTE lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0;
    char lfFaceName[32] = "MS Sans Serif"; // mapped as the dialogs' faces are
};
enum : int { FW_NORMAL = 400, FW_BOLD = 700 };
// A font of the description, until DeleteObject(HFONT). Its size is in the
// logical units of the context it is selected into: a printer's are device
// pixels, so a program scales by GetDeviceCaps(LOGPIXELSY) as for any printer.
HFONT CreateFontIndirect(const LOGFONT* font);

// Each returns the previous setting (0 for a context that is gone).
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
// OPAQUE: TextOut fills its text's cell, and a hatch brush its gaps, with the
// background colour. 0 and no change for any other mode.
int SetBkMode(HDC dc, int mode);
enum : UINT { TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24 };
// Where TextOut's (x, y) lies on its text: the left, centre or right end, and
// the top, baseline or bottom of the cell (turned with an escapement).
UINT SetTextAlign(HDC dc, UINT align);

// ---- Lines and areas -------------------------------------------------------

// The pen's old position, x in the low word, y in the high word.
DWORD MoveTo(HDC dc, int x, int y);
// A line in the selected pen from the position to (x, y), without the pixel
// at (x, y); the position moves there.
BOOL LineTo(HDC dc, int x, int y);
// Lines from point to point, without the last point's pixel; the position
// stays. FALSE for fewer than two points.
BOOL Polyline(HDC dc, const POINT* points, int count);
// The pen's outline on the pixels left..right-1 by top..bottom-1 and the
// brush inside it; with the null pen the brush fills one pixel less on the
// right and at the bottom, as such a rectangle always has.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Fills left..right-1 by top..bottom-1 with the brush, no outline; nonzero
// when done.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// ---- Clipping --------------------------------------------------------------

enum : int { NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 }; // ERROR = 0
// Cuts the context's drawing down to its part inside the rectangle; what is
// left: NULLREGION (nothing) or SIMPLEREGION, 0 for a context that is gone.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// Keeps the pen, brush, font, colours, modes, alignment, position and clip;
// returns how many are kept now (a positive number), 0 when it fails.
int SaveDC(HDC dc);
// Back to the state kept by the SaveDC that answered `saved` (those kept
// after it are dropped), or -1: the last one kept. FALSE when there is none.
BOOL RestoreDC(HDC dc, int saved);

// A bitmap of width x height pixels, white, in the context's colours (32 bits
// a pixel), to draw on in a memory context. No bitmap for an empty size.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// ---- Paper orientation -----------------------------------------------------

// Escape(dc, GETSETPAPERORIENT, sizeof(ORIENT), reinterpret_cast<const
// char*>(&orient), nullptr) before STARTDOC on a printer or PDF context: the
// new orientation (or nullptr as input to ask); answers the previous one, or
// < 0 when the printer offers no such choice (every other context, and a
// document already started).
enum : int { GETSETPAPERORIENT = 30 };
enum : DWORD { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };
struct ORIENT {
    DWORD Orientation; // 1 portrait, 2 landscape
    DWORD Reserved1, Reserved2, Reserved3, Reserved4;
};

// ---- Pictures written to files ---------------------------------------------

// A context of width x height logical units that draws a PNG file (at
// `scaleOf`'s screen scale: device pixels per logical unit of that window's
// screen, 1 for no window; the PNG is width x scale by height x scale pixels,
// white where nothing is drawn) or an SVG file (width x height user units, at
// 96 to the inch, `title` as its <title>). In an SVG each Polyline is one
// <polyline> element of its points (the toolkit's SVG writer writes a polyline
// as one), and so is each LineTo, of two. Lines are laid on the pixels' middles,
// so a point (x, y) appears as x + 0.5, y + 0.5, and a line's two ends are
// moved back by half a unit along it: the first point's pixel is drawn, the
// last one's not. ClosePictureDC writes the file as every file is written
// (WriteFileReplacing: a temporary file in the same folder, flushed, renamed),
// deletes the context and answers TRUE; FALSE with the system's reason in
// `reason` when it could not (nothing left behind; the context is deleted all
// the same). No context when the folder cannot be written (errno says why),
// as CreatePdfDC. DeleteDC deletes one unwritten.
enum class PictureFormat { Png, Svg };
HDC CreatePictureDC(const char* dosPath, PictureFormat format, int width, int height, HWND scaleOf,
                    const char* title);
BOOL ClosePictureDC(HDC dc, char* reason, std::size_t reasonSize);
