// Program Manager as this desktop has it: a window of class "PROGMAN" served
// by a thread of its own, answering DDE conversations on the service and
// topic "PROGMAN". It carries out CreateGroup and AddItem as entries of the
// desktop's application menu, under the user's data and configuration
// folders ($XDG_DATA_HOME, $XDG_CONFIG_HOME, or ~/.local/share and ~/.config):
//   CreateGroup(name)          a menu directory file (desktop-directories/) and
//                              a menu file (menus/applications-merged/) that
//                              gathers the group's items;
//   AddItem(command, title)    a desktop entry (applications/) in the last
//                              group made, running the command's file: a
//                              program runs, a help file opens in the help
//                              viewer of the program beside it (coinwise.exe
//                              --help-file), any other file opens in the
//                              desktop's viewer for it (xdg-open). The entry
//                              shows the program's icon (a help file's, that
//                              of its viewer), a text file the theme's icon
//                              for text.
// An argument may stand in double quotes, a quote inside doubled. Each command
// is acknowledged with the accept bit set when it was carried out.
#pragma once

#include "platform/types.h"

#include <string>

// Starts the service unless it runs already or the program was started with
// --no-program-manager; TRUE when it runs afterwards.
BOOL StartProgramManager();
void StopProgramManager();
// The platform's main() takes --no-program-manager off the command line.
void DisableProgramManager();

// The desktop entry's Exec value that runs `nativePath` as the service would,
// quoted and escaped as the desktop entry format requires, the program behind
// env when its path holds a '%'; for tests.
std::string ExecLineFor(const std::string& nativePath);
// The desktop entry's Icon value for an item running `nativePath`, empty for
// none: a program's own NAME.png beside it by its path, else the icon theme's
// NAME when the theme has one (NAME being the program's file name without its
// extension); a help file gets the icon of the program that shows it, a text
// file "text-x-generic"; for tests.
std::string IconFor(const std::string& nativePath);
