// A program of one dialog with a list box and a multi-line field under their
// labels, for reading them over the desktop's accessibility bus as a screen
// reader does (tests/e2e/controls_accessibility.sh). Cancel or the close box
// ends it.

#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/start/application.h"

namespace {

// Shows one dialog built from constant tables and runs a message loop until it is closed. WinMain
// asks for the dialog by name, which leads through kModuleResources to kDialog and its controls.
// CONTROLSPROC fills the list and the field while the dialog is being set up, and on IDCANCEL
// destroys it and posts the quit message that ends the loop.
enum Control : int {
    kList = 32,
    kListLabel = 232,
    kFlows = 34,
    kFlowsLabel = 234,
};

using C = ControlClass;
constexpr DWORD kListStyle = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP;
// ES_WANTRETURN lets Enter start a new line in the field instead of pressing the default button.
constexpr DWORD kFlowsStyle =
    ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP;

// clang-format off
constexpr ControlTemplate kControls[] = {
    // id            class       style                                       text          x   y   cx  cy
    {kListLabel,   C::Static,  SS_LEFT | WS_GROUP,                         "Frequency:", 4,  6,  50, 8},
    {kList,        C::ListBox, kListStyle,                                 "",           60, 4,  70, 14},
    {kFlowsLabel,  C::Static,  SS_LEFT | WS_GROUP,                         "Flows:",     4,  26, 50, 8},
    {kFlows,       C::Edit,    kFlowsStyle,                                "",           60, 24, 80, 40},
    {IDOK,         C::Button,  BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP,   "OK",         4,  72, 40, 14},
    {IDCANCEL,     C::Button,  BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP,      "Cancel",     100, 72, 40, 14},
};
// clang-format on

constexpr DialogTemplate kDialog = {
    "Controls",
    "Controls",
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
    {"MS Sans Serif", 8},
    20,
    20,
    150,
    92,
    kControls,
};
constexpr const DialogTemplate* kDialogs[] = {&kDialog};

constexpr const char* kItems[] = {"Monthly", "Quarterly", "Semiannually", "Annually"};

BOOL CONTROLSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        for (const char* item : kItems) {
            SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        // The index counts from 0 and the list has no sorting style, so 1 selects "Quarterly".
        SendDlgItemMessage(dialog, kList, LB_SETCURSEL, 1, 0);
        SetDlgItemText(dialog, kFlows, "100 0\r\n0 60\r\n0 60");
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDCANCEL) {
            DestroyWindow(dialog);
            // Destroying the dialog does not end the loop by itself; GetMessage returns false once
            // this quit message arrives.
            PostQuitMessage(0);
        }
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

const ModuleResources kModuleResources = {kDialogs, {}, {}, {}, {}};

int WinMain(HINSTANCE instance, HINSTANCE, const char*, int) {
    const HWND dialog = CreateDialog(instance, "Controls", HWND{}, CONTROLSPROC);
    if (!dialog) {
        return 1;
    }
    MSG msg;
    while (GetMessage(&msg)) {
        // The dialog gets each message first, for keys such as Tab and Esc. What it has handled
        // must not be dispatched a second time.
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // The last message is the quit message, whose wParam is the code given to PostQuitMessage,
    // here 0.
    return static_cast<int>(msg.wParam);
}

const HeadlessEntry* ProgramHeadlessEntry() {
    return nullptr;
}
