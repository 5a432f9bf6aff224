// What an X window manager is told of a dialog: the frame its style asks for
// and the window that owns it.
//
// The toolkit's own hints say less than a dialog's style does. A window with
// no button of its frame (the About box: a caption and nothing else) has its
// every function offered; a window allowed any function may also be resized;
// and a window that the window manager may maximize (a dialog with a sizing
// border) is told of no owner, so that it drops behind the owner, which is
// what a user clicks for the menu, and stays up when the owner is minimized.
// So the two properties are written here from the style.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The frame hints of the Motif window manager, which window managers read
// still: which functions the frame offers, and which parts it draws.
enum : std::uint32_t {
    kHintFunctions = 1u << 0,
    kHintDecorations = 1u << 1,
    kFunctionResize = 1u << 1,
    kFunctionMove = 1u << 2,
    kFunctionMinimize = 1u << 3,
    kFunctionMaximize = 1u << 4,
    kFunctionClose = 1u << 5,
    kDecorBorder = 1u << 1,
    kDecorResizeHandle = 1u << 2,
    kDecorTitle = 1u << 3,
    kDecorMenu = 1u << 4,
    kDecorMinimize = 1u << 5,
    kDecorMaximize = 1u << 6,
};

// flags, functions, decorations, input mode, status
using FrameHints = std::array<std::uint32_t, 5>;

FrameHints FrameHintsOf(DWORD style) {
    std::uint32_t functions = kFunctionMove;
    std::uint32_t decorations = kDecorBorder;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        decorations |= kDecorTitle;
    }
    if (style & WS_SYSMENU) {
        functions |= kFunctionClose;
        decorations |= kDecorMenu;
    }
    if (style & WS_THICKFRAME) {
        functions |= kFunctionResize;
        decorations |= kDecorResizeHandle;
    }
    if (style & WS_MINIMIZEBOX) {
        functions |= kFunctionMinimize;
        decorations |= kDecorMinimize;
    }
    if (style & WS_MAXIMIZEBOX) {
        functions |= kFunctionMaximize;
        decorations |= kDecorMaximize;
    }
    return {kHintFunctions | kHintDecorations, functions, decorations, 0, 0};
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

xcb_connection_t* XConnection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void TellWindowManager(QWidget* window, DWORD style, QWidget* owner) {
    xcb_connection_t* connection = XConnection();
    if (!connection || !window || !window->isWindow() || !window->windowHandle()) {
        return; // another windowing system: the toolkit's flags speak alone
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Asked of the server once per connection: every window opened would
    // otherwise wait twice for the server's answer before it could be shown.
    static xcb_connection_t* asked = nullptr;
    static xcb_atom_t motif = XCB_ATOM_NONE;
    if (asked != connection) {
        motif = Atom(connection, "_MOTIF_WM_HINTS");
        asked = connection;
    }
    if (motif != XCB_ATOM_NONE) {
        const FrameHints hints = FrameHintsOf(style);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                            static_cast<std::uint32_t>(hints.size()), hints.data());
    }
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow && ownerWindow->windowHandle()) {
        const auto ownerId = static_cast<xcb_window_t>(ownerWindow->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW,
                            32, 1, &ownerId);
    }
    xcb_flush(connection);
}

namespace {

// A fixed-size window asked to maximize by the toolkit's title bar. The
// request has gone to the compositor by the time anyone hears of it, and the
// toolkit takes nothing back that the compositor has not yet granted; but the
// compositor that grants it ends the connection when the window then keeps its
// own size. So the window gives up its size limits while the compositor
// maximizes it, asks to be restored as soon as it is, and takes its size back
// once that is done: the dialog flickers once, and keeps all it holds.
class FixedWindowWatch : public QObject {
public:
    FixedWindowWatch(QWidget* widget, QWindow* window) : QObject(window), widget_(widget) {
        window->installEventFilter(this);
        connect(window, &QWindow::windowStateChanged, this, &FixedWindowWatch::OnStateRequested);
    }

protected:
    // What the compositor granted comes to the window alone, and as its own
    // event; the window's own requests are heard through the signal.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && event->spontaneous()) {
            OnStateGranted(static_cast<QWindow*>(object)->windowStates());
        }
        return false;
    }

private:
    void OnStateRequested(Qt::WindowState state) {
        if (state != Qt::WindowMaximized || fixedSize_.isValid() || !widget_) {
            return;
        }
        if (widget_->minimumSize() != widget_->maximumSize()) {
            return; // a window that sizes takes the compositor's size as it is
        }
        fixedSize_ = widget_->size();
        widget_->setMinimumSize(0, 0);
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void OnStateGranted(Qt::WindowStates states) {
        if (!fixedSize_.isValid() || !widget_) {
            return;
        }
        if (states & Qt::WindowMaximized) {
            // After the toolkit has answered the compositor with the size it
            // granted, never within that answer.
            QTimer::singleShot(0, widget_, [widget = widget_] { widget->setWindowState(Qt::WindowNoState); });
            return;
        }
        widget_->setFixedSize(fixedSize_);
        fixedSize_ = QSize();
    }

    QPointer<QWidget> widget_;
    QSize fixedSize_; // valid while the window's size limits are lifted
};

// Gives each top-level window its watch as it is first shown, when the
// toolkit has made its native window.
class FixedWindowGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = event->type() == QEvent::Show ? qobject_cast<QWidget*>(object) : nullptr;
        QWindow* window = widget && widget->isWindow() ? widget->windowHandle() : nullptr;
        if (window && !window->findChild<FixedWindowWatch*>(QString(), Qt::FindDirectChildrenOnly)) {
            new FixedWindowWatch(widget, window);
        }
        return false;
    }
};

} // namespace

void KeepFixedWindowsUnmaximized() {
    if (!qApp || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    static FixedWindowGuard* guard = nullptr;
    if (!guard) {
        guard = new FixedWindowGuard(qApp);
        qApp->installEventFilter(guard);
    }
}
