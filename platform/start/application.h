// Starting the toolkit. The platform's own main() does this and then calls the
// program's WinMain; tests call it themselves.
#pragma once

#include "platform/types.h"

#include <string>

// The entry point each program defines.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand);

// Brings up the toolkit for the process (once): the classic style and palette,
// the C number format, the default drive table. `argv0` gives the module file.
// Returns false, with a reason, when there is no display to show windows on.
bool StartPlatform(int& argc, char** argv, std::string* whyNot);

// The instance handle of the running program.
HINSTANCE ProgramInstance();
