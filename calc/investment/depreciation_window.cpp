// The depreciation schedule window: the schedule's text in one editable
// multi-line control filling a sizable window, as the loan's schedule has it.

#include "calc/investment/depreciation.h"
#include "forms/dialog_records.h"
#include "forms/forms.h"
#include "forms/text_window.h"
#include "platform/core/user.h"
#include "resources/depreciation_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"

#include <optional>
#include <string>

namespace {

using DepreciationControl::kScheduleText;

// The open window's own state: the asset it was handed when it opened.
struct ScheduleState {
    Asset asset;
};
DialogRecords<ScheduleState> Records;

BOOL OnInitDialog(HWND window, LPARAM handed) {
    ScheduleState& state = Records.Make(window);
    if (handed) {
        state.asset = *reinterpret_cast<const Asset*>(handed);
    }
    StartTextWindow(window, kScheduleText);
    if (const std::optional<std::string> text = DepreciationScheduleText(state.asset)) {
        ShowWindowText(window, kScheduleText, text->c_str());
    }
    return TRUE;
}

// The depreciation dialog, when it is still open, is enabled and active
// again; otherwise no dialog is open any more.
void OnClose(HWND window) {
    CloseTextWindow(window, kCmdDepreciation);
}

// Esc closes the window as it closes every other dialog; typing or pasting
// more than the control holds is cut, and the beep says so.
BOOL OnCommand(HWND window, int id, WORD notification) {
    if (id == kScheduleText && notification == EN_ERRSPACE) {
        MessageBeep(MB_ICONEXCLAMATION);
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnClose(window);
        return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL DEPSCHPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(window, lParam);
    case WM_SIZE: FitWindowText(window, kScheduleText, lParam); return FALSE; // the default handling goes on
    case WM_COMMAND: return OnCommand(window, static_cast<int>(wParam), HIWORD(lParam));
    case WM_CLOSE: OnClose(window); return TRUE;
    case WM_DESTROY: Records.Drop(window); return FALSE;
    default: return FALSE;
    }
}

HWND OpenDepreciationScheduleWindow(HWND owner, const Asset& asset) {
    const HWND schedule =
        CreateDialogParam(Instance, "DEPSCH", owner, DEPSCHPROC, reinterpret_cast<LPARAM>(&asset));
    if (schedule) {
        ActiveDialog = schedule;
        ActiveCommand = kCmdDepreciationSchedule;
    }
    return schedule;
}

const Asset* DepreciationScheduleAsset(HWND window) {
    const ScheduleState* state = Records.Find(window);
    return state ? &state->asset : nullptr;
}
