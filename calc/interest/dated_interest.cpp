#include "calc/interest/dated_interest.h"

#include "forms/date_field.h"
#include "forms/number_text.h"
#include "platform/core/user.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace DatedControl;

namespace {

// What the day box shows while the end date is not complete.
constexpr const char* kNoWeekday = "   ";

constexpr UnknownButtons kUnknownButtons = {UnknownButtonOf(kDaysField), UnknownButtonOf(kFutureValueField)};

// The ValueSlots elements a dated calculator clears when it opens, 0-7.
constexpr int kDatedSlots = 8;

// After either date changed: with both dates complete, the days between them
// (zero or negative for dates in the wrong order, which Calculate refuses) go
// into field 52, and into the unknown's saved text when 52 is the unknown, and
// the day box shows the end date's weekday. Otherwise field 52 is emptied, so
// that no day count outlives the dates it came from.
void ShowDaysBetweenDates(HWND dialog, DatedState& state) {
    if (!state.endDate.complete) {
        SetDlgItemText(dialog, kDayBox, kNoWeekday);
    }
    if (!state.startDate.complete || !state.endDate.complete) {
        SetDlgItemText(dialog, kDaysField, "");
        return;
    }
    const DayNumber end = DateToDayNumber(state.endDate);
    const long days = static_cast<long>(end) - static_cast<long>(DateToDayNumber(state.startDate));
    char text[16];
    std::snprintf(text, sizeof text, "%ld", days);
    SetDlgItemText(dialog, kDaysField, text);
    if (state.unknown == kDaysField) {
        std::snprintf(state.savedText, sizeof state.savedText, "%s", text);
    }
    SetDlgItemText(dialog, kDayBox, kWeekdayNames[WeekdayOf(end)]);
}

// EN_UPDATE of a date field: the field checks itself (nested, when it takes a
// character back), then the days between the dates follow.
void OnDateUpdate(HWND dialog, DatedState& state, int id) {
    UpdateDateField(dialog, id, id == kStartDateField ? state.startDate : state.endDate);
    ShowDaysBetweenDates(dialog, state);
}

// A command from a date field: only its update notification is handled.
BOOL OnDateCommand(HWND dialog, DatedState& state, int id, WORD notification) {
    if (notification != EN_UPDATE) {
        return FALSE;
    }
    OnDateUpdate(dialog, state, id);
    return TRUE;
}

// The interest, FV - PV, below the fields.
void ShowInterest(HWND dialog) {
    SetDlgItemText(dialog, kInterestText, FormatNumber("%-.2f", ValueSlots[3] - ValueSlots[2]).c_str());
}

// The start date plus the days, rounded to a whole day as field 52 shows them,
// becomes the end date; its field's handling then shows the days and the
// weekday again. An end date after kLastDateYear cannot be shown: the message,
// an empty end date, and the days written back, which emptying the end date
// took away.
void ShowEndDate(HWND dialog, const DatedCalculator& calculator, DatedState& state) {
    const std::string days = FormatField(calculator.fields[0], ValueSlots[0]);
    const long count = std::strtol(days.c_str(), nullptr, 10);
    DayNumberToDate(DateToDayNumber(state.startDate) + static_cast<DayNumber>(count), state.endDate);
    state.endDate.complete = 0;
    if (state.endDate.year > kLastDateYear) {
        ShowFormMessage(dialog, "Cannot calculate End Date!", "Data Entry");
        SetDlgItemText(dialog, kEndDateField, "");
        SetDlgItemText(dialog, kDaysField, days.c_str());
        return;
    }
    char text[kDateTextSize];
    FormatDate(text, sizeof text, state.endDate);
    SetDlgItemText(dialog, kEndDateField, text);
    state.endDate.complete = 1;
}

// A row was blanked: no interest and no end date belong to the failed result.
// Emptying the end date empties field 52 too, so a known number of days is
// written back.
void ClearResults(HWND dialog, const DatedCalculator& calculator, const DatedState& state) {
    SetDlgItemText(dialog, kInterestText, "");
    SetDlgItemText(dialog, kEndDateField, "");
    if (state.unknown != kDaysField) {
        SetDlgItemText(dialog, kDaysField, FormatField(calculator.fields[0], ValueSlots[0]).c_str());
    }
}

void OnCalculate(HWND dialog, const DatedCalculator& calculator, DatedState& state) {
    if (ReadFields(dialog, calculator.fields, kDatedNumericRows, state.unknown) != 0) {
        return;
    }
    EnableWindow(GetDlgItem(dialog, state.unknown), TRUE);
    if (ComputeAndShow(dialog, calculator.fields, kDatedNumericRows, state.unknown, 0, calculator.command) ==
        1) {
        ShowInterest(dialog);
        if (state.startDate.complete) {
            ShowEndDate(dialog, calculator, state);
        }
    } else {
        ClearResults(dialog, calculator, state);
    }
    SaveUnknownText(dialog, calculator.fields, kDatedNumericRows, state.unknown, state.savedText);
    SetFocus(GetDlgItem(dialog, kStartDateField));
}

} // namespace

BOOL OpenDatedCalculator(HWND dialog, const DatedCalculator& calculator, DatedState& state) {
    // The record is whole before today's date goes in: its handling reads the
    // unknown and both dates.
    StartFields(dialog, calculator.fields, kDatedNumericRows, kUnknownButtons, state.unknown);
    char today[kDateTextSize];
    TodayText(today, sizeof today);
    SetDlgItemText(dialog, kStartDateField, today);
    std::fill_n(ValueSlots, kDatedSlots, 0.0);
    ValueSlots[kYearBasisSlot] = calculator.openingBasis;
    return TRUE;
}

BOOL DatedCommand(HWND dialog, const DatedCalculator& calculator, DatedState& state, int id,
                  WORD notification) {
    switch (id) {
    case kStartDateField:
    case kEndDateField: return OnDateCommand(dialog, state, id, notification);
    case IDOK: OnCalculate(dialog, calculator, state); return TRUE;
    default:
        return FieldCommand(dialog, calculator.fields, kDatedNumericRows, kUnknownButtons, id, notification,
                            state.unknown, state.savedText);
    }
}
