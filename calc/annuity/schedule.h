// The schedule window: the amortization schedule of the loan a loan dialog
// calculated, a header with the borrower's name, today's date and the loan's
// figures, one line per payment with its due date, the payment, its principal
// and interest portions and the principal still owed, and, unless the
// payments are annual, each calendar year's totals. The text is built at once
// into one fixed memory block (calc/annuity/amortization.h writes it) and
// shown, editable, in a multi-line control that fills a sizable window.
#pragma once

#include "calc/annuity/amortization.h"
#include "platform/types.h"

// The procedure of the schedule window, the template "SCH". It disables the
// loan dialog (AmortDialog) while it is open, builds the schedule of its loan
// into its multi-line control, and gives the loan dialog back its place when
// it closes. The creation parameter points at the loan it shows, a ShownLoan,
// which the window copies into its own record; a parameter of 0 shows the
// empty loan of a fresh ScheduleData.
BOOL SCHPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the schedule window of `loan`, owned by `owner`, and makes it the
// ActiveDialog with the schedule's command (520); none, with the active dialog
// left as it was, when the window could not be made.
HWND OpenScheduleWindow(HWND owner, const ShownLoan& loan);

// The loan a schedule window shows, as it was handed it; nullptr for a window
// that is no schedule window.
const ShownLoan* ScheduleLoanOf(HWND window);

// The command of the calculator whose loan the schedule window shows (the
// loan's or the loan with extra payments'); the loan's for a window that is no
// schedule window.
int ScheduleCalculator(HWND window);

// The column headings the window's schedule has, for printing them again: the
// loan's for a window that is no schedule window.
const ScheduleHeadings& ScheduleHeadingsOf(HWND window);

// Builds the schedule of the window's loan, dated today, and puts it into the
// window's text control: true when it was shown. False, with nothing shown and
// nothing left allocated, when the size estimate refuses it, when its memory
// block cannot be had, or when the text grows beyond its limit. The hourglass
// and the mouse capture cover the build.
bool BuildSchedule(HWND window);
