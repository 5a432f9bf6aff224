// Conversations between windows: the DDE messages, the global atoms that name
// services and topics, shared memory blocks that carry commands, and windows
// served by threads of their own, as another task's windows are. A message
// sent to such a window waits, for a bounded time, until its thread has
// handled it; meanwhile what that thread sends back is served.
#pragma once

#include "platform/kernel.h"
#include "platform/types.h"

#include <cstddef>

// ---- DDE messages ----------------------------------------------------------

enum : UINT {
    WM_DDE_INITIATE = 0x03E0,  // wParam: the client; lParam: application atom, topic atom
    WM_DDE_TERMINATE = 0x03E1, // wParam: the sender
    WM_DDE_ACK = 0x03E4,       // wParam: the sender; lParam: status or atom, block or atom
    WM_DDE_DATA = 0x03E5,      // wParam: the sender; lParam: item atom, data block
    WM_DDE_EXECUTE = 0x03E8,   // wParam: the client; lParam: 0, command block
};
// The accept bit of an acknowledgement's status word.
inline constexpr WORD DDE_ACCEPTED = 0x8000;

// SendMessage to this reaches every top-level window, one after another.
inline constexpr HWND HWND_BROADCAST{0xFFFF};

// ---- Global atoms ----------------------------------------------------------

using ATOM = WORD;
// Each add counts one use of the name (compared without regard to case);
// the atom lives until as many deletes. 0 for an empty or too long name.
ATOM GlobalAddAtom(const char* name);
ATOM GlobalDeleteAtom(ATOM atom); // 0 on success, else the atom
// Copies the name into the buffer as GetWindowText does; 0 for no such atom.
UINT GlobalGetAtomName(ATOM atom, char* buffer, int size);

// A DDE command travels in a global block (GlobalAlloc with GMEM_DDESHARE,
// platform/kernel.h), which every thread may read.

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
