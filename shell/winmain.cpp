// The program's start: the window class, the main window, the help path and
// the one message loop.

#include "calc/calculators.h"
#include "chart/chart_window.h"
#include "files/documents.h"
#include "platform/core/user.h"
#include "platform/help/help.h"
#include "platform/start/application.h"
#include "resources/menu.h"
#include "shell/shell.h"
#include "state/app_state.h"

namespace {
constexpr COLORREF kBackground = RGB(116, 207, 141);
// The main window's keys for its menu commands, loaded with the window.
HACCEL Accelerators;
} // namespace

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
    KeepCalculationFiles();
    const HWND window =
        CreateWindow("FinanceClass", "Coinwise", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, HWND{}, HMENU{}, instance, nullptr);
    if (!window) {
        return 0;
    }
    MainWindow = window;
    Accelerators = LoadAccelerators(instance, "FinanceAccelerators");
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    BuildHelpPath(HelpPath);
    return 1;
}

namespace {

// F1 and F2 in the open calculator, taken before the dialog sees them, as
// accelerators are: F1 opens the calculator's help topic, F2 makes the focused
// field the unknown. False for every other message, and when the open dialog
// is no calculator of the table.
bool TranslateCalculatorKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || !ActiveDialog ||
        (msg.hwnd != ActiveDialog && GetParent(msg.hwnd) != ActiveDialog)) {
        return false;
    }
    // A schedule window is no calculator, but has a help topic of its own.
    if (IsScheduleWindow(ActiveCommand)) {
        if (msg.wParam != VK_F1) {
            return false;
        }
        WinHelp(ActiveDialog, HelpPath, HELP_CONTEXT, static_cast<DWORD>(ActiveCommand));
        return true;
    }
    const CalculatorEntry* calculator = FindCalculator(kCalculators, ActiveCommand);
    if (!calculator || !IsBuilt(*calculator)) {
        return false;
    }
    switch (msg.wParam) {
    case VK_F1: WinHelp(ActiveDialog, HelpPath, HELP_CONTEXT, calculator->helpContext); return true;
    case VK_F2: MakeFocusedFieldUnknown(ActiveDialog, calculator->templateName); return true;
    default: return false;
    }
}

// F1 in a chart window, or in its picture, opens the charts' help topic. The
// chart windows stand beside the open dialog, so the calculator's own keys
// above never see them.
bool TranslateChartKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_F1 || !msg.hwnd) {
        return false;
    }
    const HWND chart = ChartOf(msg.hwnd) ? msg.hwnd : GetParent(msg.hwnd);
    if (!chart || !ChartOf(chart)) {
        return false;
    }
    WinHelp(chart, HelpPath, HELP_CONTEXT, kCmdChart);
    return true;
}

} // namespace

void DispatchLoopMessage(MSG& msg) {
    // The menu's keys come first, from whichever window the keyboard is in.
    if (TranslateAccelerator(MainWindow, Accelerators, &msg) || TranslateCalculatorKey(msg) ||
        TranslateChartKey(msg)) {
        return;
    }
    // The chart windows are dialogs of their own beside the open one.
    if (IsChartMessage(msg)) {
        return;
    }
    if (ActiveDialog && IsDialogMessage(ActiveDialog, &msg)) {
        return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

// The command line names a calculation file to open (a DOS path), or nothing.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand) {
    if (!previousInstance && !RegisterMainClass(instance)) {
        return 0;
    }
    if (!CreateMainWindow(instance, showCommand)) {
        return 0;
    }
    if (commandLine && *commandLine) {
        OpenCalculationFile(commandLine);
    }
    MSG msg;
    while (GetMessage(&msg)) {
        DispatchLoopMessage(msg);
    }
    return static_cast<int>(msg.wParam);
}
