// Windows served by threads of their own. One lock guards every queue between threads and
// one condition wakes whoever waits on any of them: the conversations are
// short and few, and one lock cannot be taken in the wrong order.

#include "platform/core/thread_windows.h"
#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Passes messages between the program's thread and the threads that serve windows. A send queues a
// Request with a shared Reply, wakes the receiver and waits until the Reply is done or a deadline
// passes. The program's thread serves its own inbox while it waits, so a window's thread can send
// back in the middle of a message. Lock is released before a window procedure runs, since
// procedures may send again. DestroyThreadWindow gives the thread a bounded time to empty its
// inbox before the window is dropped.
std::mutex Lock;
std::condition_variable Wake;
int CrossThreadWaitMs = 5000;

// Shared by the sender and the request, so a late answer still has a place to go after the sender
// has given up and returned.
struct Reply {
    bool done = false;
    LRESULT result = 0;
};

struct Request {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::shared_ptr<Reply> reply; // none for a posted message
};

struct ThreadWindow {
    std::string className;
    WNDPROC procedure = nullptr;
    std::deque<Request> inbox;
    // Set under Lock. Requests already queued are still served afterwards, but PostToThreadWindow
    // refuses new ones.
    bool stopping = false;
    bool finished = false; // its thread has served its last message
    std::thread thread;
};

std::map<WORD, std::shared_ptr<ThreadWindow>>& ThreadWindows() {
    static std::map<WORD, std::shared_ptr<ThreadWindow>> windows;
    return windows;
}

// What other threads send to the program's windows, served on its thread.
std::deque<Request>& ProgramInbox() {
    static std::deque<Request> inbox;
    return inbox;
}

// The caller must hold Lock. The returned pointer keeps the record alive even if it is erased from
// the map meanwhile.
std::shared_ptr<ThreadWindow> FindThreadWindow(HWND hwnd) {
    const auto found = ThreadWindows().find(hwnd.value);
    return found == ThreadWindows().end() ? nullptr : found->second;
}

std::chrono::steady_clock::time_point Deadline() {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(CrossThreadWaitMs);
}

// Call this without holding Lock, which is not recursive. A posted message has no reply, and its
// result is dropped.
void Answer(const std::shared_ptr<Reply>& reply, LRESULT result) {
    if (reply) {
        {
            const std::lock_guard<std::mutex> guard(Lock);
            reply->result = result;
            reply->done = true;
        }
        Wake.notify_all();
    }
}

// On the program's thread: every send from another thread that waits.
void ServeProgramInbox() {
    for (;;) {
        Request request;
        {
            const std::lock_guard<std::mutex> guard(Lock);
            if (ProgramInbox().empty()) {
                return;
            }
            // The request leaves the queue before it is handled, because its procedure may send to
            // a thread's window and so enter this function again.
            request = ProgramInbox().front();
            ProgramInbox().pop_front();
        }
        Answer(request.reply, SendMessage(request.hwnd, request.message, request.wParam, request.lParam));
    }
}

void WakeProgramThread() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // The queued call runs later from the event loop, so a caller may hold Lock here, as
        // SendFromOtherThread does. If a waiting send has emptied the inbox by then, it does
        // nothing.
        QMetaObject::invokeMethod(
            application, [] { ServeProgramInbox(); }, Qt::QueuedConnection);
    }
}

// Holding the record by value keeps it alive for a detached thread after the map has let go of it.
void ServeThreadWindow(HWND hwnd, std::shared_ptr<ThreadWindow> window) {
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> guard(Lock);
            Wake.wait(guard, [&] { return !window->inbox.empty() || window->stopping; });
            // The wait ended with nothing queued, so stopping must be set. With two requests
            // waiting at the stop, both are served before the thread reaches this point.
            if (window->inbox.empty()) {
                window->finished = true;
                Wake.notify_all();
                return;
            }
            request = window->inbox.front();
            window->inbox.pop_front();
        }
        Answer(request.reply, window->procedure(hwnd, request.message, request.wParam, request.lParam));
    }
}

// The program's thread sends to a window of another thread, and serves what
// that thread sends back while it waits.
LRESULT SendToThreadWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto reply = std::make_shared<Reply>();
    std::unique_lock<std::mutex> guard(Lock);
    const std::shared_ptr<ThreadWindow> window = FindThreadWindow(hwnd);
    if (!window || window->stopping) {
        return 0;
    }
    window->inbox.push_back(Request{hwnd, message, wParam, lParam, reply});
    Wake.notify_all();
    // Fixed once for the whole send, so serving incoming requests does not extend it.
    const auto deadline = Deadline();
    while (!reply->done) {
        if (!ProgramInbox().empty()) {
            // Serving takes Lock itself and runs procedures, so it must be free here. The reply is
            // checked again afterwards, as it may have arrived meanwhile.
            guard.unlock();
            ServeProgramInbox();
            guard.lock();
            continue;
        }
        // Gives up only when the time is over with neither an answer nor an incoming request at
        // hand. The request stays queued and may still be handled later.
        if (Wake.wait_until(guard, deadline) == std::cv_status::timeout && !reply->done &&
            ProgramInbox().empty()) {
            return 0;
        }
    }
    return reply->result;
}

// Installed as the frame's procedure, so a message sent to the window on the program's thread is
// passed on to the thread that serves it.
LRESULT ThreadWindowStub(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendToThreadWindow(hwnd, message, wParam, lParam);
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters because tolower is undefined for negative char values other than
               // EOF.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// Before the application object exists, any thread counts as the program's.
bool OnProgramThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}

bool IsThreadWindow(HWND hwnd) {
    const std::lock_guard<std::mutex> guard(Lock);
    return FindThreadWindow(hwnd) != nullptr;
}

// TRUE means queued, not handled.
BOOL PostToThreadWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    {
        const std::lock_guard<std::mutex> guard(Lock);
        const std::shared_ptr<ThreadWindow> window = FindThreadWindow(hwnd);
        if (!window || window->stopping) {
            return FALSE;
        }
        window->inbox.push_back(Request{hwnd, message, wParam, lParam, nullptr});
    }
    Wake.notify_all();
    return TRUE;
}

BOOL PostFromOtherThread(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsThreadWindow(hwnd)) {
        return PostToThreadWindow(hwnd, message, wParam, lParam);
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        return FALSE;
    }
    // PostMessage runs later on the program's thread, so its own result is not reported; TRUE only
    // says the call was handed over.
    QMetaObject::invokeMethod(
        application, [=] { PostMessage(hwnd, message, wParam, lParam); }, Qt::QueuedConnection);
    return TRUE;
}

LRESULT SendFromOtherThread(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto reply = std::make_shared<Reply>();
    std::unique_lock<std::mutex> guard(Lock);
    if (const std::shared_ptr<ThreadWindow> window = FindThreadWindow(hwnd)) {
        window->inbox.push_back(Request{hwnd, message, wParam, lParam, reply});
    } else {
        ProgramInbox().push_back(Request{hwnd, message, wParam, lParam, reply});
        // This reaches the program's thread in its event loop; the notify below reaches it when it
        // is already waiting on Wake.
        WakeProgramThread();
    }
    Wake.notify_all();
    Wake.wait_until(guard, Deadline(), [&] { return reply->done; });
    // An answer of 0 and a missed deadline look the same to the caller.
    return reply->done ? reply->result : 0;
}

LRESULT BroadcastMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Handles are collected first because a procedure may create or destroy windows while the
    // message goes round; each is checked again before its turn.
    std::vector<HWND> tops;
    Windows().ForEach([&](const WindowObject& window) {
        if ((window.type == WindowType::Frame || window.type == WindowType::Dialog) && !window.parent) {
            tops.push_back(window.handle);
        }
    });
    for (HWND top : tops) {
        if (IsWindow(top)) {
            SendMessage(top, message, wParam, lParam);
        }
    }
    return 0;
}

HWND CreateThreadWindow(const char* className, WNDPROC procedure) {
    if (!className || !procedure || !OnProgramThread()) {
        return HWND{};
    }
    auto object = std::make_unique<FrameWindow>();
    FrameWindow* frame = object.get();
    frame->wndProc = ThreadWindowStub;
    const WORD value = Windows().Add(std::move(object));
    if (!value) {
        return HWND{};
    }
    const HWND hwnd{value};
    frame->handle = hwnd;
    auto window = std::make_shared<ThreadWindow>();
    window->className = className;
    window->procedure = procedure;
    {
        // Registered before the thread starts, so the window can already be found when its first
        // message is served.
        const std::lock_guard<std::mutex> guard(Lock);
        ThreadWindows()[value] = window;
    }
    window->thread = std::thread(ServeThreadWindow, hwnd, window);
    return hwnd;
}

void DestroyThreadWindow(HWND hwnd) {
    std::shared_ptr<ThreadWindow> window;
    {
        const std::lock_guard<std::mutex> guard(Lock);
        window = FindThreadWindow(hwnd);
        if (!window) {
            return;
        }
        window->stopping = true;
    }
    Wake.notify_all();
    // What the thread still sends to the program's windows is served while
    // it finishes. A thread that does not finish within the time a send may
    // wait is stuck (a file it writes that never takes the data) and is left
    // to end with the program, which must not wait for it.
    const auto deadline = Deadline();
    bool finished = false;
    for (;;) {
        ServeProgramInbox();
        std::unique_lock<std::mutex> guard(Lock);
        finished = window->finished;
        // The 10 ms waits below only pace this loop; the deadline ends it even if the thread never
        // finishes.
        if (finished || std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        Wake.wait_for(guard, std::chrono::milliseconds(10),
                      [&] { return window->finished || !ProgramInbox().empty(); });
    }
    // A std::thread must be joined or detached before it is destroyed. Once finished is set the
    // thread is about to return, so the join is short.
    if (finished) {
        window->thread.join();
    } else {
        window->thread.detach();
    }
    {
        const std::lock_guard<std::mutex> guard(Lock);
        ThreadWindows().erase(hwnd.value);
    }
    Windows().Remove(hwnd.value);
}

// Zero or a negative value restores the 5000 ms default.
void SetCrossThreadWaitForTesting(int milliseconds) {
    const std::lock_guard<std::mutex> guard(Lock);
    CrossThreadWaitMs = milliseconds > 0 ? milliseconds : 5000;
}

// The title is ignored, and a null class name matches nothing. Windows being stopped are passed
// over; among several matches the lowest handle value wins.
HWND FindWindow(const char* className, const char*) {
    const std::lock_guard<std::mutex> guard(Lock);
    for (const auto& [value, window] : ThreadWindows()) {
        if (className && !window->stopping && SameName(window->className, className)) {
            return HWND{value};
        }
    }
    return HWND{};
}
