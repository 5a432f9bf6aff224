// The single-running-copy lock: an advisory lock on a file in the user's
// runtime directory. The system drops it when the process ends, so a copy that
// crashed never keeps the next one out.

#include "platform/kernel/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

std::map<std::string, int>& Held() {
    static std::map<std::string, int> held;
    return held;
}

std::optional<std::string> SystemFolderForTesting;
std::optional<std::string> FallbackFolderForTesting;

// /tmp is everyone's: a folder of that name that another user made first, or
// opened to others, or a link to elsewhere would let them hold the lock for
// good. It is used only when it is this user's own folder with no access for
// anyone else.
bool IsPrivateFolder(const std::string& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 077) == 0;
}

// $XDG_RUNTIME_DIR, else the system's runtime folder for the user, else a
// private folder under /tmp; empty, said on the standard error, when that one
// is not private.
std::string RuntimeDirectory(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') {
        return runtime;
    }
    const std::string system = SystemFolderForTesting.value_or("/run/user/" + std::to_string(::getuid()));
    struct stat info {};
    if (::stat(system.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()) {
        return system;
    }
    const std::string own =
        FallbackFolderForTesting.value_or("/tmp/coinwise-runtime-" + std::to_string(::getuid()));
    ::mkdir(own.c_str(), 0700);
    if (!IsPrivateFolder(own)) {
        std::fprintf(
            stderr,
            "%s: %s is not a folder of this user's alone, so it holds no lock: another copy may run\n",
            name.c_str(), own.c_str());
        return "";
    }
    return own;
}

std::string SafeName(const char* programName) {
    std::string name;
    for (const char* c = programName ? programName : ""; *c; ++c) {
        const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                           *c == '-' || *c == '_';
        name += plain ? *c : '_';
    }
    return name.empty() ? "program" : name;
}

} // namespace

BOOL ClaimSingleInstance(const char* programName) {
    const std::string name = SafeName(programName);
    if (Held().count(name)) {
        return TRUE;
    }
    const std::string folder = RuntimeDirectory(name);
    if (folder.empty()) {
        return TRUE; // no place for a lock: better a second copy than none
    }
    const std::string path = folder + "/" + name + ".lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return TRUE; // no place for a lock: better a second copy than none
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return FALSE;
    }
    Held()[name] = fd;
    return TRUE;
}

void SetLockFoldersForTesting(const char* system, const char* fallback) {
    SystemFolderForTesting = system ? std::optional<std::string>(system) : std::nullopt;
    FallbackFolderForTesting = fallback ? std::optional<std::string>(fallback) : std::nullopt;
}

void ReleaseSingleInstance(const char* programName) {
    const auto held = Held().find(SafeName(programName));
    if (held != Held().end()) {
        ::close(held->second);
        Held().erase(held);
    }
}
