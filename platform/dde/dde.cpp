// The global atoms that name DDE services and topics; the conversations'
// blocks are the kernel's global memory blocks, and the windows they run
// between may be served by threads of their own (thread_windows.cpp).

#include "platform/dde/dde.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// The atoms are shared with the threads that serve other tasks' windows.
std::mutex Lock;

// ---- Atoms and blocks --------------------------------------------------------

struct AtomEntry {
    std::string name;
    int uses = 0;
};
constexpr ATOM kFirstAtom = 0xC000;
constexpr std::size_t kLongestAtomName = 255;

std::map<ATOM, AtomEntry>& Atoms() {
    static std::map<ATOM, AtomEntry> atoms;
    return atoms;
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

ATOM GlobalAddAtom(const char* name) {
    const std::string text = name ? name : "";
    if (text.empty() || text.size() > kLongestAtomName) {
        return 0;
    }
    const std::lock_guard<std::mutex> guard(Lock);
    for (auto& [atom, entry] : Atoms()) {
        if (SameName(entry.name, text)) {
            ++entry.uses;
            return atom;
        }
    }
    for (ATOM atom = kFirstAtom; atom != 0; ++atom) {
        if (!Atoms().count(atom)) {
            Atoms()[atom] = AtomEntry{text, 1};
            return atom;
        }
    }
    return 0;
}

ATOM GlobalDeleteAtom(ATOM atom) {
    const std::lock_guard<std::mutex> guard(Lock);
    const auto found = Atoms().find(atom);
    if (found == Atoms().end()) {
        return atom;
    }
    if (--found->second.uses <= 0) {
        Atoms().erase(found);
    }
    return 0;
}

UINT GlobalGetAtomName(ATOM atom, char* buffer, int size) {
    if (!buffer || size < 1) {
        return 0;
    }
    const std::lock_guard<std::mutex> guard(Lock);
    const auto found = Atoms().find(atom);
    if (found == Atoms().end()) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t count = std::min(found->second.name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, found->second.name.data(), count);
    buffer[count] = '\0';
    return static_cast<UINT>(count);
}
