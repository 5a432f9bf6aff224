// The main window's procedure: the menu commands and the Print item's state.

#include "calc/annuity/loan.h"
#include "calc/annuity/schedule.h"
#include "calc/calculators.h"
#include "calc/investment/depreciation.h"
#include "chart/chart_window.h"
#include "export/export.h"
#include "files/documents.h"
#include "platform/core/user.h"
#include "platform/help/help.h"
#include "print/print.h"
#include "resources/menu.h"
#include "shell/shell.h"
#include "state/app_state.h"

namespace {

// A calculator opens as a modeless dialog owned by the main window. A command
// whose calculator is not built yet opens nothing, and neither does one that
// arrives while a dialog is open: two commands posted at once (or one chosen
// before the menu greyed) must not open two.
void OpenCalculator(HWND window, const CalculatorEntry& calculator) {
    if (!IsBuilt(calculator) || (ActiveDialog && IsWindow(ActiveDialog))) {
        return;
    }
    // The command travels as the creation parameter for calculators that serve two commands.
    const HWND dialog = CreateDialogParam(Instance, calculator.templateName, window, calculator.procedure,
                                          static_cast<LPARAM>(calculator.command));
    ActiveDialog = dialog;
    if (dialog) {
        ActiveCommand = calculator.command;
        // Both loans and the depreciation open a schedule window, which takes their place.
        if (calculator.command == kCmdLoanAmortization || calculator.command == kCmdLoanExtraPayments ||
            calculator.command == kCmdDepreciation) {
            AmortDialog = dialog;
        }
    }
}

// The loan dialog's Schedule button asks for the schedule window, which takes
// the place of the active dialog while the loan dialog waits, disabled. It
// opens over no other calculator, and never twice.
void OpenSchedule(HWND window) {
    if (ActiveDialog && IsWindow(ActiveDialog) && ActiveDialog != AmortDialog) {
        return;
    }
    // The window is handed the loan of the dialog that asked for it.
    const ShownLoan* loan =
        ActiveDialog && ActiveDialog == AmortDialog ? ScheduledLoan(AmortDialog) : nullptr;
    OpenScheduleWindow(window, loan ? *loan : ShownLoan{});
}

// The depreciation dialog's Schedule button asks for its schedule window,
// which takes the dialog's place as the loan's does.
void OpenDepreciationSchedule(HWND window) {
    if (!ActiveDialog || ActiveDialog != AmortDialog || ActiveCommand != kCmdDepreciation) {
        return;
    }
    // The window is handed the asset of the dialog that asked for it.
    if (const Asset* asset = ScheduledAsset(AmortDialog)) {
        OpenDepreciationScheduleWindow(window, *asset);
    }
}

// A chart window, when one is active, prints its chart; else the schedule
// window prints its schedule and any other open dialog its data. A command
// posted before the menu greyed finds nothing to print.
void Print() {
    if (const HWND chart = ActiveChart()) {
        PrintChart(chart);
        return;
    }
    if (!ActiveDialog) {
        return;
    }
    if (IsScheduleWindow(ActiveCommand)) {
        PrintSchedule();
    } else {
        PrintCalculationData();
    }
}

// Returns false for commands the main window does not know, which go to the
// default procedure.
bool OnCommand(HWND window, int command) {
    if (const CalculatorEntry* calculator = FindCalculator(kCalculators, command)) {
        OpenCalculator(window, *calculator);
        return true;
    }
    switch (command) {
    case kCmdHelpContents: WinHelp(window, HelpPath, HELP_CONTENTS, 0); return true;
    case kCmdHelpKeyboard: WinHelp(window, HelpPath, HELP_CONTEXT, kKeyboardHelpContext); return true;
    case kCmdUsingHelp: WinHelp(window, "WINHELP.HLP", HELP_CONTENTS, 0); return true;
    case kCmdExit: SendMessage(window, WM_CLOSE, 0, 0); return true;
    case kCmdSchedule: OpenSchedule(window); return true;
    case kCmdDepreciationSchedule: OpenDepreciationSchedule(window); return true;
    case kCmdAbout: DialogBox(Instance, "AboutBox", window, ABOUT); return true;
    case kCmdPrint: Print(); return true;
    case kCmdOpen: OpenCalculationCommand(); return true;
    case kCmdSave: SaveCalculation(SaveChoice::ToItsFile); return true;
    case kCmdSaveAs: SaveCalculation(SaveChoice::AskForName); return true;
    case kCmdExport: ExportResults(); return true;
    case kCmdCopyResults: CopyResults(); return true;
    case kCmdChart: OpenChart(); return true;
    default: return false;
    }
}

UINT EnabledIf(bool enabled) {
    return MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED);
}

// Print is offered for the schedule window and for an open calculator whose
// row says it prints (the loan's printout is its schedule, not its dialog).
// Save and Save As need an open calculator; Open is offered but over the
// schedule window; Export and Copy Results for the schedule window and every
// open calculator. Chart is offered for what can be charted; an active chart
// window prints and exports its chart.
void OnInitMenuPopup(HMENU menu) {
    const CalculatorEntry* calculator = FindCalculator(kCalculators, ActiveCommand);
    const bool printable =
        ActiveChart() ||
        (ActiveDialog && (IsScheduleWindow(ActiveCommand) || (calculator && Prints(calculator->print))));
    EnableMenuItem(menu, kCmdPrint, EnabledIf(printable));
    EnableMenuItem(menu, kCmdChart, EnabledIf(CanChart()));
    EnableMenuItem(menu, kCmdOpen, EnabledIf(CanOpenCalculation()));
    EnableMenuItem(menu, kCmdSave, EnabledIf(CanSaveCalculation()));
    EnableMenuItem(menu, kCmdSaveAs, EnabledIf(CanSaveCalculation()));
    EnableMenuItem(menu, kCmdExport, EnabledIf(CanExportResults() || ActiveChart()));
    EnableMenuItem(menu, kCmdCopyResults, EnabledIf(CanExportResults()));
}

} // namespace

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int command = static_cast<int>(wParam);
        if (!OnCommand(window, command)) {
            return DefWindowProc(window, message, wParam, lParam);
        }
        if (command != kCmdExit) {
            UpdateMenuState();
        }
        return 0;
    }
    case WM_INITMENUPOPUP: OnInitMenuPopup(HMENU{static_cast<WORD>(wParam)}); return 0;
    case WM_KEYDOWN:
        // F1 with no calculator open asks for the contents, as the Help menu's
        // first item does; an open calculator's F1 is its own topic.
        if (wParam == VK_F1 && !(ActiveDialog && IsWindow(ActiveDialog))) {
            WinHelp(window, HelpPath, HELP_CONTENTS, 0);
            return 0;
        }
        return DefWindowProc(window, message, wParam, lParam);
    case WM_CLOSE:
        // Exit and the close box end the program unless the user keeps the
        // open calculator's changes from being lost.
        if (AskToSaveOpenCalculation()) {
            DestroyWindow(window);
        }
        return 0;
    case WM_DESTROY:
        WinHelp(window, HelpPath, HELP_QUIT, 0);
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
