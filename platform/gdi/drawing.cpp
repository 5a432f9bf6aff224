// What a context draws with its pen, brush and font (drawing_objects.cpp):
// lines, areas and text, clipped, with the state SaveDC keeps.
//
// Every kind of context draws through one QPainter path (a window's painter,
// a painter opened on a memory context's bitmap for the call, a printer's, a
// picture file's), so a drawing comes out the same on each. A line is laid on
// the pixels' middles and its ends moved back half a unit along it: with flat
// caps and no antialiasing it then covers exactly the pixels from its first
// point up to, not including, its last, at any scale of the device (a screen
// of scale 2 draws it two device pixels wide, crisp). A recording context
// draws nothing and keeps the calls instead.

#include "platform/core/user.h"
#include "platform/gdi/qt_contexts.h"
#include "platform/gdi/qt_printer.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The flat cap is what LinePoints counts on: a square or round cap would reach past the ends and
// cover pixels outside the line. The width is at least 1 because Qt takes 0 as a cosmetic pen, one
// that ignores the painter's scale.
QPen MakePen(const PenSpec& spec) {
    if (spec.style == PS_NULL) {
        return QPen(Qt::NoPen);
    }
    QPen pen(ColourOf(spec.colour), std::max(1, spec.width));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // The classic pens' dashes, in units of the pen's width.
    switch (spec.style) {
    // Qt multiplies the pattern by the pen's width: with a width of 2 this dash is 36 units long
    // and its gap 12.
    case PS_DASH: pen.setDashPattern({18, 6}); break;
    case PS_DOT: pen.setDashPattern({3, 3}); break;
    case PS_DASHDOT: pen.setDashPattern({9, 6, 3, 6}); break;
    default: break;
    }
    return pen;
}

QBrush MakeBrush(const BrushSpec& spec) {
    switch (spec.style) {
    case BrushStyle::Hollow: return QBrush(Qt::NoBrush);
    case BrushStyle::Hatched: {
        // The order follows the HS_ numbers from HS_HORIZONTAL to HS_DIAGCROSS, since the hatch is
        // used as the index. The clamp keeps a number outside 0 to 5 from reading past the table.
        static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                      Qt::FDiagPattern, Qt::BDiagPattern,
                                                      Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(ColourOf(spec.colour), kHatches[std::clamp(spec.hatch, 0, 5)]);
    }
    case BrushStyle::Solid: break;
    }
    return QBrush(ColourOf(spec.colour));
}

// Whether text on paper may be drawn as its glyphs (the tests turn it off to
// compare the two ways).
bool PaperGlyphsAllowed = true;

// A line of text on paper drawn as its glyphs, without the toolkit's shaping,
// which it redoes for every line: a quarter of the time a long schedule takes
// to print. Printouts are set in a fixed-pitch face and in the dialogs'
// character set, where shaping gives each character the face's own glyph at
// the face's one advance; the glyphs placed here are those, at the same
// places, so the pages come out the same. Anything else is left to the
// toolkit (false): a face of varying widths or with lines or spacing of its
// own, a background behind the text, a character that shaping treats apart
// (a control; the soft hyphen, which it hides) or that the face lacks and the
// toolkit draws from another. `face` is the job's, looked up again only when
// its font changes.
bool DrawGlyphsOnPaper(QPainter& painter, PaperFace& face, QPointF baseline, const QString& text) {
    if (!PaperGlyphsAllowed || painter.backgroundMode() != Qt::TransparentMode) {
        return false;
    }
    if (text.isEmpty()) {
        return true; // as the toolkit draws it: nothing, not even a change of state
    }
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0xAD || code > 0xFF) {
            return false;
        }
    }
    const QFont& font = painter.font();
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    if (face.dpi != dpi || !(face.font == font) || !face.glyphs.isValid()) {
        const QFont standard;
        face = PaperFace{font, dpi, QRawFont::fromFont(font), false};
        face.plain = face.glyphs.isValid() && QFontInfo(font).fixedPitch() && !font.underline() &&
                     !font.overline() && !font.strikeOut() &&
                     font.letterSpacing() == standard.letterSpacing() &&
                     font.letterSpacingType() == standard.letterSpacingType() && font.wordSpacing() == 0 &&
                     font.capitalization() == QFont::MixedCase &&
                     (font.stretch() == QFont::AnyStretch || font.stretch() == QFont::Unstretched);
    }
    if (!face.plain) {
        return false;
    }
    const QList<quint32> glyphs = face.glyphs.glyphIndexesForString(text);
    if (std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end()) {
        return false;
    }
    const QList<QPointF> advances = face.glyphs.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances);
    QList<QPointF> positions;
    positions.reserve(advances.size());
    QPointF pen;
    for (const QPointF& advance : advances) {
        positions.append(pen);
        pen += advance;
    }
    QGlyphRun run;
    run.setRawFont(face.glyphs);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(baseline, run);
    return true;
}

// The painter one drawing call draws with, set up with the context's clip and
// background, and put back as it was afterwards: a window's painter is
// shared with the window's own painting.
class Canvas {
public:
    // Afterwards the canvas may hold no painter: on a recording context, a memory context with no
    // bitmap, or a printer outside its document. Callers must test it before they use the arrow.
    explicit Canvas(ContextObject& context) {
        if (context.kind == ContextKind::Memory) {
            // A memory context has no lasting painter. One is opened on its bitmap for this
            // object's life only, since Qt allows one active painter on an image at a time.
            if (QImage* image = BitmapImage(context.selected); image && own_.begin(image)) {
                painter_ = &own_;
            }
        } else {
            painter_ = ContextPainter(context);
        }
        if (!painter_) {
            return;
        }
        // Pairs with restore in the destructor. Pen, brush, clip and any translation or rotation
        // made through the canvas are undone there, so a shared painter shows no trace of the
        // call.
        painter_->save();
        painter_->setRenderHint(QPainter::Antialiasing, false);
        if (context.state.clip) {
            // Intersecting keeps a clip the painter already has, so the context's own clip can
            // narrow the drawing but not widen it.
            painter_->setClipRect(*context.state.clip, Qt::IntersectClip);
        }
        const bool opaque = context.state.backgroundMode == OPAQUE;
        painter_->setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        painter_->setBackground(ColourOf(context.state.background));
    }
    // The state is restored before the painter is ended, because restore needs an active painter.
    // A borrowed painter is left open for its owner.
    ~Canvas() {
        if (painter_) {
            painter_->restore();
        }
        if (own_.isActive()) {
            own_.end();
        }
    }
    // A copy's pointer would still lead to the first object's own painter, and both would restore
    // it.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QPainter* operator->() const { return painter_; }
    QPainter& operator*() const { return *painter_; }
    explicit operator bool() const { return painter_ != nullptr; }

private:
    QPainter own_;
    QPainter* painter_ = nullptr;
};

// The points of a line through pixels' middles, its two ends moved back half
// a unit along their segments (see above).
std::vector<QPointF> LinePoints(const POINT* points, int count) {
    std::vector<QPointF> line;
    line.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        line.emplace_back(points[i].x + 0.5, points[i].y + 0.5);
    }
    const auto halfStep = [](QPointF from, QPointF to) {
        const QPointF along = to - from;
        const double length = std::hypot(along.x(), along.y());
        // Two equal points have no direction: the step is then zero, which also avoids a division
        // by zero.
        return length > 0 ? along * (0.5 / length) : QPointF();
    };
    if (line.size() >= 2) {
        // Both steps are taken from the unmoved points. With just two points they come from the
        // same segment, so the line shifts without changing its length.
        const QPointF first = halfStep(line[0], line[1]);
        const QPointF last = halfStep(line[line.size() - 2], line.back());
        line.front() -= first;
        line.back() -= last;
    }
    return line;
}

// Without a painter, or with the null pen, this draws nothing and reports nothing. LineTo and
// Polyline still return TRUE then, and LineTo still moves the position.
void DrawLines(ContextObject& context, const POINT* points, int count) {
    Canvas canvas(context);
    if (!canvas || context.state.penSpec.style == PS_NULL) {
        return;
    }
    canvas->setPen(MakePen(context.state.penSpec));
    canvas->setBrush(Qt::NoBrush);
    const std::vector<QPointF> line = LinePoints(points, count);
    canvas->drawPolyline(line.data(), static_cast<int>(line.size()));
}

// Measuring on the context's device makes its resolution count. With no device, the metrics are
// those of the screen.
QFontMetrics MetricsOn(ContextObject& context, const QFont& font) {
    QPaintDevice* device = MeasuringDevice(context);
    return device ? QFontMetrics(font, device) : QFontMetrics(font);
}

int CountOf(const char* text, int count) {
    if (!text || count <= 0) {
        return 0;
    }
    // The text ends at its zero byte or at the count, whichever comes first: "AB" with a count of
    // 5 gives 2. Not more than count bytes are read, so the text needs no terminator.
    return static_cast<int>(strnlen(text, static_cast<std::size_t>(count)));
}

} // namespace

// ---- Contexts' painters ------------------------------------------------------

QPainter* ContextPainter(ContextObject& context) {
    switch (context.kind) {
    case ContextKind::Paint:
        return context.painter && context.painter->isActive() ? context.painter.get() : nullptr;
    case ContextKind::Printer: {
        PrintJob* job = context.job.get();
        // A printer can be drawn on only between a successful STARTDOC and the end or abandoning
        // of the job.
        return job && job->started && !job->ended && !job->abandoned ? job->device->Painter() : nullptr;
    }
    case ContextKind::Picture: return context.picture ? context.picture->Painter() : nullptr;
    case ContextKind::Memory:
    case ContextKind::Recording: return nullptr;
    }
    return nullptr;
}

// A printer's device is given here whether or not its document has started, unlike in
// ContextPainter, so a program can measure text before STARTDOC.
QPaintDevice* MeasuringDevice(ContextObject& context) {
    switch (context.kind) {
    case ContextKind::Paint: return context.painter ? context.painter->device() : nullptr;
    case ContextKind::Printer: return context.job ? context.job->device->PaintDevice() : nullptr;
    case ContextKind::Memory: return BitmapImage(context.selected);
    case ContextKind::Picture:
    case ContextKind::Recording: return nullptr;
    }
    return nullptr;
}

// ---- Lines and areas ---------------------------------------------------------

DWORD MoveTo(HDC dc, int x, int y) {
    ContextObject* context = FindContext(dc);
    if (!context) {
        return 0;
    }
    const POINT previous = context->state.position;
    context->state.position = POINT{x, y};
    Record(*context, "MoveTo", {x, y});
    // The old position is packed as two 16-bit halves, x in the low one: (10,20) comes back as
    // 0x0014000A.
    return static_cast<DWORD>(MAKELPARAM(static_cast<WORD>(previous.x), static_cast<WORD>(previous.y)));
}

BOOL LineTo(HDC dc, int x, int y) {
    ContextObject* context = FindContext(dc);
    if (!context) {
        return FALSE;
    }
    const POINT points[] = {context->state.position, POINT{x, y}};
    Record(*context, "LineTo", {x, y});
    DrawLines(*context, points, 2);
    // The position moves even if nothing was drawn, so the next LineTo goes on from here. The end
    // pixel left out of this line is the first pixel of that one.
    context->state.position = POINT{x, y};
    return TRUE;
}

// Needs at least two points. It neither starts from the current position nor moves it.
BOOL Polyline(HDC dc, const POINT* points, int count) {
    ContextObject* context = FindContext(dc);
    if (!context || !points || count < 2) {
        return FALSE;
    }
    std::vector<int> numbers;
    numbers.reserve(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        numbers.push_back(points[i].x);
        numbers.push_back(points[i].y);
    }
    Record(*context, "Polyline", std::move(numbers));
    DrawLines(*context, points, count);
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    ContextObject* context = FindContext(dc);
    if (!context) {
        return FALSE;
    }
    // Recorded with the corners as the caller gave them, before they are put in order.
    Record(*context, "Rectangle", {left, top, right, bottom});
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    Canvas canvas(*context);
    if (!canvas) {
        return TRUE;
    }
    const bool outline = context->state.penSpec.style != PS_NULL;
    // With the null pen the area is one pixel smaller each way, as Windows documents it:
    // (0,0,10,10) fills 9 by 9 pixels. With a pen the full 10 by 10 is filled and the outline then
    // covers its edge.
    const int shrink = outline ? 0 : 1;
    canvas->setPen(Qt::NoPen);
    canvas->setBrush(MakeBrush(context->state.brushSpec));
    canvas->drawRect(QRect(left, top, right - left - shrink, bottom - top - shrink));
    if (outline && right - left >= 1 && bottom - top >= 1) {
        canvas->setPen(MakePen(context->state.penSpec));
        canvas->setBrush(Qt::NoBrush);
        // The path runs through the middles of the edge pixels: for 0 to 10 it goes from 0.5 to
        // 9.5, so a pen one wide covers columns 0 and 9. Right and bottom themselves stay outside.
        const QRectF path(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
        if (path.width() <= 0 || path.height() <= 0) {
            // One pixel wide or high: the outline is that line of pixels.
            canvas->fillRect(QRect(left, top, right - left, bottom - top),
                             ColourOf(context->state.penSpec.colour));
        } else {
            canvas->drawRect(path);
        }
    }
    return TRUE;
}

// Fills with the brush it is given and leaves the selected one alone. Unlike Rectangle it does not
// swap reversed corners: such a rectangle, or an empty one, draws nothing and still returns 1.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    ContextObject* context = FindContext(dc);
    const BrushSpec* spec = BrushSpecOf(brush);
    if (!context || !rect || !spec) {
        return 0;
    }
    std::vector<int> numbers{rect->left, rect->top, rect->right, rect->bottom};
    const std::vector<int> brushNumbers = BrushNumbers(*spec);
    numbers.insert(numbers.end(), brushNumbers.begin(), brushNumbers.end());
    Record(*context, "FillRect", std::move(numbers));
    Canvas canvas(*context);
    if (canvas && rect->right > rect->left && rect->bottom > rect->top) {
        canvas->setPen(Qt::NoPen);
        canvas->setBrush(MakeBrush(*spec));
        canvas->drawRect(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
    }
    return 1;
}

// ---- Clipping ----------------------------------------------------------------

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    ContextObject* context = FindContext(dc);
    if (!context) {
        return 0;
    }
    Record(*context, "IntersectClipRect", {left, top, right, bottom});
    // QRect counts its second corner as inside, while right and bottom here are outside, hence the
    // 1 taken off: 0 to 10 becomes pixels 0 to 9.
    const QRect rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized();
    const QRect wanted = right == left || bottom == top ? QRect() : rect;
    // An unset clip means no limit, so the first call sets it and later ones can only shrink it.
    // To get a larger clip back, the program must restore a state saved earlier. An empty clip
    // still counts as set.
    context->state.clip = context->state.clip ? context->state.clip->intersected(wanted) : wanted;
    return context->state.clip->isEmpty() ? NULLREGION : SIMPLEREGION;
}

int SaveDC(HDC dc) {
    ContextObject* context = FindContext(dc);
    if (!context) {
        return 0;
    }
    // The copy holds the selected pen, brush and font, the colours, background mode, alignment,
    // position and clip. The map mode and a memory context's bitmap lie outside the state and are
    // not saved.
    context->saved.push_back(context->state);
    const int level = static_cast<int>(context->saved.size());
    Record(*context, "SaveDC", {level});
    return level;
}

BOOL RestoreDC(HDC dc, int saved) {
    ContextObject* context = FindContext(dc);
    if (!context) {
        return FALSE;
    }
    const int count = static_cast<int>(context->saved.size());
    // A negative number counts back from the latest save: with three saved, -1 gives level 3 and
    // -3 gives level 1. Zero is no level and is refused.
    const int level = saved < 0 ? count + 1 + saved : saved;
    if (level < 1 || level > count) {
        return FALSE;
    }
    context->state = context->saved[static_cast<std::size_t>(level - 1)];
    // The restored level is dropped together with those above it, so it can be restored once only.
    // The copy above must come first.
    context->saved.resize(static_cast<std::size_t>(level - 1));
    Record(*context, "RestoreDC", {saved});
    return TRUE;
}

// ---- Text ----------------------------------------------------------------------

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
    ContextObject* context = FindContext(dc);
    if (!context || !metrics) {
        return FALSE;
    }
    if (context->recorder) {
        *metrics = context->recorder->Metrics(ContextLogicalFont(*context));
        return TRUE;
    }
    // The device answers itself when its own default font is in use or when Qt has nothing to
    // measure on. GetTextExtent makes the same test, and the two must stay alike or width and
    // height would come from different sources.
    if (context->job && (IsDefaultFont(context->state.font) || !context->job->device->PaintDevice())) {
        *metrics = context->job->device->Metrics();
        return TRUE;
    }
    if (context->kind == ContextKind::Paint && !ContextPainter(*context)) {
        return FALSE;
    }
    const QFont font = ContextFont(*context);
    const QFontMetrics measured = MetricsOn(*context, font);
    metrics->tmAscent = measured.ascent();
    metrics->tmDescent = measured.descent();
    metrics->tmHeight = measured.height();
    // The part of the cell above the characters' own size: a height of 19 for a font of 16 pixels
    // gives 3. The default font reports 0.
    metrics->tmInternalLeading = ContextLogicalFont(*context) && font.pixelSize() > 0
                                     ? std::max(0, measured.height() - font.pixelSize())
                                     : 0;
    metrics->tmExternalLeading = std::max(0, measured.leading());
    metrics->tmAveCharWidth = measured.averageCharWidth();
    metrics->tmMaxCharWidth = measured.maxWidth();
    return TRUE;
}

DWORD GetTextExtent(HDC dc, const char* text, int count) {
    ContextObject* context = FindContext(dc);
    if (!context) {
        return 0;
    }
    const QByteArray bytes(text ? text : "", CountOf(text, count));
    TEXTMETRIC metrics;
    if (!GetTextMetrics(dc, &metrics)) {
        return 0;
    }
    int width = 0;
    if (context->recorder) {
        width = context->recorder->TextWidth(ContextLogicalFont(*context), bytes.toStdString());
    } else if (context->job && (IsDefaultFont(context->state.font) || !context->job->device->PaintDevice())) {
        width = context->job->device->TextWidth(bytes);
    } else {
        width = MetricsOn(*context, ContextFont(*context)).horizontalAdvance(QString::fromLatin1(bytes));
    }
    // Width is the low half and height the high one: 50 by 16 gives 0x00100032. Both are cut to 16
    // bits.
    return static_cast<DWORD>(MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(metrics.tmHeight)));
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int count) {
    ContextObject* context = FindContext(dc);
    if (!context) {
        return FALSE;
    }
    const QByteArray bytes(text ? text : "", CountOf(text, count));
    Record(*context, "TextOut", {x, y, static_cast<int>(context->state.align)}, bytes.toStdString());
    if (PrintJob* job = context->job.get()) {
        if (!job->started || job->ended || job->abandoned) {
            return FALSE;
        }
        RecordPrintedText(*job, x, y, bytes.toStdString());
        if (!ContextPainter(*context)) {
            job->device->Text(x, y, bytes); // a printer that draws nothing of its own
            return GoOnPrinting(dc) ? TRUE : FALSE;
        }
    }
    if (context->kind == ContextKind::Paint && !ContextPainter(*context)) {
        return FALSE;
    }
    {
        Canvas canvas(*context);
        if (canvas) {
            const QString shown = QString::fromLatin1(bytes);
            const QFont font = ContextFont(*context);
            const QFontMetrics measured = MetricsOn(*context, font);
            const UINT align = context->state.align;
            // Shaping the line to measure it costs as much as drawing it, and
            // only a line set off its left end or on its own background needs
            // its width: the printed pages, line after line, need neither.
            const bool opaque = context->state.backgroundMode == OPAQUE;
            const int width =
                opaque || (align & TA_CENTER) != TA_LEFT ? measured.horizontalAdvance(shown) : 0;
            const int left = (align & TA_CENTER) == TA_CENTER  ? -width / 2
                             : (align & TA_CENTER) == TA_RIGHT ? -width
                                                               : 0;
            const int top = (align & TA_BASELINE) == TA_BASELINE ? -measured.ascent()
                            : (align & TA_BASELINE) == TA_BOTTOM ? -measured.height()
                                                                 : 0;
            canvas->translate(x, y);
            if (const LogicalFont* logical = ContextLogicalFont(*context);
                logical && logical->escapement != 0) {
                canvas->rotate(-logical->escapement / 10.0);
            }
            if (opaque) {
                canvas->fillRect(QRect(left, top, width, measured.height()),
                                 ColourOf(context->state.background));
            }
            canvas->setFont(font);
            canvas->setPen(ColourOf(context->state.text));
            const QPoint baseline(left, top + measured.ascent());
            if (!context->job || !DrawGlyphsOnPaper(*canvas, context->job->face, baseline, shown)) {
                canvas->drawText(baseline, shown);
            }
        }
    }
    if (context->job) {
        return GoOnPrinting(dc) ? TRUE : FALSE;
    }
    return TRUE;
}

void AllowPaperGlyphs(bool allowed) {
    PaperGlyphsAllowed = allowed;
}

// ---- The tests' recording context --------------------------------------------

HDC CreateRecordingContext(std::unique_ptr<DrawingRecorder> recorder, int width, int height) {
    // The context takes over the recorder, which dies with it. Without one there is nothing to
    // record to, and the handle is null.
    if (!recorder) {
        return HDC{};
    }
    auto context = std::make_unique<ContextObject>();
    context->kind = ContextKind::Recording;
    context->recorder = std::move(recorder);
    context->width = width;
    context->height = height;
    return AddContext(std::move(context));
}

// The recorder still belongs to the context, so the pointer is good only until that context is
// deleted.
DrawingRecorder* RecorderOf(HDC dc) {
    ContextObject* context = FindContext(dc);
    return context ? context->recorder.get() : nullptr;
}
