// The clipboard over the desktop's: text only, handed over in memory blocks.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"
#include "platform/kernel/kernel.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstring>
#include <string>

namespace {

// Puts the program's text on the desktop's clipboard. One flag shared by the calls holds the open
// state: a second open is refused until the close, and emptying, setting or closing without an
// open fails.
bool ClipboardOpen = false;

} // namespace

BOOL OpenClipboard(HWND) {
    if (ClipboardOpen) {
        return FALSE;
    }
    ClipboardOpen = true;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!ClipboardOpen) {
        return FALSE;
    }
    QGuiApplication::clipboard()->clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HGLOBAL text) {
    if (!ClipboardOpen || format != CF_TEXT) {
        return {};
    }
    const auto* bytes = static_cast<const char*>(GlobalLock(text));
    if (!bytes) {
        return {};
    }
    const std::size_t size = GlobalSize(text);
    // The text ends at its first zero byte, or at the block's size if it has none.
    std::string copy(bytes, strnlen(bytes, size));
    GlobalUnlock(text);
    // Success consumes the block; after the failures above it stays the caller's.
    GlobalFree(text);
    // The desktop's text has "\n" for a line end; a lone "\r" is kept.
    std::string desktop;
    desktop.reserve(copy.size());
    for (std::size_t i = 0; i < copy.size(); ++i) {
        // "a\r\r\nb" becomes "a\r\nb": only the "\r" right before "\n" goes.
        if (copy[i] == '\r' && i + 1 < copy.size() && copy[i + 1] == '\n') {
            continue;
        }
        desktop += copy[i];
    }
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(desktop.data(), static_cast<qsizetype>(desktop.size())));
    return text;
}

BOOL CloseClipboard() {
    if (!ClipboardOpen) {
        return FALSE;
    }
    ClipboardOpen = false;
    return TRUE;
}
