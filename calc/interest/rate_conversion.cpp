/*
 * Converts between a nominal and an effective annual rate in a dialog, solving whichever of the
 * two is the unknown. Calculate reads the fields into ValueSlots, adds the compoundings a year
 * from the list, and lets RefusedRate stop inputs that have no counterpart before the computation
 * runs. The computation takes its inputs from ValueSlots and leaves its results there, so the
 * compoundings must be stored before it is called. The unknown and its saved text are kept per
 * dialog.
 */
#include "calc/interest/rate_conversion.h"

#include "forms/calculator_messages.h"
#include "forms/dialog_records.h"
#include "forms/math_guard.h"
#include "platform/core/user.h"
#include "resources/menu.h"
#include "resources/rate_conversion_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

using namespace RateConversionControl;

namespace {

constexpr int kRows = std::size(kRateConversionFields);
static_assert(EveryRowHasAnId(kRateConversionFields));
static_assert(kRows == kCompoundingsSlot, "the compoundings follow the rows");

constexpr UnknownButtons kUnknownButtons = {UnknownButtonOf(kNominalRateField),
                                            UnknownButtonOf(kEffectiveRateField)};

// One open dialog's own state.
struct RateConversionState {
    int unknown = kEffectiveRateField;
    char savedText[kSavedTextSize] = "";
};
DialogRecords<RateConversionState> Records;

double SelectedPerYear(HWND dialog) {
    const LRESULT selection = SendDlgItemMessage(dialog, kCompoundingList, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives LB_ERR, which is -1, when nothing is selected; the range check keeps that
    // from indexing the table and falls back to entry 3, 12 times a year.
    const bool listed = selection >= 0 && selection < kCompoundingCount;
    return kCompoundings[listed ? selection : kDefaultCompounding].perYear;
}

BOOL OnInitDialog(HWND dialog, RateConversionState& state, LPARAM) {
    StartFields(dialog, kRateConversionFields, kRows, kUnknownButtons, state.unknown);
    FillListBox(dialog, kCompoundingList, kCompoundingNames, kDefaultCompounding);
    // Clears slots 0 to 3: both rates, the compoundings and the periodic rate. The zero in the
    // compoundings slot would mean continuous, but Calculate overwrites it from the list before
    // using it.
    std::fill_n(ValueSlots, kPeriodicRateSlot + 1, 0.0);
    return TRUE;
}

void ShowPeriodicRate(HWND dialog, bool shown) {
    char text[32] = "";
    if (shown) {
        std::snprintf(text, sizeof text, "%-.3f", ValueSlots[kPeriodicRateSlot]);
    }
    SetDlgItemText(dialog, kPeriodicRateText, text);
}

// As every calculator's Calculate, with one more check between reading the
// fields and computing: a rate that has no counterpart is refused with the
// caret in its field.
void OnCalculate(HWND dialog, RateConversionState& state) {
    if (ReadFields(dialog, kRateConversionFields, kRows, state.unknown) != 0) {
        // Blanks the periodic rate so that an earlier result does not stay beside entries it no
        // longer belongs to.
        ShowPeriodicRate(dialog, false);
        return;
    }
    ValueSlots[kCompoundingsSlot] = SelectedPerYear(dialog);
    const int refused =
        RefusedRate(state.unknown, ValueSlots[kCompoundingsSlot], ValueSlots[0], ValueSlots[1]);
    if (refused != 0) {
        ShowFormMessage(dialog,
                        refused == kNominalRateField ? "Nominal Annual Rate is too small for its compounding!"
                                                     : "Effective Annual Rate must be above -100%!",
                        "Data Entry Error");
        ShowPeriodicRate(dialog, false);
        SetFocus(GetDlgItem(dialog, refused));
        return;
    }
    EnableWindow(GetDlgItem(dialog, state.unknown), TRUE);
    const int shown =
        ComputeAndShow(dialog, kRateConversionFields, kRows, state.unknown, 0, kCmdRateConversion);
    // Continuous compounding has no period, so no periodic rate.
    ShowPeriodicRate(dialog, shown == 1 && ValueSlots[kCompoundingsSlot] > 0.0);
    SaveUnknownText(dialog, kRateConversionFields, kRows, state.unknown, state.savedText);
    SetFocus(GetDlgItem(dialog, kNominalRateField));
}

BOOL OnCommand(HWND dialog, RateConversionState& state, int id, WORD notification) {
    switch (id) {
    case IDOK: OnCalculate(dialog, state); return TRUE;
    default:
        return FieldCommand(dialog, kRateConversionFields, kRows, kUnknownButtons, id, notification,
                            state.unknown, state.savedText);
    }
}

constexpr CalculatorHandlers<RateConversionState> kHandlers = {
    .initDialog = OnInitDialog,
    .command = OnCommand,
};

} // namespace

BOOL RATEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(Records, kHandlers, dialog, message, wParam, lParam);
}

// Only the known rate is tested, since the slot of the unknown may hold an old result. With 12
// compoundings the nominal limit is -1200 %: there 1 + r / m is 1 - 12 / 12 = 0.
int RefusedRate(int unknown, double perYear, double nominalPercent, double effectivePercent) {
    if (unknown == kEffectiveRateField && perYear > 0.0 && nominalPercent <= -100.0 * perYear) {
        return kNominalRateField;
    }
    if (unknown == kNominalRateField && effectivePercent <= -100.0) {
        return kEffectiveRateField;
    }
    return 0;
}

void ComputeRateConversion(int unknown, int, int) {
    double* v = ValueSlots;
    const double m = v[kCompoundingsSlot];
    if (unknown != kNominalRateField && unknown != kEffectiveRateField) {
        return;
    }
    // Repeats the dialog's check so that the power below gets a base above zero and log1p an
    // argument above -1, whoever calls this.
    if (RefusedRate(unknown, m, v[0], v[1]) != 0) {
        v[unknown == kNominalRateField ? 0 : 1] = kMathErrorResult;
        v[kPeriodicRateSlot] = kMathErrorResult;
        return;
    }
    if (unknown == kEffectiveRateField) {
        const double r = 0.01 * v[0];
        // expm1 and log1p keep the digits of small rates, where 1 + r / m
        // would lose most of them.
        const double growth = m > 0.0 ? GuardedPow(1.0 + r / m, m) - 1.0 : std::expm1(r);
        // A very large rate can make expm1 return infinity, which is replaced here by the overflow
        // result.
        v[1] = std::isfinite(growth) && growth < kMathOverflowResult ? 100.0 * growth : kMathOverflowResult;
    } else {
        const double e = 0.01 * v[1];
        // For e = 0.126825 and m = 12, the twelfth root of 1.126825 is about 1.01, so r is 0.12
        // and the nominal rate 12 %.
        const double r = m > 0.0 ? m * (GuardedPow(1.0 + e, 1.0 / m) - 1.0) : std::log1p(e);
        v[0] = 100.0 * r;
    }
    // Must follow both branches, because v[0] may only just have been solved: 12 % at m = 12 gives
    // 1 % a period. The test on m also avoids dividing by zero.
    v[kPeriodicRateSlot] = m > 0.0 ? v[0] / m : 0.0;
}
