// The disk services behind DOS paths: drive types, free space, the current
// directory, making a directory and opening files. Every path is a DOS path
// that the drive table (kernel.h) maps onto this machine's folders; a drive
// letter the table does not map is no drive at all. A drive's root always
// exists: a mapped folder that is not there yet is made when the drive is first
// measured or a directory is changed to or made on it.
#pragma once

#include "platform/types.h"

#include <cstdint>

// What GetDriveType reports. Every mapped drive is a fixed disk.
enum : UINT {
    DRIVE_UNKNOWN = 0,
    DRIVE_REMOVABLE = 2,
    DRIVE_FIXED = 3,
    DRIVE_REMOTE = 4,
};
// `drive` counts from 0 for A:; 0 when the letter is not mapped.
UINT GetDriveType(int drive);

// A drive's free space in the shape the disk services give it. Clusters
// count in 32 bits, so that the product of the three fields can pass 4 GB:
// multiply them in 64 bits.
struct DiskFree {
    DWORD totalClusters = 0;
    DWORD availableClusters = 0;
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
};
// `drive` counts from 1 for A:. Returns 0 with `free` filled, or -1 when the
// drive is not mapped or its folder cannot be measured.
int GetDiskFree(int drive, DiskFree* free);
// The free space of the file system that holds the path: that of its deepest
// folder that exists, so that a folder mounted below the drive's root counts
// as the disk it is. Returns as GetDiskFree does; a fixed figure a test gave
// the drive stands for every path on it.
int GetDiskFreeOfPath(const char* dosPath, DiskFree* free);
// The free bytes of a DiskFree, without overflow.
std::uint64_t FreeBytes(const DiskFree& free);
// Tests give a drive the free space they need (nullptr: the real figure again).
void SetDiskFreeForTesting(char letter, const DiskFree* free);

// Returns 0 when the directory exists (it becomes the current directory), -1
// otherwise.
int ChangeDirectory(const char* dosPath);
// Makes one directory, whose parent must exist; 0 on success, -1 otherwise.
int MakeDirectory(const char* dosPath);
// The current directory as a DOS path; empty until ChangeDirectory succeeds.
const char* CurrentDirectory();

// ---- Files -----------------------------------------------------------------

using HFILE = int;
inline constexpr HFILE HFILE_ERROR = -1;

struct OFSTRUCT {
    std::uint8_t cBytes = sizeof(OFSTRUCT);
    std::uint8_t fFixedDisk = 0;
    WORD nErrCode = 0;         // set when the open fails
    char szPathName[128] = {}; // the DOS path opened
};

enum : UINT {
    OF_READ = 0x0000,
    OF_WRITE = 0x0001,
    OF_READWRITE = 0x0002,
    OF_CREATE = 0x1000, // creates the file, or empties it
    OF_EXIST = 0x4000,  // opens and closes again: whether the file is there
};
// Opens the file and returns its handle, or HFILE_ERROR with `record->nErrCode`
// set (2: not found, 3: no such path, 5: access denied). OF_EXIST returns a
// nonzero value without keeping the file open.
HFILE OpenFile(const char* dosPath, OFSTRUCT* record, UINT style);
// Reads or writes up to `count` bytes; the count moved, or -1.
long ReadFile(HFILE file, void* buffer, long count);
long WriteFile(HFILE file, const void* buffer, long count);
// FALSE when the handle was not open.
BOOL CloseFile(HFILE file);
