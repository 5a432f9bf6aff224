// Which of the desktop's windowing systems the program shows its windows on.
#pragma once

#include <string>
#include <vector>

// What the process finds of the desktop as it starts.
struct DisplaySituation {
    std::string chosenPlatform;    // QT_QPA_PLATFORM: the user's own choice, taken as it is
    std::string xDisplay;          // DISPLAY
    std::string waylandDisplay;    // WAYLAND_DISPLAY
    bool xReachable = false;       // an X server answers on xDisplay
    bool waylandReachable = false; // a compositor listens on waylandDisplay
    bool xSupport = false;         // the toolkit's X platform plugin is installed
    bool waylandSupport = false;   // the toolkit's Wayland platform plugin is installed
};

struct PlatformChoice {
    std::string platform; // the toolkit's platform to start; empty for the user's own choice
    std::string whyNot;   // set when there is nothing to show windows on
};

// X wherever an X server answers (XWayland does on a Wayland session), as the
// window hints are written for it; Wayland where none does; the user's choice
// of platform above both. With neither, says why, naming what is missing.
PlatformChoice ChoosePlatform(const DisplaySituation& situation);

// The situation of this process: its environment, the servers it can reach,
// and the platform plugins in the toolkit's plugin folders. Asks no server
// anything when the user has chosen the platform.
DisplaySituation ReadDisplaySituation();

// Whether one of `folders` (the toolkit's plugin folders) holds the platform
// plugin for `platform` ("xcb", "wayland") in its platforms/ folder.
bool HasPlatformPlugin(const std::vector<std::string>& folders, const std::string& platform);
