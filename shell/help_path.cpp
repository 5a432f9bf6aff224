#include "shell/shell.h"

#include "platform/kernel.h"
#include "state/app_state.h"

#include <cstring>

char HelpPath[kHelpPathSize];

namespace {
constexpr char kHelpFileName[] = "coinwise.hlp";
}

void BuildHelpPathFrom(const char* moduleFileName, char* buffer) {
    std::strncpy(buffer, moduleFileName, kHelpPathSize - 1);
    buffer[kHelpPathSize - 1] = '\0';
    int n = static_cast<int>(std::strlen(buffer));
    // Cut behind the last '\' or ':'; with neither, the name stays whole and n is 0.
    int separator = -1;
    for (int i = n - 1; i >= 0; --i) {
        if (buffer[i] == '\\' || buffer[i] == ':') {
            separator = i;
            break;
        }
    }
    if (separator >= 0) {
        buffer[separator + 1] = '\0';
        n = separator;
    } else {
        n = 0;
    }
    // The directory, the 12-character name and its terminator must fit.
    const char* name = n + 13 < kHelpPathSize ? kHelpFileName : "?";
    const std::size_t length = std::strlen(buffer);
    std::strncpy(buffer + length, name, kHelpPathSize - 1 - length);
    buffer[kHelpPathSize - 1] = '\0';
}

void BuildHelpPath(char* buffer) {
    char module[kHelpPathSize];
    GetModuleFileName(Instance, module, kHelpPathSize);
    BuildHelpPathFrom(module, buffer);
}
