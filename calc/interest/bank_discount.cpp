#include "calc/interest/bank_discount.h"

#include "calc/interest/dated_interest.h"
#include "forms/calculator_messages.h"
#include "forms/dialog_records.h"
#include "platform/core/user.h"
#include "resources/menu.h"

using namespace DatedControl;

static_assert(HasDatedLayout(kBankDiscountFields));

namespace {

// Bank discount is reckoned on the bankers' year of twelve months of 30 days.
constexpr double kBankersYear = 360.0;

// Below this ratio of FV to PV the rate and the days are worked out; at or
// above it the note is taken as impossible.
constexpr double kLargestFaceToProceeds = 1000.0;

constexpr DatedCalculator kBankDiscount = {kBankDiscountFields, kCmdBankDiscount, kBankersYear};

DialogRecords<DatedState> Records;

BOOL OnInitDialog(HWND dialog, DatedState& state, LPARAM) {
    return OpenDatedCalculator(dialog, kBankDiscount, state);
}

BOOL OnCommand(HWND dialog, DatedState& state, int id, WORD notification) {
    return DatedCommand(dialog, kBankDiscount, state, id, notification);
}

constexpr CalculatorHandlers<DatedState> kHandlers = {
    .initDialog = OnInitDialog,
    .command = OnCommand,
};

} // namespace

BOOL BKDPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(Records, kHandlers, dialog, message, wParam, lParam);
}

// The discount is FV × d × t, reckoned on the face value, not on the proceeds.
void ComputeBankDiscount(int unknown, int, int) {
    double* v = ValueSlots;
    const double days = v[0];
    const double d = 0.01 * v[1];
    const double pv = v[2];
    const double fv = v[3];
    const double basis = v[kYearBasisSlot];
    const double t = days / basis;
    const bool leavesProceeds = d * t < 1.0;
    const bool solvable = fv > pv && fv / pv < kLargestFaceToProceeds;
    switch (unknown) {
    case kFutureValueField: v[3] = leavesProceeds ? pv / (1.0 - d * t) : 0.0; break;
    case kPresentValueField: v[2] = leavesProceeds ? (1.0 - d * t) * fv : 0.0; break;
    case kRateField: v[1] = solvable ? (fv - pv) / (fv * t) * 100.0 : kPresetLimit; break;
    case kDaysField: v[0] = solvable ? (fv - pv) / (fv * d) * basis : kPresetLimit; break;
    default: break;
    }
}
