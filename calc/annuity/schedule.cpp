#include "calc/annuity/schedule.h"

#include "forms/dates.h"
#include "forms/dialog_records.h"
#include "forms/forms.h"
#include "forms/text_window.h"
#include "platform/core/user.h"
#include "platform/kernel/kernel.h"
#include "resources/menu.h"
#include "resources/schedule_ids.h"
#include "state/app_state.h"

#include <span>
#include <variant>

namespace {

// The window's one control: the schedule's text, editable.
using ScheduleControl::kScheduleText;

// The open window's own state: the loan it shows, its own copy.
struct ScheduleState {
    ShownLoan loan;
};
DialogRecords<ScheduleState> Records;

// The command of the calculator whose loan the window shows, whose dialog
// takes the active dialog's place again when the window closes.
int CalculatorOf(const ShownLoan& loan) {
    return std::holds_alternative<ExtraLoanData>(loan) ? kCmdLoanExtraPayments : kCmdLoanAmortization;
}

// Fails with the beep and the box, then the window closes itself once the
// message in hand is done.
void RefuseSchedule(HWND window, const char* text) {
    ShowFormMessage(window, text, "Memory");
    PostMessage(window, WM_CLOSE, 0, 0);
}

BOOL OnInitDialog(HWND window, LPARAM loan) {
    if (loan) {
        Records.Make(window).loan = *reinterpret_cast<const ShownLoan*>(loan);
    } else {
        Records.Make(window);
    }
    StartTextWindow(window, kScheduleText);
    if (!BuildSchedule(window)) {
        RefuseSchedule(window, "Not enough Memory!");
    }
    return TRUE;
}

// The loan dialog, when it is still open, is active again as the calculator
// whose loan the window shows.
void OnClose(HWND window) {
    const ShownLoan* loan = ScheduleLoanOf(window);
    CloseTextWindow(window, loan ? CalculatorOf(*loan) : kCmdLoanAmortization);
}

// The control could not hold its text. When that is the schedule itself, the
// control is left empty and the window goes; when the user typed or pasted
// more than it holds, what did not fit was cut and only the beep says so, so
// that the user's edits are not lost with the window.
void OnOutOfSpace(HWND window) {
    if (GetWindowTextLength(GetDlgItem(window, kScheduleText)) == 0) {
        RefuseSchedule(window, "Schedule too large for Editor!");
    } else {
        MessageBeep(MB_ICONEXCLAMATION);
    }
}

// The control's out-of-space notification; and Esc, which closes the window
// as it closes every other dialog of the program.
BOOL OnCommand(HWND window, int id, WORD notification) {
    if (id == kScheduleText && notification == EN_ERRSPACE) {
        OnOutOfSpace(window);
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnClose(window);
        return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL SCHPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(window, lParam);
    case WM_SIZE: FitWindowText(window, kScheduleText, lParam); return FALSE; // the default handling goes on
    case WM_COMMAND: return OnCommand(window, static_cast<int>(wParam), HIWORD(lParam));
    case WM_CLOSE: OnClose(window); return TRUE;
    case WM_DESTROY: Records.Drop(window); return FALSE;
    default: return FALSE;
    }
}

HWND OpenScheduleWindow(HWND owner, const ShownLoan& loan) {
    const HWND schedule = CreateDialogParam(Instance, "SCH", owner, SCHPROC, reinterpret_cast<LPARAM>(&loan));
    if (schedule) {
        ActiveDialog = schedule;
        ActiveCommand = kCmdSchedule;
    }
    return schedule;
}

const ShownLoan* ScheduleLoanOf(HWND window) {
    const ScheduleState* state = Records.Find(window);
    return state ? &state->loan : nullptr;
}

int ScheduleCalculator(HWND window) {
    const ShownLoan* loan = ScheduleLoanOf(window);
    return loan ? CalculatorOf(*loan) : kCmdLoanAmortization;
}

const ScheduleHeadings& ScheduleHeadingsOf(HWND window) {
    const ShownLoan* loan = ScheduleLoanOf(window);
    return loan && std::holds_alternative<ExtraLoanData>(*loan) ? ExtraScheduleHeaderLines
                                                                : ScheduleHeaderLines;
}

bool BuildSchedule(HWND window) {
    const ShownLoan* shown = ScheduleLoanOf(window);
    if (!shown) {
        return false;
    }
    const ExtraLoanData* extras = std::get_if<ExtraLoanData>(shown);
    const ScheduleData& loan = extras ? extras->loan : std::get<ScheduleData>(*shown);
    // The schedule with extras is shorter than the estimate's by as many
    // payments as they save, and its text stops itself at the limit.
    if (!extras && !ScheduleFits(loan.perYear, loan.payments)) {
        return false;
    }
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kScheduleBlockSize);
    if (!memory) {
        return false;
    }
    auto* block = static_cast<char*>(GlobalLock(memory));
    if (!block) {
        GlobalFree(memory);
        return false;
    }
    const HCURSOR previous = SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    SetCapture(window);

    char today[kDateTextSize];
    TodayText(today, sizeof today);
    const std::span<char> text(block, kScheduleBlockSize);
    const bool built =
        extras ? WriteExtraScheduleText(*extras, today, text) : WriteScheduleText(loan, today, text);
    if (built) {
        ShowWindowText(window, kScheduleText, block);
    }

    GlobalUnlock(memory);
    GlobalFree(memory);
    SetCursor(previous);
    ReleaseCapture();
    return built;
}
