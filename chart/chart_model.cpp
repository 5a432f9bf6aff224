// The charts' points, bars, markers and words, from the numbers the
// calculators compute: the schedule's rows and the cash-flow formulas.

#include "chart/chart.h"

#include "calc/annuity/amortization.h"
#include "calc/investment/cash_flow.h"
#include "calc/investment/cash_flow_formulas.h"
#include "forms/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <variant>

namespace {

// The loan's payments a year in words, for "over 120 monthly payments".
struct FrequencyWord {
    int perYear;
    const char* word;
};
// clang-format off
constexpr FrequencyWord kFrequencyWords[] = {
    // a year  the word
    {12,       "monthly"},
    {4,        "quarterly"},
    {2,        "semiannual"},
    {1,        "annual"},
};
// clang-format on

const char* FrequencyWordOf(int perYear) {
    for (const FrequencyWord& row : kFrequencyWords) {
        if (row.perYear == perYear) {
            return row.word;
        }
    }
    return "periodic";
}

std::string Printed(const char* format, double value) {
    return FormatNumber(format, value);
}

// A date as a person writes it: "1/15/1995", the month without a leading
// space, the year in full as the dialogs take it.
std::string ShortDate(int month, int day, int year) {
    char text[48];
    std::snprintf(text, sizeof text, "%d/%s%d/%d", month, day < 10 ? "0" : "", day, year);
    return text;
}

// The loan's first year in full, as the schedule counts its years.
int FullYearOf(const ScheduleData& loan) {
    return loan.fullYear != 0 ? loan.fullYear : 1900 + loan.year;
}

// A rate as the dialog's rate field shows it.
std::string RateText(double percent) {
    return Printed("%.3f", percent);
}

const char* ChangeVerb(double from, double to) {
    if (to < from) {
        return "falls";
    }
    return to > from ? "rises" : "stays";
}

// Widens the panel's amounts to hold the value (NaN and infinities are left out).
void Include(ChartPanel& panel, double value) {
    if (std::isfinite(value)) {
        panel.yLow = std::min(panel.yLow, value);
        panel.yHigh = std::max(panel.yHigh, value);
    }
}

// The calendar year being summed into its bar.
struct YearSums {
    int firstNumber = 0; // 0: no payment yet
    double principal = 0.0;
    double interest = 0.0;
};

std::string LoanDescription(const ScheduleData& loan, const Chart& chart, double totalInterest) {
    const int n = static_cast<int>(chart.payments.size()) - 1;
    if (n <= 0) {
        return "The loan has no payments.";
    }
    const LoanChartPoint& first = chart.payments[1];
    const LoanChartPoint& last = chart.payments.back();
    const double end = chart.panels[0].lines[0].y.back();
    std::string text = "Remaining principal ";
    text += ChangeVerb(loan.principal, end);
    text += end == loan.principal ? " at " + AmountText(end)
                                  : " from " + AmountText(loan.principal) + " to " + AmountText(end);
    text += " over " + std::to_string(n) + " " + FrequencyWordOf(loan.perYear) +
            (n == 1 ? " payment" : " payments");
    text += ", " + ShortDate(first.month, first.day, first.year) + " to " +
            ShortDate(last.month, last.day, last.year);
    text += "; total interest " + AmountText(totalInterest) + ".";
    return text;
}

} // namespace

std::string AmountText(double value) {
    // -0.00 reads as 0.00, as a balance paid off to within a fraction of a cent should.
    return Printed("%.2f", value);
}

namespace {

// The chart's title: "Loan Chart", and " - " and the name when there is one.
std::string LoanTitle(const ScheduleData& loan) {
    std::string title = "Loan Chart";
    const std::size_t nameLength = strnlen(loan.preparedFor, kPreparedForLength);
    if (nameLength > 0) {
        title += " - " + std::string(loan.preparedFor, nameLength);
    }
    return title;
}

// The loan's chart from its schedule with `extras` (nullptr: none): the
// remaining principal, the interest paid so far and the yearly bars, and in
// `totalPaid` all that was paid, extras included.
Chart LoanChartOf(const ScheduleData& loan, const ExtraPayments* extras, double& totalPaid) {
    Chart chart;
    chart.kind = ChartKind::Loan;
    chart.title = LoanTitle(loan);
    chart.firstCursorPoint = 1;

    ChartPanel panel{.xAxis = XAxis::Payments, .xLow = 0.0, .xHigh = 0.0};
    ChartLine balance{"Remaining principal", LineStyle::Solid, {loan.principal}};
    ChartLine interest{"Interest paid so far", LineStyle::Dashed, {0.0}};
    panel.barLegendFirst = "Principal paid in the year";
    panel.barLegendSecond = "Interest paid in the year";
    panel.x.push_back(0.0);
    Include(panel, loan.principal);
    chart.payments.push_back({0, loan.month, loan.day, FullYearOf(loan), loan.principal, 0.0});

    SchedulePayments rows(loan, extras);
    SchedulePayment row;
    YearSums year;
    double interestSoFar = 0.0;
    totalPaid = 0.0;
    while (rows.Next(row)) {
        interestSoFar += row.interest;
        totalPaid += row.payment + row.extra;
        // As the schedule's line: the last payment pays the balloon with the
        // rest of the principal, and nothing is owed after it.
        const double remaining = row.balance;
        panel.x.push_back(row.number);
        balance.y.push_back(remaining);
        interest.y.push_back(interestSoFar);
        Include(panel, remaining);
        Include(panel, interestSoFar);
        chart.payments.push_back({row.number, row.month, row.day, row.fullYear, remaining, interestSoFar});
        if (year.firstNumber == 0) {
            year.firstNumber = row.number;
        }
        // The principal portion holds the extra paid with it and, in the
        // last payment, the balloon, as the schedule's annual totals do.
        year.principal += row.principal;
        year.interest += row.interest;
        if (row.endsYear) {
            const double x0 = year.firstNumber - 1;
            const double x1 = row.number;
            panel.bars.push_back({x0, x1, year.principal, year.interest});
            panel.yearTicks.push_back({(x0 + x1) / 2, std::to_string(row.fullYear)});
            Include(panel, year.principal);
            Include(panel, year.principal + year.interest);
            year = YearSums{};
        }
    }
    panel.xHigh = std::max(1.0, panel.x.back());
    panel.lines.push_back(std::move(balance));
    panel.lines.push_back(std::move(interest));
    chart.panels.push_back(std::move(panel));
    return chart;
}

std::string PaymentsText(int count, int perYear) {
    return std::to_string(count) + " " + FrequencyWordOf(perYear) + (count == 1 ? " payment" : " payments");
}

std::string DateOf(const LoanChartPoint& point) {
    return ShortDate(point.month, point.day, point.year);
}

// What the extras save: "interest saved 69570.89, 88 payments sooner".
std::string SavedText(const ExtraLoanResults& results) {
    return "interest saved " + AmountText(results.interestSaved) + ", " +
           std::to_string(results.paymentsSaved) + (results.paymentsSaved == 1 ? " payment" : " payments") +
           " sooner";
}

// Both loans in words: how the principal falls with the extras and without,
// over how many payments, and the interest of each.
std::string ExtraLoanDescription(const ExtraLoanData& data, const Chart& chart,
                                 const ExtraLoanResults& results) {
    const ScheduleData& loan = data.loan;
    if (results.plainPayments <= 0) {
        return "The loan has no payments.";
    }
    const LoanChartPoint& first = chart.payments[1];
    const LoanChartPoint& paidOff = chart.payments[static_cast<std::size_t>(results.paymentsMade)];
    const LoanChartPoint& last = chart.payments.back();
    const double end = paidOff.balance;
    const double plainEnd = last.plainBalance;
    std::string text = "Remaining principal with the extras ";
    text += ChangeVerb(loan.principal, end);
    text += end == loan.principal ? " at " + AmountText(end)
                                  : " from " + AmountText(loan.principal) + " to " + AmountText(end);
    text += " over " + PaymentsText(results.paymentsMade, loan.perYear) + ", " + DateOf(first) + " to " +
            DateOf(paidOff);
    text += "; without them it ";
    text += ChangeVerb(loan.principal, plainEnd);
    text += " to " + AmountText(plainEnd) + " over " + PaymentsText(results.plainPayments, loan.perYear) +
            ", to " + DateOf(last);
    text += "; total interest " + AmountText(results.totalInterest) + " with the extras and " +
            AmountText(results.plainInterest) + " without; " + SavedText(results) + ".";
    return text;
}

} // namespace

Chart MakeLoanChart(const ScheduleData& loan) {
    double totalPaid = 0.0;
    Chart chart = LoanChartOf(loan, nullptr, totalPaid);
    const double totalInterest = chart.payments.back().interestSoFar;
    chart.totals = "Total paid " + AmountText(totalPaid) + "; total interest " + AmountText(totalInterest);
    chart.description = LoanDescription(loan, chart, totalInterest);
    return chart;
}

Chart MakeExtraLoanChart(const ExtraLoanData& data) {
    const ScheduleData& loan = data.loan;
    double totalPaid = 0.0;
    Chart chart = LoanChartOf(loan, &data.extras, totalPaid);
    chart.withExtras = true;
    ChartPanel& panel = chart.panels[0];
    panel.lines[0].legend = "Remaining principal with the extras";
    panel.lines[1].legend = "Interest paid so far with the extras";

    // The same loan without the extras, payment by payment: its balance
    // beside each point, and past the early end the points of its own
    // payments, when the extras loan owes nothing and has paid all its interest.
    ChartLine plain{"Remaining principal without the extras", LineStyle::Dotted, {loan.principal}};
    chart.payments[0].plainBalance = loan.principal;
    const LoanChartPoint paidOff = chart.payments.back();
    SchedulePayments rows(loan);
    SchedulePayment row;
    std::vector<ChartTick> yearTicks;
    int yearStart = 0;
    while (rows.Next(row)) {
        const double remaining = row.balance;
        plain.y.push_back(remaining);
        Include(panel, remaining);
        const auto k = static_cast<std::size_t>(row.number);
        if (k >= chart.payments.size()) {
            panel.x.push_back(row.number);
            chart.payments.push_back(
                {row.number, row.month, row.day, row.fullYear, 0.0, paidOff.interestSoFar});
        }
        chart.payments[k].plainBalance = remaining;
        // The years of the time axis run to the last of the two loans.
        if (yearStart == 0) {
            yearStart = row.number;
        }
        if (row.endsYear) {
            yearTicks.push_back({(yearStart - 1 + row.number) / 2.0, std::to_string(row.fullYear)});
            yearStart = 0;
        }
    }
    panel.xHigh = std::max(1.0, panel.x.back());
    panel.yearTicks = std::move(yearTicks);
    // Beside the other balance in the legend.
    panel.lines.insert(panel.lines.begin() + 1, std::move(plain));

    const ExtraLoanResults results = ResultsOf(data);
    chart.totals = "Total paid " + AmountText(totalPaid) + "; total interest " +
                   AmountText(results.totalInterest) + "; " + SavedText(results);
    chart.description = ExtraLoanDescription(data, chart, results);
    return chart;
}

Chart MakeShownLoanChart(const ShownLoan& loan) {
    if (const ExtraLoanData* extras = std::get_if<ExtraLoanData>(&loan)) {
        return MakeExtraLoanChart(*extras);
    }
    return MakeLoanChart(std::get<ScheduleData>(loan));
}

namespace {

// The two rates a cash-flow chart marks: the rate of return, where the flows
// have one, and the discount rate the user gave, with the value there.
struct CashFlowMarks {
    double irr = kIrrZeroOrLess;
    bool hasIrr = false;
    std::string irrShown; // as the dialog shows the rate of return
    double rate = 0.0;
    bool hasRate = false;
    double npvAtRate = 0.0;
};

CashFlowMarks MarksOf(const CashFlowSeries& flows, const CashFlowFigures& figures) {
    CashFlowMarks marks;
    // The rate of return only for flows that pay back more than they cost,
    // as the computation seeks it.
    const PresentValues sums = PresentValuesOf(flows, 0.0);
    if (sums.in - sums.out > 0.0) {
        marks.irr = InternalRateOfReturn(flows, figures.flowsPerYear);
    }
    marks.hasIrr = marks.irr >= 0.0 && std::isfinite(marks.irr);
    marks.irrShown = CashFlowResultText(kCashFlowFields[kIrrRow], marks.irr);
    marks.rate = figures.ratePercent;
    marks.hasRate = marks.rate > 0.0 && std::isfinite(marks.rate);
    if (marks.hasRate) {
        marks.npvAtRate = NetPresentValue(flows, marks.rate / (100.0 * figures.flowsPerYear));
    }
    return marks;
}

// From 0 % to the round rate past both marks, or to 100 %.
double RateAxisEnd(const CashFlowMarks& marks) {
    const double farthest = std::max(marks.hasIrr ? marks.irr : 0.0, marks.hasRate ? marks.rate : 0.0);
    if (farthest <= 0.0) {
        return 100.0;
    }
    const double step = RoundStep(farthest / 4);
    return (std::floor(farthest / step + 1e-9) + 1) * step;
}

// The net present value against the discount rate up to `high` percent,
// ringed at the marks.
ChartPanel NetPresentValueCurve(const CashFlowSeries& flows, double flowsPerYear, const CashFlowMarks& marks,
                                double high) {
    ChartPanel curve{.xAxis = XAxis::Rate, .xLow = 0.0, .xHigh = high};
    ChartLine npv{"Net present value", LineStyle::Solid, {}};
    for (int j = 0; j <= kRateSamples; ++j) {
        const double percent = high * j / kRateSamples;
        const double value = NetPresentValue(flows, percent / (100.0 * flowsPerYear));
        curve.x.push_back(percent);
        npv.y.push_back(value);
        Include(curve, value);
    }
    curve.lines.push_back(std::move(npv));
    if (marks.hasIrr) {
        curve.markers.push_back({marks.irr, 0.0, PointMark::Ringed, "IRR " + marks.irrShown + " %"});
    }
    if (marks.hasRate) {
        curve.markers.push_back(
            {marks.rate, marks.npvAtRate, PointMark::Ringed,
             "NPV " + AmountText(marks.npvAtRate) + " at " + RateText(marks.rate) + " %"});
        Include(curve, marks.npvAtRate);
    }
    return curve;
}

// A bar for the net flow of each of the first `n` periods.
ChartPanel NetFlowBars(const CashFlowFigures& figures, int n) {
    ChartPanel periods{.xAxis = XAxis::Period, .xLow = -0.5, .xHigh = std::max(0, n - 1) + 0.5};
    periods.barLegendFirst = "Net flow of the period (in - out)";
    for (int k = 0; k < n; ++k) {
        const double net = figures.in[k] - figures.out[k];
        periods.bars.push_back({k - 0.5, k + 0.5, net, 0.0});
        Include(periods, net);
    }
    return periods;
}

// The chart in words: the curve from end to end, the marks, and the range of
// the net flows (taken from zero, as the bars stand on it).
std::string CashFlowDescription(const Chart& chart, const CashFlowMarks& marks) {
    const ChartPanel& curve = chart.panels[0];
    const std::vector<double>& values = curve.lines[0].y;
    std::string text = "Net present value " + std::string(ChangeVerb(values.front(), values.back())) +
                       " from " + AmountText(values.front()) + " at 0 % to " + AmountText(values.back()) +
                       " at " + Printed("%g", curve.xHigh) + " %";
    text += marks.hasIrr ? ", crossing zero at the internal rate of return of " + marks.irrShown + " %"
                         : "; internal rate of return " + marks.irrShown;
    if (marks.hasRate) {
        text +=
            "; at the discount rate of " + RateText(marks.rate) + " % it is " + AmountText(marks.npvAtRate);
    }
    const std::vector<ChartBar>& bars = chart.panels[1].bars;
    double lowestNet = 0.0;
    double highestNet = 0.0;
    for (const ChartBar& bar : bars) {
        lowestNet = std::min(lowestNet, bar.first);
        highestNet = std::max(highestNet, bar.first);
    }
    const std::size_t n = bars.size();
    text += ". Net flows of " + std::to_string(n) + (n == 1 ? " period" : " periods") + " range from " +
            AmountText(lowestNet) + " to " + AmountText(highestNet) + ".";
    return text;
}

} // namespace

Chart MakeCashFlowChart(const CashFlowFigures& figures) {
    Chart chart;
    chart.kind = ChartKind::CashFlow;
    chart.title = "Cash Flow Chart";
    const int n = static_cast<int>(std::min(figures.out.size(), figures.in.size()));
    const CashFlowSeries flows = MakeCashFlowSeries(n, figures.out.data(), figures.in.data());
    const CashFlowMarks marks = MarksOf(flows, figures);
    chart.panels.push_back(NetPresentValueCurve(flows, figures.flowsPerYear, marks, RateAxisEnd(marks)));
    chart.panels.push_back(NetFlowBars(figures, n));
    chart.totals =
        marks.hasRate ? "NPV " + AmountText(marks.npvAtRate) + " at " + RateText(marks.rate) + " %; " : "";
    chart.totals += "IRR " + marks.irrShown + (marks.hasIrr ? " %" : "");
    chart.description = CashFlowDescription(chart, marks);
    return chart;
}

int LastCursorPoint(const Chart& chart) {
    if (chart.panels.empty()) {
        return -1;
    }
    const int last = static_cast<int>(chart.panels[0].x.size()) - 1;
    return last >= chart.firstCursorPoint ? last : -1;
}

int MoveCursor(const Chart& chart, int index, CursorMove move) {
    const int last = LastCursorPoint(chart);
    if (last < 0) {
        return -1;
    }
    const int first = chart.firstCursorPoint;
    // A cursor not yet placed starts at the first point whichever way it moves.
    if (index < first || index > last) {
        return move == CursorMove::Last ? last : first;
    }
    switch (move) {
    case CursorMove::Previous: return std::max(first, index - 1);
    case CursorMove::Next: return std::min(last, index + 1);
    case CursorMove::First: return first;
    case CursorMove::Last: return last;
    }
    return index;
}

int NearestPoint(const Chart& chart, double x) {
    const int last = LastCursorPoint(chart);
    if (last < 0) {
        return -1;
    }
    const std::vector<double>& xs = chart.panels[0].x;
    const auto begin = xs.begin() + chart.firstCursorPoint;
    const auto end = xs.begin() + last + 1;
    // The points lie in increasing order of x.
    auto at = std::lower_bound(begin, end, x);
    if (at == end) {
        return last;
    }
    if (at != begin && x - *(at - 1) <= *at - x) {
        --at;
    }
    return static_cast<int>(at - xs.begin());
}

namespace {

// Each loan's remaining principal at the point, or that it is paid off.
std::string ComparedValueLine(const Chart& chart, std::size_t k) {
    const LoanChartPoint& point = chart.payments[k];
    std::string text =
        "Payment " + std::to_string(point.number) + ", due " + ShortDate(point.month, point.day, point.year);
    const char* separator = ": remaining principal ";
    for (const ChartLine& line : chart.panels[0].lines) {
        text += separator + line.legend + " " + (k < line.y.size() ? AmountText(line.y[k]) : "paid off");
        separator = ", ";
    }
    return text;
}

} // namespace

std::string ValueLineText(const Chart& chart, int index) {
    if (index < chart.firstCursorPoint || index > LastCursorPoint(chart)) {
        return "";
    }
    const auto k = static_cast<std::size_t>(index);
    if (chart.kind == ChartKind::Loan && chart.comparesLoans) {
        return ComparedValueLine(chart, k);
    }
    if (chart.kind == ChartKind::Loan) {
        const LoanChartPoint& point = chart.payments[k];
        const std::string without =
            chart.withExtras ? " (" + AmountText(point.plainBalance) + " without the extras)" : "";
        return "Payment " + std::to_string(point.number) + ", due " +
               ShortDate(point.month, point.day, point.year) + ": remaining principal " +
               AmountText(point.balance) + without + ", interest so far " + AmountText(point.interestSoFar);
    }
    if (chart.kind == ChartKind::Depreciation) {
        const DepreciationYear& year = chart.years[k];
        return "Year " + std::to_string(year.year) + ": depreciation " + AmountText(year.depreciation) +
               ", accumulated " + AmountText(year.accumulated) + ", book value " + AmountText(year.bookValue);
    }
    const ChartPanel& curve = chart.panels[0];
    return "Rate " + RateText(curve.x[k]) + " %: net present value " + AmountText(curve.lines[0].y[k]);
}
