/*
 * Holds the state shared by the window procedures and the message loop, and derives the menu's
 * greying and the main title from it. File handling is reached through hooks that UseFileKeeping
 * installs.
 */
#include "state/app_state.h"

#include "platform/core/user.h"
#include "platform/kernel/text_encoding.h"
#include "resources/menu.h"

HINSTANCE Instance;
HWND MainWindow;
HWND ActiveDialog;
int ActiveCommand = 0;
// Also set for the depreciation dialog; it differs from ActiveDialog while a schedule window
// stands in front.
HWND AmortDialog;
CalculatorFile ActiveFile;

namespace {
FileKeeping Keeping;
} // namespace

void UpdateMenuState() {
    HMENU menu = GetMenu(MainWindow);
    EnableMenuItem(menu, static_cast<UINT>(kCalculationsPosition),
                   MF_BYPOSITION | (ActiveDialog ? MF_GRAYED : MF_ENABLED));
    // A change to an item on the bar itself shows only once the bar is redrawn.
    DrawMenuBar(MainWindow);
    UpdateMainTitle();
}

void UpdateMainTitle() {
    constexpr char kProgramTitle[] = "Coinwise";
    const HWND dialog = ActiveFile.dialog;
    // The file still counts while its dialog waits behind a schedule window; otherwise its record
    // is dropped.
    const bool open =
        dialog && IsWindow(dialog) && (dialog == ActiveDialog || (ActiveDialog && dialog == AmortDialog));
    if (!open) {
        ActiveFile = {};
    }
    const std::size_t slash = ActiveFile.path.find_last_of("\\:");
    // The path holds the system's UTF-8; the title shows Latin-1.
    const std::string name =
        ShownLatin1(slash == std::string::npos ? ActiveFile.path : ActiveFile.path.substr(slash + 1));
    // A changed C:\LOANS\HOUSE gives "Coinwise - *HOUSE"; with no path the title is plain
    // "Coinwise".
    const std::string title =
        name.empty() ? std::string(kProgramTitle)
                     : std::string(kProgramTitle) + " - " + (ActiveFile.changed ? "*" : "") + name;
    if (MainWindow && IsWindow(MainWindow)) {
        SetWindowText(MainWindow, title.c_str());
    }
}

void UseFileKeeping(const FileKeeping& keeping) {
    Keeping = keeping;
}

void NoteCalculatorChange(HWND dialog) {
    if (Keeping.noteChange) {
        Keeping.noteChange(dialog);
    }
}

// With no hook installed, closing is always allowed.
bool MayCloseCalculator(HWND dialog) {
    return !Keeping.mayClose || Keeping.mayClose(dialog);
}
