// What the simple interest and the bank discount calculators share: interest
// over a number of days that a start and an end date can supply, the day box
// that shows the end date's weekday, and a Calculate that also works out the
// end date from the start date and the days. Each calculator brings its own
// field table, state record and computation; the mechanics here are the same
// for both.
#pragma once

#include "forms/dates.h"
#include "forms/forms.h"
#include "platform/types.h"
#include "resources/dated_ids.h"

// Rows 0-3 of a dated calculator's table are the days, the rate, PV and FV,
// which Calculate reads and writes back; rows 4-5 are the start and the end
// date, found by id and never read as numbers.
inline constexpr int kDatedNumericRows = 4;
inline constexpr int kDatedRows = 6;

// Whether a table has the rows in that order; the computations index
// ValueSlots by it.
constexpr bool HasDatedLayout(const FieldSpec (&rows)[kDatedRows]) {
    using namespace DatedControl;
    constexpr int kIds[kDatedRows] = {kDaysField,        kRateField,      kPresentValueField,
                                      kFutureValueField, kStartDateField, kEndDateField};
    for (int k = 0; k < kDatedRows; ++k) {
        if (rows[k].id != kIds[k]) {
            return false;
        }
    }
    return true;
}

// The year basis, 365.0 or 360.0 days, lives in this ValueSlots element;
// elements 0-3 hold rows 0-3 and 4, 5 and 7 are cleared and unused.
inline constexpr int kYearBasisSlot = 6;

// The last year a date may have; an end date beyond it cannot be shown.
inline constexpr int kLastDateYear = 2199;

// What sets one dated calculator apart from the other.
struct DatedCalculator {
    FieldTable fields;   // kDatedRows rows in the order above
    int command;         // the menu command, which picks the computation
    double openingBasis; // the year basis a new dialog starts with
};

// One open dated dialog's own state, made fresh for each new dialog.
struct DatedState {
    int unknown = DatedControl::kFutureValueField;
    char savedText[kSavedTextSize] = "";
    CalcDate startDate;
    CalcDate endDate;
};

// WM_INITDIALOG, on the dialog's fresh record: the numeric fields' text limits, the future value as the
// unknown (its field disabled, its button checked), today's date in the start
// date (which empties the days and puts three spaces in the day box), an
// incomplete end date, ValueSlots 0-7 cleared and the opening year basis in
// element kYearBasisSlot. Returns TRUE, so that the focus goes to the first tab
// stop.
BOOL OpenDatedCalculator(HWND dialog, const DatedCalculator& calculator, DatedState& state);

// WM_COMMAND from a control both dialogs have: EN_UPDATE of a date or a numeric
// field, the unknown's radio buttons, Calculate and Cancel. Returns FALSE for
// every other control, and for other notifications of the entry fields.
BOOL DatedCommand(HWND dialog, const DatedCalculator& calculator, DatedState& state, int id,
                  WORD notification);
