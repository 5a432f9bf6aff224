// Files stored compressed on a distribution disk, expanded as they are copied.
// A source opened for reading is expanded when it is compressed (the SZDD and
// KWAJ formats) and read as it is otherwise. A destination opened for creating
// is written under a temporary name beside its real one and takes its real
// name only when LZClose finds the copy complete, so that a copy that fails
// part-way leaves no truncated file under the real name. A destination named
// .exe or .com may be run.
#pragma once

#include "platform/dos.h"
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
// Copies the source into the destination, expanding it; the byte count
// written, or an LZERROR_ value.
long CopyLZFile(int source, int destination);
long LZCopy(int source, int destination);
// Closes a handle; a destination takes its real name if its copy succeeded.
void LZClose(int handle);
