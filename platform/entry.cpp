// The process entry: bring up the platform, then run the program's WinMain.

#include "platform/application.h"
#include "platform/resources.h"
#include "platform/user.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string whyNot;
    if (!StartPlatform(argc, argv, &whyNot)) {
        std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "program", whyNot.c_str());
        return 1;
    }
    SetModuleResources(kModuleResources);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    }
    // Each process is its own instance here; none shares a previous one's classes.
    return WinMain(ProgramInstance(), HINSTANCE{}, commandLine.c_str(), SW_SHOWNORMAL);
}
