// The program group: a hidden client window holds a DDE conversation with
// Program Manager and hands it one command at a time, waiting for each
// acknowledgement.

#include "install/install.h"

#include "platform/core/user.h"
#include "platform/dde/dde.h"

#include <cstdio>
#include <cstring>

// Creates the program's group and items by sending text commands to Program Manager over DDE.
// AddProgramGroup creates the client window, whose WM_CREATE handler opens the conversation; OnAck
// records the answering server in ServerWindow while that broadcast is still running. SendCommand
// then passes each command to the client window, where OnExecute posts it to the server and waits
// for the reply, so commands go strictly one after another. Destroying the client ends the
// conversation.
int AcknowledgeWaitMs = 10000;

namespace {

constexpr const char* kService = "PROGMAN";
constexpr int kCommandSize = 128;

// The server's end of the conversation, null when there is none. OnAck sets it and Terminate
// clears it.
HWND ServerWindow;

HWND SenderOf(WPARAM wParam) {
    return HWND{static_cast<WORD>(wParam)};
}

// Clearing ServerWindow keeps the WM_DESTROY handler from posting a second terminate when the
// server has already ended the conversation.
void Terminate(HWND client) {
    PostMessage(ServerWindow, WM_DDE_TERMINATE, client.value, 0);
    ServerWindow = HWND{};
}

LRESULT OnCreate(HWND client) {
    const ATOM application = GlobalAddAtom(kService);
    const ATOM topic = GlobalAddAtom(kService);
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client.value, MAKELPARAM(application, topic));
    // The broadcast returns only after the windows it reached have handled it, so the atoms are no
    // longer needed and the answer, if one came, is already in ServerWindow.
    GlobalDeleteAtom(application);
    GlobalDeleteAtom(topic);
    // Returning -1 makes CreateWindow fail, so AddProgramGroup gets a null client when no server
    // answered.
    return ServerWindow ? 0 : -1;
}

LRESULT OnAck(HWND client, WPARAM wParam, LPARAM lParam) {
    if (ServerWindow) {
        // Another server answered the same initiate: the conversation stays
        // with the first.
        PostMessage(SenderOf(wParam), WM_DDE_TERMINATE, client.value, 0);
        return 0;
    }
    char name[16] = {};
    GlobalGetAtomName(LOWORD(lParam), name, sizeof name);
    if (std::strcmp(name, kService) == 0) {
        ServerWindow = SenderOf(wParam);
    }
    // The acknowledgement of an initiate brings its own pair of atoms, which the receiver has to
    // delete.
    GlobalDeleteAtom(LOWORD(lParam));
    GlobalDeleteAtom(HIWORD(lParam));
    return 0;
}

// The acknowledgement of the command, taken from the queue and no other
// message; silence past the time allowed is a refusal.
LRESULT OnExecute(HWND client, LPARAM lParam) {
    if (!ServerWindow) {
        return 0;
    }
    PostMessage(ServerWindow, WM_DDE_EXECUTE, client.value, lParam);
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        if (PeekMessage(&msg, client, WM_DDE_ACK, WM_DDE_ACK, PM_REMOVE)) {
            return (LOWORD(msg.lParam) & DDE_ACCEPTED) ? 1 : 0;
        }
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        const DWORD waited = GetTickCount() - start;
        if (waited >= static_cast<DWORD>(AcknowledgeWaitMs)) {
            return 0;
        }
        // Waits only for what is left, 7000 ms after 3000 of 10000, because a wakeup may be for
        // some other message and the loop then comes round again. The test above keeps this
        // difference above zero.
        WaitMessageFor(static_cast<DWORD>(AcknowledgeWaitMs) - waited);
    }
}

LRESULT OnData(WPARAM wParam, LPARAM lParam) {
    if (SenderOf(wParam) != ServerWindow) {
        if (HIWORD(lParam)) {
            GlobalFree(HGLOBAL{HIWORD(lParam)});
        }
        GlobalDeleteAtom(LOWORD(lParam));
    }
    return 0;
}

// One command in a shared block, handed to the client window; 1 when accepted.
LRESULT SendCommand(HWND client, const char* command) {
    const std::size_t length = std::strlen(command);
    const HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, length + 1);
    if (!block) {
        return 0;
    }
    std::memcpy(GlobalLock(block), command, length + 1);
    GlobalUnlock(block);
    // SendMessage returns only when OnExecute is done, so the block outlives the wait for the
    // server's answer and is freed here, by its owner.
    const LRESULT accepted = SendMessage(client, WM_DDE_EXECUTE_REQUEST, 0, MAKELPARAM(0, block.value));
    GlobalFree(block);
    return accepted;
}

// Each argument quoted as the commands require; false when a command would not
// fit its buffer.
bool FormatAddItem(const char* folder, const ProgramItem& item, char* command) {
    // Room for a 65-character folder, its backslash and a 12-character file name. The quoted copy
    // allows for every character doubled, two outer quotes and the terminator.
    char path[kDestDirLength + 16];
    std::snprintf(path, sizeof path, "%s%s", folder, item.file);
    char quotedPath[2 * sizeof path + 2];
    char quotedTitle[64];
    QuoteCommandArgument(path, quotedPath, sizeof quotedPath);
    QuoteCommandArgument(item.title, quotedTitle, sizeof quotedTitle);
    const int length = std::snprintf(command, kCommandSize, "[AddItem(%s,%s)]", quotedPath, quotedTitle);
    // snprintf returns the length the whole command would have, so 128 or more means it was cut;
    // 127 characters and the terminator just fit.
    return length > 0 && length < kCommandSize;
}

} // namespace

void QuoteCommandArgument(const char* text, char* out, int outSize) {
    if (outSize < 1) {
        return;
    }
    // Empty text counts as needing quotes, so it becomes a pair of quotes rather than a missing
    // argument.
    const bool plain = *text && std::strpbrk(text, "\",()[]") == nullptr;
    int at = 0;
    auto put = [&](char c) {
        // Characters beyond the buffer are dropped, the closing quote included, and the last byte
        // stays free for the terminator.
        if (at < outSize - 1) {
            out[at++] = c;
        }
    };
    if (!plain) {
        put('"');
    }
    for (const char* c = text; *c; ++c) {
        if (*c == '"') {
            put('"');
        }
        put(*c);
    }
    if (!plain) {
        put('"');
    }
    out[at] = '\0';
}

// Uses the same FormatAddItem as AddProgramGroup, so a folder that passes here cannot fail there
// for length.
bool ProgramItemsFit(const char* folder) {
    char command[kCommandSize];
    for (const ProgramItem& item : ProgramItems) {
        if (!FormatAddItem(folder, item, command)) {
            return false;
        }
    }
    return true;
}

std::int16_t AddProgramGroup(HINSTANCE instance) {
    const HWND client = CreateWindow(kClientClass, "", 0, 0, 0, 0, 0, HWND{}, HMENU{}, instance, nullptr);
    if (!client) {
        return 0;
    }
    const HWND manager = FindWindow("PROGMAN", nullptr);
    if (!manager) {
        DestroyWindow(client);
        return 0;
    }
    ShowWindow(manager, SW_RESTORE);
    BringWindowToTop(manager);
    // Program Manager takes no user input while the commands run. Both early returns come before
    // this line, and the code below always reaches the call that enables it again.
    EnableWindow(manager, FALSE);

    char command[kCommandSize];
    char group[64];
    QuoteCommandArgument(kGroupName, group, sizeof group);
    std::snprintf(command, sizeof command, "[CreateGroup(%s)]", group);
    LRESULT accepted = SendCommand(client, command);
    // The first refusal ends the sequence, and items already accepted stay in the group. DestDir
    // must end in a backslash by now, since the file name is appended directly.
    for (const ProgramItem& item : ProgramItems) {
        if (!accepted) {
            break;
        }
        accepted = FormatAddItem(DestDir, item, command) ? SendCommand(client, command) : 0;
    }

    DestroyWindow(client);
    EnableWindow(manager, TRUE);
    return static_cast<std::int16_t>(accepted ? 1 : 0);
}

LRESULT DDECLIENTPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return OnCreate(hwnd);
    case WM_DDE_ACK: return OnAck(hwnd, wParam, lParam);
    case WM_DDE_EXECUTE_REQUEST: return OnExecute(hwnd, lParam);
    case WM_DDE_TERMINATE:
        if (ServerWindow) {
            Terminate(hwnd);
        }
        return 0;
    case WM_DESTROY:
        if (ServerWindow) {
            Terminate(hwnd);
        }
        return 0;
    case WM_DDE_DATA: return OnData(wParam, lParam);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
