// The one step every calculator's dialog procedure hands its messages to: the
// messages all calculators share go to the calculator's named handlers, with
// the dialog's own record (forms/dialog_records.h) made and dropped here, so
// that no procedure repeats the switch. A procedure with messages of its own
// keeps a switch for those alone and passes the rest on.
#pragma once

#include "forms/dialog_records.h"
#include "forms/forms.h"
#include "platform/types.h"
#include "state/app_state.h"

// A calculator's handlers of the shared messages, held as one constexpr table
// per calculator.
template <class State> struct CalculatorHandlers {
    // WM_INITDIALOG, on the dialog's fresh record; lParam is the creation
    // parameter. Its result is the message's: TRUE lets the dialog give the
    // focus to its first tab stop.
    BOOL (*initDialog)(HWND dialog, State& state, LPARAM creationParameter);
    // WM_COMMAND with the control's id (wParam) and its notification (the
    // high word of lParam). Its result is the message's.
    BOOL (*command)(HWND dialog, State& state, int id, WORD notification);
    // WM_CLOSE, the close box, and Cancel (IDCANCEL: the Cancel button and
    // Esc); the message is then handled.
    void (*close)(HWND dialog) = CloseCalculator;
};

// WM_INITDIALOG makes a fresh record before the handler runs, so that commands
// the initialisation itself sends (a field's text set, say) reach the handler
// with it. WM_COMMAND goes to the handler only while the dialog has a record:
// before its initialisation and after its WM_DESTROY it is left alone (FALSE);
// Cancel, the same in every calculator, goes to the close handler instead.
// After each command the change it may have made is noted, so that the title
// of a calculator with a file shows whether it has changes to save.
// WM_CLOSE runs the close handler and is handled whatever the record.
// WM_DESTROY drops the record and, as every other message, goes on to the
// default handling (FALSE).
template <class State>
BOOL CalculatorMessage(DialogRecords<State>& records, const CalculatorHandlers<State>& handlers, HWND dialog,
                       UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return handlers.initDialog(dialog, records.Make(dialog), lParam);
    case WM_COMMAND: {
        State* const state = records.Find(dialog);
        if (!state) {
            return FALSE;
        }
        const int id = static_cast<int>(wParam);
        BOOL handled = TRUE;
        if (id == IDCANCEL) {
            handlers.close(dialog);
        } else {
            handled = handlers.command(dialog, *state, id, HIWORD(lParam));
        }
        NoteCalculatorChange(dialog);
        return handled;
    }
    case WM_CLOSE: handlers.close(dialog); return TRUE;
    case WM_DESTROY: records.Drop(dialog); return FALSE;
    default: return FALSE;
    }
}
