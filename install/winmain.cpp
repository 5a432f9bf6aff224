// The installer's main flow: one copy at a time, the destination asked for
// until it passes every check, then the copy, the group and one closing word.

#include "install/install.h"

#include "platform/core/user.h"
#include "platform/dde/progman.h"
#include "platform/kernel/dos.h"
#include "platform/kernel/instance.h"
#include "platform/kernel/kernel.h"
#include "platform/start/application.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr UINT kWarning = MB_OK | MB_ICONEXCLAMATION;

// The free space in KB of the file system that will hold the destination,
// counted in 64 bits: today's drives hold more than a 32-bit byte count. The
// destination's drive letter is only where its path starts; a folder on it may
// be another file system mounted there. One that cannot be measured counts as
// full.
std::uint64_t DestinationFreeKB() {
    DiskFree free;
    if (GetDiskFreeOfPath(DestDir, &free) != 0) {
        return 0;
    }
    return FreeBytes(free) >> 10;
}

bool HasRoomOnDrive() {
    if (DestinationFreeKB() >= RequiredFreeKB) {
        return true;
    }
    char text[80];
    std::snprintf(text, sizeof text, "Not enough space on '%c' Drive. Select another drive..", DestDir[0]);
    MessageBox(HWND{}, text, "Drive Space", kWarning);
    return false;
}

// Checked before anything is made or copied: a group that could not take its
// items would follow a copy that succeeded.
bool FitsProgramManager() {
    char folder[sizeof DestDir + 1];
    std::snprintf(folder, sizeof folder, "%s\\", DestDir);
    if (ProgramItemsFit(folder)) {
        return true;
    }
    char text[kDestDirLength + 80];
    std::snprintf(text, sizeof text,
                  "Directory %s is too long for Program Manager. Select another directory..", DestDir);
    MessageBox(HWND{}, text, "Drive", kWarning);
    return false;
}

bool HasDirectory() {
    if (ChangeDirectory(DestDir) == 0 || MakeDirectory(DestDir) == 0) {
        return true;
    }
    char text[kDestDirLength + 80];
    std::snprintf(text, sizeof text, "Cannot create directory %s. Select another drive..", DestDir);
    MessageBox(HWND{}, text, "Drive", kWarning);
    return false;
}

// The destination dialog until a path passes; false when the user cancels.
bool AskDestination(HINSTANCE instance) {
    for (;;) {
        if (DialogBox(instance, "install", HWND{}, INSTALLPROC) != IDOK) {
            return false;
        }
        if (FitsProgramManager() && HasRoomOnDrive() && HasDirectory()) {
            return true;
        }
    }
}

void ShowSourceDirTooLong() {
    char text[160];
    std::snprintf(text, sizeof text,
                  "Cannot read the installation files from a directory longer than %d characters. Copy them "
                  "to a shorter path and run Install again...",
                  kSourceDirSize - 1);
    MessageBox(HWND{}, text, "File Error", kWarning);
}

} // namespace

bool SetSourceDir(const char* moduleFileName) {
    const char* last = std::strrchr(moduleFileName, '\\');
    const std::size_t length = last ? static_cast<std::size_t>(last - moduleFileName) + 1 : 0;
    if (length >= sizeof SourceDir) {
        // Cut to fit, the path would name an ancestor folder, whose files of
        // the same names would be installed instead.
        ShowSourceDirTooLong();
        return false;
    }
    std::memcpy(SourceDir, moduleFileName, length);
    SourceDir[length] = '\0';
    return true;
}

void RunInstallation(HINSTANCE instance) {
    if (!AskDestination(instance)) {
        return;
    }
    std::strcat(DestDir, "\\");
    switch (CopyFiles()) {
    case kCopied:
        if (AddProgramGroup(instance)) {
            MessageBox(HWND{}, "Installation is complete", kProductCaption, MB_OK);
        } else {
            MessageBox(
                HWND{},
                "Problem adding application(s) to Windows Program Manager.. Check system disks and run "
                "Install again...",
                "Install Error", kWarning);
        }
        break;
    case kCopyFailed:
        MessageBox(HWND{},
                   "An error has occurred during File copying. Check system disks and run Install again...",
                   "File Error", kWarning);
        break;
    default: break;
    }
}

namespace {

// The single-copy lock, let go however WinMain returns: a program that is slow
// to end (its Program Manager stuck) must not keep the next run out.
class SingleCopy {
public:
    SingleCopy() : held_(ClaimSingleInstance(kLockName) == TRUE) {}
    ~SingleCopy() {
        if (held_) {
            ReleaseSingleInstance(kLockName);
        }
    }
    SingleCopy(const SingleCopy&) = delete;
    SingleCopy& operator=(const SingleCopy&) = delete;
    bool Held() const { return held_; }

private:
    static constexpr const char* kLockName = "coinwise-install";
    bool held_;
};

} // namespace

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, const char*, int) {
    if (previousInstance) {
        return 0;
    }
    const SingleCopy lock;
    if (!lock.Held()) {
        return 0;
    }
    WNDCLASS wc;
    wc.lpfnWndProc = DDECLIENTPROC;
    wc.hInstance = instance;
    wc.lpszClassName = kClientClass;
    if (!RegisterClass(wc)) {
        return 0;
    }
    // Room for any path this machine makes, so that a long one is seen whole.
    char moduleFileName[4096];
    const int length = GetModuleFileName(ProgramInstance(), moduleFileName, sizeof moduleFileName);
    if (length >= static_cast<int>(sizeof moduleFileName) - 1) {
        ShowSourceDirTooLong();
        return 0;
    }
    if (!SetSourceDir(moduleFileName)) {
        return 0;
    }
    StartProgramManager();
    RunInstallation(instance);
    StopProgramManager(); // its thread ends first, unless it is stuck
    return 0;
}

// The installer has no command-line tool of its own.
const HeadlessEntry* ProgramHeadlessEntry() {
    return nullptr;
}
