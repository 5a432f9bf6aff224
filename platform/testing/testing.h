// What the platform's own tests and the user-like test driver may see of its
// insides: the widget behind a window, and how many objects each handle table
// holds. Only tests link this; the programs know nothing of it.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class QWidget;

// The toolkit's widget that shows the window, or nullptr.
QWidget* WidgetForTesting(HWND hwnd);

// What the window shows on its screen as last painted there (not painted
// afresh for the asking): its pixels, 0xAARRGGBB row by row. Empty when the
// window is not shown.
struct ShownPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
ShownPixels ShownPixelsForTesting(HWND hwnd);

// The live objects of each handle table.
struct LiveHandles {
    std::size_t windows = 0;
    std::size_t menus = 0;
    std::size_t icons = 0;
    std::size_t brushes = 0;
    std::size_t fonts = 0; // stock fonts, once asked for, stay
    std::size_t globalBlocks = 0;
    std::size_t localBlocks = 0;
    std::size_t bitmaps = 0;
    std::size_t deviceContexts = 0;
    std::size_t pens = 0; // stock pens, once asked for, stay
    friend bool operator==(const LiveHandles&, const LiveHandles&) = default;
    // For test failures: which table holds what.
    friend std::ostream& operator<<(std::ostream& out, const LiveHandles& live) {
        return out << "{windows " << live.windows << ", menus " << live.menus << ", icons " << live.icons
                   << ", brushes " << live.brushes << ", fonts " << live.fonts << ", global blocks "
                   << live.globalBlocks << ", local blocks " << live.localBlocks << ", bitmaps "
                   << live.bitmaps << ", device contexts " << live.deviceContexts << ", pens " << live.pens
                   << "}";
    }
};
LiveHandles CountLiveHandles();

// Makes memory allocations fail, so that what a caller does without memory can
// be tried: after `passing` more allocations (GlobalAlloc and LocalAlloc alike)
// succeed, the next `failing` ones return no handle; then all succeed again.
// FailNextAllocations(0, 0) ends it at once; a test that starts it ends it.
// Setting a multi-line field's text counts as an allocation (the field's
// buffer): refused, the field keeps its text and sends EN_ERRSPACE.
void FailNextAllocations(int passing, int failing);

// What the desktop's clipboard holds as text, UTF-8, its lines ended by "\n"
// as the desktop has them; empty when it holds no text.
std::string ClipboardTextForTesting();

// The pixels of a bitmap (CreateCompatibleBitmap, LoadBitmap), 0xAARRGGBB row
// by row; empty when the handle names none.
ShownPixels BitmapPixelsForTesting(HBITMAP bitmap);

// Whether text printed on paper may be drawn as its glyphs, without the
// toolkit shaping each line (the default); off, every line is shaped, as for a
// face that cannot be drawn so. The tests compare the two.
void SetPaperGlyphsForTesting(bool allowed);

// ---- A context that records what is drawn on it ------------------------------
//
// A device context of width x height logical units that draws nothing and
// keeps each drawing call as a record, in order, read back with
// RecordedCallsForTesting; deleted with DeleteDC. Its calls and their numbers:
//   SelectPen {style, width, colour}      SelectBrush {lbStyle, hatch, colour}
//   SelectFont {height, weight, escapement, italic} text: face ({} and "" for
//     the context's default font, DEVICE_DEFAULT_FONT)
//   SetTextColor {colour}  SetBkColor {colour}  SetBkMode {mode}  SetTextAlign {align}
//   MoveTo {x, y}  LineTo {x, y}  Polyline {x0, y0, x1, y1, ...}
//   Rectangle {left, top, right, bottom}
//   FillRect {left, top, right, bottom, lbStyle, hatch, colour}
//   TextOut {x, y, align} text: the text
//   IntersectClipRect {left, top, right, bottom}  SaveDC {level}  RestoreDC {saved}
// (lbStyle: 0 solid, 1 hollow, 2 hatched; colours as COLORREF.) Calls given a
// handle that names nothing are not recorded, as they do nothing.
//
// Its text metrics are a fixed font's, the same on every machine, so that
// layouts can be checked to the pixel: the cell is 16 units high for the
// default font, else the font's |lfHeight| (16 for 0); the descent is a fifth
// of the cell (rounded down), the ascent the rest; every character is half the
// cell wide (rounded up), no leading. GetDeviceCaps: HORZRES width, VERTRES
// height, LOGPIXELSX/Y 96.
struct RecordedCall {
    std::string call;
    std::vector<int> numbers;
    std::string text;
    friend bool operator==(const RecordedCall&, const RecordedCall&) = default;
    friend std::ostream& operator<<(std::ostream& out, const RecordedCall& record) {
        out << record.call << " {";
        for (std::size_t i = 0; i < record.numbers.size(); ++i) {
            out << (i ? ", " : "") << record.numbers[i];
        }
        return out << "}" << (record.text.empty() ? "" : " \"" + record.text + "\"");
    }
};
HDC CreateRecordingDC(int width, int height);
// The calls kept so far; empty for a context that records nothing.
std::vector<RecordedCall> RecordedCallsForTesting(HDC dc);
