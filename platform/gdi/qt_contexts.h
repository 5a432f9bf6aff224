// Inside the platform: the device contexts behind the handles, shared by the
// files of the drawing services (gdi.cpp: contexts, bitmaps and printing;
// drawing_objects.cpp: pens, brushes and fonts; drawing.cpp: lines, areas and
// text; pictures.cpp: PNG and SVG files), and the tests' recording context
// (platform/testing).
#pragma once

#include "platform/core/qt_objects.h"
#include "platform/gdi/gdi.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRawFont>
#include <QRect>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPainter;
class QPaintDevice;
class PrinterDevice;
struct Observer;

enum class ContextKind : std::uint8_t { Paint, Memory, Printer, Picture, Recording };

// What a pen draws; a context keeps a copy of its pen's, so that deleting
// the pen while it is selected leaves the context drawing as with it.
struct PenSpec {
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
};

// Everything SaveDC keeps. A handle left empty stands for the stock object
// the context starts with, which is made only once it is asked for.
struct DrawState {
    HPEN pen;
    PenSpec penSpec;
    HBRUSH brush;
    BrushSpec brushSpec{BrushStyle::Solid, 0, 0xFFFFFF};
    HFONT font; // none: the context's default font
    COLORREF text = 0;
    COLORREF background = 0xFFFFFF;
    int backgroundMode = OPAQUE;
    UINT align = TA_LEFT | TA_TOP;
    POINT position;
    std::optional<QRect> clip; // logical units; none: no clipping
};

// What a printer context knows of its job.
// The face a job's text was last drawn in as its glyphs (drawing.cpp): the
// font and resolution it stands for, and whether its text can be drawn so.
struct PaperFace {
    QFont font;
    int dpi = 0;
    QRawFont glyphs;
    bool plain = false;
};

struct PrintJob {
    std::unique_ptr<PrinterDevice> device;
    PaperFace face;
    AbortProcedure abortProcedure = nullptr;
    bool started = false;
    bool ended = false;
    bool abandoned = false;
    int pagesEnded = 0;
    Observer* observer = nullptr; // where the job is recorded, if anywhere
    std::size_t recordIndex = 0;
};

// A file a picture context draws (pictures.cpp).
class PictureTarget {
public:
    virtual ~PictureTarget() = default;
    virtual QPainter* Painter() = 0;
    // Ends the drawing and writes the file; false with the reason.
    virtual bool Write(std::string& reason) = 0;
};

// A context that keeps its calls instead of drawing them (the tests').
class DrawingRecorder {
public:
    virtual ~DrawingRecorder() = default;
    virtual void Call(std::string call, std::vector<int> numbers, std::string text = {}) = 0;
    // The metrics of the font (nullptr: the context's default font).
    virtual TEXTMETRIC Metrics(const LogicalFont* font) const = 0;
    virtual int TextWidth(const LogicalFont* font, const std::string& text) const = 0;
    virtual int Caps(int index) const = 0;
};

struct ContextObject {
    ContextKind kind = ContextKind::Memory;
    HDC handle;
    HWND window;                       // a paint context's window
    std::unique_ptr<QPainter> painter; // a paint context's
    HBITMAP selected;                  // a memory context's bitmap
    int mapMode = MM_TEXT;
    DrawState state;
    std::vector<DrawState> saved;  // SaveDC's, oldest first
    std::unique_ptr<PrintJob> job; // a printer context's
    std::unique_ptr<PictureTarget> picture;
    std::unique_ptr<DrawingRecorder> recorder;
    int width = 0; // a picture's or recording's size in logical units
    int height = 0;
    ContextObject();
    ~ContextObject();
};

ContextObject* FindContext(HDC dc);
HDC AddContext(std::unique_ptr<ContextObject> context);
void RemoveContext(HDC dc);

// A printer's call of its abort procedure between operations: false once the
// job is abandoned (gdi.cpp).
bool GoOnPrinting(HDC dc);
// Keeps a text printed in the job's record for the tests, if it has one.
void RecordPrintedText(PrintJob& job, int x, int y, std::string text);

// The image of a bitmap, or nullptr.
QImage* BitmapImage(HBITMAP bitmap);

// The painter a window's, printer's or picture's context draws with now, or
// nullptr (a printer before STARTDOC or once done, a memory context, which
// draws through a painter of its own on its bitmap for each call).
QPainter* ContextPainter(ContextObject& context);
// The device a context measures its fonts on, or nullptr.
QPaintDevice* MeasuringDevice(ContextObject& context);

// The context's font as the toolkit's, and the description it was made
// from (nullptr for the default font).
QFont ContextFont(ContextObject& context);
const LogicalFont* ContextLogicalFont(const ContextObject& context);
// Whether a font handle stands for the context's default font: none, the
// stock font, or one no longer made.
bool IsDefaultFont(HFONT font);

// A brush as a recording shows it: a LOGBRUSH's style (0 solid, 1 hollow, 2
// hatched), its hatch and its colour.
inline std::vector<int> BrushNumbers(const BrushSpec& spec) {
    const int style = spec.style == BrushStyle::Solid ? 0 : spec.style == BrushStyle::Hollow ? 1 : 2;
    return {style, spec.hatch, static_cast<int>(spec.colour)};
}

// Keeps a drawing call in a recording context's record; nothing for any other.
inline void Record(ContextObject& context, std::string call, std::vector<int> numbers,
                   std::string text = {}) {
    if (context.recorder) {
        context.recorder->Call(std::move(call), std::move(numbers), std::move(text));
    }
}

// Whether text on paper may be drawn as its glyphs, unshaped (drawing.cpp;
// the tests turn it off to compare).
void AllowPaperGlyphs(bool allowed);

// The tests' recording context over its recorder (platform/testing).
HDC CreateRecordingContext(std::unique_ptr<DrawingRecorder> recorder, int width, int height);
DrawingRecorder* RecorderOf(HDC dc);

std::size_t LivePenCount();
