/*
 * Locks the calculator's dialog while its text window is open and hands activation back on
 * closing. Each start needs its close, which enables the dialog again. IsWindow guards against a
 * handle that outlived its window.
 */
#include "forms/text_window.h"

#include "platform/core/user.h"
#include "state/app_state.h"

void StartTextWindow(HWND window, int textId) {
    if (AmortDialog && IsWindow(AmortDialog)) {
        EnableWindow(AmortDialog, FALSE);
    }
    const HFONT fixed = GetStockObject(SYSTEM_FIXED_FONT);
    SendDlgItemMessage(window, textId, WM_SETFONT, static_cast<WPARAM>(fixed.value), FALSE);
    char caption[64];
    GetWindowText(window, caption, sizeof caption);
    SetAccessibleName(GetDlgItem(window, textId), caption);
}

void ShowWindowText(HWND window, int textId, const char* text) {
    SetDlgItemText(window, textId, text);
    PostMessage(GetDlgItem(window, textId), EM_SETSEL, 0, 0);
}

void FitWindowText(HWND window, int textId, LPARAM size) {
    MoveWindow(GetDlgItem(window, textId), 0, 0, LOWORD(size), HIWORD(size), TRUE);
}

void CloseTextWindow(HWND window, int calculatorCommand) {
    ActiveDialog = HWND{};
    if (AmortDialog && IsWindow(AmortDialog)) {
        // Enabled before SetFocus, which fails on a disabled window, and before DestroyWindow, so
        // that Windows need not activate another application's window.
        EnableWindow(AmortDialog, TRUE);
        SetFocus(AmortDialog);
        ActiveDialog = AmortDialog;
        ActiveCommand = calculatorCommand;
    } else {
        UpdateMenuState();
    }
    DestroyWindow(window);
}
