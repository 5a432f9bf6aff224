// TEMPORARY stand-ins for the platform's file dialogs and file services (see
// pending_platform.h): no dialog is shown, and files are written as the
// platform will write them, through a temporary file renamed into place.

#include "files/pending_platform.h"

#include "platform/kernel/kernel.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

FileDialogAnswer Answer;
// An errno value for one write to fail with; 0 lets writes run normally.
int NextWriteError = 0;

BOOL Fail(int error, char* reason, std::size_t reasonSize) {
    if (reason && reasonSize > 0) {
        std::snprintf(reason, reasonSize, "%s", std::strerror(error));
    }
    return FALSE;
}

// Shared by both boxes. The caller's buffer is written only on success, so a cancelled box or an
// overlong path leaves the start name in it.
BOOL AskFileName(OPENFILENAME* ofn, bool save) {
    std::string path;
    if (!ofn || !ofn->lpstrFile || !Answer || !Answer(*ofn, save, path)) {
        return FALSE;
    }
    // The dot is looked for only after the last backslash: C:\A.B\LOAN still gets the extension.
    // Without a backslash, rfind gives npos, and adding 1 wraps to 0, so the whole name is
    // searched.
    if (save && ofn->lpstrDefExt && path.find('.', path.rfind('\\') + 1) == std::string::npos) {
        path += std::string(".") + ofn->lpstrDefExt;
    }
    // nMaxFile counts the terminator, so 260 admits at most 259 characters. The extension is
    // already included in the size.
    if (path.size() + 1 > ofn->nMaxFile) {
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    return TRUE;
}

} // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) {
    return AskFileName(ofn, false);
}

BOOL GetSaveFileName(OPENFILENAME* ofn) {
    return AskFileName(ofn, true);
}

void SetFileDialogAnswerForTesting(FileDialogAnswer answer) {
    Answer = std::move(answer);
}

void FailNextFileWriteForTesting(int error) {
    NextWriteError = error;
}

BOOL WriteFileReplacing(const char* dosPath, const char* data, std::size_t size, char* reason,
                        std::size_t reasonSize) {
    const std::string native = DosPathToNative(dosPath ? dosPath : "");
    if (native.empty()) {
        return Fail(ENOENT, reason, reasonSize);
    }
    const std::filesystem::path target(native);
    // The temporary file sits in the target's own directory because rename cannot move a file
    // across file systems. mkstemp replaces the six X characters in this string, which then names
    // the file actually created.
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int file = mkstemp(temporary.data());
    if (file < 0) {
        return Fail(errno, reason, reasonSize);
    }
    // Taken and reset in one step, so just one write fails. A call that returns before this point
    // leaves the error waiting for the next.
    int error = std::exchange(NextWriteError, 0);
    std::size_t written = 0;
    // write may accept fewer bytes than asked: with 10 bytes and a first count of 4, the next pass
    // offers the remaining 6 from offset 4.
    while (error == 0 && written < size) {
        const ssize_t count = write(file, data + written, size - written);
        if (count < 0) {
            error = errno;
        } else {
            written += static_cast<std::size_t>(count);
        }
    }
    // The data is flushed before the rename, so the target's name is not given to contents still
    // waiting to reach the disk.
    if (error == 0 && fsync(file) != 0) {
        error = errno;
    }
    // The file is closed even after a failure, but an earlier error is kept as the reason to
    // report.
    if (close(file) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && std::rename(temporary.c_str(), native.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        // Up to the rename the target is untouched, so removing the temporary file leaves the old
        // contents in place. The reason comes from the saved error, as unlink may change errno.
        unlink(temporary.c_str());
        return Fail(error, reason, reasonSize);
    }
    return TRUE;
}

BOOL ReadWholeFile(const char* dosPath, std::size_t maxSize, std::string& data, char* reason,
                   std::size_t reasonSize) {
    const std::string native = DosPathToNative(dosPath ? dosPath : "");
    if (native.empty()) {
        return Fail(ENOENT, reason, reasonSize);
    }
    const int file = open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return Fail(errno, reason, reasonSize);
    }
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
        close(file);
        return Fail(error, reason, reasonSize);
    }
    // Refuses an oversized file before reading it and before the caller's string is cleared.
    if (static_cast<std::size_t>(status.st_size) > maxSize) {
        close(file);
        if (reason && reasonSize > 0) {
            std::snprintf(reason, reasonSize, "%s", "The file is too large.");
        }
        return FALSE;
    }
    data.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(file, buffer, sizeof buffer);
        if (count < 0) {
            // Saved first because close may overwrite errno.
            const int error = errno;
            close(file);
            return Fail(error, reason, reasonSize);
        }
        if (count == 0) {
            break;
        }
        data.append(buffer, static_cast<std::size_t>(count));
        // The size is tested again because the file can grow after fstat. On this failure the
        // caller's string holds what was read so far.
        if (data.size() > maxSize) {
            close(file);
            if (reason && reasonSize > 0) {
                std::snprintf(reason, reasonSize, "%s", "The file is too large.");
            }
            return FALSE;
        }
    }
    close(file);
    return TRUE;
}

BOOL DosPathOf(const char* nativePath, char* dosPath, std::size_t size) {
    std::error_code error;
    // Relative paths are taken from the current directory. lexically_normal then resolves dots by
    // text alone, turning /a/b/../c into /a/c without needing the file to exist.
    const std::filesystem::path absolute = std::filesystem::absolute(nativePath ? nativePath : "", error);
    const std::string dos = error ? std::string() : NativePathToDos(absolute.lexically_normal().string());
    if (dos.empty() || dos.size() + 1 > size) {
        return FALSE;
    }
    std::memcpy(dosPath, dos.c_str(), dos.size() + 1);
    return TRUE;
}
