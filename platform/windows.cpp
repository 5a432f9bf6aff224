// Window classes, frame windows, and the calls common to every window.

#include "platform/qt_objects.h"
#include "platform/user.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <map>
#include <string>

namespace {

// Runs handle-based windows on top of Qt widgets. CreateWindow finds a class that RegisterClass
// stored, enters a FrameWindow in the shared handle table, builds its Qt frame and client area,
// and then gives WM_CREATE to the class's procedure. The table owns the window records, and each
// frame widget carries its handle as a property, so lookups work from handle to widget and back.
// Text and close requests travel as messages, for which DefWindowProc supplies the default
// behaviour. DestroyWindow takes the record out again, after which the handle no longer resolves.
struct WindowClass {
    WNDCLASS wc;
    std::string menuName;
};

std::map<std::string, WindowClass>& Classes() {
    static std::map<std::string, WindowClass> classes;
    return classes;
}

QSize DefaultFrameSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a fixed size stands in. Multiplying before dividing keeps the integer
    // arithmetic from dropping to zero: 1024 by 768 gives a frame of 614 by 460.
    const QSize available = screen ? screen->availableSize() : QSize(1024, 768);
    return QSize(available.width() * 3 / 5, available.height() * 3 / 5);
}

} // namespace

void AskProcedureToClose(HWND handle, QCloseEvent* event) {
    // Ignoring the event stops Qt from closing the widget by itself. The window's procedure
    // decides instead, and the window goes only if something handling WM_CLOSE destroys it.
    event->ignore();
    if (IsWindow(handle)) {
        SendMessage(handle, WM_CLOSE, 0, 0);
    }
}

HandleTable<WindowObject>& Windows() {
    static HandleTable<WindowObject> table;
    return table;
}

WindowObject* FindWindowObject(HWND hwnd) {
    return Windows().Find(hwnd.value);
}

// Null covers both a handle that no longer resolves and a window without a widget, so callers need
// one check.
QWidget* WidgetOf(HWND hwnd) {
    WindowObject* window = FindWindowObject(hwnd);
    return window ? window->widget.data() : nullptr;
}

WindowObject* WindowOfWidget(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant value = widget->property("coinwise.hwnd");
        if (value.isValid()) {
            if (WindowObject* window = Windows().Find(static_cast<WORD>(value.toUInt()))) {
                // A widget can outlive its record, because DestroyWindow defers its deletion.
                // Comparing the widget makes sure the number in the property still belongs to it;
                // otherwise the climb goes on to the parent.
                if (window->widget == widget) {
                    return window;
                }
            }
        }
    }
    return nullptr;
}

WindowObject* TopLevelOf(WindowObject* window) {
    // Follows parent handles up from a control; a parent that does not resolve ends the loop with
    // null.
    while (window && window->type != WindowType::Frame && window->type != WindowType::Dialog) {
        window = FindWindowObject(window->parent);
    }
    return window;
}

BOOL RegisterClass(const WNDCLASS& wc) {
    // A name can be registered once; a second attempt fails and leaves the first class as it was.
    if (!wc.lpszClassName || !wc.lpfnWndProc || Classes().count(wc.lpszClassName)) {
        return FALSE;
    }
    // The menu name is copied into a string of its own, empty for none, so CreateWindow does not
    // depend on the caller's buffer for it.
    WindowClass entry{wc, wc.lpszMenuName ? wc.lpszMenuName : ""};
    Classes().emplace(wc.lpszClassName, entry);
    return TRUE;
}

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    const auto found = className ? Classes().find(className) : Classes().end();
    if (found == Classes().end()) {
        return HWND{};
    }
    const WindowClass& cls = found->second;

    auto object = std::make_unique<FrameWindow>();
    FrameWindow* window = object.get();
    window->style = style;
    window->parent = parent;
    window->wndProc = cls.wc.lpfnWndProc;
    // The record goes in before the widget is built, because the widget needs the handle. Moving
    // the unique_ptr passes on ownership only, so the raw pointer still refers to the same object.
    const WORD value = Windows().Add(std::move(object));
    if (!value) {
        return HWND{};
    }
    window->handle = HWND{value};

    auto* frame = new TopLevelWidget<QMainWindow>(window->handle);
    frame->setProperty("coinwise.hwnd", value);
    frame->setWindowTitle(QString::fromLatin1(title ? title : ""));
    window->widget = frame;

    auto* client = new QWidget(frame);
    client->setObjectName("client");
    client->setAutoFillBackground(true);
    if (cls.wc.hbrBackground) {
        QPalette palette = client->palette();
        palette.setColor(QPalette::Window, ColourOf(BrushColour(cls.wc.hbrBackground)));
        client->setPalette(palette);
    }
    frame->setCentralWidget(client);
    if (cls.wc.hIcon) {
        frame->setWindowIcon(IconOf(cls.wc.hIcon));
    }

    // A menu passed by the caller takes precedence over the one named by the class.
    if (!menu && !cls.menuName.empty()) {
        menu = LoadMenu(instance, cls.menuName.c_str());
    }
    if (menu) {
        window->menu = menu;
        frame->setMenuBar(BuildMenuBar(window->handle, menu, frame));
    }

    const QSize size = DefaultFrameSize();
    frame->resize(width == CW_USEDEFAULT ? size.width() : width,
                  height == CW_USEDEFAULT ? size.height() : height);
    // Both coordinates must be given for the frame to be moved; a default in either leaves the
    // placing to Qt.
    if (x != CW_USEDEFAULT && y != CW_USEDEFAULT) {
        frame->move(x, y);
    }

    // Sent last, so that the handler finds the handle, client area, menu and size in place. An
    // answer of -1 cancels the creation, and the half-made window still passes through
    // DestroyWindow and its WM_DESTROY.
    if (window->wndProc(window->handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
        DestroyWindow(window->handle);
        return HWND{};
    }
    return window->handle;
}

BOOL ShowWindow(HWND hwnd, int showCommand) {
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) {
        return FALSE;
    }
    const bool wasVisible = widget->isVisible();
    if (showCommand == SW_HIDE) {
        widget->hide();
    } else {
        widget->show();
        if (widget->isWindow()) {
            widget->raise();
            widget->activateWindow();
        }
    }
    // The result tells whether the window was visible before the call, not whether the call
    // succeeded.
    return wasVisible ? TRUE : FALSE;
}

void UpdateWindow(HWND hwnd) {
    if (QWidget* widget = WidgetOf(hwnd)) {
        // repaint() draws at once, where update() would wait for the event loop.
        widget->repaint();
    }
}

BOOL DestroyWindow(HWND hwnd) {
    WindowObject* window = FindWindowObject(hwnd);
    if (!window) {
        return FALSE;
    }
    // Owned windows go first, as they would with their owner.
    std::vector<HWND> owned;
    // The handles are collected first because destroying a window removes table entries, which
    // must not happen during the walk. Each owned window then destroys its own owned windows in
    // the same way.
    Windows().ForEach([&](const WindowObject& other) {
        if (other.parent == hwnd && (other.type == WindowType::Dialog || other.type == WindowType::Frame)) {
            owned.push_back(other.handle);
        }
    });
    for (HWND child : owned) {
        DestroyWindow(child);
    }
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // Looked up again because the WM_DESTROY handler may have destroyed the window, leaving the
    // earlier pointer dangling.
    window = FindWindowObject(hwnd);
    if (!window) {
        return TRUE; // destroyed from inside its own WM_DESTROY
    }
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    if (auto* dialog = As<DialogWindow>(window)) {
        // Controls leave the table directly, with no WM_DESTROY of their own.
        for (HWND control : dialog->controls) {
            Windows().Remove(control.value);
        }
    }
    if (auto* frame = As<FrameWindow>(window)) {
        DestroyMenu(frame->menu);
    }
    if (QWidget* widget = window->widget) {
        // Hidden now because the deletion comes later: this call may be running inside one of the
        // widget's own event handlers, such as its close event.
        widget->hide();
        DeleteWidgetLater(widget);
    }
    Windows().Remove(hwnd.value);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return FindWindowObject(hwnd) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) {
        return FALSE;
    }
    // Qt also reports a widget as disabled when its parent is, so the result can be TRUE for a
    // control that was never disabled itself.
    const bool wasDisabled = !widget->isEnabled();
    widget->setEnabled(enable != FALSE);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    QWidget* widget = WidgetOf(hwnd);
    return widget && widget->isEnabled() ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    QWidget* widget = WidgetOf(hwnd);
    return widget && widget->isVisible() ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    WindowObject* window = FindWindowObject(hwnd);
    return window ? window->parent : HWND{};
}

void SetAccessibleName(HWND hwnd, const char* name) {
    if (QWidget* widget = WidgetOf(hwnd)) {
        widget->setAccessibleName(QString::fromLatin1(name ? name : ""));
    }
}

int GetDlgCtrlID(HWND hwnd) {
    WindowObject* window = FindWindowObject(hwnd);
    return window ? window->id : 0;
}

void SetWindowText(HWND hwnd, const char* text) {
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND hwnd, char* buffer, int maxCount) {
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// Copies a text into a caller's buffer of maxCount characters, terminator
// included, as every text query does.
LRESULT CopyTextOut(const QString& text, WPARAM maxCount, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || maxCount == 0) {
        return 0;
    }
    const QByteArray bytes = text.toLatin1();
    // One place is kept for the terminator: "Savings" with maxCount 5 copies "Savi" and returns 4.
    // The check for zero above keeps maxCount - 1 from wrapping round.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), maxCount - 1);
    std::copy_n(bytes.constData(), count, out);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* window = FindWindowObject(hwnd);
    if (!window || !window->widget) {
        return 0;
    }
    switch (message) {
    // A procedure that wants to keep its window open handles WM_CLOSE without passing it on to
    // here.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETTEXT:
        window->widget->setWindowTitle(QString::fromLatin1(reinterpret_cast<const char*>(lParam)));
        return TRUE;
    case WM_GETTEXT: return CopyTextOut(window->widget->windowTitle(), wParam, lParam);
    case WM_GETTEXTLENGTH: return window->widget->windowTitle().size();
    default: return 0;
    }
}

HWND SetFocus(HWND hwnd) {
    // Read before anything moves the focus, and returned even when the new handle has no widget.
    const HWND previous = GetFocus();
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) {
        return previous;
    }
    QWidget* top = widget->window();
    if (top->isVisible()) {
        top->activateWindow();
    }
    QWidget* target = widget;
    if (auto* frame = qobject_cast<QMainWindow*>(widget)) {
        // A frame hands the focus to its client area, which needs a focus policy to take part in
        // keyboard and click focus.
        target = frame->centralWidget();
        target->setFocusPolicy(Qt::StrongFocus);
    }
    target->setFocus(Qt::OtherFocusReason);
    return previous;
}

HWND GetFocus() {
    // The focused widget may be an inner one without a handle, such as a frame's client area; the
    // climb through its parents finds the window it belongs to.
    WindowObject* window = WindowOfWidget(QApplication::focusWidget());
    return window ? window->handle : HWND{};
}
