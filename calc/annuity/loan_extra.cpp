#include "calc/annuity/loan_extra.h"

#include "calc/annuity/loan.h"
#include "calc/annuity/loan_extra_lines.h"
#include "forms/calculator_messages.h"
#include "forms/date_field.h"
#include "forms/dates.h"
#include "forms/dialog_records.h"
#include "forms/forms.h"
#include "forms/number_text.h"
#include "forms/payment_frequencies.h"
#include "platform/core/user.h"
#include "resources/loan_extra_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using namespace LoanExtraControl;

static_assert(EveryRowHasAnId(kLoanExtraFields));

namespace {

// Rows 0-3 are the loan's, computed by the loan's own computation from
// ValueSlots 0-4; rows 5-6 are read apart, so that they never stand in the
// slots the loan's computation reads.
constexpr int kLoanRows = 4;
constexpr int kExtraRows = 2;
constexpr std::size_t kFirstExtraRow = 5;
static_assert(kLoanExtraFields[0].id == kPaymentsField && kLoanExtraFields[3].id == kBalloonField);
static_assert(kLoanExtraFields[kFirstExtraRow].id == kExtraField &&
              kLoanExtraFields[kFirstExtraRow + 1].id == kExtraStartField);

FieldTable ExtraRows() {
    return FieldTable(kLoanExtraFields).subspan(kFirstExtraRow, kExtraRows);
}

// A line of the one-time box as the keystroke filter reads it.
constexpr int kBoxLineSize = 80;

// The results the dialog shows, in their order, and what a new dialog shows.
// clang-format off
struct ResultText {
    int id;
    const char* initial;
};
constexpr ResultText kResults[] = {
    {kPaymentText,       "0.0"},
    {kPaymentsMadeText,  "0"},
    {kLastDueDateText,   ""},
    {kLastPaymentText,   "0.0"},
    {kTotalInterestText, "0.0"},
    {kInterestSavedText, "0.0"},
    {kTimeSavedText,     "0.00"},
};
// clang-format on

constexpr LoanDialogIds kIds = {kPreparedForField, kFrequencyList, kScheduleButton};

// As the loan dialog opens, with no extra ("0.0") from the first payment on
// and an empty box of one-time extras.
BOOL OnInitDialog(HWND dialog, LoanDialogState&, LPARAM) {
    LimitFieldTexts(dialog, kLoanExtraFields, kLoanRows);
    LimitFieldTexts(dialog, ExtraRows(), kExtraRows);
    SendDlgItemMessage(dialog, kPreparedForField, EM_LIMITTEXT, kPreparedForLength, 0);
    char today[kDateTextSize];
    TodayText(today, sizeof today);
    SetDlgItemText(dialog, kDueDateField, today);
    SetDlgItemText(dialog, kBalloonField, "0.0");
    SetDlgItemText(dialog, kExtraField, "0.0");
    SetDlgItemText(dialog, kExtraStartField, "1");
    FillFrequencyList(dialog, kFrequencyList, 0);
    std::fill_n(ValueSlots, kLoanSlots, 0.0);
    ValueSlots[kPaymentsPerYearSlot] = 12.0;
    EnableWindow(GetDlgItem(dialog, kScheduleButton), FALSE);
    return TRUE;
}

// The line with the caret is filtered as it is typed. As in the cash-flow box,
// no backspace is sent at the start of a line, where it would join two lines;
// a pasted line with a fault is named at Calculate instead.
void OnBoxUpdate(HWND dialog) {
    const HWND box = GetDlgItem(dialog, kOneTimeBox);
    const auto caretLine = static_cast<int>(SendMessage(box, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
    const auto lineStart = static_cast<int>(SendMessage(box, EM_LINEINDEX, static_cast<WPARAM>(-1), 0));
    const int caret = LOWORD(SendMessage(box, EM_GETSEL, 0, 0));
    char buffer[kBoxLineSize];
    const WORD room = kBoxLineSize;
    std::memcpy(buffer, &room, sizeof room);
    const LRESULT count =
        SendMessage(box, EM_GETLINE, static_cast<WPARAM>(caretLine), reinterpret_cast<LPARAM>(buffer));
    const std::string_view line(buffer,
                                static_cast<std::size_t>(std::clamp<LRESULT>(count, 0, kBoxLineSize)));
    if (!OneTimeLinePasses(line) && caret > lineStart) {
        RejectKeystroke(dialog, kOneTimeBox);
    }
}

void ClearResults(HWND dialog, LoanDialogState& state) {
    for (const ResultText& result : kResults) {
        SetDlgItemText(dialog, result.id, "");
    }
    state.showsResults = false;
}

// The line at fault gets the caret at its start, and the box the focus.
void ShowLineFault(HWND dialog, const OneTimeCheck& check) {
    ShowFormMessage(dialog, OneTimeMessage(check).c_str(), "Data Entry Error");
    const HWND box = GetDlgItem(dialog, kOneTimeBox);
    SetFocus(box);
    const LRESULT start =
        std::max<LRESULT>(SendMessage(box, EM_LINEINDEX, static_cast<WPARAM>(check.line), 0), 0);
    // The start and the end of the selection, both at the line's start.
    SendMessage(box, EM_SETSEL, static_cast<WPARAM>(start), start);
}

// Reads the two extra fields without disturbing the loan's slots: returns
// false, with the message shown, on a bad one.
bool ReadExtraFields(HWND dialog, ExtraPayments& extras) {
    double loan[kLoanRows];
    std::copy_n(ValueSlots, kLoanRows, loan);
    const bool read = ReadFields(dialog, ExtraRows(), kExtraRows, kPaymentText) == 0;
    extras.perPeriod = ValueSlots[0];
    extras.firstPayment = static_cast<int>(std::min(ValueSlots[1], 1.0E4));
    std::copy_n(loan, kLoanRows, ValueSlots);
    if (read) {
        // Written back in their formats, as every known field is.
        SetDlgItemText(dialog, kExtraField, FormatField(ExtraRows()[0], extras.perPeriod).c_str());
        SetDlgItemText(dialog, kExtraStartField, FormatField(ExtraRows()[1], extras.firstPayment).c_str());
    }
    return read;
}

// An amount in "%-.2f", or nothing (with the limit message) when it is out
// of the preset limits.
bool ShowAmount(HWND dialog, int id, double value) {
    if (!(value >= -kPresetLimit && value < kPresetLimit)) {
        ShowFormMessage(dialog, "Number exceeds preset limits!", "Data Error");
        SetDlgItemText(dialog, id, "");
        return false;
    }
    SetDlgItemText(dialog, id, FormatNumber("%-.2f", value).c_str());
    return true;
}

// Every result but the periodic payment; false when one could not be shown.
bool ShowResults(HWND dialog, const ExtraLoanResults& results) {
    char text[48];
    std::snprintf(text, sizeof text, "%d", results.paymentsMade);
    SetDlgItemText(dialog, kPaymentsMadeText, text);
    const SchedulePayment& last = results.last;
    std::snprintf(text, sizeof text, "%d/%d/%d", last.month, last.day, last.fullYear);
    SetDlgItemText(dialog, kLastDueDateText, results.paymentsMade > 0 ? text : "");
    bool shown = ShowAmount(dialog, kLastPaymentText, results.lastPayment);
    shown = ShowAmount(dialog, kTotalInterestText, results.totalInterest) && shown;
    shown = ShowAmount(dialog, kInterestSavedText, results.interestSaved) && shown;
    return ShowAmount(dialog, kTimeSavedText, results.yearsSaved) && shown;
}

// The loan's fields, its date, the extras and the box, each stopping at the
// first fault with its message; then the loan's payment by the loan's own
// computation and the rest from its schedule with the extras. A Calculate
// that stops early leaves the Schedule button and the schedule's figures as
// they were.
void OnCalculate(HWND dialog, LoanDialogState& state) {
    if (ReadFields(dialog, kLoanExtraFields, kLoanRows, kPaymentText) != 0) {
        return;
    }
    if (!state.dueDate.complete) {
        ShowFormMessage(dialog, "Date not complete!", "Date Error");
        SetFocus(GetDlgItem(dialog, kDueDateField));
        return;
    }
    ExtraPayments extras;
    if (!ReadExtraFields(dialog, extras)) {
        return;
    }
    const int payments = static_cast<int>(ValueSlots[0]);
    const std::vector<std::string> lines = ReadBoxLines(GetDlgItem(dialog, kOneTimeBox));
    if (const OneTimeCheck check = CheckOneTimeLines(lines, payments); check.fault != OneTimeFault::None) {
        ShowLineFault(dialog, check);
        return;
    }
    extras.oneTime = OneTimeExtras(lines, payments);
    if (ComputeAndShow(dialog, kLoanExtraFields, kLoanRows, kPaymentText, 0, kCmdLoanExtraPayments) != 1) {
        ClearResults(dialog, state);
        return;
    }
    const double payment = ValueSlots[kLoanPaymentSlot];
    if (!LoanPaymentShown(payment)) {
        ShowFormMessage(dialog, "Payment exceeds preset limits!", "Data Error");
        ClearResults(dialog, state);
        return;
    }
    ShowAmount(dialog, kPaymentText, payment);
    ExtraLoanData loan{
        LoanFromDialog(dialog, kIds, state.dueDate.month, state.dueDate.day, state.dueDate.year),
        std::move(extras)};
    // Results cut short by the limit message are no results a chart can draw.
    state.showsResults = false;
    if (!ShowResults(dialog, ResultsOf(loan))) {
        return;
    }
    state.scheduled = std::move(loan);
    state.showsResults = true;
    OfferSchedule(dialog, kScheduleButton);
}

BOOL OnCommand(HWND dialog, LoanDialogState& state, int id, WORD notification) {
    switch (id) {
    case kDueDateField: return DateFieldCommand(dialog, kDueDateField, notification, state.dueDate);
    case kFrequencyList:
        if (notification != LBN_SELCHANGE) {
            return FALSE;
        }
        OnLoanFrequencyChange(dialog, kIds);
        return TRUE;
    case kOneTimeBox:
        if (notification != EN_UPDATE) {
            return FALSE;
        }
        OnBoxUpdate(dialog);
        return TRUE;
    case IDOK: OnCalculate(dialog, state); return TRUE;
    case kScheduleButton: OnLoanSchedule(dialog, kIds); return TRUE;
    default:
        return FilterFieldCommand(dialog, kLoanExtraFields, kLoanRows, id, notification) ||
               FilterFieldCommand(dialog, ExtraRows(), kExtraRows, id, notification);
    }
}

constexpr CalculatorHandlers<LoanDialogState> kHandlers = {
    .initDialog = OnInitDialog,
    .command = OnCommand,
    .close = CloseLoanDialog,
};

} // namespace

BOOL LXPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(LoanDialogRecords(), kHandlers, dialog, message, wParam, lParam);
}
