// Copying the distribution files into the destination, expanding the
// compressed ones, with a small dialog naming each file and a Cancel button
// that is served between two files.

#include "install/install.h"

#include "platform/core/user.h"
#include "platform/kernel/lz.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

enum Control : int {
    kFileName = 106,
};

// A path of the longest folder and an 8.3 name.
constexpr int kPathSize = 80;

// Serves the Cancel button and the confirmation box; nothing else runs
// while a file is copied.
void PumpMessages(HWND dialog) {
    MSG msg;
    while (PeekMessage(&msg, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // for the loop that wants it
            return;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

// The folder and the name, cut to what kPathSize holds. Copied by lengths
// rather than with strncat, which fortified builds warn of here.
void JoinPath(char* out, const char* folder, const char* name) {
    const std::size_t first = std::min<std::size_t>(std::strlen(folder), kPathSize - 1);
    const std::size_t second = std::min<std::size_t>(std::strlen(name), kPathSize - 1 - first);
    std::memcpy(out, folder, first);
    std::memcpy(out + first, name, second);
    out[first + second] = '\0';
}

// One file from the disk into the destination; false when it could not be
// opened, created or copied.
bool CopyOneFile(const char* file) {
    char source[kPathSize];
    JoinPath(source, SourceDir, file);
    OFSTRUCT sourceRecord;
    const int from = LZOpenFile(source, &sourceRecord, OF_READ);
    if (from < 0) {
        return false;
    }
    char expanded[kPathSize];
    if (GetExpandedName(source, expanded, sizeof expanded) < 0) {
        std::strcpy(expanded, source);
    }
    const char* last = std::strrchr(expanded, '\\');
    char destination[kPathSize];
    JoinPath(destination, DestDir, last ? last + 1 : expanded);
    OFSTRUCT destinationRecord;
    const int to = LZOpenFile(destination, &destinationRecord, OF_CREATE);
    if (to < 0) {
        LZClose(from);
        return false;
    }
    const long copied = CopyLZFile(from, to);
    LZClose(from);
    LZClose(to);
    return copied >= 0;
}

std::int16_t CopyEveryFile(HWND dialog) {
    for (const char* file : InstallFiles) {
        PumpMessages(dialog);
        if (CancelRequested) {
            return kCopyCancelled;
        }
        SetDlgItemText(dialog, kFileName, file);
        if (!CopyOneFile(file)) {
            return kCopyFailed;
        }
    }
    // Past the last file Cancel is no longer served, so that these small
    // extras go with a completed installation; one that cannot be copied
    // leaves nothing behind and is done without.
    for (const char* file : OptionalFiles) {
        CopyOneFile(file);
    }
    return kCopied;
}

} // namespace

std::int16_t CopyFiles() {
    LZStart();
    const HWND dialog = CreateDialog(HINSTANCE{}, "copy", HWND{}, COPYPROC);
    const std::int16_t result = CopyEveryFile(dialog);
    DestroyWindow(dialog);
    LZDone();
    return result;
}

BOOL COPYPROC(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        CenterDialog(dialog);
        CancelRequested = 0;
        return TRUE;
    case WM_COMMAND:
        if (MessageBox(dialog, "Installation is not complete! Are you sure you want to quit?",
                       kProductCaption, MB_YESNO | MB_ICONQUESTION) == IDNO) {
            return FALSE;
        }
        CancelRequested = 1;
        return TRUE;
    default: return FALSE;
    }
}
