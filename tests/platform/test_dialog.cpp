/*
 * Opens a dialog from the test resources and logs the commands it sends. SetUp points CurrentLog
 * at the fixture's log before creating the dialog, and TESTPROC writes there until TearDown has
 * destroyed the dialog and pumped the queue. With no log set, TESTPROC still answers commands but
 * records nothing.
 */
#include "tests/platform/test_dialog.h"

#include "platform/core/resources.h"
#include "platform/core/user.h"

TestDialogLog* CurrentLog = nullptr;

BOOL TESTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return CurrentLog && !CurrentLog->initialFocus ? FALSE : TRUE;
    case WM_COMMAND: {
        if (!CurrentLog) {
            return TRUE;
        }
        const int id = static_cast<int>(wParam);
        char text[256] = "";
        GetDlgItemText(dialog, id, text, sizeof text);
        const LRESULT selection = SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0);
        // Recorded before the callbacks run, so the entry keeps the text as it was and precedes
        // commands a callback causes.
        CurrentLog->commands.push_back({id, HIWORD(lParam), text, dialog, selection});
        if (HIWORD(lParam) == EN_UPDATE && CurrentLog->onUpdate) {
            CurrentLog->onUpdate(dialog, id);
        }
        if (HIWORD(lParam) == BN_CLICKED && CurrentLog->onClicked) {
            CurrentLog->onClicked(dialog, id);
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

void TestDialogTest::SetUp() {
    SetModuleResources(kModuleResources);
    CurrentLog = &log;
    dialog = CreateDialog(HINSTANCE{1}, TemplateName(), HWND{}, TESTPROC);
    ASSERT_TRUE(dialog);
    driver.SetDialog(dialog);
    driver.Pump();
    log.commands.clear();
}

void TestDialogTest::TearDown() {
    DestroyWindow(dialog);
    driver.Pump();
    CurrentLog = nullptr;
}
