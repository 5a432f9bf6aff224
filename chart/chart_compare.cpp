// The chart of the compared loans: each loan's remaining principal over its
// own schedule, on one axis of payments labelled with the years of their due
// dates, which the loans share since they share their first due date and
// their frequency.

#include "chart/chart.h"

#include "calc/annuity/amortization.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Told apart by pattern as well as by colour, in the order of the columns.
constexpr LineStyle kLoanStyles[] = {LineStyle::Solid, LineStyle::Dashed, LineStyle::Dotted};

// Widens the panel's amount range and never narrows it. An infinite value is left out, since it
// would stretch the axis without end.
void Include(ChartPanel& panel, double value) {
    if (std::isfinite(value)) {
        panel.yLow = std::min(panel.yLow, value);
        panel.yHigh = std::max(panel.yHigh, value);
    }
}

std::string LoanLetterName(std::size_t column) {
    return std::string("Loan ") + static_cast<char>('A' + column);
}

// Pads the day to two digits but not the month: month 3, day 5, year 2024 give "3/05/2024".
std::string ShortDate(int month, int day, int year) {
    char text[48];
    std::snprintf(text, sizeof text, "%d/%s%d/%d", month, day < 10 ? "0" : "", day, year);
    return text;
}

} // namespace

Chart MakeComparedLoansChart(std::span<const std::optional<ScheduleData>> loans) {
    Chart chart;
    chart.kind = ChartKind::Loan;
    chart.title = "Compared Loans Chart";
    chart.comparesLoans = true;
    chart.firstCursorPoint = 1;
    ChartPanel panel{.xAxis = XAxis::Payments, .xLow = 0.0, .xHigh = 0.0};
    // Point 0 is the start, before payment 1. x and chart.payments then grow together, so an index
    // into either is a payment number, and x.back() below is valid even when no loan is present.
    panel.x.push_back(0.0);
    std::string totals;
    std::string description;
    for (std::size_t column = 0; column < loans.size() && column < std::size(kLoanStyles); ++column) {
        // A missing loan keeps its column's letter and style: with only the first and third
        // present, they are Loan A, solid, and Loan C, dotted.
        if (!loans[column]) {
            continue;
        }
        const ScheduleData& loan = *loans[column];
        ChartLine line{LoanLetterName(column), kLoanStyles[column], {loan.principal}};
        Include(panel, loan.principal);
        // The first loan present dates point 0 for all; a fullYear of 0 falls back on the short
        // year, so 98 becomes 1998.
        if (chart.payments.empty()) {
            chart.payments.push_back({0, loan.month, loan.day,
                                      loan.fullYear != 0 ? loan.fullYear : 1900 + loan.year, loan.principal,
                                      0.0});
        }
        SchedulePayments rows(loan);
        SchedulePayment row;
        int yearStart = 0;
        double interest = 0.0;
        while (rows.Next(row)) {
            interest += row.interest;
            line.y.push_back(row.balance);
            Include(panel, row.balance);
            // The longest loan gives the axis its payments and its years.
            if (static_cast<std::size_t>(row.number) >= chart.payments.size()) {
                // Reached only past the payments already known: after a loan of 12 payments, one
                // of 24 adds 13 to 24.
                panel.x.push_back(row.number);
                chart.payments.push_back({row.number, row.month, row.day, row.fullYear, 0.0, 0.0});
                yearStart = yearStart == 0 ? row.number : yearStart;
                if (row.endsYear) {
                    // The label stands in the middle of its year's stretch: payments 1 to 12 give
                    // (0 + 12) / 2 = 6, and 13 to 24 give 18.
                    panel.yearTicks.push_back(
                        {(yearStart - 1 + row.number) / 2.0, std::to_string(row.fullYear)});
                    yearStart = 0;
                }
            } else if (row.endsYear) {
                yearStart = 0;
            }
        }
        // One less than the values, as the first is the principal before any payment.
        const int payments = static_cast<int>(line.y.size()) - 1;
        totals += (totals.empty() ? "" : "; ") + line.legend + " interest " + AmountText(interest);
        description += (description.empty() ? "" : "; ") + line.legend + " from " +
                       AmountText(loan.principal) + " to " + AmountText(line.y.back()) + " over " +
                       std::to_string(payments) + (payments == 1 ? " payment" : " payments");
        // A loan without rows has no last date. Otherwise the index is valid, since the loop above
        // extended chart.payments at least this far.
        if (payments > 0) {
            const LoanChartPoint& last = chart.payments[static_cast<std::size_t>(payments)];
            description += ", to " + ShortDate(last.month, last.day, last.year);
        }
        panel.lines.push_back(std::move(line));
    }
    // Keeps the axis from having no width when there are no payments.
    panel.xHigh = std::max(1.0, panel.x.back());
    chart.totals = totals;
    chart.description =
        panel.lines.empty() ? "No loans are compared." : "Remaining principal of " + description + ".";
    chart.panels.push_back(std::move(panel));
    return chart;
}
