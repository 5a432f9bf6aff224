// Placing top-level windows on the screen.

#include "platform/qt_objects.h"
#include "platform/user.h"

#include <QGuiApplication>
#include <QScreen>

// Turns window handles into Qt widgets and reads or changes their place, size and stacking order,
// with the primary screen's size alongside for callers that work out positions. The calls that
// take a handle return FALSE when it has no widget, and change nothing.
BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    QWidget* widget = WidgetOf(hwnd);
    if (!widget || !rect) {
        return FALSE;
    }
    // A top-level window is measured with its title bar and borders, a child by its own area in
    // screen coordinates. Right and bottom are exclusive: left 10 and width 100 give right 110.
    const QRect frame = widget->isWindow() ? widget->frameGeometry()
                                           : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    *rect = RECT{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    return TRUE;
}

int GetSystemMetrics(int index) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(640, 480);
    switch (index) {
    case SM_CXSCREEN: return size.width();
    case SM_CYSCREEN: return size.height();
    default: return 0;
    }
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int width, int height, UINT flags) {
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) {
        return FALSE;
    }
    if (!(flags & SWP_NOSIZE) && width >= 0 && height >= 0) {
        widget->resize(width, height);
    }
    if (!(flags & SWP_NOMOVE)) {
        widget->move(x, y);
    }
    return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) {
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) {
        return FALSE;
    }
    widget->raise();
    return TRUE;
}
