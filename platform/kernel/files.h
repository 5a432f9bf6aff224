// Whole files by their DOS paths: written so that a crash, a full disk or a
// refusal never leaves a half-written file under the real name, and read in
// one piece with a bound on their size.
#pragma once

#include "platform/types.h"

#include <cstddef>
#include <string>

// Writes `size` bytes to the file at dosPath as dpkg does: a new temporary file
// in the same folder (".NAME.XXXXXX"), written, flushed to disk (fsync), then
// renamed over the old name, and the folder flushed. A file replaced keeps its
// permissions; a new one gets those the umask allows. TRUE on success; FALSE
// with the system's reason (strerror text, e.g. "Permission denied", "No space
// left on device") in `reason`, the old file as it was and no temporary file
// left behind. A path of no mapped drive fails as "No such file or directory".
// The folders are found whatever their case; the file's own name is kept as
// given (DosNameMatch::ExactForWriting), never another file's of another case.
BOOL WriteFileReplacing(const char* dosPath, const char* data, std::size_t size, char* reason,
                        std::size_t reasonSize);

// Reads the whole file, at most maxSize bytes (a larger one is refused with
// reason "The file is too large."). FALSE with the system's reason otherwise
// ("Is a directory" for a folder; "Not a regular file" for a FIFO, a device
// or a socket, refused without waiting on it), `data` then left empty.
BOOL ReadWholeFile(const char* dosPath, std::size_t maxSize, std::string& data, char* reason,
                   std::size_t reasonSize);

// For tests: the next write or flush of WriteFileReplacing fails with `error`
// (an errno value, e.g. ENOSPC); 0 takes a pending failure back.
void FailNextFileWriteForTesting(int error);

// The DOS path of a path of this machine (relative to the working directory or
// absolute), as the drive table maps it; FALSE when it has none (see
// NativePathToDos) or it does not fit in `size` characters with its terminator.
BOOL DosPathOf(const char* nativePath, char* dosPath, std::size_t size);

// ---- Inside the platform: the same steps for a writer of its own ----------
//
// A new empty temporary file (".NAME.XXXXXX", closed again) beside the native
// path, for a writer that writes it by name; empty with errno set when the
// folder cannot take one.
std::string MakeTemporaryBeside(const std::string& nativePath);
// Flushes the finished temporary file to disk and renames it over nativePath,
// as WriteFileReplacing does (the test failure above included); on failure
// the temporary file is removed and the system's reason given.
BOOL ReplaceWithFinishedFile(const std::string& temporary, const std::string& nativePath, char* reason,
                             std::size_t reasonSize);
