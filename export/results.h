// The open calculator's data and the schedule's payments as tables of texts,
// and those tables as a spreadsheet reads them: comma-separated (CSV) for a
// file, tab-separated for the clipboard.
#pragma once

#include "calc/annuity/loan.h"
#include "calc/annuity/schedule.h"
#include "calc/investment/depreciation_schedule.h"
#include "forms/forms.h"
#include "platform/types.h"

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

// What the calculator's dialog shows, as its printout lists it: a row per
// line of its own kind (the bond's frequency; the CD's type, compounding
// period and term) and per item, each label's text without its colon and its
// field's text; an item whose label is disabled (the annuity's balloon under
// Future Value) is left out; a loan's due date is ISO 8601, as its schedule's
// rows have it (a date still being typed as shown). For discounted cash flow the flows follow after
// an empty row, under "Period,CF Out,CF In". A calculator that prints nothing
// (the loan) gives each labelled control of its template, in order.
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

// The schedule the schedule window shows: the loan's or, for the loan with
// extra payments, that one's; or the depreciation's.
ResultTable ShownScheduleResults(HWND scheduleWindow);
