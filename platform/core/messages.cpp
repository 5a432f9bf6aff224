// The message queue and the message loop's calls.
//
// Keystrokes for dialogs do not go straight to their widgets: the input filter
// takes them from the toolkit and queues them as WM_KEYDOWN / WM_KEYUP, so that
// the program's loop can offer each to its dialog (IsDialogMessage) before it
// is dispatched, as the dialog keyboard requires. Everything else the toolkit
// delivers directly.
//
// A queued keystroke goes to the window that has the focus when the loop takes
// it off the queue, not to the one the toolkit chose when it arrived: keys
// come in bursts (a fast typist, a remote desktop, an input method, typing
// while a window opens), and a Tab early in a burst moves the focus only once
// the loop handles it, before the keys behind it are taken. A key sent to a
// window other than the one with the focus keeps the window it was sent to.

#include "platform/core/qt_objects.h"
#include "platform/core/thread_windows.h"
#include "platform/core/user.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <deque>

namespace {

std::deque<MSG>& Queue() {
    static std::deque<MSG> queue;
    return queue;
}

bool QuitPosted = false;
int QuitCode = 0;
const QEvent* Delivering = nullptr; // the keystroke now being dispatched, let through

DWORD MessageTime() {
    static QElapsedTimer clock;
    if (!clock.isValid()) {
        clock.start();
    }
    return static_cast<DWORD>(clock.elapsed());
}

WORD VirtualKey(int key) {
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_F1: return VK_F1;
    case Qt::Key_F2: return VK_F2;
    default:
        if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
            return static_cast<WORD>(key);
        }
        return 0;
    }
}

class InputFilter : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || event == Delivering) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && !widget->isEnabled()) {
            return false; // a disabled window takes no keys; the toolkit drops them
        }
        WindowObject* window = WindowOfWidget(widget);
        WindowObject* top = TopLevelOf(window);
        auto* key = static_cast<QKeyEvent*>(event);
        // A frame's key of an accelerator waits in the queue, as a dialog's
        // keys do, for the loop's TranslateAccelerator.
        const bool accelerator =
            type == QEvent::KeyPress && IsLoadedAccelerator(VirtualKey(key->key()), key->modifiers());
        if (top && top->type == WindowType::Frame && !accelerator) {
            // A frame's procedure hears of its keys; the toolkit handles them
            // all the same (its menu bar's among them).
            SendMessage(top->handle, type == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP, VirtualKey(key->key()),
                        1);
            return false;
        }
        if (!top || (top->type != WindowType::Dialog && !(accelerator && top->type == WindowType::Frame))) {
            return false;
        }
        auto input = std::make_shared<InputEvent>();
        input->event.reset(static_cast<QKeyEvent*>(key->clone()));
        input->target = widget;
        input->followsFocus = window->handle == GetFocus();
        MSG msg;
        msg.hwnd = window->handle;
        msg.message = type == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
        msg.wParam = VirtualKey(key->key());
        msg.lParam = 1; // repeat count
        msg.input = std::move(input);
        QueueMessage(std::move(msg));
        return true;
    }
};

// Lets the toolkit deliver what is waiting, without blocking.
void TakeInput() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Aims a keystroke taken off the queue at the window with the focus now. A
// keystroke with no window of ours to go to (the focus in a message box, or
// on a window that takes no keys) keeps the target it came with.
void AimAtFocus(MSG& msg) {
    if (!msg.input || !msg.input->followsFocus) {
        return;
    }
    const HWND focus = GetFocus();
    WindowObject* window = FindWindowObject(focus);
    QWidget* widget = window ? window->widget.data() : nullptr;
    if (!widget || !widget->isEnabled()) {
        return;
    }
    // The toolkit's focus may be on a part of the window (a frame's menu bar);
    // it may also lag behind, on a window not yet active.
    QWidget* part = QApplication::focusWidget();
    QWidget* const target =
        part && widget->isAncestorOf(part) && WindowOfWidget(part) == window ? part : ClientAreaOf(widget);
    msg.hwnd = focus;
    if (msg.input->target != target && msg.input->event) {
        auto aimed = std::make_shared<InputEvent>();
        aimed->event.reset(static_cast<QKeyEvent*>(msg.input->event->clone()));
        aimed->target = target;
        aimed->followsFocus = true;
        msg.input = std::move(aimed);
    }
}

bool PopMessage(MSG* msg) {
    if (Queue().empty()) {
        return false;
    }
    *msg = std::move(Queue().front());
    Queue().pop_front();
    AimAtFocus(*msg);
    return true;
}

} // namespace

InputEvent::~InputEvent() = default;

WORD VirtualKeyOf(int qtKey) {
    return VirtualKey(qtKey);
}

void InstallInputFilter() {
    static InputFilter filter;
    qApp->installEventFilter(&filter);
}

void QueueMessage(MSG msg) {
    msg.time = MessageTime();
    Queue().push_back(std::move(msg));
}

void DeliverInput(const InputEvent& input) {
    if (!input.target || !input.event) {
        return;
    }
    std::unique_ptr<QEvent> copy(input.event->clone());
    const QEvent* outer = Delivering;
    Delivering = copy.get();
    QCoreApplication::sendEvent(input.target, copy.get());
    Delivering = outer;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!OnProgramThread()) {
        return SendFromOtherThread(hwnd, message, wParam, lParam);
    }
    if (hwnd == HWND_BROADCAST) {
        return BroadcastMessage(message, wParam, lParam);
    }
    WindowObject* window = FindWindowObject(hwnd);
    if (!window) {
        return 0;
    }
    if (auto* frame = As<FrameWindow>(window)) {
        return frame->wndProc ? frame->wndProc(hwnd, message, wParam, lParam)
                              : DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (auto* dialog = As<DialogWindow>(window)) {
        return DialogWindowProc(*dialog, message, wParam, lParam);
    }
    return ControlProc(*window, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!OnProgramThread()) {
        return PostFromOtherThread(hwnd, message, wParam, lParam);
    }
    if (IsThreadWindow(hwnd)) {
        return PostToThreadWindow(hwnd, message, wParam, lParam);
    }
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    QueueMessage(std::move(msg));
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    QuitPosted = true;
    QuitCode = exitCode;
}

BOOL GetMessage(MSG* msg) {
    for (;;) {
        DeletePendingWidgets();
        if (PopMessage(msg)) {
            return msg->message != WM_QUIT;
        }
        if (QuitPosted) {
            QuitPosted = false;
            *msg = MSG{};
            msg->message = WM_QUIT;
            msg->wParam = static_cast<WPARAM>(QuitCode);
            return FALSE;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

BOOL PeekMessage(MSG* msg, UINT removeFlag) {
    DeletePendingWidgets();
    TakeInput();
    if (!Queue().empty()) {
        *msg = Queue().front();
        if (removeFlag & PM_REMOVE) {
            Queue().pop_front();
        }
        AimAtFocus(*msg);
        return TRUE;
    }
    if (QuitPosted) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(QuitCode);
        if (removeFlag & PM_REMOVE) {
            QuitPosted = false;
        }
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG*) {
    // Characters reach entry fields with the keystroke itself; there is nothing
    // to translate.
    return FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) {
        return 0;
    }
    if (msg->input) {
        if (IsWindow(msg->hwnd)) {
            DeliverInput(*msg->input);
        }
        return 0;
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void DeleteWidgetLater(QWidget* widget) {
    widget->setProperty("coinwise.hwnd", QVariant());
    widget->deleteLater();
}

void DeletePendingWidgets() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT removeFlag) {
    DeletePendingWidgets();
    TakeInput();
    const bool anyNumber = first == 0 && last == 0;
    for (auto it = Queue().begin(); it != Queue().end(); ++it) {
        if ((!hwnd || it->hwnd == hwnd) && (anyNumber || (it->message >= first && it->message <= last))) {
            *msg = *it;
            if (removeFlag & PM_REMOVE) {
                Queue().erase(it);
            }
            AimAtFocus(*msg);
            return TRUE;
        }
    }
    return FALSE;
}

void WaitMessageFor(DWORD milliseconds) {
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(static_cast<int>(std::min<DWORD>(milliseconds, 60000)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

DWORD GetTickCount() {
    return MessageTime();
}
