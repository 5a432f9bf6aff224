// The compare loans calculator: up to three loans side by side, each the loan
// amortization calculator's loan with the points and fees paid when it is
// made. Calculate shows for each its periodic payment (the loan's own), the
// interest and the whole cost over its life, the annual percentage rate the
// fees make of its rate, its last due date, and which loan costs least. Each
// successful Calculate keeps the loans it compared in the dialog's own record,
// for the chart.
#pragma once

#include "calc/annuity/loan.h"
#include "forms/forms.h"
#include "platform/types.h"
#include "resources/compare_loans_ids.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Rows 5k to 5k + 4 are column k's fields, in the order of the loan dialog's
// rows 0-3 with the points and fees before the balloon: number of payments,
// annual rate, principal, points and fees, balloon. Row 15 is the first due
// date, only looked up.
// clang-format off
inline constexpr FieldSpec kCompareLoansFields[16] = {
    // id                                                                   minimum   length  class  format
    {CompareLoansControl::ColumnId(0, CompareLoansControl::kPaymentsItem),  1.0,      4,      1,     "%-.0f"}, // Loan A: number of payments, n
    {CompareLoansControl::ColumnId(0, CompareLoansControl::kRateItem),      0.001,    8,      2,     "%-.3f"}, // annual rate in percent, R
    {CompareLoansControl::ColumnId(0, CompareLoansControl::kPrincipalItem), 0.01,     13,     5,     "%-.2f"}, // loan principal, L
    {CompareLoansControl::ColumnId(0, CompareLoansControl::kFeesItem),      0.0,      13,     5,     "%-.2f"}, // points and fees; never negative
    {CompareLoansControl::ColumnId(0, CompareLoansControl::kBalloonItem),   -1.0E10,  13,     5,     "%-.2f"}, // balloon payment, B; may be negative
    {CompareLoansControl::ColumnId(1, CompareLoansControl::kPaymentsItem),  1.0,      4,      1,     "%-.0f"}, // Loan B, the same
    {CompareLoansControl::ColumnId(1, CompareLoansControl::kRateItem),      0.001,    8,      2,     "%-.3f"},
    {CompareLoansControl::ColumnId(1, CompareLoansControl::kPrincipalItem), 0.01,     13,     5,     "%-.2f"},
    {CompareLoansControl::ColumnId(1, CompareLoansControl::kFeesItem),      0.0,      13,     5,     "%-.2f"},
    {CompareLoansControl::ColumnId(1, CompareLoansControl::kBalloonItem),   -1.0E10,  13,     5,     "%-.2f"},
    {CompareLoansControl::ColumnId(2, CompareLoansControl::kPaymentsItem),  1.0,      4,      1,     "%-.0f"}, // Loan C, the same
    {CompareLoansControl::ColumnId(2, CompareLoansControl::kRateItem),      0.001,    8,      2,     "%-.3f"},
    {CompareLoansControl::ColumnId(2, CompareLoansControl::kPrincipalItem), 0.01,     13,     5,     "%-.2f"},
    {CompareLoansControl::ColumnId(2, CompareLoansControl::kFeesItem),      0.0,      13,     5,     "%-.2f"},
    {CompareLoansControl::ColumnId(2, CompareLoansControl::kBalloonItem),   -1.0E10,  13,     5,     "%-.2f"},
    {CompareLoansControl::kDueDateField,                                    0.0,      10,     7,     ""},      // first payment due date; the date parser's
};
// clang-format on

// One loan of the comparison: the loan's figures, as the loan dialog leaves
// them for its schedule, and the points and fees, at least 0 and less than
// the principal.
struct ComparedLoan {
    ScheduleData loan;
    double fees = 0.0;
};

// What a loan costs, unrounded.
struct LoanCost {
    double payment = 0.0;       // the periodic payment, as ComputeLoanPayment gives it
    double totalInterest = 0.0; // n A + B - L
    double totalCost = 0.0;     // n A + B + fees: everything the borrower pays
    // The annual percentage rate in percent: P times the periodic rate i at
    // which the payments and the balloon, discounted at i, are worth L - fees.
    // The annual rate itself when there are no fees; nothing when the rate
    // solver finds none.
    std::optional<double> apr;
    int lastMonth = 0; // the last payment's due date, as the schedule's last row has it
    int lastDay = 0;
    int lastYear = 0; // in four digits
};

// The cost of a loan whose payment the loan dialog would show
// (LoanPaymentShown). The payment is computed through ValueSlots, as the loan
// dialog computes it, so it leaves elements 0-5 of ValueSlots changed.
LoanCost CostOf(const ComparedLoan& loan);

// The annual percentage rate of `loan` with payment A (CostOf's apr), found by
// the program's rate solver (SolveRate with AnnuityPvFunction).
std::optional<double> AnnualPercentageRate(const ScheduleData& loan, double fees);

// The loans of the comparison, by column ("Loan A" is 0); a column left
// empty has none.
using ComparedLoans = std::array<std::optional<ComparedLoan>, 3>;

// The loans whose results an open compare loans dialog shows, which its chart
// draws; nullptr when it shows none, and for any other window. The chart
// copies them when it opens.
const ComparedLoans* CalculatedComparedLoans(HWND dialog);

// The name of a column: "Loan A", "Loan B", "Loan C".
std::string LoanName(int column);

// Which loan costs least, by the total costs as shown to the cent: "Loan B",
// or on a tie "Loan A and Loan C", "Loan A, Loan B and Loan C". Columns with
// no cost take no part; "" when none has one.
std::string LowestTotalCost(std::span<const std::optional<double>> totalCosts);

// The dialog procedure of the template "COMPARE".
BOOL CMPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
