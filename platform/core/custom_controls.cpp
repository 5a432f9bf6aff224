// Windows of the program's own classes inside dialogs, and what every window
// keeps of the program's: its values (SetWindowLong) and what assistive
// technology reads of it; and repainting on request.
//
// A custom control's widget turns the toolkit's events into its procedure's
// messages: its paint event into WM_PAINT (the only time it may draw), its
// size, focus, keys and mouse into WM_SIZE, WM_SETFOCUS/WM_KILLFOCUS,
// WM_KEYDOWN, WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_MOUSELEAVE. Its keys come
// through the dialog's keyboard (IsDialogMessage) like every control's, which
// asks it WM_GETDLGCODE before it takes an arrow key for itself.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cstring>

namespace {

DialogPainter ControlPainter = nullptr;

LPARAM PointParam(const QPointF& at) {
    const QPoint point = at.toPoint();
    return MAKELPARAM(static_cast<WORD>(point.x()), static_cast<WORD>(point.y()));
}

// The widget whose client area the window's painting covers.
QWidget* ClientWidget(HWND hwnd) {
    QWidget* widget = WidgetOf(hwnd);
    return widget ? ClientAreaOf(widget) : nullptr;
}

} // namespace

void SetControlPainter(DialogPainter painter) {
    ControlPainter = painter;
}

CustomControlWidget::CustomControlWidget(HWND handle, QWidget* parent) : QWidget(parent), handle_(handle) {
    setMouseTracking(true);
}

void CustomControlWidget::paintEvent(QPaintEvent*) {
    if (ControlPainter) {
        ControlPainter(handle_, this);
    }
}

void CustomControlWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SendMessage(handle_, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(width()), static_cast<WORD>(height())));
}

void CustomControlWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    SendMessage(handle_, WM_SETFOCUS, 0, 0);
}

void CustomControlWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    SendMessage(handle_, WM_KILLFOCUS, 0, 0);
}

void CustomControlWidget::keyPressEvent(QKeyEvent* event) {
    const WORD key = VirtualKeyOf(event->key());
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    SendMessage(handle_, WM_KEYDOWN, key, 1);
}

void CustomControlWidget::mouseMoveEvent(QMouseEvent* event) {
    SendMessage(handle_, WM_MOUSEMOVE, 0, PointParam(event->position()));
}

void CustomControlWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A click brings the focus, as the toolkit gives it on its own.
    if (IsWindowEnabled(handle_) && GetFocus() != handle_) {
        SetFocus(handle_);
    }
    SendMessage(handle_, WM_LBUTTONDOWN, 0x0001 /* MK_LBUTTON */, PointParam(event->position()));
}

void CustomControlWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    SendMessage(handle_, WM_MOUSELEAVE, 0, 0);
}

QWidget* MakeCustomControl(CustomControl& window, const ControlTemplate& control, QWidget* parent) {
    auto* widget = new CustomControlWidget(window.handle, parent);
    // Tab stops at it only with WS_TABSTOP (the dialog's own Tab looks at the
    // style); a click always gives it the focus.
    widget->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return widget;
}

LRESULT CustomControlProc(CustomControl& window, UINT message, WPARAM wParam, LPARAM lParam) {
    return window.wndProc ? window.wndProc(window.handle, message, wParam, lParam)
                          : DefWindowProc(window.handle, message, wParam, lParam);
}

void DestroyCustomControls(DialogWindow& dialog) {
    const std::vector<HWND> controls = dialog.controls;
    for (HWND control : controls) {
        if (FindWindowAs<CustomControl>(control)) {
            SendMessage(control, WM_DESTROY, 0, 0);
        }
    }
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL) {
    QWidget* widget = ClientWidget(hwnd);
    if (!widget) {
        return FALSE;
    }
    if (rect) {
        widget->update(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
    } else {
        widget->update();
    }
    return TRUE;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    WindowObject* window = FindWindowObject(hwnd);
    if (!window) {
        return 0;
    }
    if (index == GWLP_USERDATA) {
        return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
    }
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG) > window->extra.size()) {
        return 0;
    }
    LONG previous = 0;
    std::memcpy(&previous, window->extra.data() + index, sizeof previous);
    std::memcpy(window->extra.data() + index, &value, sizeof value);
    return previous;
}

LONG GetWindowLong(HWND hwnd, int index) {
    WindowObject* window = FindWindowObject(hwnd);
    if (!window) {
        return 0;
    }
    if (index == GWLP_USERDATA) {
        return static_cast<LONG>(window->userData);
    }
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG) > window->extra.size()) {
        return 0;
    }
    LONG value = 0;
    std::memcpy(&value, window->extra.data() + index, sizeof value);
    return value;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    WindowObject* window = FindWindowObject(hwnd);
    if (!window) {
        return 0;
    }
    if (index != GWLP_USERDATA) {
        return SetWindowLong(hwnd, index, static_cast<LONG>(value));
    }
    const LONG_PTR previous = window->userData;
    window->userData = value;
    return previous;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    WindowObject* window = FindWindowObject(hwnd);
    if (!window) {
        return 0;
    }
    return index == GWLP_USERDATA ? window->userData : GetWindowLong(hwnd, index);
}

void SetAccessibleDescription(HWND hwnd, const char* description) {
    if (QWidget* widget = WidgetOf(hwnd)) {
        widget->setAccessibleDescription(QString::fromLatin1(description ? description : ""));
    }
}
