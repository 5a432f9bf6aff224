/*
 * Writes and reads whole files named by DOS paths, turning failures into text for the caller. A
 * write fills a temporary file in the target's folder, flushes it and renames it over the target,
 * so the old content stays until the new is complete. MakeTemporaryBeside and
 * ReplaceWithFinishedFile split that sequence for a writer that fills the temporary by name in
 * between. A read checks the file's kind and size through the open descriptor before collecting
 * its bytes. The write paths share one pending test failure, used up by the first step that asks
 * for it.
 */
#include "platform/kernel/files.h"

#include "platform/kernel/kernel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// An errno value, or 0 when no failure is waiting.
int PendingWriteFailure = 0;

// Copies the message into the caller's buffer, cut to fit and terminated.
BOOL Fail(const char* message, char* reason, std::size_t reasonSize) {
    // A caller that wants no reason may pass null or size 0. With size 5, "Is a directory" is cut
    // to "Is a".
    if (reason && reasonSize > 0) {
        const std::size_t count = std::min(std::strlen(message), reasonSize - 1);
        std::memcpy(reason, message, count);
        reason[count] = '\0';
    }
    return FALSE;
}

// Takes the error as a value because the close or unlink that comes before it in the callers may
// change errno.
BOOL FailWithError(int error, char* reason, std::size_t reasonSize) {
    return Fail(std::strerror(error), reason, reasonSize);
}

// A test's failure, once, in place of the system call's own result.
bool TakePendingFailure() {
    if (PendingWriteFailure == 0) {
        return false;
    }
    errno = PendingWriteFailure;
    PendingWriteFailure = 0;
    return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // Asked before each write, so with no data the loop does not run and the failure stays
        // pending for the caller's next step.
        if (TakePendingFailure()) {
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
    // The mask can be read only by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The permissions the finished file gets: the old file's, or a new file's.
mode_t ModeFor(const std::string& native) {
    struct stat old {};
    if (::stat(native.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // Keeps the set-ID and sticky bits as well as the ordinary permissions. A new file under a
        // umask of 022 gets 0644.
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

} // namespace

BOOL WriteFileReplacing(const char* dosPath, const char* data, std::size_t size, char* reason,
                        std::size_t reasonSize) {
    const std::string native =
        dosPath ? DosPathToNative(dosPath, DosNameMatch::ExactForWriting) : std::string();
    const std::size_t slash = native.rfind('/');
    // Both a folder and a file name are needed; a path that ends in a slash has no name to write.
    if (native.empty() || slash == std::string::npos || slash + 1 == native.size()) {
        return FailWithError(ENOENT, reason, reasonSize);
    }
    const std::string folder = slash == 0 ? std::string("/") : native.substr(0, slash);
    const std::string name = native.substr(slash + 1);
    // The temporary must share the target's folder because a rename cannot cross file systems:
    // "/d/A.DAT" is written as "/d/.A.DAT.XXXXXX".
    std::string temporary = native.substr(0, slash + 1) + "." + name + ".XXXXXX";
    // mkostemp writes the chosen name over the X's, so it needs a writable, terminated buffer.
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return FailWithError(errno, reason, reasonSize);
    }
    temporary = pattern.data();
    // Each step's failure keeps its errno until the temporary file is gone.
    int error = 0;
    // The chain stops at the first failure, whose errno is then the one kept. mkostemp makes the
    // file private to its owner, hence the fchmod. The separate pending check catches a test
    // failure when there is no data, and fsync must precede the rename, or a crash could leave the
    // real name on unwritten content.
    if (::fchmod(fd, ModeFor(native)) != 0 || !WriteAll(fd, data, data ? size : 0) || TakePendingFailure() ||
        ::fsync(fd) != 0) {
        error = errno;
    }
    // A failed close can report a late write error, but it must not hide an earlier one.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), native.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return FailWithError(error, reason, reasonSize);
    }
    FlushFolder(folder);
    return TRUE;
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
        // If fstat failed, info is still zeroed and is no directory, so errno is used.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return FailWithError(error, reason, reasonSize);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail("Not a regular file", reason, reasonSize);
    }
    // Non-blocking mode was wanted for the open alone; the reads below should wait as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return FailWithError(error, reason, reasonSize);
    }
    // Refuses by the stated size before reading anything; the check in the loop covers a file that
    // grows meanwhile.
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
        // Exactly maxSize bytes pass and one more is refused, so memory use goes past the bound by
        // at most one buffer.
        if (whole.size() > maxSize) {
            ::close(fd);
            return Fail("The file is too large.", reason, reasonSize);
        }
    }
    ::close(fd);
    // The caller's string is filled only once the whole file has been read, so a failure leaves it
    // empty.
    data = std::move(whole);
    return TRUE;
}

std::string MakeTemporaryBeside(const std::string& nativePath) {
    const std::size_t slash = nativePath.rfind('/');
    if (slash == std::string::npos || slash + 1 == nativePath.size()) {
        // No system call has failed here, so errno is set by hand for the caller to read.
        errno = ENOENT;
        return {};
    }
    const std::string temporary =
        nativePath.substr(0, slash + 1) + "." + nativePath.substr(slash + 1) + ".XXXXXX";
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    // The descriptor serves to claim the name and set the permissions; the writer opens the file
    // again by name.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    ::fchmod(fd, ModeFor(nativePath));
    ::close(fd);
    return pattern.data();
}

BOOL ReplaceWithFinishedFile(const std::string& temporary, const std::string& nativePath, char* reason,
                             std::size_t reasonSize) {
    int error = 0;
    // The writer's own descriptor is gone, so the file is reopened; read access is enough for
    // fsync.
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || TakePendingFailure() || ::fsync(fd) != 0) {
        error = errno;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    if (error == 0 && ::rename(temporary.c_str(), nativePath.c_str()) != 0) {
        error = errno;
    }
    // The temporary is removed on failure, so the caller must write a new one before trying again.
    if (error != 0) {
        ::unlink(temporary.c_str());
        return FailWithError(error, reason, reasonSize);
    }
    const std::size_t slash = nativePath.rfind('/');
    FlushFolder(slash == 0 ? std::string("/") : nativePath.substr(0, slash));
    return TRUE;
}

void FailNextFileWriteForTesting(int error) {
    PendingWriteFailure = error;
}

BOOL DosPathOf(const char* nativePath, char* dosPath, std::size_t size) {
    const std::string dos = nativePath && *nativePath ? NativePathToDos(nativePath) : std::string();
    // The terminator needs a place too: "C:\A" takes a size of 5. On FALSE the buffer is left
    // untouched.
    if (dos.empty() || !dosPath || dos.size() + 1 > size) {
        return FALSE;
    }
    std::memcpy(dosPath, dos.c_str(), dos.size() + 1);
    return TRUE;
}
