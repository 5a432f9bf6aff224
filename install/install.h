// The installer: it asks where to put the program, checks the place, copies
// the program's files there from the folder it was started from, expanding
// those stored compressed, and asks Program Manager for a group with one item
// per file. It is a program of its own and shares nothing with the calculator
// at run time.
#pragma once

#include "platform/types.h"

#include <cstdint>

// ---- State of the one installer --------------------------------------------

inline constexpr int kSourceDirSize = 66; // the folder of the installer, with its backslash
inline constexpr int kDestDirLength = 65; // what the field takes
extern char SourceDir[kSourceDirSize];
// The destination; a backslash is appended once it is accepted.
extern char DestDir[kDestDirLength + 2];
inline constexpr std::uint32_t RequiredFreeKB = 150;
extern std::int16_t CancelRequested;

inline constexpr const char* kProductCaption = "Coinwise";

// The distribution files, in the order they are copied.
inline constexpr const char* InstallFiles[] = {"coinwise.exe", "coinwise.hlp", "readme.txt"};
// Copied after those when the disk holds them, and not missed when it does
// not: the program's icon, which Program Manager shows on the program's items
// when it finds it beside the program.
inline constexpr const char* OptionalFiles[] = {"coinwise.png"};

// The Program Manager items: the installed file and its title.
struct ProgramItem {
    const char* file;
    const char* title;
};
inline constexpr ProgramItem ProgramItems[] = {
    {"coinwise.exe", "Coinwise"},
    {"coinwise.hlp", "Coinwise Help"},
    {"readme.txt", "Read Me"},
};
inline constexpr const char* kGroupName = "Coinwise";

// ---- The destination dialog and its checks ---------------------------------

// 0 when the path passes, else the 1-based position of the first failing
// character: 1 no such drive (or an empty path), 2 no ':', 3 no '\', and beyond
// those an unprintable character.
std::int16_t CheckDestinationPath(const char* path);
// Centres the window across the screen, a third of the way down, and gives it
// the product's caption.
void CenterDialog(HWND window);
// The dialog `install`: ends with IDOK once DestDir holds an accepted path, or
// IDCANCEL.
BOOL INSTALLPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// SourceDir = the folder of the installer's own file (a DOS path), with its
// backslash. A folder too long for SourceDir is refused with a message: false.
bool SetSourceDir(const char* moduleFileName);

// The loop of the destination dialog and its checks, the copy and the group,
// and the closing message; SourceDir must be set.
void RunInstallation(HINSTANCE instance);

// ---- Copying ---------------------------------------------------------------

enum CopyResult : std::int16_t { kCopied = 0, kCopyFailed = 1, kCopyCancelled = 2 };
// Copies every file of InstallFiles from SourceDir into DestDir (which ends in
// a backslash), showing the dialog `copy`, then those of OptionalFiles that
// can be.
std::int16_t CopyFiles();
BOOL COPYPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---- The program group -----------------------------------------------------

inline constexpr const char* kClientClass = "DDEClient";
// The private request to the client window: execute the command whose block
// is in the high word of lParam; 1 when the server accepted it.
inline constexpr UINT WM_DDE_EXECUTE_REQUEST = WM_USER + 1;
// How long the client waits for each acknowledgement before it takes the
// silence as a refusal, in milliseconds.
// Tests shorten it.
extern int AcknowledgeWaitMs;
// Whether every AddItem command for the folder (ending in a backslash) fits
// the command buffer once its arguments are quoted.
bool ProgramItemsFit(const char* folder);
// Nonzero when the group and every item were accepted.
std::int16_t AddProgramGroup(HINSTANCE instance);
LRESULT DDECLIENTPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// How a command names a file or a title: left as it is when it needs nothing
// (blanks need nothing), else in double quotes with each quote doubled, so
// that commas, parentheses, brackets and quotes stay inside the argument.
void QuoteCommandArgument(const char* text, char* out, int outSize);
