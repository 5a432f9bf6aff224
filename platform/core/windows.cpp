// Window classes, frame windows, and the calls common to every window.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <map>
#include <string>

namespace {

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
    const QSize available = screen ? screen->availableSize() : QSize(1024, 768);
    return QSize(available.width() * 3 / 5, available.height() * 3 / 5);
}

// The window with the keyboard focus as the programs see it. The toolkit
// gives a window the focus only once the window is active, which on some
// platforms happens at a later turn of the event loop; SetFocus, as on the
// programs' own platform, moves the focus at once. So the focus is recorded
// here when SetFocus is called and whenever the toolkit moves it (a click, a
// window of the toolkit's own taking the keyboard), and the toolkit's focus is
// the answer only while nothing valid is recorded.
struct FocusRecord {
    HWND window;
    bool following = false;
};

FocusRecord& Focus();

// Notes the window with the focus, and, for a dialog's control, that it is the
// one the dialog gives the focus back to.
void RecordFocus(HWND hwnd) {
    Focus().window = hwnd;
    WindowObject* window = FindWindowObject(hwnd);
    if (auto* dialog = As<DialogWindow>(TopLevelOf(window)); dialog && window != dialog) {
        dialog->lastFocus = hwnd;
    }
}

FocusRecord& Focus() {
    static FocusRecord record;
    if (!record.following && qApp) {
        record.following = true;
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
            // A window losing the focus to nothing (the toolkit between two
            // active windows) leaves it where it was, for when the program's
            // window is active again.
            if (now) {
                WindowObject* window = WindowOfWidget(now);
                RecordFocus(window ? window->handle : HWND{});
            }
        });
    }
    return record;
}

} // namespace

void AskProcedureToClose(HWND handle, QCloseEvent* event) {
    event->ignore();
    if (IsWindow(handle) && IsWindowEnabled(handle)) { // a disabled window's close box does nothing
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

QWidget* WidgetOf(HWND hwnd) {
    WindowObject* window = FindWindowObject(hwnd);
    return window ? window->widget.data() : nullptr;
}

WindowObject* WindowOfWidget(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant value = widget->property("coinwise.hwnd");
        if (value.isValid()) {
            if (WindowObject* window = Windows().Find(static_cast<WORD>(value.toUInt()))) {
                if (window->widget == widget) {
                    return window;
                }
            }
        }
        // A top-level window of the toolkit's own (a message box, a field's
        // context menu) belongs to no window of ours, although its parent
        // widget does: its keys are its own.
        if (widget->isWindow()) {
            break;
        }
    }
    return nullptr;
}

WindowObject* TopLevelOf(WindowObject* window) {
    while (window && window->type != WindowType::Frame && window->type != WindowType::Dialog) {
        window = FindWindowObject(window->parent);
    }
    return window;
}

BOOL RegisterClass(const WNDCLASS& wc) {
    if (!wc.lpszClassName || !wc.lpfnWndProc || Classes().count(wc.lpszClassName)) {
        return FALSE;
    }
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
    const WORD value = Windows().Add(std::move(object));
    if (!value) {
        return HWND{};
    }
    window->handle = HWND{value};

    auto* frame = new FrameWidget(window->handle);
    frame->setProperty("coinwise.hwnd", value);
    frame->setWindowTitle(QString::fromLatin1(title ? title : ""));
    window->widget = frame;

    QWidget* client = frame->Client();
    client->setObjectName("client");
    client->setAutoFillBackground(true);
    if (cls.wc.hbrBackground) {
        QPalette palette = client->palette();
        palette.setColor(QPalette::Window, ColourOf(BrushColour(cls.wc.hbrBackground)));
        client->setPalette(palette);
    }
    if (cls.wc.hIcon) {
        frame->setWindowIcon(IconOf(cls.wc.hIcon));
    }

    if (!menu && !cls.menuName.empty()) {
        menu = LoadMenu(instance, cls.menuName.c_str());
    }
    if (menu) {
        window->menu = menu;
        frame->SetMenuBar(BuildMenuBar(window->handle, menu, frame));
    }

    const QSize size = DefaultFrameSize();
    frame->resize(width == CW_USEDEFAULT ? size.width() : width,
                  height == CW_USEDEFAULT ? size.height() : height);
    if (x != CW_USEDEFAULT && y != CW_USEDEFAULT) {
        frame->move(x, y);
    }

    if (window->wndProc(window->handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
        DestroyWindow(window->handle);
        return HWND{};
    }
    return window->handle;
}

FrameWidget::FrameWidget(HWND handle) : TopLevelWidget(handle), client_(new QWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_);
}

void FrameWidget::SetMenuBar(QMenuBar* bar) {
    layout()->setMenuBar(bar);
}

QWidget* ClientAreaOf(QWidget* widget) {
    if (auto* frame = dynamic_cast<FrameWidget*>(widget)) {
        return frame->Client();
    }
    return widget;
}

const WNDCLASS* FindWindowClass(const char* name) {
    const auto found = name ? Classes().find(name) : Classes().end();
    return found == Classes().end() ? nullptr : &found->second.wc;
}

namespace {

// How long the other windows' repaints wait at most for a window just shown
// to paint its first frame (one it never paints, hidden again at once).
constexpr int kHeldRepaintLimitMs = 100;

// The top-level windows whose waiting repaint was held back, and the window
// whose first frame they wait for.
struct HeldRepaints final : QObject {
    std::vector<QPointer<QWidget>> windows;
    QPointer<QWidget> shown;
    QTimer limit; // one timer, started again for each window shown

    HeldRepaints() {
        limit.setSingleShot(true);
        limit.setInterval(kHeldRepaintLimitMs);
        QObject::connect(&limit, &QTimer::timeout, this, [this] { Release(); });
    }

    // Asks each held window to repaint (again, when it asked meanwhile,
    // which costs nothing) and stops waiting.
    void Release() {
        limit.stop();
        if (shown) {
            shown->removeEventFilter(this);
        }
        shown = nullptr;
        for (const QPointer<QWidget>& window : std::exchange(windows, {})) {
            if (window) {
                QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
            }
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Posted from inside the window's paint: they are handled once its
        // frame has been put on the screen.
        if (watched == shown && event->type() == QEvent::Paint) {
            Release();
        }
        return false;
    }
};

HeldRepaints& Held() {
    static auto* held = new HeldRepaints;
    return *held;
}

} // namespace

void PaintBeforeOthers(QWidget* shown) {
    if (!shown || !shown->isWindow() || !shown->isVisible() || shown->testAttribute(Qt::WA_Mapped)) {
        return; // not shown, or already on the screen: there is nothing to wait for
    }
    HeldRepaints& held = Held();
    held.Release();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != shown && window->isVisible()) {
            QCoreApplication::removePostedEvents(window, QEvent::UpdateRequest);
            held.windows.emplace_back(window);
        }
    }
    if (held.windows.empty()) {
        return; // the first window shown (the main window at start-up) waits for none
    }
    held.shown = shown;
    shown->installEventFilter(&held);
    held.limit.start();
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
        auto* dialog = FindWindowAs<DialogWindow>(hwnd);
        if (dialog) {
            TellWindowManager(widget, dialog->style, WidgetOf(dialog->parent));
        }
        widget->show();
        if (dialog) {
            TellWindowManager(widget, dialog->style, WidgetOf(dialog->parent));
        }
        if (widget->isWindow()) {
            widget->raise();
            widget->activateWindow();
            PaintBeforeOthers(widget);
        }
    }
    return wasVisible ? TRUE : FALSE;
}

void UpdateWindow(HWND hwnd) {
    if (QWidget* widget = WidgetOf(hwnd)) {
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
    Windows().ForEach([&](const WindowObject& other) {
        if (other.parent == hwnd && (other.type == WindowType::Dialog || other.type == WindowType::Frame)) {
            owned.push_back(other.handle);
        }
    });
    for (HWND child : owned) {
        DestroyWindow(child);
    }
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    window = FindWindowObject(hwnd);
    if (!window) {
        return TRUE; // destroyed from inside its own WM_DESTROY
    }
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    const HWND focus = Focus().window;
    if (auto* dialog = As<DialogWindow>(window)) {
        DestroyCustomControls(*dialog);
        if (std::find(dialog->controls.begin(), dialog->controls.end(), focus) != dialog->controls.end()) {
            Focus().window = HWND{}; // the handle must not name a later window
        }
        for (HWND control : dialog->controls) {
            Windows().Remove(control.value);
        }
    }
    if (focus == hwnd) {
        Focus().window = HWND{};
    }
    if (auto* frame = As<FrameWindow>(window)) {
        DestroyMenu(frame->menu);
    }
    if (QWidget* widget = window->widget) {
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
    const bool wasDisabled = !widget->isEnabled();
    widget->setEnabled(enable != FALSE);
    WindowObject* window = FindWindowObject(hwnd);
    if (enable && window && window->type == WindowType::Edit) {
        NoteShownValue(hwnd); // as Calculate shows the unknown
    }
    if (!enable) {
        // The toolkit disables a widget's child windows with it; but a window
        // this one owns (the modal dialog that disables its owner, a message
        // box) keeps its own state, unless it was disabled itself.
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            if (child->isWindow() && !child->testAttribute(Qt::WA_ForceDisabled)) {
                child->setEnabled(true);
            }
        }
    }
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

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) {
        return FALSE;
    }
    widget->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
    if (repaint) {
        widget->update();
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    QWidget* widget = WidgetOf(hwnd);
    if (!rect) {
        return FALSE;
    }
    *rect = RECT{};
    if (!widget) {
        return FALSE;
    }
    widget = ClientAreaOf(widget);
    rect->right = widget->width();
    rect->bottom = widget->height();
    return TRUE;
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
    if (!buffer || maxCount <= 0) {
        return 0;
    }
    buffer[0] = '\0'; // what a window that is gone, or has no text, leaves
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
    // A count beyond what an int holds is a negative one cast on the way.
    if (!out || maxCount == 0 || maxCount > static_cast<WPARAM>(std::numeric_limits<int>::max())) {
        return 0;
    }
    const QByteArray bytes = text.toLatin1();
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), maxCount - 1);
    std::copy_n(bytes.constData(), count, out);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

bool FitsProgramText(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* window = FindWindowObject(hwnd);
    if (!window || !window->widget) {
        return 0;
    }
    switch (message) {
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
    const HWND previous = GetFocus();
    if (auto* dialog = FindWindowAs<DialogWindow>(hwnd)) {
        // The dialog passes the focus on to its control, as it had it.
        WindowObject* last = FindWindowObject(dialog->lastFocus);
        const bool canTake = last && last->widget && last->widget->isEnabled() && last->widget->isVisible();
        const HWND control = canTake ? last->handle : GetNextDlgTabItem(hwnd, HWND{}, FALSE);
        if (control) {
            hwnd = control;
        }
    }
    QWidget* widget = WidgetOf(hwnd);
    if (!widget) {
        return previous;
    }
    QWidget* top = widget->window();
    if (top->isVisible()) {
        top->activateWindow();
    }
    QWidget* target = widget;
    if (auto* frame = dynamic_cast<FrameWidget*>(widget)) {
        target = frame->Client();
        target->setFocusPolicy(Qt::StrongFocus);
    }
    target->setFocus(Qt::OtherFocusReason);
    if (target->isEnabled()) { // the toolkit gives a disabled widget no focus
        RecordFocus(hwnd);
    }
    return previous;
}

HWND GetFocus() {
    const HWND recorded = Focus().window;
    QWidget* widget = WidgetOf(recorded);
    if (widget && widget->isVisible()) {
        return recorded;
    }
    WindowObject* window = WindowOfWidget(QApplication::focusWidget());
    return window ? window->handle : HWND{};
}
