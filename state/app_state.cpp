#include "state/app_state.h"

#include "platform/user.h"

HINSTANCE Instance;
HWND MainWindow;
HWND ActiveDialog;
int ActiveCommand = 0;
HWND AmortDialog;

namespace {
constexpr UINT kCalculationsPosition = 1;
}

void UpdateMenuState() {
    HMENU menu = GetMenu(MainWindow);
    EnableMenuItem(menu, kCalculationsPosition, MF_BYPOSITION | (ActiveDialog ? MF_GRAYED : MF_ENABLED));
    DrawMenuBar(MainWindow);
}
