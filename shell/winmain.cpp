// The program's start: the window class, the main window, the help path and
// the one message loop.

#include "calc/calculators.h"
#include "platform/application.h"
#include "platform/user.h"
#include "shell/shell.h"
#include "state/app_state.h"

namespace {
constexpr COLORREF kBackground = RGB(116, 207, 141);
}

BOOL RegisterMainClass(HINSTANCE instance) {
    WNDCLASS wc;
    wc.style = 0;
    wc.lpfnWndProc = MAINWNDPROC;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, "Fin");
    wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(kBackground);
    wc.lpszMenuName = "FinanceMenu";
    wc.lpszClassName = "FinanceClass";
    return RegisterClass(wc);
}

int CreateMainWindow(HINSTANCE instance, int showCommand) {
    Instance = instance;
    UseCalculators(kCalculators);
    const HWND window =
        CreateWindow("FinanceClass", "Coinwise", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, HWND{}, HMENU{}, instance, nullptr);
    if (!window) {
        return 0;
    }
    MainWindow = window;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    BuildHelpPath(HelpPath);
    return 1;
}

void DispatchLoopMessage(MSG& msg) {
    if (ActiveDialog && IsDialogMessage(ActiveDialog, &msg)) {
        return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, const char*, int showCommand) {
    if (!previousInstance && !RegisterMainClass(instance)) {
        return 0;
    }
    if (!CreateMainWindow(instance, showCommand)) {
        return 0;
    }
    MSG msg;
    while (GetMessage(&msg)) {
        DispatchLoopMessage(msg);
    }
    return static_cast<int>(msg.wParam);
}
