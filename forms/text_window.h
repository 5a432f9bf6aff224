// The steps of a window that shows a calculator's schedule as text: one
// editable multi-line control filling a sizable window, opened over the
// calculator's dialog (AmortDialog), which waits disabled until it closes.
// Each window keeps its own procedure and what its text is made of.
#pragma once

#include "platform/types.h"

// The part of WM_INITDIALOG every text window shares: the calculator's
// dialog, while it is open, is disabled; the text takes the fixed font and,
// having no label, is read under the window's caption.
void StartTextWindow(HWND window, int textId);

// Puts the text into the control. The caret goes to its start after the
// window has appeared, so that the text is not shown selected.
void ShowWindowText(HWND window, int textId, const char* text);

// WM_SIZE: the text fills the client area at every size.
void FitWindowText(HWND window, int textId, LPARAM size);

// WM_CLOSE and Esc: the calculator's dialog, when it is still open, is
// enabled and active again as `calculatorCommand`, with its entries as they
// were; otherwise no dialog is open any more. Then the window goes.
void CloseTextWindow(HWND window, int calculatorCommand);
