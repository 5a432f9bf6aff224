// Conversations between windows: the DDE messages, the global atoms that name
// services and topics, shared memory blocks that carry commands, and windows
// served by threads of their own, as another task's windows are. A message
// sent to such a window waits, for a bounded time, until its thread has
// handled it; meanwhile what that thread sends back is served.
#pragma once

#include "platform/core/thread_windows.h"
#include "platform/kernel/kernel.h"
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

// ---- Global atoms ----------------------------------------------------------

using ATOM = WORD;
// Each add counts one use of the name (compared without regard to case);
// the atom lives until as many deletes. 0 for an empty or too long name.
ATOM GlobalAddAtom(const char* name);
ATOM GlobalDeleteAtom(ATOM atom); // 0 on success, else the atom
// Copies the name into the buffer as GetWindowText does; 0 for no such atom.
UINT GlobalGetAtomName(ATOM atom, char* buffer, int size);

// A DDE command travels in a global block (GlobalAlloc with GMEM_DDESHARE,
// platform/kernel/kernel.h), which every thread may read.
