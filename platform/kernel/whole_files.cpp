#include "platform/kernel/whole_files.h"

#include "platform/kernel/kernel.h"
#include "platform/kernel/temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

int PendingWriteFailure = 0;
FileWriteStep PendingFailureStep = FileWriteStep::Write;
void (*StepObserver)(FileWriteStep) = nullptr;

// The most links a chain may hold, as the system's own MAXSYMLINKS.
constexpr int kMostLinks = 40;

// Copies the message into the caller's buffer, cut to fit and terminated.
BOOL Fail(const char* message, char* reason, std::size_t reasonSize) {
    if (reason && reasonSize > 0) {
        const std::size_t count = std::min(std::strlen(message), reasonSize - 1);
        std::memcpy(reason, message, count);
        reason[count] = '\0';
    }
    return FALSE;
}

BOOL FailWithError(int error, char* reason, std::size_t reasonSize) {
    return Fail(std::strerror(error), reason, reasonSize);
}

// A test's failure, once, in place of the system call's own result: at the
// step it was asked for (a write also taking the flush of an empty file).
bool TakePendingFailure(FileWriteStep step) {
    if (StepObserver) {
        StepObserver(step);
    }
    if (PendingWriteFailure == 0 ||
        (PendingFailureStep == FileWriteStep::Flush && step != FileWriteStep::Flush)) {
        return false;
    }
    errno = PendingWriteFailure;
    PendingWriteFailure = 0;
    return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        if (TakePendingFailure(FileWriteStep::Write)) {
            return false;
        }
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The permissions the finished file gets: the old file's, or a new file's.
mode_t ModeFor(const std::string& native) {
    struct stat old {};
    if (::stat(native.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        return old.st_mode & 07777;
    }
    return 0666 & ~CurrentUmask();
}

// Flushes the folder, so that the rename itself outlives a crash. A file
// system that cannot flush folders has nothing to lose here.
void FlushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Where a file is written: the file a chain of symbolic links ends at, so
// that the link stays a link and the file it names gets the new text, as a
// desktop editor writes through it. Empty with errno set (ELOOP for a chain
// too long or a loop).
std::string FinalTarget(std::string path) {
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path; // a file not there yet is written new
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return {};
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : path.substr(0, path.rfind('/') + 1) + target;
    }
    errno = ELOOP;
    return {};
}

// The file's own refusal, before anything is written: a read-only file
// stays as it is, as a desktop editor keeps it (root may write it, as with
// any editor). 0 when it may be written or is not there yet.
int RefusalOf(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0; // no file, or one the rename itself refuses (a folder)
    }
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// A file's place: its folder (ending in '/') and name; empty when the path
// names no file.
struct Place {
    std::string folder;
    std::string name;
};

Place PlaceOf(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    if (target.empty() || slash == std::string::npos || slash + 1 == target.size()) {
        return {};
    }
    return {target.substr(0, slash + 1), target.substr(slash + 1)};
}

// Writes the file at `native` by a temporary file beside the file it names;
// 0, or the errno of the step that failed, with the old file as it was.
int WriteReplacing(const std::string& native, const char* data, std::size_t size) {
    const std::string target = native.empty() ? std::string() : FinalTarget(native);
    if (target.empty()) {
        return native.empty() ? ENOENT : errno;
    }
    const Place place = PlaceOf(target);
    if (place.name.empty()) {
        return ENOENT;
    }
    if (const int refusal = RefusalOf(target)) {
        return refusal;
    }
    RemoveStaleTemporaries(place.folder, place.name);
    std::string temporary = TemporaryPattern(place.folder, place.name);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    // Held until the file is closed: a later writer's clearing of stale
    // temporaries leaves this one alone.
    ::flock(fd, LOCK_EX);
    const int guard = GuardTemporary(temporary);
    // Each step's failure keeps its errno until the temporary file is gone.
    int error = 0;
    if (::fchmod(fd, ModeFor(target)) != 0 || !WriteAll(fd, data, data ? size : 0) ||
        TakePendingFailure(FileWriteStep::Flush) || ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
    }
    ReleaseTemporary(guard);
    if (error == 0) {
        FlushFolder(place.folder);
    }
    return error;
}

} // namespace

BOOL WriteFileReplacing(const char* dosPath, const char* data, std::size_t size, char* reason,
                        std::size_t reasonSize) {
    const std::string native =
        dosPath ? DosPathToNative(dosPath, DosNameMatch::ExactForWriting) : std::string();
    return WriteNativeFileReplacing(native, data, size, reason, reasonSize);
}

BOOL WriteNativeFileReplacing(const std::string& nativePath, const char* data, std::size_t size, char* reason,
                              std::size_t reasonSize) {
    const int error = WriteReplacing(nativePath, data, size);
    return error == 0 ? TRUE : FailWithError(error, reason, reasonSize);
}

int WhyNotWritable(const std::string& nativePath) {
    const std::string target = nativePath.empty() ? std::string() : FinalTarget(nativePath);
    if (target.empty()) {
        return nativePath.empty() ? ENOENT : errno;
    }
    const Place place = PlaceOf(target);
    if (place.name.empty()) {
        return ENOENT;
    }
    if (const int refusal = RefusalOf(target)) {
        return refusal;
    }
    std::string trial = TemporaryPattern(place.folder, place.name);
    const int fd = ::mkostemp(trial.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    ::unlink(trial.c_str());
    return 0;
}

BOOL ReadWholeFile(const char* dosPath, std::size_t maxSize, std::string& data, char* reason,
                   std::size_t reasonSize) {
    data.clear();
    const std::string native = dosPath ? DosPathToNative(dosPath) : std::string();
    if (native.empty()) {
        return FailWithError(ENOENT, reason, reasonSize);
    }
    // Opened without waiting: a FIFO with no writer would otherwise hold the
    // open, and the program, until one came.
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return FailWithError(errno, reason, reasonSize);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return FailWithError(error, reason, reasonSize);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail("Not a regular file", reason, reasonSize);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return FailWithError(error, reason, reasonSize);
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxSize) {
        ::close(fd);
        return Fail("The file is too large.", reason, reasonSize);
    }
    // Read one byte past the bound: a file that grew, or one whose size the
    // system does not know ahead, is refused all the same.
    std::string whole;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            return FailWithError(error, reason, reasonSize);
        }
        if (count == 0) {
            break;
        }
        whole.append(buffer, static_cast<std::size_t>(count));
        if (whole.size() > maxSize) {
            ::close(fd);
            return Fail("The file is too large.", reason, reasonSize);
        }
    }
    ::close(fd);
    data = std::move(whole);
    return TRUE;
}

void FailNextFileWriteForTesting(int error, FileWriteStep step) {
    PendingWriteFailure = error;
    PendingFailureStep = step;
}

void ObserveFileWriteStepsForTesting(void (*observer)(FileWriteStep)) {
    StepObserver = observer;
}

BOOL DosPathOf(const char* nativePath, char* dosPath, std::size_t size) {
    const std::string dos = nativePath && *nativePath ? NativePathToDos(nativePath) : std::string();
    if (dos.empty() || !dosPath || dos.size() + 1 > size) {
        return FALSE;
    }
    std::memcpy(dosPath, dos.c_str(), dos.size() + 1);
    return TRUE;
}
