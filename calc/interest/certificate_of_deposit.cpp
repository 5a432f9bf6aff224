#include "calc/interest/certificate_of_deposit.h"

#include "calc/interest/certificate_term.h"
#include "forms/calculator_messages.h"
#include "forms/date_field.h"
#include "forms/dialog_records.h"
#include "forms/math_guard.h"
#include "forms/number_text.h"
#include "forms/payment_frequencies.h"
#include "platform/core/user.h"
#include "resources/certificate_ids.h"
#include "resources/menu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

using namespace CertificateControl;

static_assert(EveryRowHasAnId(kCertificateFields));

namespace {

constexpr int kPeriodLabel = LabelOf(kPeriodList);
static_assert(kCertificateFields[0].id == kTermField && kCertificateFields[1].id == kRateField &&
              kCertificateFields[2].id == kPresentValueField &&
              kCertificateFields[3].id == kFutureValueField && kCertificateFields[4].id == kIssueDateField);
constexpr UnknownButtons kUnknownButtons = {UnknownButtonOf(kPresentValueField),
                                            UnknownButtonOf(kFutureValueField)};

// Rows 0-3 are read and written back; row 4, the issue date, only parsed.
constexpr int kNumericRows = 4;
constexpr int kRows = std::size(kCertificateFields);
static_assert(kNumericRows == kRows - 1);

// A new dialog compounds quarterly over a term in months.
constexpr int kOpeningPeriod = 1;
constexpr TermUnit kOpeningTermUnit = kMonths;
static_assert(PaymentFrequencies[kOpeningPeriod].paymentsPerYear == 4);
constexpr double kOpeningPeriodsPerYear = PaymentFrequencies[kOpeningPeriod].paymentsPerYear;

// One open dialog's own state.
struct CertificateState {
    std::int16_t cdType = kCompoundCd;
    int unknown = kFutureValueField;
    char savedText[kSavedTextSize] = "";
    CalcDate issueDate;
    CalcDate maturityDate;
};
DialogRecords<CertificateState> Records;

// The caption "CD Term in:" stands before the unit list and the term field
// alike, so neither takes it as its name: the list is the term's unit, and the
// field is named with the unit chosen, as the eye reads it across the row.
void NameTermField(HWND dialog, TermUnit unit) {
    const std::string name = std::string("CD Term in ") + kTermUnitNames[unit];
    SetAccessibleName(GetDlgItem(dialog, kTermField), name.c_str());
}

void FillLists(HWND dialog) {
    FillFrequencyList(dialog, kPeriodList, kOpeningPeriod);
    FillListBox(dialog, kTermUnitList, kTermUnitNames, kOpeningTermUnit);
    SetAccessibleName(GetDlgItem(dialog, kTermUnitList), "CD term unit");
    NameTermField(dialog, kOpeningTermUnit);
}

// Compound interest, the future value as the unknown, today as the issue date,
// quarterly over months. The record is whole before today's date goes in: its
// handling parses into the issue date. The focus goes to the compounding period
// list, not to the first tab stop: the CD type buttons before it are a tab stop
// so that the keyboard reaches them, but a new dialog starts at the list.
BOOL OnInitDialog(HWND dialog, CertificateState& state, LPARAM) {
    CheckRadioButton(dialog, kCompoundButton, kSimpleButton, state.cdType);
    StartFields(dialog, kCertificateFields, kNumericRows, kUnknownButtons, state.unknown);
    char today[kDateTextSize];
    TodayText(today, sizeof today);
    SetDlgItemText(dialog, kIssueDateField, today);
    std::fill(std::begin(ValueSlots), std::end(ValueSlots), 0.0);
    ValueSlots[kPeriodsPerYearSlot] = kOpeningPeriodsPerYear;
    ValueSlots[kTermUnitSlot] = kOpeningTermUnit;
    ValueSlots[kIssueYearDaysSlot] = 365.0;
    // Selected by the program, so not notified: elements 4 and 5 already match.
    FillLists(dialog);
    SetFocus(GetDlgItem(dialog, kPeriodList));
    return FALSE;
}

// Simple interest has no compounding period: its list and label are greyed.
// Nothing is recalculated.
void OnChooseCdType(HWND dialog, CertificateState& state, int button) {
    state.cdType = static_cast<std::int16_t>(button);
    const BOOL compound = button == kCompoundButton;
    EnableWindow(GetDlgItem(dialog, kPeriodLabel), compound);
    EnableWindow(GetDlgItem(dialog, kPeriodList), compound);
}

// The list's selection, or LB_ERR.
LRESULT SelectionOf(HWND dialog, int id) {
    return SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0);
}

// The periods per year of the chosen compounding period; 4 with none chosen.
void OnPeriodChosen(HWND dialog) {
    const LRESULT index = SelectionOf(dialog, kPeriodList);
    ValueSlots[kPeriodsPerYearSlot] = index >= 0 && index < kPaymentFrequencyCount
                                          ? PaymentFrequencies[index].paymentsPerYear
                                          : kOpeningPeriodsPerYear;
}

// The chosen term unit's index; months with none chosen.
void OnTermUnitChosen(HWND dialog) {
    const LRESULT index = SelectionOf(dialog, kTermUnitList);
    const TermUnit unit = index >= 0 && index <= kYears ? static_cast<TermUnit>(index) : kOpeningTermUnit;
    ValueSlots[kTermUnitSlot] = static_cast<double>(unit);
    NameTermField(dialog, unit);
}

void ShowResults(HWND dialog, const CertificateState& state) {
    SetDlgItemText(dialog, kInterestText, FormatNumber("%-.2f", ValueSlots[kInterestSlot]).c_str());
    char date[kDateTextSize];
    FormatDate(date, sizeof date, state.maturityDate);
    SetDlgItemText(dialog, kMaturityText, date);
    SetDlgItemText(dialog, kYieldText, FormatNumber("%-.3f", ValueSlots[kYieldSlot]).c_str());
}

// A row was blanked: no interest, yield or maturity belongs to the failed result.
void ClearResults(HWND dialog) {
    SetDlgItemText(dialog, kInterestText, "");
    SetDlgItemText(dialog, kMaturityText, "");
    SetDlgItemText(dialog, kYieldText, "");
}

void OnCalculate(HWND dialog, CertificateState& state) {
    if (ReadFields(dialog, kCertificateFields, kNumericRows, state.unknown) != 0) {
        return;
    }
    if (!state.issueDate.complete) {
        ShowFormMessage(dialog, "Date not complete!", "Date Error");
        SetFocus(GetDlgItem(dialog, kIssueDateField));
        return;
    }
    ValueSlots[kIssueYearDaysSlot] = 365.0 + IsLeapYear(state.issueDate.year);
    CertificateTermStep(state.issueDate, state.maturityDate);
    EnableWindow(GetDlgItem(dialog, state.unknown), TRUE);
    if (ComputeAndShow(dialog, kCertificateFields, kNumericRows, state.unknown, state.cdType,
                       kCmdCertificateOfDeposit) == 1) {
        ShowResults(dialog, state);
    } else {
        ClearResults(dialog);
    }
    SaveUnknownText(dialog, kCertificateFields, kNumericRows, state.unknown, state.savedText);
    SetFocus(GetDlgItem(dialog, kTermField));
}

// FALSE for the commands and notifications the dialog leaves alone.
BOOL OnCommand(HWND dialog, CertificateState& state, int id, WORD notification) {
    switch (id) {
    case kCompoundButton:
    case kSimpleButton: OnChooseCdType(dialog, state, id); return TRUE;
    case kPeriodList:
        if (notification != LBN_SELCHANGE) {
            return FALSE;
        }
        OnPeriodChosen(dialog);
        return TRUE;
    case kTermUnitList:
        if (notification != LBN_SELCHANGE) {
            return FALSE;
        }
        OnTermUnitChosen(dialog);
        return TRUE;
    case kIssueDateField: return DateFieldCommand(dialog, kIssueDateField, notification, state.issueDate);
    case IDOK: OnCalculate(dialog, state); return TRUE;
    default:
        return FieldCommand(dialog, kCertificateFields, kNumericRows, kUnknownButtons, id, notification,
                            state.unknown, state.savedText);
    }
}

constexpr CalculatorHandlers<CertificateState> kHandlers = {
    .initDialog = OnInitDialog,
    .command = OnCommand,
};

} // namespace

BOOL CDPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(Records, kHandlers, dialog, message, wParam, lParam);
}

void ComputeCertificateOfDeposit(int unknown, int cdType, int) {
    if (unknown != kPresentValueField && unknown != kFutureValueField) {
        return;
    }
    double* v = ValueSlots;
    const double r = 0.01 * v[1];
    const double growth = v[kGrowthSlot];
    double& pv = v[2];
    double& fv = v[3];
    if (cdType == kSimpleCd) {
        const double t = v[kTermDaysSlot] / v[kIssueYearDaysSlot];
        double& solved = unknown == kPresentValueField ? pv : fv;
        if (growth == kTermBeyondLimit) {
            solved = kTermBeyondLimit;
        } else if (unknown == kPresentValueField) {
            pv = fv / (r * t + 1.0);
        } else {
            fv = (r * t + 1.0) * pv;
        }
        v[kYieldSlot] = 100.0 * r;
    } else {
        if (unknown == kPresentValueField) {
            pv = fv / growth;
        } else {
            // Rounded down to whole cents: the bank credits no fraction of one.
            fv = std::floor(100.0 * pv * growth) * 0.01;
        }
        const double m = v[kPeriodsPerYearSlot];
        const double q = GuardedPow(r / m + 1.0, m);
        v[kYieldSlot] = (q - 1.0) * 100.0;
    }
    v[kInterestSlot] = fv - pv;
}
