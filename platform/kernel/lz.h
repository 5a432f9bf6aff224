// Files stored compressed on a distribution disk, expanded as they are copied.
// A source opened for reading is expanded when it is compressed (the SZDD and
// KWAJ formats) and read as it is otherwise. A destination opened for creating
// is written under a temporary name beside its real one (".NAME.XXXXXX") and
// takes its real name only when CopyLZFile has written, flushed and closed it,
// so that a copy that fails part-way leaves no truncated file under the real
// name. Temporary files of that name left by a copy that was killed are removed
// when the name is next created, and SIGTERM or SIGINT removes those being
// written before the program ends. A destination named .exe or .com may be
// run.
#pragma once

#include "platform/kernel/dos.h"
#include "platform/types.h"

enum : int {
    LZERROR_BADINHANDLE = -1,  // the source is missing, unreadable or its header damaged
    LZERROR_BADOUTHANDLE = -2, // the destination cannot be created
    LZERROR_READ = -3,         // the source ended early or its data is damaged
    LZERROR_WRITE = -4,        // the destination took less than it was given
    LZERROR_GLOBALLOC = -5,    // no room for the expansion
    LZERROR_BADVALUE = -7,     // a handle that is not open
    LZERROR_UNKNOWNALG = -8,   // a compression method the reader does not know
};

// Prepares the expansion; each LZStart is paired with an LZDone.
int LZStart();
void LZDone();

// `style` OF_READ opens the source (expanded when compressed); OF_CREATE makes
// the destination. Returns a handle of 1 or more, or an LZERROR_ value.
int LZOpenFile(const char* dosPath, OFSTRUCT* record, UINT style);
// The name recorded in a compressed file's header, in the source's folder,
// else the given name. A recorded name that is no plain file name (a
// separator, "..", a drive) is not used. Returns 1, or a negative value when
// the buffer is too small for the name.
int GetExpandedName(const char* source, char* result, int resultSize);
// Copies the source into the destination, expanding it, then flushes and
// closes the destination and gives it its real name: the byte count written,
// or an LZERROR_ value when any of that failed (LZERROR_WRITE for a full disk
// or a folder in the real name's place), and then nothing is left under either
// name. A destination takes one copy; a second is LZERROR_BADOUTHANDLE.
long CopyLZFile(int source, int destination);
// The same as CopyLZFile.
long LZCopy(int source, int destination);
// Closes a handle; a destination that no copy finished leaves nothing behind.
void LZClose(int handle);
// Tests make the next flush of a destination fail, as a full disk does when
// the data reaches it.
void FailNextFlushForTesting();
