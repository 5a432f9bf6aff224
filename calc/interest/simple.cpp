#include "calc/interest/simple.h"

#include "calc/interest/dated_interest.h"
#include "forms/calculator_messages.h"
#include "forms/dialog_records.h"
#include "platform/core/user.h"
#include "resources/menu.h"

using namespace DatedControl;

static_assert(HasDatedLayout(kSimpleFields));

namespace {

// The two day-count bases, chosen by their radio buttons; the caption names the
// one in use.
struct YearBasis {
    int button;
    const char* caption;
    double daysPerYear;
};
// clang-format off
constexpr YearBasis kYearBases[] = {
    // button             caption                          days
    {kExactBasisButton,  "Exact Simple Interest",         365.0}, // exact simple interest: the calendar year
    {kBankersRuleButton, "Bankers' Rule Simple Interest", 360.0}, // bankers' rule: twelve months of 30 days
};
// clang-format on
static_assert(kYearBases[0].button == kExactBasisButton, "a new dialog opens on exact simple interest");

constexpr DatedCalculator kSimple = {kSimpleFields, kCmdSimpleInterest, kYearBases[0].daysPerYear};

DialogRecords<DatedState> Records;

BOOL OnInitDialog(HWND dialog, DatedState& state, LPARAM) {
    OpenDatedCalculator(dialog, kSimple, state);
    CheckRadioButton(dialog, kExactBasisButton, kBankersRuleButton, kExactBasisButton);
    return TRUE;
}

// The caption and the basis change at once; nothing is recalculated, the next
// Calculate uses the new basis.
void OnChooseBasis(HWND dialog, int button) {
    for (const YearBasis& basis : kYearBases) {
        if (basis.button == button) {
            SetWindowText(dialog, basis.caption);
            ValueSlots[kYearBasisSlot] = basis.daysPerYear;
        }
    }
}

BOOL OnCommand(HWND dialog, DatedState& state, int id, WORD notification) {
    switch (id) {
    case kExactBasisButton:
    case kBankersRuleButton: OnChooseBasis(dialog, id); return TRUE;
    default: return DatedCommand(dialog, kSimple, state, id, notification);
    }
}

constexpr CalculatorHandlers<DatedState> kHandlers = {
    .initDialog = OnInitDialog,
    .command = OnCommand,
};

} // namespace

BOOL SMPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(Records, kHandlers, dialog, message, wParam, lParam);
}

void ComputeSimpleInterest(int unknown, int, int) {
    double* v = ValueSlots;
    const double days = v[0];
    const double r = 0.01 * v[1];
    const double pv = v[2];
    const double fv = v[3];
    const double basis = v[kYearBasisSlot];
    const double t = days / basis;
    switch (unknown) {
    case kFutureValueField: v[3] = (r * t + 1.0) * pv; break;
    case kPresentValueField: v[2] = fv / (r * t + 1.0); break;
    case kRateField: v[1] = fv > pv ? (fv - pv) / (pv * t) * 100.0 : 0.0; break;
    case kDaysField: v[0] = fv > pv ? (fv - pv) / (pv * r) * basis : 0.0; break;
    default: break;
    }
}
