// Module file names, the DOS date, the drive table through which the programs
// see this machine's files as DOS paths ("C:\COINWISE\COINWISE.EXE"), and
// memory blocks.
#pragma once

#include "platform/types.h"

#include <string>

// The program's own file as a DOS path, truncated to maxCount - 1 characters
// and terminated; returns the number of characters copied.
int GetModuleFileName(HINSTANCE instance, char* buffer, int maxCount);

struct DosDate {
    int year;  // 1980-2099 in DOS; whatever the clock says here
    int month; // 1-12
    int day;   // 1-31
};
// Today's date from the system clock, or the date a test has fixed.
DosDate GetDosDate();
void SetDosDateForTesting(const DosDate* date); // nullptr: back to the clock

// The drive table: each letter maps onto a directory of this machine. By
// default Z: is the root of the file system and C: is the user's
// ~/.local/share/coinwise/drive_c, so C:\COINWISE is
// ~/.local/share/coinwise/drive_c/COINWISE.
void MapDrive(char letter, const std::string& directory);
void UnmapDrive(char letter);
// "C:\A\B" -> "/home/u/.local/share/coinwise/drive_c/A/B"; empty when the path
// names no mapped drive.
std::string DosPathToNative(const std::string& dosPath);
// How the last name of a DOS path is found. Reading finds it whatever its
// case, as DOS does; a file written keeps the name exactly as given unless a
// file of exactly that name is there, so that writing "Loan.txt" beside
// "loan.txt" makes a new file rather than replacing the other one. The
// folders on the way are found whatever their case either way.
enum class DosNameMatch { IgnoringCase, ExactForWriting };
std::string DosPathToNative(const std::string& dosPath, DosNameMatch lastName);
// The longest mapped directory containing the path gives the drive; "/usr/bin/x"
// -> "Z:\usr\bin\x". Empty when no drive holds the path, or when a name in it
// holds a backslash (which a DOS path would read as a separator, naming
// another file).
std::string NativePathToDos(const std::string& nativePath);

// ---- Memory blocks -----------------------------------------------------------
//
// A block lives from its Alloc to its Free, and no longer: a freed handle names
// nothing, and every call given it fails harmlessly. Lock gives the block's
// bytes (the same address for the block's whole life: blocks never move here,
// moveable or not) and counts the locks; Unlock takes one back. Free frees a
// block whether or not it is locked; its bytes must not be used afterwards.
// The global and the local heap are two tables of the same kind; neither has a
// size of its own: an allocation fails only when the machine's memory does (or
// a test says so, platform/testing.h), and then returns no handle.
inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040; // the bytes start as zeros; else unspecified
inline constexpr UINT GMEM_DDESHARE = 0x2000; // for another task: every block here can be
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT LMEM_FIXED = 0x0000;
inline constexpr UINT LMEM_MOVEABLE = 0x0002;
inline constexpr UINT LMEM_ZEROINIT = 0x0040;
inline constexpr UINT LHND = LMEM_MOVEABLE | LMEM_ZEROINIT;

// A block of `bytes` bytes (0 is a block of no bytes that still locks), or no
// handle when there is no memory for it or no handle left.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// The block's first byte, or nullptr when the handle names no block.
void* GlobalLock(HGLOBAL block);
// TRUE while the block is still locked afterwards; FALSE once it is not, or
// when the handle names no block.
BOOL GlobalUnlock(HGLOBAL block);
// No handle when the block was freed; the handle itself when it named none.
HGLOBAL GlobalFree(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block); // 0 when the handle names no block

HLOCAL LocalAlloc(UINT flags, UINT bytes);
void* LocalLock(HLOCAL block);
BOOL LocalUnlock(HLOCAL block);
HLOCAL LocalFree(HLOCAL block);
UINT LocalSize(HLOCAL block);
