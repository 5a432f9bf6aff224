#include "calc/investment/bond.h"

#include "calc/annuity/solver.h"
#include "forms/calculator_messages.h"
#include "forms/date_field.h"
#include "forms/dialog_records.h"
#include "forms/math_guard.h"
#include "forms/payment_frequencies.h"
#include "platform/core/user.h"
#include "resources/bond_ids.h"
#include "resources/menu.h"

#include <algorithm>
#include <iterator>
#include <string>

using namespace BondControl;

namespace {

constexpr int kParValueRow = 0;
constexpr int kCouponRateRow = 1;
constexpr int kPriceRow = 2;
constexpr int kYieldRow = 3;
constexpr int kPurchaseRow = 4;
constexpr int kMaturityRow = 5;
constexpr int kPaymentRow = 6;
constexpr int kPaymentCountRow = 7;
constexpr int kAccruedRow = 8;
static_assert(EveryRowHasAnId(kBondFields));
static_assert(std::size(kBondFields) == kAccruedRow + 1);
static_assert(kBondFields[kParValueRow].id == kParValueField);
static_assert(kBondFields[kCouponRateRow].id == kCouponRateField);
static_assert(kBondFields[kPriceRow].id == kPriceField);
static_assert(kBondFields[kYieldRow].id == kYieldField);
static_assert(kBondFields[kPurchaseRow].id == kPurchaseField && kPurchaseRow == kBondNumericRows);
static_assert(kBondFields[kMaturityRow].id == kMaturityField && kMaturityRow + 1 == kBondDateRows);
static_assert(kBondFields[kPaymentRow].id == kPaymentText);
static_assert(kBondFields[kPaymentCountRow].id == kPaymentCountText);
static_assert(kBondFields[kAccruedRow].id == kAccruedText);
static_assert(kCouponsPerYearSlot == kBondNumericRows, "the slots behind the entry rows");

// Day-count bases of the accrued interest.
constexpr double kCorporateYearDays = 360.0;    // actual/360: actual days over a 360-day year
constexpr double kTreasuryPeriodsPerYear = 2.0; // actual/actual: actual days over the half-year's actual days

constexpr UnknownButtons kUnknownButtons = {UnknownButtonOf(kPriceField), UnknownButtonOf(kYieldField)};

// A new dialog's frequency: twice a year, the only one a Treasury bond has.
constexpr int kOpeningFrequency = 2;
static_assert(PaymentFrequencies[kOpeningFrequency].paymentsPerYear == kSemiannual);

// The ValueSlots elements a new dialog clears, 0-8.
constexpr int kClearedSlots = 9;

// One open dialog's own state.
struct BondState {
    std::int16_t BondKind = kCmdCorporateBond;
    int unknown = kYieldField;
    char savedText[kSavedTextSize] = "";
    CalcDate PurchaseDate;
    CalcDate MaturityDate;
};
DialogRecords<BondState> Records;

// The frequency list in PaymentFrequencies' order, twice a year selected; a
// Treasury bond's list cannot be changed.
void FillFrequencyList(HWND dialog, const BondState& state) {
    FillFrequencyList(dialog, kFrequencyList, kOpeningFrequency);
    if (state.BondKind == kCmdTreasuryBond) {
        EnableWindow(GetDlgItem(dialog, kFrequencyList), FALSE);
    }
}

// The kind from the creation parameter, the yield as the unknown, today as the
// purchase date (parsed like typed input, so that its record is complete), no
// maturity date, a par value of 1000 and semiannual coupons.
BOOL OnInitDialog(HWND dialog, BondState& state, LPARAM creationParameter) {
    state.BondKind = static_cast<std::int16_t>(creationParameter);
    if (state.BondKind == kCmdTreasuryBond) {
        SetWindowText(dialog, "Treasury Bond");
    }
    StartFields(dialog, kBondFields, kBondNumericRows, kUnknownButtons, state.unknown);
    state.MaturityDate.complete = 0;
    char today[kDateTextSize];
    TodayText(today, sizeof today);
    SetDlgItemText(dialog, kPurchaseField, today);
    SetDlgItemText(dialog, kParValueField, "1000");
    std::fill_n(ValueSlots, kClearedSlots, 0.0);
    ValueSlots[kCouponsPerYearSlot] = kSemiannual;
    FillFrequencyList(dialog, state);
    return TRUE;
}

// The next Calculate uses the new frequency; nothing is recomputed now.
void OnFrequencyChange(HWND dialog) {
    const LRESULT index = SendDlgItemMessage(dialog, kFrequencyList, LB_GETCURSEL, 0, 0);
    const bool listed = index >= 0 && index < kPaymentFrequencyCount;
    ValueSlots[kCouponsPerYearSlot] = listed ? PaymentFrequencies[index].paymentsPerYear : kSemiannual;
}

// A result in its row's format; a value out of the preset limits is no more
// shown here than in an entry field.
std::string ResultText(int row, double value) {
    const bool shown = value < kPresetLimit && value >= -kPresetLimit;
    return shown ? FormatField(kBondFields[row], value) : std::string();
}

void ShowResults(HWND dialog) {
    constexpr struct {
        int row;
        int slot;
    } kResults[] = {
        {kPaymentRow, kPeriodicPaymentSlot},
        {kPaymentCountRow, kPaymentCountSlot},
        {kAccruedRow, kAccruedInterestSlot},
    };
    for (const auto& result : kResults) {
        const std::string text = ResultText(result.row, ValueSlots[result.slot]);
        SetDlgItemText(dialog, kBondFields[result.row].id, text.c_str());
    }
}

void ClearResults(HWND dialog) {
    for (const int id : {kPaymentText, kPaymentCountText, kAccruedText}) {
        SetDlgItemText(dialog, id, "");
    }
}

// The dates' message, with the focus on the date to mend; false when the
// dates can be used.
bool RefuseDates(HWND dialog, const BondState& state) {
    switch (CheckBondDates(state.PurchaseDate, state.MaturityDate)) {
    case BondDates::Ready: return false;
    case BondDates::PurchaseIncomplete:
        ShowFormMessage(dialog, "Date not complete!", "Date Error");
        SetFocus(GetDlgItem(dialog, kPurchaseField));
        return true;
    case BondDates::MaturityIncomplete:
        ShowFormMessage(dialog, "Date not complete!", "Date Error");
        SetFocus(GetDlgItem(dialog, kMaturityField));
        return true;
    case BondDates::NoTimeBetweenDates:
        ShowFormMessage(dialog, "No time between dates!", "Date Error");
        SetFocus(GetDlgItem(dialog, kMaturityField));
        return true;
    }
    return true;
}

// The numbers are read first, then the dates checked; only then is the
// schedule made and the unknown solved.
void OnCalculate(HWND dialog, BondState& state) {
    if (ReadFields(dialog, kBondFields, kBondNumericRows, state.unknown) != 0 || RefuseDates(dialog, state)) {
        return;
    }
    BondCouponSchedule(state.PurchaseDate, state.MaturityDate);
    EnableWindow(GetDlgItem(dialog, state.unknown), TRUE);
    if (ComputeAndShow(dialog, kBondFields, kBondNumericRows, state.unknown, 0, state.BondKind) == 1) {
        ShowResults(dialog);
    } else {
        ClearResults(dialog);
    }
    SaveUnknownText(dialog, kBondFields, kBondNumericRows, state.unknown, state.savedText);
    SetFocus(GetDlgItem(dialog, kCouponRateField));
}

// FALSE for the commands and notifications the dialog leaves alone.
BOOL OnCommand(HWND dialog, BondState& state, int id, WORD notification) {
    switch (id) {
    case kFrequencyList:
        if (notification != LBN_SELCHANGE) {
            return FALSE;
        }
        OnFrequencyChange(dialog);
        return TRUE;
    case kPurchaseField:
    case kMaturityField:
        return DateFieldCommand(dialog, id, notification,
                                id == kPurchaseField ? state.PurchaseDate : state.MaturityDate);
    case IDOK: OnCalculate(dialog, state); return TRUE;
    default:
        return FieldCommand(dialog, kBondFields, kBondNumericRows, kUnknownButtons, id, notification,
                            state.unknown, state.savedText);
    }
}

constexpr CalculatorHandlers<BondState> kHandlers = {
    .initDialog = OnInitDialog,
    .command = OnCommand,
};

} // namespace

BOOL BNDPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(Records, kHandlers, dialog, message, wParam, lParam);
}

void ComputeBond(int unknown, int, int kind) {
    double* v = ValueSlots;
    const double P = v[kParValueRow];
    const double c = v[kCouponRateRow] * 0.01;
    const double A = c * P;
    const double m = v[kCouponsPerYearSlot];
    const double n = v[kPaymentCountSlot];
    const double basis =
        kind == kCmdTreasuryBond ? kTreasuryPeriodsPerYear * v[kPeriodDaysSlot] : kCorporateYearDays;
    v[kAccruedInterestSlot] = A / basis * v[kDaysAccruedSlot];
    const double C = A / m;
    v[kPeriodicPaymentSlot] = C;

    if (unknown == kPriceField) {
        const double i = v[kYieldRow] * 0.01 / m;
        const double discount = 1.0 / GuardedPow(1.0 + i, n);
        v[kPriceRow] = C * (1.0 - discount) / i + P * discount;
    } else if (unknown == kYieldField) {
        const double r = SolveRate(BondYieldFunction, m, n, v[kPriceRow], C, P, 0);
        v[kYieldRow] = 100.0 * m * r;
    }
}
