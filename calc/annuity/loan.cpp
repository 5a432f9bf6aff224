/*
 * Runs the loan amortization dialog and supplies the steps it shares with the extra-payments loan
 * dialog. Messages enter at AMTPROC and reach the handlers in kHandlers together with the dialog's
 * own record. Calculate reads the fields into the global ValueSlots, has the payment computed
 * there, and copies the outcome into the record. The schedule and the chart later fetch that copy
 * through ScheduledLoan and CalculatedLoan. Because ValueSlots is shared by the calculators, its
 * figures are good only within one Calculate, while the record lasts beyond it.
 */
#include "calc/annuity/loan.h"

#include "forms/calculator_messages.h"
#include "forms/date_field.h"
#include "forms/dates.h"
#include "forms/dialog_records.h"
#include "forms/math_guard.h"
#include "forms/payment_frequencies.h"
#include "platform/core/user.h"
#include "resources/loan_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

using namespace LoanControl;

static_assert(EveryRowHasAnId(kLoanFields));
// Evaluated at compile time, so changing one length without the other stops the build.
static_assert(std::find_if(std::begin(kFieldNames), std::end(kFieldNames),
                           [](const FieldName& name) { return name.id == kPreparedForField; })
                      ->textLimit == kPreparedForLength,
              "a saved name is held to the field's own limit");

namespace {

// The payment's text (the result) is the id of no row, so every row is read.
// Rows 0-3 are read, validated and written back; row 4 is the due date.
constexpr int kNumericRows = 4;
constexpr int kDueDateRow = 4;
static_assert(std::size(kLoanFields) == kNumericRows + 1);
static_assert(kLoanFields[0].id == kPaymentsField && kLoanFields[3].id == kBalloonField);
static_assert(kLoanFields[kDueDateRow].id == kDueDateField);

// Handed to the shared loan functions, which find this dialog's controls through it.
constexpr LoanDialogIds kIds = {kPreparedForField, kFrequencyList, kScheduleButton};

// Runs on the dialog's fresh record: today's date goes through the field's
// parser like typed text, which completes the due date.
BOOL OnInitDialog(HWND dialog, LoanDialogState&, LPARAM) {
    LimitFieldTexts(dialog, kLoanFields, kNumericRows);
    SendDlgItemMessage(dialog, kPreparedForField, EM_LIMITTEXT, kPreparedForLength, 0);
    char today[kDateTextSize];
    TodayText(today, sizeof today);
    SetDlgItemText(dialog, kDueDateField, today);
    SetDlgItemText(dialog, kBalloonField, "0.0");
    FillFrequencyList(dialog, kFrequencyList, 0);
    // The slots are global and may still hold another calculator's figures.
    std::fill_n(ValueSlots, kLoanSlots, 0.0);
    // The fill has just zeroed this slot, and afterwards only a selection change in the list
    // writes it here. Without this line an untouched list would leave zero payments per year.
    ValueSlots[kPaymentsPerYearSlot] = 12.0;
    EnableWindow(GetDlgItem(dialog, kScheduleButton), FALSE);
    // Handled: the focus goes to the first tab stop, the borrower's name.
    return TRUE;
}

// The payment cleared: the dialog shows no results.
void ClearPayment(HWND dialog, LoanDialogState& state) {
    // The kept loan stays in state.scheduled: ScheduledLoan still returns it, while CalculatedLoan
    // gives nullptr from here on.
    SetDlgItemText(dialog, kPaymentText, "");
    state.showsResults = false;
}

// A Calculate that stops early leaves the Schedule button and the schedule's
// figures as they were.
void OnCalculate(HWND dialog, LoanDialogState& state) {
    // From here the order matters: the fields fill slots 0-3, the computation adds slot 5, and
    // LoanFromDialog copies them all at the end.
    if (ReadFields(dialog, kLoanFields, kNumericRows, kPaymentText) != 0) {
        return;
    }
    if (!state.dueDate.complete) {
        ShowFormMessage(dialog, "Date not complete!", "Date Error");
        SetFocus(GetDlgItem(dialog, kDueDateField));
        return;
    }
    if (ComputeAndShow(dialog, kLoanFields, kNumericRows, kPaymentText, 0, kCmdLoanAmortization) != 1) {
        ClearPayment(dialog, state);
        return;
    }
    const double payment = ValueSlots[kLoanPaymentSlot];
    // A payment of 0.004 is refused here rather than shown as 0.00.
    if (!LoanPaymentShown(payment)) {
        ShowFormMessage(dialog, "Payment exceeds preset limits!", "Data Error");
        ClearPayment(dialog, state);
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%-.2f", payment);
    SetDlgItemText(dialog, kPaymentText, text);
    // Taken before anything else can write to ValueSlots. The record accepts a plain loan here,
    // and a loan with its extras from the other dialog.
    state.scheduled =
        LoanFromDialog(dialog, kIds, state.dueDate.month, state.dueDate.day, state.dueDate.year);
    state.showsResults = true;
    OfferSchedule(dialog, kScheduleButton);
}

BOOL OnCommand(HWND dialog, LoanDialogState& state, int id, WORD notification) {
    switch (id) {
    case kDueDateField: return DateFieldCommand(dialog, kDueDateField, notification, state.dueDate);
    case kFrequencyList:
        // Other list notifications, such as a focus change, are left unhandled.
        if (notification != LBN_SELCHANGE) {
            return FALSE;
        }
        OnLoanFrequencyChange(dialog, kIds);
        return TRUE;
    case IDOK: OnCalculate(dialog, state); return TRUE;
    case kScheduleButton: OnLoanSchedule(dialog, kIds); return TRUE;
    default: return FilterFieldCommand(dialog, kLoanFields, kNumericRows, id, notification);
    }
}

constexpr CalculatorHandlers<LoanDialogState> kHandlers = {
    .initDialog = OnInitDialog,
    .command = OnCommand,
    .close = CloseLoanDialog,
};

} // namespace

// One set for both kinds of loan dialog, built on the first call, so the lookups below need not
// know which kind a window is.
DialogRecords<LoanDialogState>& LoanDialogRecords() {
    static DialogRecords<LoanDialogState> records;
    return records;
}

ShownLoan* ScheduledLoan(HWND dialog) {
    LoanDialogState* state = LoanDialogRecords().Find(dialog);
    return state ? &state->scheduled : nullptr;
}

// Stricter than ScheduledLoan, which also returns the loan when the results have been cleared.
const ShownLoan* CalculatedLoan(HWND dialog) {
    const LoanDialogState* state = LoanDialogRecords().Find(dialog);
    return state && state->showsResults ? &state->scheduled : nullptr;
}

void OnLoanFrequencyChange(HWND dialog, const LoanDialogIds& ids) {
    const LRESULT selection = SendDlgItemMessage(dialog, ids.frequencyList, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives -1 when nothing is selected; the check keeps that from indexing the
    // table, and 12 is used instead.
    const bool listed = selection >= 0 && selection < kPaymentFrequencyCount;
    ValueSlots[kPaymentsPerYearSlot] =
        listed ? static_cast<double>(PaymentFrequencies[selection].paymentsPerYear) : 12.0;
}

// Call it only after the computation, while slots 0-5 still belong to this loan. The casts drop
// any fraction.
ScheduleData LoanFromDialog(HWND dialog, const LoanDialogIds& ids, int month, int day, int year) {
    ScheduleData loan;
    GetDlgItemText(dialog, ids.preparedFor, loan.preparedFor, sizeof loan.preparedFor);
    loan.month = static_cast<std::int16_t>(month);
    loan.day = static_cast<std::int16_t>(day);
    // The year is kept in both forms: 2031 gives 31 here and 2031 in fullYear.
    loan.year = static_cast<std::int16_t>(year % 100);
    loan.fullYear = static_cast<std::int16_t>(year);
    const LRESULT selection = SendDlgItemMessage(dialog, ids.frequencyList, LB_GETCURSEL, 0, 0);
    loan.frequency = static_cast<std::int16_t>(selection);
    loan.payments = static_cast<std::int16_t>(ValueSlots[0]);
    loan.annualRate = ValueSlots[1];
    loan.principal = ValueSlots[2];
    loan.balloon = ValueSlots[3];
    loan.perYear = static_cast<std::int16_t>(ValueSlots[kPaymentsPerYearSlot]);
    loan.payment = ValueSlots[kLoanPaymentSlot];
    return loan;
}

void OnLoanSchedule(HWND dialog, const LoanDialogIds& ids) {
    OpenScheduleFrom(dialog, ids.scheduleButton, kCmdSchedule);
}

void OfferSchedule(HWND dialog, int scheduleButton) {
    const HWND schedule = GetDlgItem(dialog, scheduleButton);
    EnableWindow(schedule, TRUE);
    SetFocus(schedule);
}

void OpenScheduleFrom(HWND dialog, int scheduleButton, int scheduleCommand) {
    const HWND schedule = GetDlgItem(dialog, scheduleButton);
    if (GetFocus() == schedule) {
        SetFocus(GetDlgItem(dialog, IDOK));
    }
    EnableWindow(schedule, FALSE);
    // Posted rather than sent, so this click is finished before the main window acts on the
    // command.
    PostMessage(MainWindow, WM_COMMAND, static_cast<WPARAM>(scheduleCommand), 0);
}

// The refusal comes first, before any state is touched. ActiveDialog is cleared before the menu
// update, and both globals before the window is destroyed, so neither is left holding a dead
// handle.
void CloseLoanDialog(HWND dialog) {
    if (!MayCloseCalculator(dialog)) {
        return;
    }
    if (ActiveDialog == dialog) {
        ActiveDialog = HWND{};
        UpdateMenuState();
    }
    AmortDialog = HWND{};
    DestroyWindow(dialog);
    SetFocus(MainWindow);
}

BOOL AMTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(LoanDialogRecords(), kHandlers, dialog, message, wParam, lParam);
}
