// Starting the toolkit. The platform's own main() does this and then calls the
// program's WinMain; tests call it themselves.
#pragma once

#include "platform/types.h"

#include <span>
#include <string>
#include <string_view>

// The entry point each program defines.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand);

// Brings up the toolkit for the process (once): the classic style and palette,
// the C number format, the default drive table. `argv0` gives the module file.
// Returns false, with a reason, when there is no display to show windows on.
bool StartPlatform(int& argc, char** argv, std::string* whyNot);

// A program that also works without windows, as a command-line tool, names
// the options that ask for that and the routine that serves them. Each
// program defines ProgramHeadlessEntry, as it defines WinMain; nullptr for a
// program without such options. When any argument before "--" is one of the
// options (or one of them with "=VALUE"), main() starts the platform off
// screen and hands the whole command line to `main`, whose result is the
// exit status; WinMain is not called.
struct HeadlessEntry {
    std::span<const std::string_view> options; // long options, "--name"
    int (*main)(int argc, char** argv);
};
const HeadlessEntry* ProgramHeadlessEntry();

// As StartPlatform, on the toolkit's off-screen platform whatever display
// the environment names, so that it never fails for the lack of one.
void StartPlatformOffScreen(int& argc, char** argv);

// The instance handle of the running program.
HINSTANCE ProgramInstance();
