#include "calc/annuity/annuity.h"

#include "calc/annuity/solver.h"
#include "forms/calculator_messages.h"
#include "forms/dialog_records.h"
#include "forms/math_guard.h"
#include "platform/core/user.h"
#include "resources/annuity_ids.h"
#include "resources/menu.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace AnnuityControl;

namespace {

constexpr int kValueLabel = LabelOf(kValueField);
constexpr int kBalloonLabel = LabelOf(kBalloonField);
constexpr int kBalloonButton = UnknownButtonOf(kBalloonField);
constexpr UnknownButtons kUnknownButtons = {UnknownButtonOf(kPaymentsField), UnknownButtonOf(kBalloonField)};

// The balloon is the last row, so leaving it out under Future Value is a matter
// of the row count.
constexpr int kPaymentsRow = 1;
constexpr int kBalloonRow = 5;
constexpr int kPresentValueRows = std::size(kAnnuityFields);
constexpr int kFutureValueRows = kBalloonRow;
static_assert(kBalloonRow == kPresentValueRows - 1);
static_assert(EveryRowHasAnId(kAnnuityFields));
static_assert(kAnnuityFields[kPaymentsRow].id == kPaymentsField);
static_assert(kAnnuityFields[kBalloonRow].id == kBalloonField);

struct KindCaptions {
    std::int16_t kind;
    const char* presentValue; // while Present Value is selected
    const char* futureValue;  // while Future Value is selected
};

// clang-format off
constexpr KindCaptions kCaptions[] = {
    // kind                 Present Value (46)         Future Value (47)
    {kCmdAnnuityDue,      "Annuity Due (Lease)",     "Annuity Due (Save)"},             // payments at the start
    {kCmdOrdinaryAnnuity, "Ordinary Annuity (Loan)", "Ordinary Annuity (Sinking Fund)"}, // payments at the end
};
// clang-format on
static_assert(kCaptions[0].kind == kCmdAnnuityDue && kCaptions[1].kind == kCmdOrdinaryAnnuity);

// One open dialog's own state.
struct AnnuityState {
    std::int16_t AnnuityKind = kCmdOrdinaryAnnuity;
    std::int16_t ValueMode = kPresentValueMode;
    int unknown = kPaymentField;
    char savedText[kSavedTextSize] = "";
};
DialogRecords<AnnuityState> Records;

// Any kind but the annuity due is an ordinary annuity, as in the formulas.
const KindCaptions& CaptionsOf(int kind) {
    return kind == kCmdAnnuityDue ? kCaptions[0] : kCaptions[1];
}

// The rows Calculate reads and writes back: the balloon's only under Present Value.
int RowCount(const AnnuityState& state) {
    return state.ValueMode == kFutureValueMode ? kFutureValueRows : kPresentValueRows;
}

// The caption names the kind and the mode; the value's label, and with it the
// name of its "-->" button, names the mode.
void ShowModeTexts(HWND dialog, const AnnuityState& state) {
    const KindCaptions& captions = CaptionsOf(state.AnnuityKind);
    const bool present = state.ValueMode == kPresentValueMode;
    SetWindowText(dialog, present ? captions.presentValue : captions.futureValue);
    SetDlgItemText(dialog, kValueLabel, present ? "Present Value ($):" : "Future Value ($):");
    NameUnknownButtons(dialog, kAnnuityFields, kPresentValueRows);
}

// The opening state for the kind in the creation parameter: an annuity due on
// Future Value without a balloon, an ordinary annuity on Present Value with a
// balloon of 0; the payment as the unknown; 12 payments a year.
BOOL OnInitDialog(HWND dialog, AnnuityState& state, LPARAM creationParameter) {
    state.AnnuityKind = static_cast<std::int16_t>(creationParameter);
    StartFields(dialog, kAnnuityFields, kPresentValueRows, kUnknownButtons, state.unknown);
    if (state.AnnuityKind == kCmdAnnuityDue) {
        state.ValueMode = kFutureValueMode;
        EnableBalloon(dialog, FALSE);
    } else {
        state.ValueMode = kPresentValueMode;
        SetDlgItemText(dialog, kBalloonField, "0");
    }
    CheckRadioButton(dialog, kPresentValueMode, kFutureValueMode, state.ValueMode);
    ShowModeTexts(dialog, state);
    SetFocus(GetDlgItem(dialog, state.ValueMode));
    SetDlgItemText(dialog, kPaymentsPerYearField, "12");
    std::fill_n(ValueSlots, kPresentValueRows, 0.0);
    // Not handled, so that the focus stays on the selected mode's button.
    return FALSE;
}

// A click on the mode already selected changes nothing: it would otherwise
// overwrite a balloon typed by the user, or enable the balloon's field while
// the balloon is the unknown.
void OnPresentValue(HWND dialog, AnnuityState& state) {
    if (state.ValueMode == kPresentValueMode) {
        return;
    }
    state.ValueMode = kPresentValueMode;
    ShowModeTexts(dialog, state);
    EnableBalloon(dialog, TRUE);
    SetDlgItemText(dialog, kBalloonField, "0");
}

// The balloon has no meaning for a future value; when it was the unknown, the
// periodic payment takes its place, keeping its text until the next Calculate.
void OnFutureValue(HWND dialog, AnnuityState& state) {
    if (state.ValueMode == kFutureValueMode) {
        return;
    }
    state.ValueMode = kFutureValueMode;
    ShowModeTexts(dialog, state);
    if (state.unknown == kBalloonField) {
        CheckRadioButton(dialog, kUnknownButtons.first, kUnknownButtons.last, kPaymentField + 10);
        state.unknown = kPaymentField;
        SaveUnknownText(dialog, kAnnuityFields, kPresentValueRows, state.unknown, state.savedText);
    }
    EnableBalloon(dialog, FALSE);
    SetDlgItemText(dialog, kBalloonField, "");
    ValueSlots[kBalloonRow] = 0.0;
}

// Reads the known fields, stopping at a bad one with its message; otherwise
// solves the unknown and writes every row back, then keeps the unknown's text.
void OnCalculate(HWND dialog, AnnuityState& state) {
    CalculateUnknown(dialog, kAnnuityFields, RowCount(state), state.unknown, state.ValueMode,
                     state.AnnuityKind, state.savedText);
}

// FALSE for the commands and notifications the dialog leaves alone.
BOOL OnCommand(HWND dialog, AnnuityState& state, int id, WORD notification) {
    switch (id) {
    case kPresentValueMode: OnPresentValue(dialog, state); return TRUE;
    case kFutureValueMode: OnFutureValue(dialog, state); return TRUE;
    case IDOK: OnCalculate(dialog, state); return TRUE;
    default:
        return FieldCommand(dialog, kAnnuityFields, kPresentValueRows, kUnknownButtons, id, notification,
                            state.unknown, state.savedText);
    }
}

// What n payments of 1 at the periodic rate i come to, with g = 1 + i.
struct AnnuityFactors {
    double F; // g raised to n: what 1 grows to over the n periods
    double s; // (F - 1) / i: the accumulation factor, valued at the end
    double a; // s / F: the present-value factor, valued at the start
};

// A power that fails leaves F the math-error value, and s and a follow from it.
AnnuityFactors FactorsOf(double g, double i, double n) {
    const double F = GuardedPow(g, n);
    const double s = (F - 1.0) / i;
    return {F, s, s / F};
}

// The number of payments under Present Value, rounded to a whole count; the
// balloon then takes up what the rounding leaves. A payment that does not cover
// the interest on V (t * A < V * i) makes the logarithm fail, and the count
// comes out far below its minimum. The balloon is rewritten only from a count
// its field can show: from any other it would itself be out of the limits, or
// a number without meaning, and the user's balloon would be lost.
void SolvePaymentCount(double g, double i, double t, double V, double A, double B) {
    const double tA = t * A;
    const double exact = GuardedLog((tA - B * i) / (tA - V * i)) / GuardedLog(g);
    const double n = std::floor(exact + 0.5);
    ValueSlots[kPaymentsRow] = n;
    if (ShownText(kAnnuityFields[kPaymentsRow], n).empty()) {
        return;
    }
    const AnnuityFactors f = FactorsOf(g, i, n);
    ValueSlots[kBalloonRow] = (V - (f.a * t) * A) * f.F;
}

constexpr CalculatorHandlers<AnnuityState> kHandlers = {
    .initDialog = OnInitDialog,
    .command = OnCommand,
};

} // namespace

BOOL ANUPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(Records, kHandlers, dialog, message, wParam, lParam);
}

void EnableBalloon(HWND dialog, BOOL on) {
    constexpr int kBalloonControls[] = {kBalloonButton, kBalloonLabel, kBalloonField};
    for (const int id : kBalloonControls) {
        EnableWindow(GetDlgItem(dialog, id), on);
    }
}

void ComputeAnnuity(int unknown, int mode, int kind) {
    double* v = ValueSlots;
    const double P = v[0];
    const double n = v[1];
    const double R = v[2];
    const double V = v[3];
    const double A = v[4];
    const double B = v[5];
    const auto kindCode = static_cast<std::int16_t>(kind);

    if (unknown == kRateField) {
        if (mode == kPresentValueMode) {
            v[2] = (100.0 * P) * SolveRate(AnnuityPvFunction, P, n, V, A, B, kindCode);
        } else if (mode == kFutureValueMode) {
            // Unless the payments together fall short of V no positive rate
            // exists; 0 is below the row's minimum.
            v[2] = A * n < V ? (100.0 * P) * SolveRate(AnnuityFvFunction, P, n, V, A, 0.0, kindCode) : 0.0;
        }
        return;
    }

    const double i = (0.01 * R) / P;
    const double g = 1.0 + i;
    // Every payment of an annuity due falls one period earlier.
    const double t = kind == kCmdAnnuityDue ? g : 1.0;
    const AnnuityFactors f = FactorsOf(g, i, n);
    if (mode == kPresentValueMode) {
        switch (unknown) {
        case kPaymentsField: SolvePaymentCount(g, i, t, V, A, B); break;
        case kValueField: v[3] = (f.a * t) * A + B / f.F; break;
        case kPaymentField: v[4] = (V - B / f.F) / (f.a * t); break;
        case kBalloonField: v[5] = (V - (f.a * t) * A) * f.F; break;
        default: break;
        }
    } else if (mode == kFutureValueMode) {
        switch (unknown) {
        case kPaymentsField: {
            // Not rounded: the row's format shows it as a whole number.
            const double periods = GuardedLog((V / A) * i + t) / GuardedLog(g);
            v[1] = kind == kCmdAnnuityDue ? periods - 1.0 : periods;
            break;
        }
        case kValueField: v[3] = (f.s * t) * A; break;
        case kPaymentField: v[4] = V / (f.s * t); break;
        default: break;
        }
    }
}
