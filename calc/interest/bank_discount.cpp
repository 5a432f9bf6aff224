#include "calc/interest/bank_discount.h"

#include "calc/interest/dated_interest.h"
#include "forms/dialog_records.h"
#include "platform/user.h"
#include "resources/menu.h"

using namespace DatedControl;

// clang-format off
constexpr FieldSpec kBankDiscountFields[6] = {
    // id                minimum  length  class  format
    {kDaysField,         1.0,     6,      1,     "%-.0f"}, // number of days
    {kRateField,         0.001,   8,      2,     "%-.3f"}, // annual discount rate in percent
    {kPresentValueField, 0.01,    13,     5,     "%-.2f"}, // present value (the proceeds), PV
    {kFutureValueField,  0.01,    13,     5,     "%-.2f"}, // future value (the face value), FV
    {kStartDateField,    8.0,     10,     7,     ""},      // start date
    {kEndDateField,      8.0,     10,     7,     ""},      // end date
};
// clang-format on
static_assert(HasDatedLayout(kBankDiscountFields));

namespace {

// Bank discount is reckoned on the bankers' year of twelve months of 30 days.
constexpr double kBankersYear = 360.0;

// Below this ratio of FV to PV the rate and the days are worked out; at or
// above it the note is taken as impossible.
constexpr double kLargestFaceToProceeds = 1000.0;

constexpr DatedCalculator kBankDiscount = {kBankDiscountFields, kCmdBankDiscount, kBankersYear};

DialogRecords<DatedState> Records;

BOOL OnInitDialog(HWND dialog, DatedState& state) {
    return OpenDatedCalculator(dialog, kBankDiscount, state);
}

BOOL OnCommand(HWND dialog, DatedState& state, int id, WORD notification) {
    return DatedCommand(dialog, kBankDiscount, state, id, notification);
}

} // namespace

BOOL BKDPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DatedState* state = Records.Find(dialog);
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, Records.Make(dialog));
    case WM_COMMAND:
        return state ? OnCommand(dialog, *state, static_cast<int>(wParam), HIWORD(lParam)) : FALSE;
    case WM_CLOSE: CloseCalculator(dialog); return TRUE;
    case WM_DESTROY: Records.Drop(dialog); return FALSE;
    default: return FALSE;
    }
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
