// Whole files by their DOS paths: written so that a crash, a full disk or a
// refusal never leaves a half-written file under the real name, and read in
// one piece with a bound on their size.
#pragma once

#include "platform/types.h"

#include <cstddef>
#include <string>

// Writes `size` bytes to the file at dosPath as dpkg does: a new temporary file
// in the same folder (".NAME.XXXXXX", temporaries.h), written, flushed to disk
// (fsync), then renamed over the old name, and the folder flushed. A path that
// is a symbolic link writes the file the chain of links ends at, in that
// file's folder, and the link stays. A file replaced keeps its permissions; a
// new one gets those the umask allows; a file this user may not write is
// refused ("Permission denied") and kept, though its folder would let it be
// replaced. Temporaries of the same file that a killed writer left are removed
// first, and the one being written is removed on SIGTERM and SIGINT. TRUE on
// success; FALSE with the system's reason (strerror text, e.g. "Permission
// denied", "No space left on device") in `reason`, the old file as it was and
// no temporary file left behind. A path of no mapped drive fails as "No such
// file or directory".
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

// For tests: the next write (Write: a write, or the flush of a file with
// nothing to write) or the next flush to disk before the rename (Flush) of
// WriteFileReplacing fails with `error` (an errno value, e.g. ENOSPC); 0 takes
// a pending failure back.
enum class FileWriteStep { Write, Flush };
void FailNextFileWriteForTesting(int error, FileWriteStep step = FileWriteStep::Write);
// For tests: `observer` is called before each step of every write (nullptr:
// no longer), e.g. to end the program half way through one.
void ObserveFileWriteStepsForTesting(void (*observer)(FileWriteStep));

// The DOS path of a path of this machine (relative to the working directory or
// absolute), as the drive table maps it; FALSE when it has none (see
// NativePathToDos) or it does not fit in `size` characters with its terminator.
BOOL DosPathOf(const char* nativePath, char* dosPath, std::size_t size);

// ---- Inside the platform: the same steps for a writer of its own ----------

// WriteFileReplacing for a path of this machine.
BOOL WriteNativeFileReplacing(const std::string& nativePath, const char* data, std::size_t size, char* reason,
                              std::size_t reasonSize);
// 0 when a file could be written at the native path now (the file it names
// may be written, its folder takes a new file), else the errno of why not;
// for a writer that makes its data first and wants to know before it does.
int WhyNotWritable(const std::string& nativePath);
