// The loan amortization calculator: the level periodic payment of a loan from
// its number of payments, annual rate, principal and an optional balloon still
// owed after the last payment, at a frequency chosen from a list. The payment
// is always the result; it has no unknown to choose. Each successful Calculate
// keeps the loan's figures in the dialog's own record, for the amortization
// schedule and the chart.
#pragma once

#include "calc/annuity/amortization.h"
#include "forms/dates.h"
#include "forms/dialog_records.h"
#include "forms/forms.h"
#include "platform/types.h"
#include "resources/loan_ids.h"

#include <cstdint>

// Rows 0-3 are the numeric fields that Calculate reads and writes back; row 4,
// the first payment's due date, is only looked up for its length.
// clang-format off
inline constexpr FieldSpec kLoanFields[5] = {
    // id                          minimum   length  class  format
    {LoanControl::kPaymentsField,  1.0,      4,      1,     "%-.0f"}, // number of payments, n
    {LoanControl::kRateField,      0.001,    8,      2,     "%-.3f"}, // annual rate in percent, R
    {LoanControl::kPrincipalField, 0.01,     13,     5,     "%-.2f"}, // loan principal, L
    {LoanControl::kBalloonField,   -1.0E10,  13,     5,     "%-.2f"}, // balloon payment, B; may be negative
    {LoanControl::kDueDateField,   0.0,      10,     7,     ""},      // first payment due date; the date parser's, never read as a number
};
// clang-format on

// The ValueSlots elements beyond the four rows: the payments per year from the
// frequency list, and the periodic payment that the computation writes.
inline constexpr int kPaymentsPerYearSlot = 4;
inline constexpr int kLoanPaymentSlot = 5;

// The ValueSlots elements a loan dialog clears when it opens, 0-8.
inline constexpr int kLoanSlots = 9;

// Whether a computed payment is one the loan dialogs show: at least a cent and
// within the preset limits (a payment that is no number is none).
constexpr bool LoanPaymentShown(double payment) {
    return payment >= 0.01 && payment < kPresetLimit;
}

// One open loan dialog's own state, the loan amortization dialog's and the
// loan with extra payments' alike.
struct LoanDialogState {
    CalcDate dueDate; // as its field's parser leaves it
    // The loan of the last Calculate that worked it out, which the window of
    // the Schedule button shows; a Calculate that stops early leaves it as it
    // was. The empty loan until the first.
    ShownLoan scheduled;
    // Whether the dialog shows the results of that loan, which a chart then
    // draws: set by the Calculate that works it out, cleared by one that
    // clears the results.
    bool showsResults = false;
};
// The records of the open loan dialogs of both kinds.
DialogRecords<LoanDialogState>& LoanDialogRecords();

// The loan an open loan dialog's Schedule button shows; nullptr for any other
// window. The window copies it when it opens.
ShownLoan* ScheduledLoan(HWND dialog);

// The loan whose results an open loan dialog shows, which its chart draws;
// nullptr when it shows none, and for any other window.
const ShownLoan* CalculatedLoan(HWND dialog);

// What both loan dialogs, the loan's and the one with extra payments, do alike,
// each with its own controls' ids.
struct LoanDialogIds {
    int preparedFor;
    int frequencyList;
    int scheduleButton;
};
// The list's selection gives the payments per year (ValueSlots element 4);
// nothing is recomputed.
void OnLoanFrequencyChange(HWND dialog, const LoanDialogIds& ids);
// The loan's figures after a successful Calculate: the name and the frequency
// from the dialog, the first due date as its field's parser left it, the rest
// from ValueSlots elements 0-5.
ScheduleData LoanFromDialog(HWND dialog, const LoanDialogIds& ids, int month, int day, int year);
// The Schedule button: disabled until the next successful Calculate (the focus
// leaves it first, since a disabled button cannot hold it), and the schedule's
// command (520) posted to the main window.
void OnLoanSchedule(HWND dialog, const LoanDialogIds& ids);

// What every calculator with a Schedule button does with it, the loans' and
// the depreciation's alike. A successful Calculate enables the button and
// gives it the focus:
void OfferSchedule(HWND dialog, int scheduleButton);
// and a click disables it as OnLoanSchedule does, posting the command of the
// calculator's own schedule window to the main window.
void OpenScheduleFrom(HWND dialog, int scheduleButton, int scheduleCommand);
// Cancel and the close box. The dialog is the active one unless the schedule
// window is open, which then stays the active dialog. As CloseCalculator, it
// stays open when the program's file keeping says so (MayCloseCalculator).
void CloseLoanDialog(HWND dialog);

// The dialog procedure of the template "AMORT". The shell records the dialog
// in AmortDialog when it opens it; the dialog clears it when it closes, and
// its Schedule button posts the schedule's command (520) to the main window.
BOOL AMTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Solves ValueSlots element 5, the level payment A, from n, R, L, B and P in
// elements 0-4, for payments at the end of each period with the balloon paid
// with the last: L = A (1 - g^-n) / i + B g^-n, i = R / 100 / P, g = 1 + i.
// When g^n exceeds 1.0E21 the payment is 0.0, which the dialog refuses; a power
// that overflows stands at 2.0E12 and gives about the interest-only payment
// L * i. The arguments are those of every computation and are not used.
void ComputeLoanPayment(int unknown, int selector, int command);

// The periodic payment a successful Calculate computes for the loan's n, R,
// L, B and P: its figures put into ValueSlots elements 0-4 and
// ComputeLoanPayment run on them (element 5 then holds the payment too).
double ComputedLoanPayment(const ScheduleData& loan);
