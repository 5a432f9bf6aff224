#include "calc/annuity/compare_loans.h"

#include "forms/calculator_messages.h"
#include "forms/date_field.h"
#include "forms/dates.h"
#include "forms/dialog_records.h"
#include "forms/number_text.h"
#include "forms/payment_frequencies.h"
#include "platform/core/user.h"
#include "resources/compare_loans_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

using namespace CompareLoansControl;

static_assert(EveryRowHasAnId(kCompareLoansFields));

namespace {

constexpr int kColumnRows = kEntryItems;
constexpr int kEntryRows = kLoanCount * kColumnRows;
static_assert(std::size(kCompareLoansFields) == kEntryRows + 1);
static_assert(kCompareLoansFields[kEntryRows].id == kDueDateField);

// The rows of one column, in ColumnItem order.
FieldTable ColumnRows(int column) {
    return FieldTable(kCompareLoansFields)
        .subspan(static_cast<std::size_t>(column * kColumnRows), kColumnRows);
}
static_assert(kCompareLoansFields[kColumnRows + kFeesItem].id == ColumnId(1, kFeesItem));

// The id no row has, for the reading of the fields: there is no unknown.
constexpr int kNoUnknown = kLowestCostText;

struct CompareState {
    CalcDate dueDate; // as its field's parser leaves it
    // The loans of the last Calculate that showed their results, and whether
    // the dialog still shows them: a Calculate that clears the results clears
    // the flag, so that the chart never draws loans the dialog no longer shows.
    ComparedLoans compared;
    bool showsResults = false;
};
DialogRecords<CompareState> Records;

// Every column label stands in the template for the field it names; on the
// screen the captions at the left of the rows say it once for all columns.
void HideColumnLabels(HWND dialog) {
    for (int column = 0; column < kLoanCount; ++column) {
        for (int item = 0; item < kColumnItems; ++item) {
            ShowWindow(GetDlgItem(dialog, LabelOf(ColumnId(column, item))), SW_HIDE);
        }
    }
}

// As the loan dialog opens, each column with no points and fees ("0.0") and
// no balloon ("0.0"), and no results.
BOOL OnInitDialog(HWND dialog, CompareState&, LPARAM) {
    LimitFieldTexts(dialog, kCompareLoansFields, kEntryRows);
    SendDlgItemMessage(dialog, kPreparedForField, EM_LIMITTEXT, kPreparedForLength, 0);
    char today[kDateTextSize];
    TodayText(today, sizeof today);
    SetDlgItemText(dialog, kDueDateField, today);
    for (int column = 0; column < kLoanCount; ++column) {
        SetDlgItemText(dialog, ColumnId(column, kFeesItem), "0.0");
        SetDlgItemText(dialog, ColumnId(column, kBalloonItem), "0.0");
    }
    FillFrequencyList(dialog, kFrequencyList, 0);
    HideColumnLabels(dialog);
    std::fill_n(ValueSlots, kLoanSlots, 0.0);
    ValueSlots[kPaymentsPerYearSlot] = 12.0;
    return TRUE;
}

std::string FieldText(HWND dialog, int id) {
    char text[48] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// A column left empty: no number of payments, rate or principal, and no fees
// or balloon beyond the 0 a new column starts with.
bool IsEmptyColumn(HWND dialog, int column) {
    for (int item = 0; item < kColumnRows; ++item) {
        const std::string text = FieldText(dialog, ColumnId(column, item));
        const bool zeroAllowed = item == kFeesItem || item == kBalloonItem;
        if (!text.empty() && !(zeroAllowed && std::strtod(text.c_str(), nullptr) == 0.0)) {
            return false;
        }
    }
    return true;
}

// Loan A and at least one other are compared: an empty Loan B is passed
// over only when Loan C is there to take its place.
constexpr int kLoanA = 0;
constexpr int kLoanB = 1;
constexpr int kLoanC = 2;
bool IsCompared(HWND dialog, int column) {
    if (column == kLoanA) {
        return true;
    }
    if (column == kLoanB) {
        return !IsEmptyColumn(dialog, kLoanB) || IsEmptyColumn(dialog, kLoanC);
    }
    return !IsEmptyColumn(dialog, column);
}

void ShowColumnMessage(HWND dialog, int column, const char* text, const char* caption, int item) {
    ShowFormMessage(dialog, (LoanName(column) + ": " + text).c_str(), caption);
    SetFocus(GetDlgItem(dialog, ColumnId(column, item)));
}

// Reads a column's fields as the loan dialog reads its own, each message
// naming the column; the fees must be less than the principal. Returns false,
// the message shown, on a bad one; otherwise writes the fields back in their
// formats.
bool ReadColumn(HWND dialog, int column, ComparedLoan& compared) {
    const FieldTable rows = ColumnRows(column);
    if (ReadFields(dialog, rows, kColumnRows, kNoUnknown, LoanName(column) + ": ") != 0) {
        return false;
    }
    ScheduleData& loan = compared.loan;
    loan.payments = static_cast<std::int16_t>(ValueSlots[kPaymentsItem]);
    loan.annualRate = ValueSlots[kRateItem];
    loan.principal = ValueSlots[kPrincipalItem];
    compared.fees = ValueSlots[kFeesItem];
    loan.balloon = ValueSlots[kBalloonItem];
    if (!(compared.fees < loan.principal)) {
        ShowColumnMessage(dialog, column, "Points and Fees must be less than the Loan Principal!",
                          "Data Entry Error", kFeesItem);
        return false;
    }
    for (int item = 0; item < kColumnRows; ++item) {
        const FieldSpec& row = rows[static_cast<std::size_t>(item)];
        SetDlgItemText(dialog, row.id, FormatField(row, ValueSlots[item]).c_str());
    }
    return true;
}

// The figures every loan shares: the name, the first due date as its field's
// parser left it, and the frequency.
void ShareFigures(HWND dialog, const CalcDate& due, ScheduleData& loan) {
    GetDlgItemText(dialog, kPreparedForField, loan.preparedFor, sizeof loan.preparedFor);
    loan.month = due.month;
    loan.day = due.day;
    loan.year = static_cast<std::int16_t>(due.year % 100);
    loan.fullYear = due.year;
    const auto selection = static_cast<int>(SendDlgItemMessage(dialog, kFrequencyList, LB_GETCURSEL, 0, 0));
    const bool listed = selection >= 0 && selection < kPaymentFrequencyCount;
    loan.frequency = static_cast<std::int16_t>(listed ? selection : 0);
    loan.perYear = PaymentFrequencies[listed ? selection : 0].paymentsPerYear;
}

void ClearResults(HWND dialog, int column) {
    for (int item = kPaymentItem; item < kColumnItems; ++item) {
        SetDlgItemText(dialog, ColumnId(column, item), "");
    }
}

void ClearAllResults(HWND dialog) {
    for (int column = 0; column < kLoanCount; ++column) {
        ClearResults(dialog, column);
    }
    SetDlgItemText(dialog, kLowestCostText, "");
}

// An amount in "%-.2f", or nothing (with the limit message) when it is out
// of the preset limits.
bool ShowAmount(HWND dialog, int column, int item, double value) {
    const int id = ColumnId(column, item);
    if (!(value >= -kPresetLimit && value < kPresetLimit)) {
        ShowColumnMessage(dialog, column, "Number exceeds preset limits!", "Data Error", kPaymentsItem);
        SetDlgItemText(dialog, id, "");
        return false;
    }
    SetDlgItemText(dialog, id, FormatNumber("%-.2f", value).c_str());
    return true;
}

// The rate shown with three decimals, as every rate; when the solver found
// none the result stays blank and the message says so, as the annuity's rate
// does when it cannot be found.
void ShowApr(HWND dialog, int column, const std::optional<double>& apr) {
    const int id = ColumnId(column, kAprItem);
    if (!apr || !(*apr >= 0.001 && *apr < kPresetLimit)) {
        ShowColumnMessage(dialog, column, "Annual Percentage Rate exceeds preset limits!", "Data Error",
                          kFeesItem);
        SetDlgItemText(dialog, id, "");
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%-.3f", *apr);
    SetDlgItemText(dialog, id, text);
}

// A column's results; its total cost when it was shown, for the comparison.
std::optional<double> ShowCost(HWND dialog, int column, const LoanCost& cost) {
    ShowAmount(dialog, column, kPaymentItem, cost.payment);
    ShowAmount(dialog, column, kTotalInterestItem, cost.totalInterest);
    const bool shown = ShowAmount(dialog, column, kTotalCostItem, cost.totalCost);
    ShowApr(dialog, column, cost.apr);
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%d", cost.lastMonth, cost.lastDay, cost.lastYear);
    SetDlgItemText(dialog, ColumnId(column, kLastDueDateItem), text);
    return shown ? std::optional<double>(cost.totalCost) : std::nullopt;
}

// The columns' fields, each stopping at the first fault with its message,
// then the date; then each loan's payment by the loan's own computation and
// what it costs. A Calculate that stops before the costs leaves the results
// as they were.
void OnCalculate(HWND dialog, CompareState& state) {
    ComparedLoans loans;
    for (int column = 0; column < kLoanCount; ++column) {
        if (!IsCompared(dialog, column)) {
            continue;
        }
        ComparedLoan compared;
        if (!ReadColumn(dialog, column, compared)) {
            return;
        }
        loans[static_cast<std::size_t>(column)] = compared;
    }
    if (!state.dueDate.complete) {
        ShowFormMessage(dialog, "Date not complete!", "Date Error");
        SetFocus(GetDlgItem(dialog, kDueDateField));
        return;
    }
    ClearAllResults(dialog);
    state.showsResults = false;
    std::array<LoanCost, kLoanCount> costs;
    for (int column = 0; column < kLoanCount; ++column) {
        auto& compared = loans[static_cast<std::size_t>(column)];
        if (!compared) {
            continue;
        }
        ShareFigures(dialog, state.dueDate, compared->loan);
        costs[static_cast<std::size_t>(column)] = CostOf(*compared);
        compared->loan.payment = costs[static_cast<std::size_t>(column)].payment;
        if (!LoanPaymentShown(compared->loan.payment)) {
            ShowColumnMessage(dialog, column, "Payment exceeds preset limits!", "Data Error", kPaymentsItem);
            return;
        }
    }
    std::array<std::optional<double>, kLoanCount> totals;
    for (int column = 0; column < kLoanCount; ++column) {
        if (loans[static_cast<std::size_t>(column)]) {
            totals[static_cast<std::size_t>(column)] =
                ShowCost(dialog, column, costs[static_cast<std::size_t>(column)]);
        }
    }
    SetDlgItemText(dialog, kLowestCostText, LowestTotalCost(totals).c_str());
    state.compared = loans;
    state.showsResults = true;
}

BOOL OnCommand(HWND dialog, CompareState& state, int id, WORD notification) {
    switch (id) {
    case kDueDateField: return DateFieldCommand(dialog, kDueDateField, notification, state.dueDate);
    case IDOK: OnCalculate(dialog, state); return TRUE;
    default: return FilterFieldCommand(dialog, kCompareLoansFields, kEntryRows, id, notification);
    }
}

constexpr CalculatorHandlers<CompareState> kHandlers = {
    .initDialog = OnInitDialog,
    .command = OnCommand,
};

} // namespace

const ComparedLoans* CalculatedComparedLoans(HWND dialog) {
    const CompareState* state = Records.Find(dialog);
    return state && state->showsResults ? &state->compared : nullptr;
}

BOOL CMPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(Records, kHandlers, dialog, message, wParam, lParam);
}
