#include "shell/shell.h"

#include "platform/kernel/kernel.h"
#include "state/app_state.h"

#include <cstring>

char HelpPath[kHelpPathSize];

namespace {
constexpr char kHelpFileName[] = "coinwise.hlp";
}

void BuildHelpPathFrom(const char* moduleFileName, std::span<char, kHelpPathSize> buffer) {
    char* path = buffer.data();
    std::strncpy(path, moduleFileName, kHelpPathSize - 1);
    path[kHelpPathSize - 1] = '\0';
    int n = static_cast<int>(std::strlen(path));
    // Cut behind the last '\' or ':'; with neither, the name stays whole and n is 0.
    int separator = -1;
    for (int i = n - 1; i >= 0; --i) {
        if (path[i] == '\\' || path[i] == ':') {
            separator = i;
            break;
        }
    }
    if (separator >= 0) {
        path[separator + 1] = '\0';
        n = separator;
    } else {
        n = 0;
    }
    // The directory, the 12-character name and its terminator must fit.
    const char* name = n + 13 < kHelpPathSize ? kHelpFileName : "?";
    const std::size_t length = std::strlen(path);
    std::strncpy(path + length, name, kHelpPathSize - 1 - length);
    path[kHelpPathSize - 1] = '\0';
}

void BuildHelpPath(std::span<char, kHelpPathSize> buffer) {
    char module[kHelpPathSize];
    GetModuleFileName(Instance, module, kHelpPathSize);
    BuildHelpPathFrom(module, buffer);
}
