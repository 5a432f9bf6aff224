// Font handles: the system's stock fonts, each made at its first request and
// living as long as the program, and the fonts the program makes itself
// (CreateFontIndirect, in the drawing services), each until its DeleteObject.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <optional>

namespace {

struct FontObject {
    QFont font;
    std::optional<StockObject> stock; // none: one of the program's own
    LogicalFont description;          // one of the program's own
};

HandleTable<FontObject>& Fonts() {
    static HandleTable<FontObject> table;
    return table;
}

// The stock fonts made so far, by kind.
std::map<StockObject, WORD>& StockFonts() {
    static std::map<StockObject, WORD> fonts;
    return fonts;
}

// Whether every character of the font is as wide as every other, measured: the
// font configuration does not always say so of its monospaced faces.
bool IsFixedPitch(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(u'i') == metrics.horizontalAdvance(u'W') &&
           metrics.horizontalAdvance(u'.') == metrics.horizontalAdvance(u'M');
}

QFont MakeStockFont(StockObject object) {
    switch (object) {
    case StockObject::DeviceDefaultFont: return QFont(); // each context has its own
    case StockObject::SystemFixedFont: {
        // The desktop's fixed-pitch font, where it names one; else the
        // family every font configuration maps to one.
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (!IsFixedPitch(font)) {
            font = QFont(QStringLiteral("Monospace"), font.pointSize() > 0 ? font.pointSize() : 9);
        }
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        return font;
    }
    }
    return QFont();
}

} // namespace

HFONT GetStockObject(StockObject object) {
    auto& made = StockFonts();
    const auto found = made.find(object);
    if (found != made.end()) {
        return HFONT{found->second};
    }
    const WORD value =
        Fonts().Add(std::make_unique<FontObject>(FontObject{MakeStockFont(object), object, LogicalFont{}}));
    if (value) {
        made.emplace(object, value);
    }
    return HFONT{value};
}

BOOL DeleteObject(HFONT font) {
    const FontObject* object = Fonts().Find(font.value);
    if (!object) {
        return FALSE;
    }
    if (!object->stock) { // a stock font stays
        Fonts().Remove(font.value);
    }
    return TRUE;
}

HFONT AddFont(const QFont& font, const LogicalFont& description) {
    return HFONT{Fonts().Add(std::make_unique<FontObject>(FontObject{font, std::nullopt, description}))};
}

const LogicalFont* LogicalFontOf(HFONT font) {
    const FontObject* object = Fonts().Find(font.value);
    return object && !object->stock ? &object->description : nullptr;
}

const QFont* FontOf(HFONT font) {
    const FontObject* object = Fonts().Find(font.value);
    return object ? &object->font : nullptr;
}

std::size_t LiveFontCount() {
    return Fonts().LiveCount();
}
