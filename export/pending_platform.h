// Temporary: the declarations of the platform's file dialog, clipboard,
// replacing write and PDF context as agreed, until the platform provides
// them; removed then, with pending_platform.cpp.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/types.h"

#include <cstddef>
#include <functional>
#include <string>

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x0002;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x0800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;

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
BOOL GetSaveFileName(OPENFILENAME* ofn);

inline constexpr UINT CF_TEXT = 1;
BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
using HANDLE = HGLOBAL;
HANDLE SetClipboardData(UINT format, HGLOBAL text);
BOOL CloseClipboard();
std::string ClipboardTextForTesting();

BOOL WriteFileReplacing(const char* dosPath, const char* data, std::size_t size, char* reason,
                        std::size_t reasonSize);
void FailNextFileWriteForTesting(int error);

HDC CreatePdfDC(const char* dosPath);
BOOL PdfDocumentResult(HDC dc, char* reason, std::size_t reasonSize);

// The tests' answer to the next save dialogs, until the platform's observer.
extern std::function<BOOL(OPENFILENAME*)> PendingSaveDialogForTesting;
