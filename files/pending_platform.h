// TEMPORARY: the platform's file dialogs and file services as agreed for them,
// declared here until the platform's own headers (platform/core/commdlg.h,
// platform/kernel/files.h) are merged; then this file and its stand-in
// definitions go, and their includes name the platform's headers.
#pragma once

#include "platform/types.h"

#include <cstddef>
#include <functional>
#include <string>

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAME {
    HWND hwndOwner = {};
    const char* lpstrFilter = nullptr;
    DWORD nFilterIndex = 1;
    char* lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    const char* lpstrTitle = nullptr;
    const char* lpstrDefExt = nullptr;
    DWORD Flags = 0;
};
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);

BOOL WriteFileReplacing(const char* dosPath, const char* data, std::size_t size, char* reason,
                        std::size_t reasonSize);
BOOL ReadWholeFile(const char* dosPath, std::size_t maxSize, std::string& data, char* reason,
                   std::size_t reasonSize);
void FailNextFileWriteForTesting(int error);
BOOL DosPathOf(const char* nativePath, char* dosPath, std::size_t size);

// The stand-in's answer to a file dialog: the DOS path chosen, or false for a
// cancelled dialog. No answer set: every dialog is cancelled.
using FileDialogAnswer = std::function<bool(const OPENFILENAME& ofn, bool save, std::string& path)>;
void SetFileDialogAnswerForTesting(FileDialogAnswer answer);
