// Each process here is its own instance, so a program that must run only once
// at a time asks for that itself: the lock is a file in the user's runtime
// directory, held for the life of the process and let go when it ends, however
// it ends.
#pragma once

#include "platform/types.h"

// TRUE when this process now holds the program's lock (or held it already);
// FALSE when another running process holds it.
BOOL ClaimSingleInstance(const char* programName);
// Lets the lock go: for the program's end, and for tests, which play several
// processes in one.
void ReleaseSingleInstance(const char* programName);
// Tests stand other folders in for /run/user/UID and the fallback under /tmp
// (nullptr: the real ones), for a run without $XDG_RUNTIME_DIR.
void SetLockFoldersForTesting(const char* system, const char* fallback);
