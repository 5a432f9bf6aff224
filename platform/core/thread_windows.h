// Windows served by threads of their own, as another task's windows are. A
// message sent to such a window waits, for a bounded time, until its thread
// has handled it; meanwhile what that thread sends back is served.
#pragma once

#include "platform/types.h"

// SendMessage to this reaches every top-level window, one after another.
inline constexpr HWND HWND_BROADCAST{0xFFFF};

// ---- Windows served by threads of their own ---------------------------------

// Starts a thread serving a hidden top-level window of the class: every
// message sent or posted to the window runs `procedure` on that thread, where
// SendMessage and PostMessage reach the program's windows too. FindWindow finds
// it by its class.
HWND CreateThreadWindow(const char* className, WNDPROC procedure);
// Ends the thread after the messages already waiting; from the program's
// thread. It waits for the thread as long as a send between threads may wait;
// a thread still busy then is left to end with the program.
void DestroyThreadWindow(HWND hwnd);
// How long a message sent between threads may wait for its answer, in
// milliseconds; an answer that does not come makes the send return 0.
void SetCrossThreadWaitForTesting(int milliseconds);

// The message loop's end of it, for the platform's own queue.
bool IsThreadWindow(HWND hwnd);
bool OnProgramThread();
BOOL PostToThreadWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostFromOtherThread(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendFromOtherThread(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT BroadcastMessage(UINT message, WPARAM wParam, LPARAM lParam);
