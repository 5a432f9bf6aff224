/*
 * Solves compound interest for one unknown among periods, rate, present value and future value.
 * The dialog handlers keep the chosen unknown and its saved text per dialog, while the numbers
 * pass through the shared ValueSlots. ComputeCompoundInterest indexes those elements in the row
 * order of kCompoundFields, so the table and the formulas must change together.
 */
#include "calc/interest/compound.h"

#include "forms/calculator_messages.h"
#include "forms/dialog_records.h"
#include "forms/math_guard.h"
#include "platform/core/user.h"
#include "resources/compound_ids.h"
#include "resources/menu.h"

#include <algorithm>
#include <iterator>

using namespace CompoundControl;

namespace {

constexpr int kRows = std::size(kCompoundFields);
static_assert(EveryRowHasAnId(kCompoundFields));

constexpr UnknownButtons kUnknownButtons = {UnknownButtonOf(kPeriodsField),
                                            UnknownButtonOf(kFutureValueField)};

// One open dialog's own state.
struct CompoundState {
    int unknown = kFutureValueField;
    char savedText[kSavedTextSize] = "";
};
DialogRecords<CompoundState> Records;

BOOL OnInitDialog(HWND dialog, CompoundState& state, LPARAM) {
    StartFields(dialog, kCompoundFields, kRows, kUnknownButtons, state.unknown);
    SetDlgItemText(dialog, kPeriodsPerYearField, "4");
    // Element 0 is cleared too, so it holds 0 while the field already shows 4.
    std::fill_n(ValueSlots, kRows, 0.0);
    return TRUE;
}

void OnCalculate(HWND dialog, CompoundState& state) {
    CalculateUnknown(dialog, kCompoundFields, kRows, state.unknown, 0, kCmdCompoundInterest, state.savedText);
}

BOOL OnCommand(HWND dialog, CompoundState& state, int id, WORD notification) {
    switch (id) {
    case IDOK: OnCalculate(dialog, state); return TRUE;
    default:
        return FieldCommand(dialog, kCompoundFields, kRows, kUnknownButtons, id, notification, state.unknown,
                            state.savedText);
    }
}

constexpr CalculatorHandlers<CompoundState> kHandlers = {
    .initDialog = OnInitDialog,
    .command = OnCommand,
};

} // namespace

BOOL CICPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(Records, kHandlers, dialog, message, wParam, lParam);
}

void ComputeCompoundInterest(int unknown, int, int) {
    double* v = ValueSlots;
    const double m = v[0];
    const double n = v[1];
    const double r = 0.01 * v[2];
    const double pv = v[3];
    const double fv = v[4];
    // Growth over one period: 8 percent with m = 4 gives 0.08 / 4 + 1 = 1.02. The row minimum of 1
    // for m keeps the divisor from being zero.
    const double g = r / m + 1.0;
    switch (unknown) {
    case kFutureValueField: v[4] = GuardedPow(g, n) * pv; break;
    case kPresentValueField: v[3] = fv / GuardedPow(g, n); break;
    case kPeriodsField:
        // The comparison comes first, so no logarithm of a ratio <= 1 is taken.
        v[1] = fv > pv ? GuardedLog(fv / pv) / GuardedLog(g) : 0.0;
        break;
    case kRateField:
        if (fv > pv) {
            // The n-th root of FV / PV is the growth of one period: 1171.66 / 1000 over n = 8
            // gives about 1.02, so 2 percent a period and, with m = 4, 8 percent a year.
            const double q = GuardedPow(fv / pv, 1.0 / n);
            const double percent = (q - 1.0) * 100.0;
            v[2] = m * percent;
        } else {
            // Without growth the rate is 0, which lies below its row's minimum of 0.001.
            v[2] = 0.0;
        }
        break;
    default: break;
    }
}
