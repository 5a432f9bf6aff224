// A chart of the numbers a calculator has computed: a loan's remaining
// principal and interest paid over its schedule, or a cash flow's net present
// value against the discount rate and its net flow per period. The chart is a
// picture of the numbers at the moment it is made; it holds its own copy and
// reads nothing back from the calculator afterwards.
//
// The model here knows no window and no device: the points, the bars, the
// markers, the texts and the description for a screen reader. The layout
// (chart_layout.h) places it in a rectangle, and DrawChart (chart_draw.h)
// paints it with the platform's drawing calls on any device context.
#pragma once

#include "calc/annuity/amortization.h"
#include "calc/investment/depreciation_schedule.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

enum class ChartKind { Loan, CashFlow, Depreciation };

// How a line is drawn; each differs from the others in its pattern as well as
// its colour, so that the lines stay apart in greyscale.
enum class LineStyle { Solid, Dashed, Dotted };

// A line over the points of its panel: y[k] at the panel's x[k].
struct ChartLine {
    std::string legend;
    LineStyle style;
    std::vector<double> y;
};

// A bar from x0 to x1: `first` from 0, and `second` stacked on it (a loan's
// year: principal, then interest; a cash flow's period: the net flow alone,
// second 0). Either may be negative.
struct ChartBar {
    double x0;
    double x1;
    double first;
    double second;
};

// Whether a marker rings its point on the curve.
enum class PointMark : bool { None, Ringed };

// A vertical mark across a panel at x, with its label; the point (x, y) on
// the curve is ringed when `point` says so.
struct ChartMarker {
    double x;
    double y;
    PointMark point;
    std::string label;
};

// What the horizontal axis counts, which says how its ticks are chosen and
// labelled.
enum class XAxis {
    Payments, // payment numbers, labelled with the years of their due dates
    Rate,     // percent a year
    Period,   // period numbers from 0
};

// A tick the axis may show: where, and its label.
struct ChartTick {
    double value;
    std::string label;
};

struct ChartPanel {
    XAxis xAxis = XAxis::Payments;
    double xLow = 0.0;
    double xHigh = 0.0;
    std::vector<double> x{};            // of each point of the lines
    std::vector<ChartLine> lines{};     // over x
    std::vector<ChartBar> bars{};       // drawn beneath the lines
    std::vector<ChartMarker> markers{}; // drawn over them
    std::vector<ChartTick> yearTicks{}; // XAxis::Payments: the first payment of each calendar year
    std::string barLegendFirst{};       // the bars' parts in the legend; empty when there are no bars
    std::string barLegendSecond{};      // empty when the bars have one part
    double yLow = 0.0;                  // the amounts' range, 0 always included
    double yHigh = 0.0;
};

// One payment of a loan's chart, for the value line.
struct LoanChartPoint {
    int number; // 0: the loan's start, before the first payment
    int month;
    int day;
    int year; // in full, as the dialogs show it
    double balance;
    double interestSoFar;
    double plainBalance = 0.0; // a loan with extras: the balance the same loan would owe without them
};

struct Chart {
    ChartKind kind;
    std::string title;  // the window's caption and the picture's name
    std::string totals; // under the title
    std::string description;
    std::vector<ChartPanel> panels;       // the first holds the points the cursor moves over
    int firstCursorPoint = 0;             // the first point of panels[0] the cursor visits
    std::vector<LoanChartPoint> payments; // a loan's points, as panels[0].x
    bool withExtras = false;              // a loan with extra payments, set beside the same loan without
    bool comparesLoans = false;           // loans side by side: a line each, over the longest loan's payments
    std::vector<DepreciationYear> years{}; // a depreciation's points, as panels[0].x
};

// The chart of the loan's schedule, its rows read through SchedulePayments:
// the remaining principal after each payment from the principal at the start
// down to the schedule's last line, 0 (the balloon is paid with the last
// payment, as part of its principal), the interest paid so far, and a bar
// per calendar year of the principal and the interest paid in it, as the
// schedule's annual totals. A loan with no payments gives a chart with only
// its start.
Chart MakeLoanChart(const ScheduleData& loan);

// The chart of a loan with extra payments beside the same loan without them:
// the remaining principal of both (the points run to the last payment of the
// loan without extras; past the loan's early end it owes nothing), the
// interest paid so far and the yearly bars with the extras (the principal
// including them), and under the title the interest and the payments the
// extras save, all read from the two schedules.
Chart MakeExtraLoanChart(const ExtraLoanData& loan);

// The chart of the loan a loan dialog or its schedule window shows: the
// plain loan's, or the loan with extras beside the same loan without them.
Chart MakeShownLoanChart(const ShownLoan& loan);

// The chart of up to three loans compared, by column (an empty column has
// none): the remaining principal of each, read through SchedulePayments, one
// line each, from its principal down to its own last payment, "Loan A",
// "Loan B" and "Loan C" in the legend; the points and the years of the time
// axis run to the last payment of the longest. The loans share their first
// due date and frequency.
Chart MakeComparedLoansChart(std::span<const std::optional<ScheduleData>> loans);

// The figures of a cash-flow calculation: the flows per year F, the discount
// rate in percent a year, and each period's amounts out and in.
struct CashFlowFigures {
    double flowsPerYear;
    double ratePercent;
    std::vector<double> out;
    std::vector<double> in;
};

// The most points of the net present value curve.
inline constexpr int kRateSamples = 200;

// The chart of the flows: the net present value against the discount rate
// from 0 % to a round rate past the internal rate of return, or to 100 % when
// there is none, with that rate marked; the dialog's discount rate marked
// with its net present value when it is above 0 (at 0 the dialog shows none);
// a bar per period of the net flow. The values come from the computation's
// own functions.
Chart MakeCashFlowChart(const CashFlowFigures& figures);

// The chart of the asset's depreciation, its rows read through
// DepreciationYears as its schedule shows them: a bar a year, the book value
// at the year's end with the year's depreciation stacked on it (so that each
// bar stands as high as the book value at the year's start), the cursor on
// each year, and under the title the method, the total depreciation and the
// book value left. An asset with no years gives a chart with no bars.
Chart MakeDepreciationChart(const Asset& asset);

// The value line under the chart at point `index` of panels[0].
std::string ValueLineText(const Chart& chart, int index);

// The last point of panels[0], or -1 when it has none.
int LastCursorPoint(const Chart& chart);

// A step that moves the chart's cursor.
enum class CursorMove { Previous, Next, First, Last };
// The point the cursor goes to from `index`; it stays within the points the
// cursor visits.
int MoveCursor(const Chart& chart, int index, CursorMove move);

// The point of panels[0] whose x lies nearest `x`, among those the cursor visits.
int NearestPoint(const Chart& chart, double x);

// ---- The axes ------------------------------------------------------------------

// An axis of amounts from `low` to `high`, 0 included: round steps (1, 2 or 5
// times a power of ten, no finer than a cent), at most `mostTicks` ticks
// (at least 2) from the multiple of the step at or below the lowest value to
// the one at or above the highest, labelled with two decimals as the schedule
// shows amounts. A range of no width gets a step of its own size; a range on
// both sides of 0 gets at least 3 ticks, below 0, 0 and above.
struct AmountAxis {
    double low;
    double high;
    double step;
    std::vector<ChartTick> ticks;
};
AmountAxis MakeAmountAxis(double low, double high, int mostTicks);

// Round ticks for rates from 0 to `high` percent ("0 %", "12.5 %"), at most
// `mostTicks`.
std::vector<ChartTick> RateTicks(double high, int mostTicks);

// Round ticks for period numbers from 0 to `last`, at most `mostTicks`, whole steps.
std::vector<ChartTick> PeriodTicks(int last, int mostTicks);

// Of a loan's year ticks, every k-th year, k the least of 1, 2, 5, 10, 20,
// 50, ... that leaves at most `mostTicks` ticks, counted from a year that is a
// multiple of k.
std::vector<ChartTick> ThinYearTicks(std::span<const ChartTick> years, int mostTicks);

// A round step (1, 2 or 5 times a power of ten) of at least `least`.
double RoundStep(double least);

// An amount as the schedule shows it: two decimals, no padding.
std::string AmountText(double value);
