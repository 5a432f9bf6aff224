// The desktop's own dialogs for choosing a file to open or to save to. The
// program speaks of files by DOS paths; the dialog shows this machine's
// folders and hands back the DOS path of what was chosen (kernel.h's drive
// table). Modal to the owner as DialogBox is: the owner is disabled meanwhile
// and the message loop runs nested.
#pragma once

#include "platform/types.h"

// Room for any file of this machine as a DOS path: PATH_MAX bytes of this
// machine's path, the drive's "X:" before it, and the terminator.
inline constexpr DWORD kDosPathRoom = 4096 + 3;

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002; // saving over a file asks first
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;   // the folder must exist
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;   // opening: the file must exist

struct OPENFILENAME {
    HWND hwndOwner = {};
    const char* lpstrFilter = nullptr; // pairs "Text\0pattern;pattern\0", ended by "\0"
    DWORD nFilterIndex = 1;            // 1-based; in: the filter offered first; out: the one chosen
    char* lpstrFile = nullptr;         // in: a DOS path or bare name to start with, or "";
                                       // out: the DOS path chosen (see the drive mapping)
    DWORD nMaxFile = 0;                // lpstrFile's size; a longer path is refused (FALSE)
    const char* lpstrTitle = nullptr;  // the dialog's caption; null: the desktop's default
    const char* lpstrDefExt = nullptr; // "coinwise": added when the name typed has no extension
                                       // (save); with several filters, the chosen filter's own
                                       // first extension is added instead
    DWORD Flags = 0;                   // OFN_OVERWRITEPROMPT, OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST
};

// FALSE when cancelled, when the chosen file lies on no mapped drive, or when
// its DOS path with its terminator does not fit in nMaxFile characters (the
// buffer is then left as it was, and a "File Error" box says "This path is too
// long to be used: PATH", so that it does not pass for Cancel). On TRUE
// lpstrFile holds the DOS path and nFilterIndex the filter chosen.
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);

// Deletes the dialog kept for the next Open or Save, so that the toolkit
// remembers its folders for the next run; at the program's end.
void ReleaseFileDialog();
