// The depreciation calculator: an asset's depreciation in one year of its
// useful life by the method chosen from a list, with what has accumulated by
// then and what is left; and its schedule window, a line a year. The results
// are always computed; there is no unknown to choose.
#pragma once

#include "calc/investment/depreciation_schedule.h"
#include "forms/forms.h"
#include "platform/types.h"
#include "resources/depreciation_ids.h"

// Rows 0-3 are read and written back by every Calculate; row 4, the
// declining balance's factor, only when that is the method.
// clang-format off
inline constexpr FieldSpec kDepreciationFields[5] = {
    // id                                minimum  length  class  format
    {DepreciationControl::kCostField,    0.01,    13,     5,     "%-.2f"}, // asset cost, c
    {DepreciationControl::kSalvageField, 0.0,     13,     5,     "%-.2f"}, // salvage value, s; at most c
    {DepreciationControl::kLifeField,    1.0,     2,      1,     "%-.0f"}, // useful life in years, L: 1-99
    {DepreciationControl::kYearField,    1.0,     2,      1,     "%-.0f"}, // the year shown, y: 1-L
    {DepreciationControl::kFactorField,  0.1,     6,      2,     "%-.1f"}, // declining balance factor in percent; at most 1000
};
// clang-format on

// The ValueSlots elements beyond the rows: the method's row in the list, which
// the dialog writes, and the year's results, which the computation writes.
inline constexpr int kMethodSlot = 5;
inline constexpr int kYearDepreciationSlot = 6;
inline constexpr int kAccumulatedSlot = 7;
inline constexpr int kBookValueSlot = 8;
inline constexpr int kRemainingSlot = 9;

// The dialog procedure of the template "DEPREC". The shell records the dialog
// in AmortDialog when it opens it, as it does a loan's, since its schedule
// window takes its place in the same way; its Schedule button posts the
// schedule's command (533) to the main window.
BOOL DEPPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The figures of year y (element 3) of the asset in elements 0-5 (cost,
// salvage value, life, year, factor, method) into elements 6-9:
// DepreciationInYear. The arguments are those of every computation and are
// not used.
void ComputeDepreciation(int unknown, int selector, int command);

// The asset of the depreciation dialog's last successful Calculate, which its
// Schedule button's window shows (a fresh Asset before the first); nullptr for
// a window that is no depreciation dialog.
const Asset* ScheduledAsset(HWND dialog);

// The same while the
// dialog shows its results, which its schedule window and its chart are
// handed; nullptr when it shows none, or for a window that is no depreciation
// dialog.
const Asset* CalculatedAsset(HWND dialog);

// The procedure of the schedule window, the template "DEPSCH". The creation
// parameter points at the asset it shows, which the window copies into its
// own record (0: the asset of a fresh Asset). It disables the depreciation
// dialog (AmortDialog) while it is open and gives it back its place when it
// closes.
BOOL DEPSCHPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the schedule window of `asset`, owned by `owner`, and makes it the
// ActiveDialog with the depreciation schedule's command (533); none, with the
// active dialog left as it was, when the window could not be made.
HWND OpenDepreciationScheduleWindow(HWND owner, const Asset& asset);

// The asset the window's schedule shows, or nullptr when the window is no
// depreciation schedule window.
const Asset* DepreciationScheduleAsset(HWND window);
