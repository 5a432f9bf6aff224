// The discounted cash flow calculator: an investment as a series of periodic
// cash flows, each period an amount paid out and an amount received, one
// period a line of the cash-flow box. From the flows, the number of flows per
// year and a discount rate it shows the number of flows, the net present value
// (NPV), the profitability index (PI), the discounted payback in years, the
// internal rate of return (IRR) and the return on investment (ROI). There is
// no unknown to choose: every result is computed at each Calculate.
#pragma once

#include "forms/forms.h"
#include "platform/types.h"
#include "resources/cash_flow_ids.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Rows 0-1 are the two entry fields (flows per year, discount rate), read and
// written back by the form engine; rows 2-6 the results, which the dialog
// shows itself.
// clang-format off
inline constexpr FieldSpec kCashFlowFields[7] = {
    // id                                 minimum  length  class  format
    {CashFlowControl::kFlowsPerYearField, 1.0,     4,      1,     "%-.0f"}, // cash flows per year, F
    {CashFlowControl::kRateField,         0.0,     8,      2,     "%-.3f"}, // discount rate in percent a year
    {CashFlowControl::kNpvText,           0,       0,      0,     "%-.2f"}, // net present value, NPV (result)
    {CashFlowControl::kIrrText,           0,       0,      0,     "%-.3f"}, // internal rate of return in percent (result)
    {CashFlowControl::kRoiText,           0,       0,      0,     "%-.3f"}, // return on investment in percent (result)
    {CashFlowControl::kPaybackText,       0,       0,      0,     "%-.2f"}, // discounted payback in years (result)
    {CashFlowControl::kPiText,            0,       0,      0,     "%-.2f"}, // profitability index, PI (result)
};
// clang-format on

// The ValueSlots elements beside the rows: element 7 holds the number of flows.
inline constexpr int kFlowCountSlot = 7;

// What the result slots hold instead of a number. The IRR slot (3): -1 when
// the flows never return more than they cost ("0 or Less"), -2 when the net
// present value stays above 0 beyond a periodic rate of about 10 ("> 1000"),
// -3 when no rate can be found, which only amounts that are no numbers bring
// about ("Not Found"). A negative payback (slot 5) means the flows never pay
// back ("None").
inline constexpr double kIrrZeroOrLess = -1.0;
inline constexpr double kIrrBeyondLimit = -2.0;
inline constexpr double kIrrNotFound = -3.0;
inline constexpr double kPaybackNone = -12.0;

// The flows of the Calculate under way: element k of each is the first and the
// second amount on line k, line 0 undiscounted, line k discounted k periods;
// ValueSlots element 7 says how many. They point at the two arrays only while
// a Calculate runs, which allocates the arrays and releases them before it
// returns; otherwise they are null.
extern double* CashFlowOut;
extern double* CashFlowIn;

// The dialog procedure of the template "CF".
BOOL CFPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The computation of command 508; its arguments are not used. Reads elements
// 0 (flows per year F), 1 (discount rate in percent a year) and 7 (the number
// of flows n, truncated) and the two arrays; writes elements 2-6: NPV, IRR in
// percent a year, ROI in percent, the payback in years and PI. With a rate of
// 0 the NPV, PI and payback stay 0. A count that is not a finite number of at
// least 1, or arrays that are not set, count as no flows at all. Where the
// formulas divide by 0 or overflow, a slot may hold an infinity or NaN, which
// CashFlowResultText refuses; a payback that the last period's discounted net
// flow of 0 leaves undefined is "None". The IRR is the secant search's rate
// when that settles on a root; when it fails (its values meet, its steps run
// out, or they shrink away from any root), a rate sought within the bracket
// that the scan found.
void ComputeCashFlow(int unknown, int selector, int command);

// The sum over k = 0 .. count - 1 of array[k] / (1 + rate)^k, added from k = 0
// upward starting from 0.0, each power from std::pow. With rate 0 it is the
// plain sum.
double PresentValueOfFlows(int count, double rate, const double* array);

// The flows in the shape the computation walks them: how many, the two arrays
// and the largest magnitude among their amounts.
struct CashFlowSeries {
    int count = 0;
    const double* out = nullptr;
    const double* in = nullptr;
    double largest = 0.0;
};
// The series over the first `count` elements of both arrays, its largest
// magnitude found.
CashFlowSeries MakeCashFlowSeries(int count, const double* out, const double* in);

// The present values of both arrays at one rate.
struct PresentValues {
    double in;
    double out;
};
// Exactly PresentValueOfFlows of each array, bit for bit, at a fraction of its
// cost over thousands of flows: both sums share each power, and at a positive
// rate the loop ends once no later term, bounded by the series' largest
// magnitude, can change either sum by rounding any more.
PresentValues PresentValuesOf(const CashFlowSeries& series, double rate);

// ---- The lines of the cash-flow box ------------------------------------------

// Whether an open cash-flow dialog shows the results of its last Calculate
// (a net present value), which a chart of its flows draws; false for any other
// window.
bool ShowsCashFlowResults(HWND dialog);

// The first `count` lines of the box, each cut to the line buffer's
// kCashFlowLineSize characters, as Calculate reads them; lines past the box's
// last are empty.
std::vector<std::string> ReadCashFlowLines(HWND box, int count);

// Each line is read through a buffer of this many characters; a longer line is
// cut there.
inline constexpr std::size_t kCashFlowLineSize = 80;
// The most characters an amount may have.
inline constexpr std::size_t kLongestAmount = 11;

// The first two amounts of a line: the runs of characters other than the
// space, which alone separates (a tab is part of an amount). Missing amounts
// are empty; anything after the second is ignored.
struct CashFlowAmounts {
    std::string_view out;
    std::string_view in;
};
CashFlowAmounts SplitCashFlowLine(std::string_view line);

// The keystroke filter of the box: true when both amounts of the line (the
// first kCashFlowLineSize characters of it) pass FilterEntry as amounts; a
// missing amount passes.
bool CashFlowLinePasses(std::string_view line);

// What the check pass finds wrong with a line: an amount missing, or refused
// by the amount filter ("Cash Flows not complete!"); else an amount longer
// than kLongestAmount ("Cash Flow too large!").
enum class CashFlowFault {
    None,
    NotComplete,
    TooLarge,
};
CashFlowFault CheckCashFlowLine(std::string_view line);

// The first line at fault, from line 0 on, and its fault; line is the count of
// lines, with CashFlowFault::None, when every line is whole.
struct CashFlowCheck {
    CashFlowFault fault;
    std::size_t line;
};
CashFlowCheck CheckCashFlowLines(std::span<const std::string> lines);

// The sums of all amounts paid out and of all amounts received.
struct CashFlowTotals {
    double out = 0.0;
    double in = 0.0;
};
// Converts each line's two amounts as the standard library converts text to a
// double, into out[k] and in[k], which must have room for every line, and
// adds them up from line 0 on. Lines the check pass let through.
CashFlowTotals ParseCashFlowLines(std::span<const std::string> lines, double* out, double* in);

// Whether Calculate goes on with the flows: at least two lines, and both sums
// above 0.
bool CashFlowsComplete(std::size_t count, const CashFlowTotals& totals);

// The text a result field shows for its row's slot value: "0 or Less",
// "> 1000" and "Not Found" for the IRR's markers, "None" for a negative
// payback, otherwise the value in its row's format. "" for a value outside
// the preset limits (a NaN among them), which cannot be shown.
std::string CashFlowResultText(const FieldSpec& row, double value);
