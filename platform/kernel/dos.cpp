// The disk services over the drive table: each DOS path becomes the native
// path of its mapped folder, and the answers come from the file system there.

#include "platform/kernel/dos.h"
#include "platform/kernel/kernel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace {

// The largest sector size reported; a bigger block is expressed as several sectors per cluster.
constexpr DWORD kSectorBytes = 512;

// Keyed by upper-case letter. An entry here is answered instead of measuring the file system.
std::map<char, DiskFree>& FixedFreeSpace() {
    static std::map<char, DiskFree> table;
    return table;
}

// Changed by ChangeDirectory alone, and only on success. CurrentDirectory hands out a pointer into
// this string, so a later change of directory can make that pointer stale.
std::string& Current() {
    static std::string current;
    return current;
}

// Counts from 0 and checks no range, so callers must first make sure of 0 to 25.
char DriveLetter(int driveFromA) {
    return static_cast<char>('A' + driveFromA);
}

bool IsMapped(char letter) {
    return !DosPathToNative(std::string(1, letter) + ":\\").empty();
}

bool IsDirectory(const std::string& native) {
    struct stat info {};
    return !native.empty() && ::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A drive's root is always there on DOS; a mapped folder that does not exist
// yet (C: on a first run) is made when the drive is first used.
void EnsureDriveRoot(char letter) {
    const std::string root = DosPathToNative(std::string(1, letter) + ":\\");
    if (root.empty() || IsDirectory(root)) {
        return;
    }
    // Makes the folders from the top down: "/a/b" gives "/a", then "/a/b". The search starts at 1
    // to skip the leading slash. Results are ignored because a parent that exists also makes mkdir
    // fail; callers find out afterwards whether the folder is there.
    for (std::size_t slash = root.find('/', 1);; slash = root.find('/', slash + 1)) {
        ::mkdir(root.substr(0, slash).c_str(), 0755);
        if (slash == std::string::npos) {
            return;
        }
    }
}

// A null or empty path gives '\0', which lets callers use the result before they test the pointer.
char UpperDrive(const char* dosPath) {
    return dosPath && dosPath[0] ? static_cast<char>(std::toupper(static_cast<unsigned char>(dosPath[0])))
                                 : '\0';
}

WORD DosError(int error) {
    switch (error) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    default: return 5;
    }
}

} // namespace

UINT GetDriveType(int drive) {
    if (drive < 0 || drive >= 26) {
        return DRIVE_UNKNOWN;
    }
    return IsMapped(DriveLetter(drive)) ? DRIVE_FIXED : DRIVE_UNKNOWN;
}

// Here 3 means C:, while GetDriveType takes 2 for it, hence the subtraction.
int GetDiskFree(int drive, DiskFree* free) {
    if (!free || drive < 1 || drive > 26) {
        return -1;
    }
    return GetDiskFreeOfPath((std::string(1, DriveLetter(drive - 1)) + ":\\").c_str(), free);
}

int GetDiskFreeOfPath(const char* dosPath, DiskFree* free) {
    const char letter = UpperDrive(dosPath);
    if (!free || letter < 'A' || letter > 'Z' || !IsMapped(letter)) {
        return -1;
    }
    // Comes after the mapping check, so a fixed figure does not make an unmapped drive exist, and
    // before EnsureDriveRoot, so no folder is made for it.
    if (const auto fixed = FixedFreeSpace().find(letter); fixed != FixedFreeSpace().end()) {
        *free = fixed->second;
        return 0;
    }
    EnsureDriveRoot(letter);
    const std::string root = DosPathToNative(std::string(1, letter) + ":\\");
    std::string folder = DosPathToNative(dosPath);
    // A folder that is not made yet will be made on the file system of its
    // deepest existing ancestor, which may be mounted below the drive's root.
    while (folder.size() > root.size() && !IsDirectory(folder) && folder.rfind('/') != std::string::npos) {
        folder.erase(std::max<std::size_t>(folder.rfind('/'), 1));
    }
    if (!IsDirectory(folder)) {
        folder = root;
    }
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) {
        return -1;
    }
    // The block counts of statvfs are in units of f_frsize; f_bsize stands in when that is zero.
    const std::uint64_t blockBytes = info.f_frsize ? info.f_frsize : info.f_bsize;
    constexpr std::uint64_t kMostClusters = std::numeric_limits<DWORD>::max();
    // A 4096-byte block becomes 8 sectors of 512 bytes; a 256-byte block becomes 1 sector of 256.
    free->bytesPerSector = blockBytes < kSectorBytes ? static_cast<DWORD>(blockBytes) : kSectorBytes;
    free->sectorsPerCluster =
        static_cast<DWORD>(std::max<std::uint64_t>(1, blockBytes / free->bytesPerSector));
    // f_bavail leaves out the blocks reserved for privileged users. Counts are capped at the
    // largest DWORD, since a plain cast would wrap a huge disk round to a small figure.
    free->availableClusters = static_cast<DWORD>(std::min<std::uint64_t>(info.f_bavail, kMostClusters));
    free->totalClusters = static_cast<DWORD>(std::min<std::uint64_t>(info.f_blocks, kMostClusters));
    return 0;
}

std::uint64_t FreeBytes(const DiskFree& free) {
    // Widening the first factor makes the whole product 64-bit: 2,000,000 clusters of 8 sectors of
    // 512 bytes are 8,192,000,000 bytes, more than 32 bits hold.
    return std::uint64_t{free.availableClusters} * free.sectorsPerCluster * free.bytesPerSector;
}

void SetDiskFreeForTesting(char letter, const DiskFree* free) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (free) {
        FixedFreeSpace()[upper] = *free;
    } else {
        FixedFreeSpace().erase(upper);
    }
}

int ChangeDirectory(const char* dosPath) {
    // The root must be made before the test below, or changing to "C:\" would fail on a first run.
    EnsureDriveRoot(UpperDrive(dosPath));
    if (!dosPath || !IsDirectory(DosPathToNative(dosPath))) {
        return -1;
    }
    Current() = dosPath;
    return 0;
}

int MakeDirectory(const char* dosPath) {
    EnsureDriveRoot(UpperDrive(dosPath));
    const std::string native = dosPath ? DosPathToNative(dosPath) : std::string();
    // The file system's root cannot be made, and an empty result means no mapped drive. A
    // directory that already exists also ends in -1, through mkdir.
    if (native.empty() || native == "/") {
        return -1;
    }
    return ::mkdir(native.c_str(), 0777) == 0 ? 0 : -1;
}

const char* CurrentDirectory() {
    return Current().c_str();
}

HFILE OpenFile(const char* dosPath, OFSTRUCT* record, UINT style) {
    OFSTRUCT ignored;
    // A caller without a record gets a scratch one, so the steps below can fill it in without
    // testing for null.
    OFSTRUCT& out = record ? *record : ignored;
    out.nErrCode = 0;
    const std::string path = dosPath ? dosPath : "";
    // The record keeps at most 127 characters of the path; the open itself uses the full path.
    const std::size_t kept = std::min(path.size(), sizeof out.szPathName - 1);
    std::memcpy(out.szPathName, path.data(), kept);
    out.szPathName[kept] = '\0';
    const std::string native = DosPathToNative(path);
    if (native.empty()) {
        out.nErrCode = 3;
        return HFILE_ERROR;
    }
    out.fFixedDisk = 1;
    int flags = O_CLOEXEC;
    switch (style & 0x3) {
    case OF_WRITE: flags |= O_WRONLY; break;
    case OF_READWRITE: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    if (style & OF_CREATE) {
        // Creating needs write access, so anything but OF_READWRITE is opened write-only, even
        // when the style says OF_READ.
        flags = (flags & ~O_RDONLY) | ((style & 0x3) == OF_READWRITE ? 0 : O_WRONLY) | O_CREAT | O_TRUNC;
    }
    const int fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0) {
        out.nErrCode = DosError(errno);
        return HFILE_ERROR;
    }
    // The system lets a folder be opened for reading, so it has to be turned away here, as access
    // denied.
    if (IsDirectory(native)) {
        ::close(fd);
        out.nErrCode = 5;
        return HFILE_ERROR;
    }
    if (style & OF_EXIST) {
        ::close(fd);
        // This 1 is a yes, not a handle, and must not be passed to CloseFile. Combined with
        // OF_CREATE, the file has still been created or emptied.
        return 1;
    }
    return fd;
}

long ReadFile(HFILE file, void* buffer, long count) {
    if (file < 0 || count < 0) {
        return -1;
    }
    long done = 0;
    // One read may bring less than asked for, so it repeats until the count is met or the file
    // ends; a short result means end of file. An error after some bytes returns -1, not the
    // partial count.
    while (done < count) {
        const ssize_t got =
            ::read(file, static_cast<char*>(buffer) + done, static_cast<std::size_t>(count - done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

long WriteFile(HFILE file, const void* buffer, long count) {
    if (file < 0 || count < 0) {
        return -1;
    }
    long done = 0;
    while (done < count) {
        const ssize_t put =
            ::write(file, static_cast<const char*>(buffer) + done, static_cast<std::size_t>(count - done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as a failure too, since repeating a write that makes no progress could loop
        // forever.
        if (put <= 0) {
            return -1;
        }
        done += put;
    }
    return done;
}

BOOL CloseFile(HFILE file) {
    return file >= 0 && ::close(file) == 0 ? TRUE : FALSE;
}
