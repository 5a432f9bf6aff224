// The single-running-copy lock: an advisory lock on a file in the user's
// runtime directory. The system drops it when the process ends, so a copy that
// crashed never keeps the next one out.

#include "platform/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

std::map<std::string, int>& Held() {
    static std::map<std::string, int> held;
    return held;
}

// $XDG_RUNTIME_DIR, else the system's runtime folder for the user, else a
// private folder under /tmp.
std::string RuntimeDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') {
        return runtime;
    }
    const std::string system = "/run/user/" + std::to_string(::getuid());
    struct stat info {};
    if (::stat(system.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()) {
        return system;
    }
    const std::string own = "/tmp/coinwise-runtime-" + std::to_string(::getuid());
    ::mkdir(own.c_str(), 0700);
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
    const std::string path = RuntimeDirectory() + "/" + name + ".lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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

void ReleaseSingleInstance(const char* programName) {
    const auto held = Held().find(SafeName(programName));
    if (held != Held().end()) {
        ::close(held->second);
        Held().erase(held);
    }
}
