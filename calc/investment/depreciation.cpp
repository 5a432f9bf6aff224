#include "calc/investment/depreciation.h"

#include "calc/annuity/loan.h"
#include "forms/calculator_messages.h"
#include "forms/dialog_records.h"
#include "forms/number_text.h"
#include "platform/core/user.h"
#include "resources/depreciation_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"

#include <algorithm>
#include <iterator>

using namespace DepreciationControl;

static_assert(EveryRowHasAnId(kDepreciationFields));

namespace {

constexpr int kCommonRows = 4;
constexpr int kAllRows = 5;
static_assert(kDepreciationFields[kCommonRows].id == kFactorField);
static_assert(kAllRows == std::size(kDepreciationFields) && kAllRows == kMethodSlot);

constexpr int kResultTexts[] = {kDepreciationText, kAccumulatedText, kBookValueText, kRemainingText};
constexpr int kResultSlots[] = {kYearDepreciationSlot, kAccumulatedSlot, kBookValueSlot, kRemainingSlot};

// One open dialog's own state: the asset of its last successful Calculate,
// which its schedule window and its chart are handed, and whether the
// dialog shows that Calculate's results.
struct DepreciationState {
    Asset asset;
    bool showsResults = false;
};
DialogRecords<DepreciationState> Records;

DepreciationMethod SelectedMethod(HWND dialog) {
    const LRESULT selection = SendDlgItemMessage(dialog, kMethodList, LB_GETCURSEL, 0, 0);
    const bool listed =
        selection >= 0 && selection < static_cast<LRESULT>(std::size(kDepreciationMethodNames));
    return listed ? static_cast<DepreciationMethod>(selection) : DepreciationMethod::StraightLine;
}

// The factor and its label are greyed unless the method is the declining balance.
void OnMethodChange(HWND dialog) {
    const BOOL declining = SelectedMethod(dialog) == DepreciationMethod::DecliningBalance;
    EnableWindow(GetDlgItem(dialog, kFactorField), declining);
    EnableWindow(GetDlgItem(dialog, LabelOf(kFactorField)), declining);
}

BOOL OnInitDialog(HWND dialog, DepreciationState&, LPARAM) {
    LimitFieldTexts(dialog, kDepreciationFields, kAllRows);
    SetDlgItemText(dialog, kFactorField, "200.0");
    FillListBox(dialog, kMethodList, kDepreciationMethodNames, 0);
    OnMethodChange(dialog);
    std::fill_n(ValueSlots, kRemainingSlot + 1, 0.0);
    EnableWindow(GetDlgItem(dialog, kScheduleButton), FALSE);
    return TRUE;
}

// The checks between the fields that no row's minimum makes: the message and
// the caret in the field at fault; false when one fails.
bool EntriesAgree(HWND dialog, bool declining) {
    const double* v = ValueSlots;
    int field = 0;
    const char* message = nullptr;
    if (v[1] > v[0]) {
        field = kSalvageField;
        message = "Salvage Value is above the Asset Cost!";
    } else if (v[2] > kLongestLife) {
        field = kLifeField;
        message = "Useful Life is more than 99 years!";
    } else if (v[3] > v[2]) {
        field = kYearField;
        message = "Year is past the Useful Life!";
    } else if (declining && v[4] > kLargestFactor) {
        field = kFactorField;
        message = "Declining Balance Factor is above 1000%!";
    }
    if (message) {
        ShowFormMessage(dialog, message, "Data Entry Error");
        SetFocus(GetDlgItem(dialog, field));
    }
    return message == nullptr;
}

Asset AssetOfSlots() {
    const double* v = ValueSlots;
    Asset asset;
    asset.method = static_cast<DepreciationMethod>(std::clamp(static_cast<int>(v[kMethodSlot]), 0, 2));
    asset.cost = v[0];
    asset.salvage = v[1];
    asset.life = static_cast<int>(v[2]);
    asset.factor = v[4];
    return asset;
}

// A Calculate that stops early leaves the results, the Schedule button and
// the schedule's asset as they were; one whose results could not all be
// shown shows none.
void OnCalculate(HWND dialog, DepreciationState& state) {
    const DepreciationMethod method = SelectedMethod(dialog);
    const bool declining = method == DepreciationMethod::DecliningBalance;
    const int rows = declining ? kAllRows : kCommonRows;
    if (ReadFields(dialog, kDepreciationFields, rows, 0) != 0 || !EntriesAgree(dialog, declining)) {
        return;
    }
    if (!declining) {
        ValueSlots[4] = 0.0;
    }
    ValueSlots[kMethodSlot] = static_cast<double>(method);
    if (ComputeAndShow(dialog, kDepreciationFields, rows, 0, 0, kCmdDepreciation) != 1) {
        state.showsResults = false;
        return;
    }
    for (std::size_t k = 0; k < std::size(kResultTexts); ++k) {
        SetDlgItemText(dialog, kResultTexts[k], FormatNumber("%-.2f", ValueSlots[kResultSlots[k]]).c_str());
    }
    state.asset = AssetOfSlots();
    state.showsResults = true;
    OfferSchedule(dialog, kScheduleButton);
}

BOOL OnCommand(HWND dialog, DepreciationState& state, int id, WORD notification) {
    switch (id) {
    case kMethodList:
        if (notification != LBN_SELCHANGE) {
            return FALSE;
        }
        OnMethodChange(dialog);
        return TRUE;
    case IDOK: OnCalculate(dialog, state); return TRUE;
    case kScheduleButton: OpenScheduleFrom(dialog, kScheduleButton, kCmdDepreciationSchedule); return TRUE;
    default: return FilterFieldCommand(dialog, kDepreciationFields, kAllRows, id, notification);
    }
}

// Closing goes as the loan's: the schedule window, when open, stays the
// active dialog.
constexpr CalculatorHandlers<DepreciationState> kHandlers = {
    .initDialog = OnInitDialog,
    .command = OnCommand,
    .close = CloseLoanDialog,
};

} // namespace

BOOL DEPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(Records, kHandlers, dialog, message, wParam, lParam);
}

const Asset* ScheduledAsset(HWND dialog) {
    const DepreciationState* state = Records.Find(dialog);
    return state ? &state->asset : nullptr;
}

const Asset* CalculatedAsset(HWND dialog) {
    const DepreciationState* state = Records.Find(dialog);
    return state && state->showsResults ? &state->asset : nullptr;
}

void ComputeDepreciation(int, int, int) {
    double* v = ValueSlots;
    const DepreciationYear year = DepreciationInYear(AssetOfSlots(), static_cast<int>(v[3]));
    v[kYearDepreciationSlot] = year.depreciation;
    v[kAccumulatedSlot] = year.accumulated;
    v[kBookValueSlot] = year.bookValue;
    v[kRemainingSlot] = year.remaining;
}
