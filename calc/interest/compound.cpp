#include "calc/interest/compound.h"

#include "forms/math_guard.h"
#include "platform/user.h"
#include "resources/menu.h"

#include <algorithm>

// clang-format off
const FieldSpec kCompoundFields[5] = {
    // id  minimum  length  class  format
    {10,   1.0,     4,      1,     "%-.0f"}, // compounding periods per year, m
    {11,   1.0,     10,     2,     "%-.3f"}, // number of compounding periods, n
    {12,   0.001,   8,      2,     "%-.3f"}, // annual rate in percent, R
    {13,   0.01,    13,     5,     "%-.2f"}, // present value, PV
    {14,   0.01,    13,     5,     "%-.2f"}, // future value, FV
};
// clang-format on

namespace {

constexpr int kRows = 5;
constexpr int kPeriodsPerYearField = 10;
constexpr int kPeriodsField = 11;
constexpr int kRateField = 12;
constexpr int kPresentValueField = 13;
constexpr int kFutureValueField = 14;
constexpr UnknownButtons kUnknownButtons = {kPeriodsField + 10, kFutureValueField + 10};

// Lives while the dialog is open; a new dialog starts it afresh.
struct CompoundState {
    int unknown = kFutureValueField;
    char savedText[kSavedTextSize] = "";
};
CompoundState State;

BOOL OnInitDialog(HWND dialog) {
    State = CompoundState{};
    StartFields(dialog, kCompoundFields, kRows, kUnknownButtons, State.unknown);
    SetDlgItemText(dialog, kPeriodsPerYearField, "4");
    std::fill_n(ValueSlots, kRows, 0.0);
    return TRUE;
}

void OnCalculate(HWND dialog) {
    CalculateUnknown(dialog, kCompoundFields, kRows, State.unknown, 0, kCmdCompoundInterest, State.savedText);
}

BOOL OnCommand(HWND dialog, int id, WORD notification) {
    switch (id) {
    case IDOK: OnCalculate(dialog); return TRUE;
    case IDCANCEL: CloseCalculator(dialog); return TRUE;
    default:
        return FieldCommand(dialog, kCompoundFields, kRows, kUnknownButtons, id, notification, State.unknown,
                            State.savedText);
    }
}

} // namespace

BOOL CICPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_COMMAND: return OnCommand(dialog, static_cast<int>(wParam), HIWORD(lParam));
    case WM_CLOSE: CloseCalculator(dialog); return TRUE;
    default: return FALSE;
    }
}

void ComputeCompoundInterest(int unknown, int, int) {
    double* v = ValueSlots;
    const double m = v[0];
    const double n = v[1];
    const double r = 0.01 * v[2];
    const double pv = v[3];
    const double fv = v[4];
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
            const double q = GuardedPow(fv / pv, 1.0 / n);
            const double percent = (q - 1.0) * 100.0;
            v[2] = m * percent;
        } else {
            v[2] = 0.0;
        }
        break;
    default: break;
    }
}
