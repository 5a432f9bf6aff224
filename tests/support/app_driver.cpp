/*
 * Starts the program's main window for a test and works its menus by their texts. Choose and
 * MenuEnabled both walk a path through FollowMenuPath, which lets each menu update itself before
 * its items are read; Choose then triggers the item, runs the message loop and makes the open
 * calculator the driver's dialog. The window and dialog handles are globals of the program, so the
 * constructor and destructor reset them, and two of these drivers cannot be in use at once.
 */
#include "tests/support/app_driver.h"

#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/start/application.h"
#include "platform/testing/testing.h"
#include "shell/shell.h"
#include "state/app_state.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// The action at the end of the path with every menu on the way opened (shown
// and hidden again), so that their WM_INITMENUPOPUP has run; nullptr when
// something on the path is missing. `enabled` tells whether every step was.
QAction* FollowMenuPath(const std::vector<std::string>& path, bool* enabled) {
    *enabled = true;
    QWidget* frame = WidgetForTesting(MainWindow);
    QMenuBar* bar = frame ? frame->findChild<QMenuBar*>() : nullptr;
    if (!bar) {
        return nullptr;
    }
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (const std::string& text : path) {
        found = nullptr;
        for (QAction* action : actions) {
            if (action->text() == QString::fromLatin1(text.c_str())) {
                found = action;
                break;
            }
        }
        if (!found) {
            return nullptr;
        }
        *enabled = *enabled && found->isEnabled();
        if (QMenu* menu = found->menu()) {
            // The signal alone runs the menu's update. The items are read after it, so they show
            // the state a user would find.
            emit menu->aboutToShow();
            actions = menu->actions();
        }
    }
    return found;
}

} // namespace

AppDriver::AppDriver() {
    SetModuleResources(kModuleResources);
    // Static, so the window class is registered once per process and later drivers reuse the
    // result.
    static const bool registered = RegisterMainClass(ProgramInstance()) != FALSE;
    EXPECT_TRUE(registered);
    ActiveDialog = HWND{};
    AmortDialog = HWND{};
    ActiveCommand = 0;
    EXPECT_EQ(CreateMainWindow(ProgramInstance(), SW_SHOWNORMAL), 1);
    SetLoopBody(DispatchLoopMessage);
    Pump();
}

AppDriver::~AppDriver() {
    if (IsWindow(MainWindow)) {
        DestroyWindow(MainWindow);
    }
    // Runs what the destroyed window left in the queue before the handles are cleared.
    Pump();
    MainWindow = HWND{};
    ActiveDialog = HWND{};
    AmortDialog = HWND{};
}

bool AppDriver::Choose(const std::vector<std::string>& path) {
    bool enabled = false;
    QAction* action = FollowMenuPath(path, &enabled);
    // A path that ends at a submenu names no command, so it counts as not chosen.
    if (!action || !enabled || action->menu()) {
        return false;
    }
    action->trigger();
    Pump();
    SetDialog(ActiveDialog);
    return true;
}

bool AppDriver::MenuEnabled(const std::vector<std::string>& path) {
    bool enabled = false;
    return FollowMenuPath(path, &enabled) != nullptr && enabled;
}
