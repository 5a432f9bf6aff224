// Module file names, the DOS date, and the drive table through which the
// programs see this machine's files as DOS paths ("C:\COINWISE\COINWISE.EXE").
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
// The longest mapped directory containing the path gives the drive; "/usr/bin/x"
// -> "Z:\usr\bin\x".
std::string NativePathToDos(const std::string& nativePath);
