// Placing top-level windows on the screen.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

// Works out where top-level windows go and answers size and position queries, all in the toolkit's
// screen coordinates. KeepOnOwnersScreen only computes a corner and moves nothing; the caller has
// to apply the point it returns. The handle-based calls below it look the widget up first and
// return FALSE when there is none.
QPoint KeepOnOwnersScreen(const QWidget* window, QPoint wanted, const QWidget* owner) {
    const QWidget* ownerWindow = owner ? owner->window() : nullptr;
    const QScreen* screen =
        ownerWindow && ownerWindow->screen() ? ownerWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen || !window) {
        return wanted;
    }
    // Before it is shown a window's frame is not known: the owner's, already
    // framed by the same window manager, stands in for it.
    QMargins frame;
    if (window->isVisible()) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    } else if (ownerWindow && ownerWindow->isVisible()) {
        const QRect outer = ownerWindow->frameGeometry();
        const QRect inner = ownerWindow->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    // The available area leaves out space reserved for panels and the like.
    const QRect area = screen->availableGeometry();
    const int width = window->width() + frame.left() + frame.right();
    const int height = window->height() + frame.top() + frame.bottom();
    // A window larger than the screen keeps its top left corner on it.
    const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - width));
    // QRect's bottom() is top plus height minus one, hence the + 1. With an area from 0 to 1079
    // and a framed height of 300, a wanted y of 900 becomes 780; a height of 1200 gives -120,
    // which max raises to 0.
    const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - height));
    return QPoint(x, y);
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    QWidget* widget = WidgetOf(hwnd);
    if (!widget || !rect) {
        return FALSE;
    }
    // A child's own geometry is relative to its parent, so its origin is mapped to the screen.
    const QRect frame = widget->isWindow() ? widget->frameGeometry()
                                           : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    *rect = RECT{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    return TRUE;
}

int GetSystemMetrics(int index) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, callers still get a usable non-zero size.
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
    // A negative width or height skips the resize, but the move below still happens.
    if (!(flags & SWP_NOSIZE) && width >= 0 && height >= 0) {
        widget->resize(width, height);
    }
    if (!(flags & SWP_NOMOVE)) {
        // For a top-level window this places the frame's outer corner, whereas resize sets the
        // size inside the frame.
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
