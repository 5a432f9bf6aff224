// The loan with extra payments: the loan amortization calculator's loan, paid
// off sooner by an extra amount with every payment from some payment on and
// by one-time amounts with single payments. The periodic payment is the
// loan's own; Calculate shows it with the payments made, the last payment and
// its due date, the interest paid, and the interest and the years the extras
// save against the same loan without them. Each successful Calculate keeps
// the loan and its extras in the dialog's own record (LoanDialogState), and
// the schedule window and the chart are handed a copy when they open. The
// one-time box's lines are checked and read without a window
// (loan_extra_lines.h).
#pragma once

#include "calc/annuity/amortization.h"
#include "forms/forms.h"
#include "platform/types.h"
#include "resources/loan_extra_ids.h"

// Rows 0-3 are the loan's numeric fields, as the loan dialog's rows 0-3, read
// into ValueSlots 0-3 for the loan's own computation; row 4 the first due
// date, only looked up; rows 5-6 the extra per period and the payment it
// starts with.
// clang-format off
inline constexpr FieldSpec kLoanExtraFields[7] = {
    // id                                minimum   length  class  format
    {LoanExtraControl::kPaymentsField,   1.0,      4,      1,     "%-.0f"}, // number of payments, n
    {LoanExtraControl::kRateField,       0.001,    8,      2,     "%-.3f"}, // annual rate in percent, R
    {LoanExtraControl::kPrincipalField,  0.01,     13,     5,     "%-.2f"}, // loan principal, L
    {LoanExtraControl::kBalloonField,    -1.0E10,  13,     5,     "%-.2f"}, // balloon payment, B; may be negative
    {LoanExtraControl::kDueDateField,    0.0,      10,     7,     ""},      // first payment due date; the date parser's
    {LoanExtraControl::kExtraField,      0.0,      13,     5,     "%-.2f"}, // extra with each payment; never negative
    {LoanExtraControl::kExtraStartField, 1.0,      4,      1,     "%-.0f"}, // the payment the extra starts with
};
// clang-format on

// The dialog procedure of the template "LOANXTRA". The shell records the
// dialog in AmortDialog, as it does the loan dialog, so that the schedule
// window its Schedule button opens takes its place while it is shown.
BOOL LXPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
