// Cursors, mouse capture, icons and brushes.

#include "platform/core/observe.h"
#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include <vector>

namespace {

// Keeps the current cursor and the capturing window as two shared records, and icons and brushes
// in two handle tables. SetCursor and SetCapture write the record before they turn to the toolkit,
// so what is read back is what the program asked for, even where the toolkit did nothing. An icon
// or brush handle that is not found yields FALSE, zero, null or an empty icon.
HCURSOR CurrentCursor{static_cast<WORD>(SystemCursor::Arrow)};
HWND Capture;

struct IconObject {
    // Borrowed: DestroyIcon drops only this entry, so the template must outlive the handle.
    const ImageTemplate* image;
};

struct BrushObject {
    BrushSpec spec;
    bool stock = false; // never freed
};

HandleTable<IconObject>& Icons() {
    static HandleTable<IconObject> table;
    return table;
}

HandleTable<BrushObject>& Brushes() {
    static HandleTable<BrushObject> table;
    return table;
}

// Whether the windowing system lets `widget` take the mouse. Wayland lets only
// a popup (a menu, a list dropped down) hold it and warns of every other try;
// there the capture is kept as a record alone, which is what the program reads
// back with GetCapture.
bool MayTakeMouse(const QWidget* widget) {
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return !wayland || widget->windowType() == Qt::Popup;
}

} // namespace

HCURSOR LoadCursor(HINSTANCE, SystemCursor cursor) {
    return HCURSOR{static_cast<WORD>(cursor)};
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = CurrentCursor;
    CurrentCursor = cursor;
    // Only the wait shape reaches the toolkit; any other is merely recorded and ends the wait.
    const bool wait = cursor.value == static_cast<WORD>(SystemCursor::Wait);
    if (wait) {
        // Override cursors stack, so a second Wait replaces the top one instead of adding another.
        if (QApplication::overrideCursor()) {
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    } else {
        // Empties the whole stack, however many overrides were pushed.
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
        }
    }
    return previous;
}

HWND SetCapture(HWND hwnd) {
    const HWND previous = Capture;
    if (QWidget* widget = WidgetOf(hwnd)) {
        Capture = hwnd;
        // A hidden widget cannot grab the mouse, so its capture is only recorded.
        if (widget->isVisible() && MayTakeMouse(widget)) {
            widget->grabMouse();
        }
    }
    return previous;
}

void ReleaseCapture() {
    // Needs the record, which is therefore cleared last, and cleared even if the window is gone.
    if (QWidget* widget = WidgetOf(Capture); widget && MayTakeMouse(widget)) {
        widget->releaseMouse();
    }
    Capture = HWND{};
}

HWND GetCapture() {
    // A captor destroyed meanwhile reads as no capture, though its handle stays recorded.
    return IsWindow(Capture) ? Capture : HWND{};
}

bool IsWaitCursorShown() {
    return CurrentCursor.value == static_cast<WORD>(SystemCursor::Wait);
}

HWND CaptureWindow() {
    return GetCapture();
}

HICON LoadIcon(HINSTANCE, const char* name) {
    const ImageTemplate* image = name ? FindIconTemplate(name) : nullptr;
    if (!image) {
        return HICON{};
    }
    // Loading one name twice gives two handles, each needing its own DestroyIcon.
    return HICON{Icons().Add(std::make_unique<IconObject>(IconObject{image}))};
}

BOOL DestroyIcon(HICON icon) {
    if (!Icons().Find(icon.value)) {
        return FALSE;
    }
    Icons().Remove(icon.value);
    return TRUE;
}

QIcon IconOf(HICON icon) {
    const IconObject* object = Icons().Find(icon.value);
    return object ? QIcon(QPixmap::fromImage(ImageFromTemplate(*object->image))) : QIcon();
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return AddBrush(BrushSpec{BrushStyle::Solid, 0, colour}, false);
}

HBRUSH AddBrush(const BrushSpec& spec, bool stock) {
    return HBRUSH{Brushes().Add(std::make_unique<BrushObject>(BrushObject{spec, stock}))};
}

BOOL DeleteObject(HBRUSH brush) {
    const BrushObject* object = Brushes().Find(brush.value);
    if (!object) {
        return FALSE;
    }
    // Deleting a stock brush reports TRUE but leaves it usable.
    if (!object->stock) {
        Brushes().Remove(brush.value);
    }
    return TRUE;
}

COLORREF BrushColour(HBRUSH brush) {
    const BrushObject* object = Brushes().Find(brush.value);
    // An unknown brush gives 0, the same as black; BrushSpecOf tells them apart by null.
    return object ? object->spec.colour : 0;
}

const BrushSpec* BrushSpecOf(HBRUSH brush) {
    const BrushObject* object = Brushes().Find(brush.value);
    // Points into the table's entry, so it must not be used after DeleteObject removes the brush.
    return object ? &object->spec : nullptr;
}

std::size_t LiveIconCount() {
    return Icons().LiveCount();
}

std::size_t LiveBrushCount() {
    return Brushes().LiveCount();
}

bool SaveWindowImage(HWND hwnd, const std::string& pngPath) {
    QWidget* widget = WidgetOf(hwnd);
    return widget && widget->grab().save(QString::fromStdString(pngPath), "PNG");
}
