#include "state/app_state.h"

#include "platform/core/user.h"
#include "resources/menu.h"

HINSTANCE Instance;
HWND MainWindow;
HWND ActiveDialog;
int ActiveCommand = 0;
HWND AmortDialog;

void UpdateMenuState() {
    HMENU menu = GetMenu(MainWindow);
    EnableMenuItem(menu, static_cast<UINT>(kCalculationsPosition),
                   MF_BYPOSITION | (ActiveDialog ? MF_GRAYED : MF_ENABLED));
    DrawMenuBar(MainWindow);
}
