// The depreciation calculator: an asset's depreciation in one year of its
// useful life by the method chosen from a list, with what has accumulated by
// then and what is left; and its schedule window, a line a year. The results
// are always computed; there is no unknown to choose.
#pragma once

#include "calc/investment/depreciation_schedule.h"
#include "forms/forms.h"
#include "platform/types.h"

// Rows 0-3 are read and written back by every Calculate; row 4, the
// declining balance's factor, only when that is the method.
extern const FieldSpec kDepreciationFields[5];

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
