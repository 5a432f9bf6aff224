// The dated cash flows calculator: an investment as flows on dates of their
// own, one flow a line of its box, a date and an amount, negative for money
// paid out. From the flows and an annual discount rate it shows the net
// present value at the earliest date, the internal rate of return, the totals
// paid out and received, and the first and last dates. Time is counted in
// actual days from the earliest date over a year of 365 days (the day count
// spreadsheets use for XNPV and XIRR). There is no unknown to choose: every
// result is computed at each Calculate.
#pragma once

#include "forms/dates.h"
#include "forms/forms.h"
#include "platform/types.h"
#include "resources/dated_flow_ids.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Row 0 is the discount rate, read and written back by the form engine; rows
// 1-4 the numeric results, which the dialog shows itself.
// clang-format off
inline constexpr FieldSpec kDatedFlowFields[5] = {
    // id                             minimum   length  class  format
    {DatedFlowControl::kRateField,    -99.999,  8,      2,     "%-.3f"}, // discount rate in percent a year, above -100
    {DatedFlowControl::kNpvText,      0,        0,      0,     "%-.2f"}, // net present value at the earliest date (result)
    {DatedFlowControl::kIrrText,      0,        0,      0,     "%-.3f"}, // internal rate of return in percent a year (result)
    {DatedFlowControl::kPaidOutText,  0,        0,      0,     "%-.2f"}, // total paid out (result)
    {DatedFlowControl::kReceivedText, 0,        0,      0,     "%-.2f"}, // total received (result)
};
// clang-format on

// The ValueSlots elements the computation reads and writes beside its rows:
// the day numbers of the first and the last date.
inline constexpr int kFirstDaySlot = 5;
inline constexpr int kLastDaySlot = 6;

// What the rate slot (row 2) holds when there is no rate to show: no rate
// makes the net present value 0 ("Not Found"). Below -100 %, so no rate.
inline constexpr double kDatedRateNotFound = -1000.0;

// The dialog procedure of the template "DATEDCF".
BOOL DTFPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Whether an open dated cash flows dialog shows the results of its last
// Calculate (a net present value), which a chart of its flows draws; false for
// any other window.
bool ShowsDatedCashFlowResults(HWND dialog);

// Every line of the box, each cut to kDatedLineSize characters, as Calculate
// reads them.
std::vector<std::string> ReadDatedFlowLines(HWND box);

// The computation of command 530, on the flows of the Calculate under way
// (none outside one: every result is then 0 and the rate not found). Reads
// element 0 (the discount rate in percent a year) and writes elements 1-6.
void ComputeDatedCashFlow(int unknown, int selector, int command);

// ---- The flows -------------------------------------------------------------------

// One flow: its date as a serial day number, and its amount.
struct DatedFlow {
    DayNumber day;
    double amount;
};

// The flows as the computation walks them: one amount a date, the dates
// ascending from the earliest, each as years of 365 days from it.
struct DatedSeries {
    std::vector<double> years;
    std::vector<double> amounts;
    DayNumber firstDay = 0;
    DayNumber lastDay = 0;
};

// Flows in any order, those on one date added into one.
DatedSeries MakeDatedSeries(std::span<const DatedFlow> flows);

// The sum of each amount divided by (1 + rate)^years, the rate a fraction a
// year above -1. An infinity when the sum overflows, as near -100 % it can.
double DatedPresentValue(const DatedSeries& series, double rate);

// How the search for the internal rate of return went.
enum class RateSearch {
    Found,
    NoSignChange, // every flow of one sign: no rate makes the value 0
    NoRoot,       // the flows change sign, but no rate the search tries makes it 0
};

struct DatedRate {
    RateSearch search;
    double rate;     // a fraction a year, when found
    int evaluations; // the present values the search worked out
};

// The annual rate above -1 at which DatedPresentValue is 0, within the rate
// solver's kSolverRateTolerance (1.0E-8), found by bisection with false position on
// x = ln(1 + rate), where the value is defined everywhere: no step can leave
// the rates above -100 %. With one change of sign among the amounts there is
// exactly one such rate; with more there may be several, and the one nearest
// `discountRate` (a fraction a year) is given: the search walks out from the
// discount rate on both sides in growing steps and refines the first change
// of sign it meets on each side. Two rates closer together than a step can be
// passed over. Rates are sought for |ln(1 + rate)| <= 36: with one change of
// sign a rate beyond is given as the lowest rate of that range (within
// 2.4E-16 of -1, shown as -100.000 %) or as an infinity above every rate shown.
DatedRate DatedRateOfReturn(const DatedSeries& series, double discountRate);

// ---- The lines of the box ----------------------------------------------------------

// Each line is read through a buffer of this many characters, as the
// discounted cash flow's box reads its lines; a longer line is cut there.
inline constexpr std::size_t kDatedLineSize = 80;
// The most characters of an amount, its sign included: the amount fields' length.
inline constexpr std::size_t kLongestDatedAmount = 13;

// What is wrong with a line, in the order the check looks.
enum class DatedFault {
    None,
    NotComplete, // not a date and an amount parted by spaces, or a third word
    BadDate,     // a date the date fields refuse, or one without its four-digit year
    TooLarge,    // an amount longer than kLongestDatedAmount
};

// The first line at fault (from 0) and its fault; lines.size() and None when
// every line is good.
struct DatedCheck {
    DatedFault fault;
    std::size_t line;
};

// The keystroke filter of the box: whether the line as typed so far can still
// become a flow. The first word takes digits and the date separators '/' and
// '-', as a date field does; the second an amount, a sign first, one point and
// two decimals; no third word.
bool DatedLinePasses(std::string_view line);

// Checks every line as Calculate does.
DatedCheck CheckDatedLines(std::span<const std::string> lines);

// The flows of lines that passed the check, in the lines' order.
std::vector<DatedFlow> ParseDatedLines(std::span<const std::string> lines);

// The user's message for a fault, naming the line as the user counts it, from 1.
std::string DatedFaultMessage(const DatedCheck& check);

// Whether Calculate goes on with the flows: at least two, and not all 0.
bool DatedFlowsComplete(std::span<const DatedFlow> flows);

// All of Calculate's results, from the flows and the discount rate in percent
// a year (above -100).
struct DatedResults {
    double npv = 0.0;
    DatedRate irr{RateSearch::NoSignChange, 0.0, 0};
    double paidOut = 0.0;  // the negative amounts' sum, shown as a positive amount
    double received = 0.0; // the positive amounts' sum
    DayNumber firstDay = 0;
    DayNumber lastDay = 0;
};
DatedResults EvaluateDatedFlows(std::span<const DatedFlow> flows, double ratePercent);

// The text a result field shows for its row's slot value: "Not Found" for the
// rate's marker, otherwise the value in its row's format; "" for a value
// outside the preset limits (a NaN among them), which cannot be shown.
std::string DatedResultText(const FieldSpec& row, double value);

// A day number as the date fields show a date, "3/15/2024".
std::string DatedDayText(DayNumber day);
