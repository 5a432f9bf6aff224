// Runs the program's own main window, as started by WinMain, for tests that
// open its calculators through the menu.
#pragma once

#include "tests/support/driver.h"

#include <string>
#include <vector>

class AppDriver : public Driver {
public:
    // Creates and shows the main window.
    AppDriver();
    // Closes whatever is still open, as Exit would.
    ~AppDriver();

    // Chooses a menu item by the texts of its path, as a user clicks through
    // the menus (e.g. {"&Calculations", "&Compound Interest"}); each menu opens
    // first, so WM_INITMENUPOPUP runs. Returns false, choosing nothing, when an
    // item on the path is greyed or missing. Afterwards the open dialog, if
    // any, receives the keystrokes.
    bool Choose(const std::vector<std::string>& path);
    // Whether the item at the end of the path is enabled when its menu opens.
    bool MenuEnabled(const std::vector<std::string>& path);
};
