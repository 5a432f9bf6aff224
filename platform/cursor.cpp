// Cursors, mouse capture, icons and brushes.

#include "platform/observe.h"
#include "platform/qt_objects.h"
#include "platform/user.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <vector>

namespace {

// Keeps the cursor, capture, icon and brush state behind the handle calls, and passes on to Qt
// only what it must show or do. Icon and brush handles are indexes into tables that only grow,
// with slot 0 taken so that a zero handle means none. Cursor and capture are single values for the
// whole program, and their setters return the value held before.
HCURSOR CurrentCursor{static_cast<WORD>(SystemCursor::Arrow)};
HWND Capture;

std::vector<const ImageTemplate*>& Icons() {
    static std::vector<const ImageTemplate*> icons{nullptr}; // 0 is no icon
    return icons;
}

std::vector<COLORREF>& Brushes() {
    static std::vector<COLORREF> brushes{0}; // 0 is no brush
    return brushes;
}

} // namespace

HCURSOR LoadCursor(HINSTANCE, SystemCursor cursor) {
    return HCURSOR{static_cast<WORD>(cursor)};
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = CurrentCursor;
    CurrentCursor = cursor;
    const bool wait = cursor.value == static_cast<WORD>(SystemCursor::Wait);
    if (wait) {
        // Changing an override that is already there, instead of pushing another, keeps repeated
        // wait calls from stacking up.
        if (QApplication::overrideCursor()) {
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    } else {
        // Every override is popped, since one left behind would still hide the widgets' own
        // cursors.
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
        }
    }
    return previous;
}

HWND SetCapture(HWND hwnd) {
    const HWND previous = Capture;
    // An unknown window leaves the old capture in place. A hidden one is recorded without a grab,
    // as Qt lets only visible widgets grab the mouse.
    if (QWidget* widget = WidgetOf(hwnd)) {
        Capture = hwnd;
        if (widget->isVisible()) {
            widget->grabMouse();
        }
    }
    return previous;
}

void ReleaseCapture() {
    if (QWidget* widget = WidgetOf(Capture)) {
        widget->releaseMouse();
    }
    Capture = HWND{};
}

HWND GetCapture() {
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
    Icons().push_back(image);
    return HICON{static_cast<WORD>(Icons().size() - 1)};
}

QIcon IconOf(HICON icon) {
    // Slot 0 holds a null pointer, so zero must be turned away before the dereference below.
    if (!icon || icon.value >= Icons().size()) {
        return QIcon();
    }
    return QIcon(QPixmap::fromImage(ImageFromTemplate(*Icons()[icon.value])));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    Brushes().push_back(colour);
    return HBRUSH{static_cast<WORD>(Brushes().size() - 1)};
}

COLORREF BrushColour(HBRUSH brush) {
    return brush.value < Brushes().size() ? Brushes()[brush.value] : 0;
}

bool SaveWindowImage(HWND hwnd, const std::string& pngPath) {
    QWidget* widget = WidgetOf(hwnd);
    return widget && widget->grab().save(QString::fromStdString(pngPath), "PNG");
}
