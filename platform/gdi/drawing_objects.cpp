// Pens, brushes and fonts: made, kept by their handles, selected into a
// context, and the context's text colour, background and alignment that text
// is drawn with. What a context draws with them is in drawing.cpp.

#include "platform/core/user.h"
#include "platform/gdi/qt_contexts.h"
#include "platform/gdi/qt_printer.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {

// Makes the objects a context draws with and keeps the choice of them in the context's state.
// Selecting a pen or brush copies its spec beside its handle, so drawing.cpp draws from the copy
// and needs no lookup; a font is kept as its handle alone and looked up at each use, falling back
// to the default once it is gone. Each selection or setting that succeeds is also passed to Record
// and answers the previous value, which a caller can hand back to undo it.
struct PenObject {
    PenSpec spec;
    bool stock = false;
};

HandleTable<PenObject>& Pens() {
    static HandleTable<PenObject> table;
    return table;
}

// The stock objects made so far, by their number.
std::map<int, WORD>& StockPens() {
    static std::map<int, WORD> made;
    return made;
}
std::map<int, WORD>& StockBrushes() {
    static std::map<int, WORD> made;
    return made;
}

// The dialogs' font at its size in pixels on this screen, the default of a
// context that is no window's or printer's.
QFont DialogsDefaultFont() {
    QFont font = DialogFont(FontSpec{"MS Sans Serif", 8});
    // Fixes the size in pixels, at least 1, since Qt refuses a pixel size of 0; FontFromLogical
    // reads pixelSize(), which is -1 for a font sized in points.
    font.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
    return font;
}

// The size must be settled before the width, because the stretch is worked out from the average
// character width at that size.
QFont FontFromLogical(const LogicalFont& logical) {
    QFont font = DialogFont(FontSpec{logical.face.c_str(), 8});
    if (logical.height < 0) {
        font.setPixelSize(-logical.height);
    } else if (logical.height > 0) {
        // The cell's height: the characters' size that gives it.
        QFont probe(font);
        probe.setPixelSize(100);
        // Measures the cell at 100 pixels and scales in proportion: if that cell is 125 high, a
        // wanted cell of 20 gives characters of 20 * 100 / 125 = 16 pixels.
        const double cell = QFontMetricsF(probe).height();
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(logical.height * 100.0 / cell))));
    } else {
        font.setPixelSize(DialogsDefaultFont().pixelSize());
    }
    if (logical.width > 0) {
        const double average = QFontMetricsF(font).averageCharWidth();
        if (average > 0) {
            // Stretch is a percentage of the face's own width: a wanted 6 where the average is 8
            // gives 75. The clamp keeps it within Qt's range of 1 to 4000.
            font.setStretch(
                std::clamp(static_cast<int>(std::lround(100.0 * logical.width / average)), 1, 4000));
        }
    }
    // A weight of 0 or less becomes the normal 400.
    font.setWeight(
        static_cast<QFont::Weight>(std::clamp(logical.weight > 0 ? logical.weight : 400, 1, 1000)));
    font.setItalic(logical.italic);
    font.setUnderline(logical.underline);
    font.setStrikeOut(logical.strikeOut);
    return font;
}

} // namespace

bool IsDefaultFont(HFONT font) {
    // A handle whose font has been deleted counts as the default too; ContextFont relies on this
    // when it dereferences FontOf's answer.
    return !font || font == GetStockObject(DEVICE_DEFAULT_FONT) || !FontOf(font);
}

QFont ContextFont(ContextObject& context) {
    if (!IsDefaultFont(context.state.font)) {
        return *FontOf(context.state.font);
    }
    switch (context.kind) {
    case ContextKind::Paint:
        // A painter on something other than a widget has no window font to take, so it falls
        // through to the dialogs' font.
        if (auto* widget = context.painter ? dynamic_cast<QWidget*>(context.painter->device()) : nullptr) {
            return widget->font();
        }
        break;
    case ContextKind::Printer:
        if (context.job) {
            return context.job->device->DefaultFont();
        }
        break;
    default: break;
    }
    return DialogsDefaultFont();
}

// Null for the default font, which GetTextMetrics takes as no internal leading and TextOut as text
// that is not turned.
const LogicalFont* ContextLogicalFont(const ContextObject& context) {
    return IsDefaultFont(context.state.font) ? nullptr : LogicalFontOf(context.state.font);
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    // The styles run 0 to 3 and then 5, so 4 is refused here along with anything out of range.
    if (style < PS_SOLID || (style > PS_DASHDOT && style != PS_NULL)) {
        return HPEN{};
    }
    // A width of 0 becomes 1 and -3 becomes 3; the colour keeps its low 24 bits.
    const PenSpec spec{style, std::max(1, std::abs(width)), colour & 0xFFFFFF};
    return HPEN{Pens().Add(std::make_unique<PenObject>(PenObject{spec, false}))};
}

BOOL DeleteObject(HPEN pen) {
    const PenObject* object = Pens().Find(pen.value);
    if (!object) {
        return FALSE;
    }
    if (!object->stock) {
        Pens().Remove(pen.value);
    }
    return TRUE;
}

HBRUSH CreateHatchBrush(int style, COLORREF colour) {
    // MakeBrush picks its Qt pattern by this number, so the accepted range must match its table of
    // six, in the same order.
    if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) {
        return HBRUSH{};
    }
    return AddBrush(BrushSpec{BrushStyle::Hatched, style, colour & 0xFFFFFF}, false);
}

HPEN GetStockPen(int object) {
    if (object != BLACK_PEN && object != NULL_PEN) {
        return HPEN{};
    }
    // A first request inserts 0, which names no pen, so the pen is made below and its handle
    // stored through this reference.
    WORD& value = StockPens()[object];
    if (!Pens().Find(value)) {
        const PenSpec spec{object == NULL_PEN ? PS_NULL : PS_SOLID, 1, 0};
        value = Pens().Add(std::make_unique<PenObject>(PenObject{spec, true}));
    }
    return HPEN{value};
}

HBRUSH GetStockBrush(int object) {
    if (object != WHITE_BRUSH && object != HOLLOW_BRUSH) {
        return HBRUSH{};
    }
    WORD& value = StockBrushes()[object];
    if (!BrushSpecOf(HBRUSH{value})) {
        // The white serves the solid brush only; MakeBrush ignores the colour of a hollow one.
        const BrushSpec spec{object == HOLLOW_BRUSH ? BrushStyle::Hollow : BrushStyle::Solid, 0, 0xFFFFFF};
        value = AddBrush(spec, true).value;
    }
    return HBRUSH{value};
}

HPEN SelectObject(HDC dc, HPEN pen) {
    ContextObject* context = FindContext(dc);
    const PenObject* object = Pens().Find(pen.value);
    if (!context || !object) {
        return HPEN{};
    }
    // A context that has had no pen selected answers the stock black one, so the caller gets a
    // real handle to select back.
    const HPEN previous = context->state.pen ? context->state.pen : GetStockPen(BLACK_PEN);
    context->state.pen = pen;
    context->state.penSpec = object->spec;
    Record(*context, "SelectPen",
           {object->spec.style, object->spec.width, static_cast<int>(object->spec.colour)});
    return previous;
}

HBRUSH SelectObject(HDC dc, HBRUSH brush) {
    ContextObject* context = FindContext(dc);
    const BrushSpec* spec = BrushSpecOf(brush);
    if (!context || !spec) {
        return HBRUSH{};
    }
    const HBRUSH previous = context->state.brush ? context->state.brush : GetStockBrush(WHITE_BRUSH);
    context->state.brush = brush;
    context->state.brushSpec = *spec;
    Record(*context, "SelectBrush", BrushNumbers(*spec));
    return previous;
}

HFONT SelectObject(HDC dc, HFONT font) {
    ContextObject* context = FindContext(dc);
    if (!context || !FontOf(font)) {
        return HFONT{};
    }
    // If the old font was deleted while selected, the caller gets the stock default handle instead
    // of a dead one.
    const HFONT previous =
        IsDefaultFont(context->state.font) ? GetStockObject(DEVICE_DEFAULT_FONT) : context->state.font;
    context->state.font = font;
    // Reads the font just stored in the state, so it has to follow the assignment.
    const LogicalFont* logical = ContextLogicalFont(*context);
    if (logical) {
        Record(*context, "SelectFont",
               {logical->height, logical->weight, logical->escapement, logical->italic ? 1 : 0},
               logical->face);
    } else {
        Record(*context, "SelectFont", {}, "");
    }
    return previous;
}

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font) {
        return HFONT{};
    }
    LogicalFont logical;
    logical.height = font->lfHeight;
    logical.width = font->lfWidth;
    logical.escapement = font->lfEscapement;
    logical.orientation = font->lfOrientation;
    logical.weight = font->lfWeight;
    logical.italic = font->lfItalic != 0;
    logical.underline = font->lfUnderline != 0;
    logical.strikeOut = font->lfStrikeOut != 0;
    // A name that fills all 32 characters has no terminator, so the length is bounded by the
    // array.
    logical.face.assign(font->lfFaceName, strnlen(font->lfFaceName, sizeof font->lfFaceName));
    // The description is kept with the QFont because TextOut takes the escapement from it, which
    // the QFont does not carry.
    return AddFont(FontFromLogical(logical), logical);
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    ContextObject* context = FindContext(dc);
    if (!context) {
        return 0;
    }
    const COLORREF previous = context->state.text;
    context->state.text = colour & 0xFFFFFF;
    Record(*context, "SetTextColor", {static_cast<int>(context->state.text)});
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    ContextObject* context = FindContext(dc);
    if (!context) {
        return 0;
    }
    const COLORREF previous = context->state.background;
    context->state.background = colour & 0xFFFFFF;
    Record(*context, "SetBkColor", {static_cast<int>(context->state.background)});
    return previous;
}

int SetBkMode(HDC dc, int mode) {
    ContextObject* context = FindContext(dc);
    if (!context || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    const int previous = context->state.backgroundMode;
    context->state.backgroundMode = mode;
    Record(*context, "SetBkMode", {mode});
    return previous;
}

UINT SetTextAlign(HDC dc, UINT align) {
    ContextObject* context = FindContext(dc);
    if (!context) {
        return 0;
    }
    const UINT previous = context->state.align;
    // The mask is 6 | 24 = 30, which also covers TA_RIGHT (2) and TA_BOTTOM (8); other bits are
    // dropped, so 27 is kept as 26, right and baseline.
    context->state.align = align & (TA_CENTER | TA_BASELINE);
    Record(*context, "SetTextAlign", {static_cast<int>(context->state.align)});
    return previous;
}

// Stock pens share the table and are counted: the first SelectObject of a pen on a fresh context
// can raise the count by making the black one.
std::size_t LivePenCount() {
    return Pens().LiveCount();
}
