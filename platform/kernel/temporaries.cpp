#include "platform/kernel/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kRandomPart = 6; // what mkstemp puts in place of "XXXXXX"
constexpr std::size_t kHashDigits = 8;
constexpr long kUsualNameMax = 255;

// FNV-1a, 32 bits: enough to tell the temporaries of two long names apart
// that begin alike.
std::uint32_t HashOf(const std::string& text) {
    std::uint32_t hash = 2166136261U;
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 16777619U;
    }
    return hash;
}

// The first `count` bytes of the name, less the start of a UTF-8 character
// the cut would split.
std::string StartOf(const std::string& name, std::size_t count) {
    while (count > 0 && count < name.size() && (static_cast<unsigned char>(name[count]) & 0xC0) == 0x80) {
        --count;
    }
    return name.substr(0, count);
}

// The temporaries being written, for the signal handler: it may read only
// what a signal can interrupt safely, so each name sits in a fixed buffer
// that is marked in use once written and unmarked before it changes.
constexpr int kSignalSlots = 8;
char SignalNames[kSignalSlots][PATH_MAX];
volatile std::sig_atomic_t SignalNameInUse[kSignalSlots];
bool SignalHandlersInstalled = false;

// Removes the temporaries being written, then ends the program as the signal
// would have.
extern "C" void RemoveTemporariesAndEnd(int signal) {
    for (int slot = 0; slot < kSignalSlots; ++slot) {
        if (SignalNameInUse[slot]) {
            ::unlink(SignalNames[slot]);
        }
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void InstallSignalHandlers() {
    if (SignalHandlersInstalled) {
        return;
    }
    SignalHandlersInstalled = true;
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction action {};
            action.sa_handler = RemoveTemporariesAndEnd;
            sigemptyset(&action.sa_mask);
            sigaddset(&action.sa_mask, SIGTERM);
            sigaddset(&action.sa_mask, SIGINT);
            ::sigaction(signal, &action, nullptr);
        }
    }
}

// A writer holds a lock on its temporary while it writes, and a killed one's
// lock is gone with it: so a file no lock is held on is left over, while
// another program's save of the same file, under way, is left alone.
void RemoveIfStale(int folder, const char* entry) {
    const int fd = ::openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlinkat(folder, entry, 0);
    }
    ::close(fd);
}

} // namespace

std::string TemporaryStem(const std::string& name, long nameMax) {
    const std::size_t longest = static_cast<std::size_t>(std::max(nameMax, 32L)) - kRandomPart;
    if (name.size() + 2 <= longest) {
        return "." + name + ".";
    }
    char hash[kHashDigits + 1];
    std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(HashOf(name)));
    return "." + StartOf(name, longest - 3 - kHashDigits) + "~" + hash + ".";
}

std::string TemporaryPattern(const std::string& folder, const std::string& name) {
    const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return folder + TemporaryStem(name, nameMax > 0 ? nameMax : kUsualNameMax) + "XXXXXX";
}

bool IsTemporaryOf(const std::string& entry, const std::string& stem) {
    return entry.size() == stem.size() + kRandomPart && entry.compare(0, stem.size(), stem) == 0 &&
           std::all_of(entry.begin() + static_cast<long>(stem.size()), entry.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    const std::string pattern = TemporaryPattern(folder, name);
    const std::string stem = pattern.substr(folder.size(), pattern.size() - folder.size() - kRandomPart);
    DIR* directory = ::opendir(folder.c_str());
    if (!directory) {
        return;
    }
    while (const dirent* entry = ::readdir(directory)) {
        if (IsTemporaryOf(entry->d_name, stem)) {
            RemoveIfStale(::dirfd(directory), entry->d_name);
        }
    }
    ::closedir(directory);
}

int GuardTemporary(const std::string& temporary) {
    InstallSignalHandlers();
    if (temporary.size() >= PATH_MAX) {
        return -1;
    }
    for (int slot = 0; slot < kSignalSlots; ++slot) {
        if (!SignalNameInUse[slot]) {
            std::memcpy(SignalNames[slot], temporary.c_str(), temporary.size() + 1);
            SignalNameInUse[slot] = 1;
            return slot;
        }
    }
    return -1;
}

void ReleaseTemporary(int slot) {
    if (slot >= 0 && slot < kSignalSlots) {
        SignalNameInUse[slot] = 0;
    }
}
