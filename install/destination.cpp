// The destination dialog, its path check, and the centring both installer
// dialogs share.

#include "install/install.h"

#include "platform/core/user.h"
#include "platform/kernel/dos.h"

#include <cstring>

// Asks for the destination folder and checks the drive and characters of what is typed.
// INSTALLPROC fills the field from DestDir when the dialog opens; on OK the text goes through
// CheckDestinationPath, and only a path that passes is stored in DestDir and ends the dialog. A
// failing one is reported and the dialog stays open with the focus back in the field. The copying
// and the program group later read the globals defined here.
char SourceDir[kSourceDirSize] = {};
char DestDir[kDestDirLength + 2] = "C:\\COINWISE";
// Cleared when the copy dialog opens and set once the user confirms quitting there; the copy loop
// reads it before each of the InstallFiles.
std::int16_t CancelRequested = 0;

namespace {

enum Control : int {
    kPathField = 105,
};

// Letters, digits, punctuation and the blank; nothing outside 7-bit ASCII,
// which DOS names do not take.
bool IsPrintable(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 0x20 && code < 0x7F;
}

void OnInitDialog(HWND dialog) {
    CenterDialog(dialog);
    SendDlgItemMessage(dialog, kPathField, EM_LIMITTEXT, kDestDirLength, 0);
    SetDlgItemText(dialog, kPathField, DestDir);
    // The caption beside the field has no id to tie it by; it names the field.
    SetAccessibleName(GetDlgItem(dialog, kPathField), "Copy to:");
}

// The number is a position, so an unprintable character among the first three gets the message of
// its place, such as "Drive incorrect" for one at the start.
void ShowPathMessage(std::int16_t failure) {
    const char* text = nullptr;
    switch (failure) {
    case 1: text = "Drive incorrect"; break;
    case 2: text = "Missing ':'"; break;
    case 3: text = "Missing '\\'"; break;
    default: return; // a bad character further on: the beep says it
    }
    MessageBox(HWND{}, text, "Data Entry", MB_OK | MB_ICONEXCLAMATION);
}

void OnOk(HWND dialog) {
    char path[kDestDirLength + 1] = {};
    GetDlgItemText(dialog, kPathField, path, sizeof path);
    const std::int16_t failure = CheckDestinationPath(path);
    if (failure > 0) {
        MessageBeep(MB_ICONASTERISK);
        ShowPathMessage(failure);
        SetFocus(GetDlgItem(dialog, kPathField));
        return;
    }
    const std::size_t length = std::strlen(path);
    // One trailing backslash is dropped because one is appended after acceptance: "C:\APPS\" is
    // stored as "C:\APPS".
    if (length > 0 && path[length - 1] == '\\') {
        path[length - 1] = '\0';
    }
    std::strcpy(DestDir, path);
    EndDialog(dialog, IDOK);
}

} // namespace

// Stops at the first failure: "CX\APPS" gives 2, "C:APPS" gives 3, and a tab at index 5 gives 6.
std::int16_t CheckDestinationPath(const char* path) {
    if (!path || !*path) {
        return 1;
    }
    for (std::int16_t i = 0; path[i]; ++i) {
        const char c = path[i];
        if (!IsPrintable(c)) {
            return static_cast<std::int16_t>(i + 1);
        }
        // Drives are numbered from 0 for A, so 'C' asks about drive 2.
        if (i == 0 && GetDriveType(static_cast<unsigned char>(c) - 'A') == DRIVE_UNKNOWN) {
            return 1;
        }
        if (i == 1 && c != ':') {
            return 2;
        }
        if (i == 2 && c != '\\') {
            return 3;
        }
    }
    return 0;
}

void CenterDialog(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    // Signed 16-bit sizes, halved and thirded toward zero.
    const auto width = static_cast<std::int16_t>(rect.right - rect.left);
    const auto height = static_cast<std::int16_t>(rect.bottom - rect.top);
    const auto screenWidth = static_cast<std::int16_t>(GetSystemMetrics(SM_CXSCREEN));
    const auto screenHeight = static_cast<std::int16_t>(GetSystemMetrics(SM_CYSCREEN));
    // A 200 by 120 window on a 640 by 480 screen lands at x 220, y 120; one 10 wider than the
    // screen starts at x -5.
    const int x = static_cast<std::int16_t>(screenWidth - width) / 2;
    const int y = static_cast<std::int16_t>(screenHeight - height) / 3;
    SetWindowPos(window, HWND{}, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowText(window, kProductCaption);
}

BOOL INSTALLPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: OnInitDialog(dialog); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(static_cast<LPARAM>(wParam))) {
        case IDOK: OnOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}
