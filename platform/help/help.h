// The help viewer: a window of its own that shows the topics of a help file.
#pragma once

#include "platform/types.h"

enum : UINT {
    HELP_CONTEXT = 0x0001, // show the topic with the context number in data
    HELP_QUIT = 0x0002,    // the caller no longer needs help: close the viewer
    HELP_CONTENTS = 0x0003,
};

// `helpFile` is a DOS path. A file that cannot be opened, or a topic it does not
// hold, is reported by the viewer itself in a message box owned by `owner`; the
// caller goes on either way. The name
// WINHELP.HLP, without a directory, is the viewer's own help on using help.
BOOL WinHelp(HWND owner, const char* helpFile, UINT command, DWORD data);
