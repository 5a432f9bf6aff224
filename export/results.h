// The open calculator's data and the schedule's payments as tables of texts,
// and those tables as a spreadsheet reads them: comma-separated (CSV) for a
// file, tab-separated for the clipboard.
#pragma once

#include "calc/annuity/amortization.h"
#include "calc/investment/depreciation_schedule.h"
#include "forms/forms.h"
#include "platform/types.h"
#include "readout/readout.h"

#include <string>
#include <vector>

using ResultRow = std::vector<std::string>;
using ResultTable = std::vector<ResultRow>;

// In both texts below, a cell that is no number and starts with '=', '+', '-',
// '@', a tab or a CR gets a leading "'", so that a spreadsheet takes it as a
// text and never as a formula; a number such as "-5.00" stays as it is.

// RFC 4180: the cells of a row parted by commas, each row ended by CR LF; a
// cell holding a comma, a quote, a CR or an LF is quoted, its quotes doubled.
std::string CsvText(const ResultTable& table);
// The cells parted by tabs, each row ended by CR LF, as the clipboard's text
// has it; a tab or a line end inside a cell becomes a space.
std::string TabText(const ResultTable& table);

// Whether the calculator's table starts with its heading row "Item,Value".
enum class ItemHeading : bool { Without, With };

// The calculator's readout as a table: a row per line it shows, in the
// dialog's order, each label's text without its colon and its value; a row
// whose label is hidden (the annuity's balloon under Future Value) is left
// out. The tables of its boxes follow, each after an empty row and under its
// headings: the cash flows under "Period,CF Out,CF In", the one-time extras
// under "Payment Number,One-time Extra Payment", the dated flows under
// "Date,Amount", each whole date as ISO 8601 as are the dated flows' First
// Date and Last Date.
ResultTable CalculatorResults(const Readout& readout, ItemHeading heading);
// The same, the readout read off the calculator's dialog.
ResultTable CalculatorResults(HWND dialog, const CalculatorEntry& calculator, ItemHeading heading);

// The schedule of the loan, a row per payment under its heading row, the
// same figures as its text: the due date as ISO 8601 (a day past the end of
// its month, as the 31st in a month of 30 days, is the month's last), the
// amounts with a point and two decimals. No annual totals.
ResultTable ScheduleResults(const ScheduleData& loan);

// The same for a loan with extra payments, with an "Extra Payment" column
// after the payment's.
ResultTable ExtraScheduleResults(const ExtraLoanData& loan);

// The depreciation schedule, a row a year under its heading row, the amounts
// with a point and two decimals; no total.
ResultTable DepreciationResults(const Asset& asset);

// The schedule the schedule window shows, of what it was handed: the plain
// loan's, the loan with extra payments' with its extras, or the asset's
// depreciation.
ResultTable ShownScheduleResults(HWND scheduleWindow);
