// Temporary stand-ins for the platform's services (see pending_platform.h).

#include "export/pending_platform.h"

#include "platform/kernel/kernel.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

std::function<BOOL(OPENFILENAME*)> PendingSaveDialogForTesting;

namespace {
std::string clipboard;
std::string pending;
// The errno value that the next write with a temporary file to write to reports in place of
// writing; 0 lets it write.
int failNext = 0;

void Reason(int error, char* reason, std::size_t size) {
    if (reason && size > 0) {
        std::snprintf(reason, size, "%s", std::strerror(error));
    }
}
} // namespace

BOOL GetSaveFileName(OPENFILENAME* ofn) {
    return PendingSaveDialogForTesting ? PendingSaveDialogForTesting(ofn) : FALSE;
}

BOOL OpenClipboard(HWND) {
    return TRUE;
}
BOOL EmptyClipboard() {
    clipboard.clear();
    return TRUE;
}
// Keeps the text up to its terminating zero and frees the block, so after a nonzero result the
// caller must neither use nor free it.
HANDLE SetClipboardData(UINT, HGLOBAL text) {
    if (const auto* data = static_cast<const char*>(GlobalLock(text))) {
        clipboard = data;
        GlobalUnlock(text);
    }
    GlobalFree(text);
    return HANDLE{1};
}
BOOL CloseClipboard() {
    return TRUE;
}
// Carriage returns are dropped, so rows ended by CR LF come back ended by LF alone.
std::string ClipboardTextForTesting() {
    std::string text;
    for (char c : clipboard) {
        if (c != '\r') {
            text += c;
        }
    }
    return text;
}

void FailNextFileWriteForTesting(int error) {
    failNext = error;
}

// The data goes to a temporary file that is then renamed over the target, so a failed write leaves
// an existing file as it was.
BOOL WriteFileReplacing(const char* dosPath, const char* data, std::size_t size, char* reason,
                        std::size_t reasonSize) {
    const std::string path = DosPathToNative(dosPath);
    if (path.empty()) {
        Reason(ENOENT, reason, reasonSize);
        return FALSE;
    }
    // Beside the target, because a rename cannot cross file systems; mkstemp puts the real name
    // into this string, which the rename and the unlink then use.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        Reason(errno, reason, reasonSize);
        return FALSE;
    }
    // Taken and cleared at once, so one request fails one write; the normal cleanup below still
    // removes the temporary file.
    int error = failNext;
    failNext = 0;
    if (!error && (write(fd, data, size) != static_cast<ssize_t>(size) || fsync(fd) != 0)) {
        error = errno;
    }
    close(fd);
    if (!error && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error) {
        unlink(temporary.c_str());
        Reason(error, reason, reasonSize);
        return FALSE;
    }
    return TRUE;
}

HDC CreatePdfDC(const char*) {
    return HDC{};
}
BOOL PdfDocumentResult(HDC, char* reason, std::size_t reasonSize) {
    Reason(ENOSYS, reason, reasonSize);
    return FALSE;
}
