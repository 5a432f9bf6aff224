// What each compared loan costs, with no window.

#include "calc/annuity/compare_loans.h"
#include "calc/annuity/solver.h"
#include "resources/menu.h"

#include <cstdio>
#include <cstdlib>

std::optional<double> AnnualPercentageRate(const ScheduleData& loan, double fees) {
    // Without fees the borrower pays the rate itself; the solver would give it
    // only to within its tolerance.
    if (fees == 0.0) {
        return loan.annualRate;
    }
    const double P = loan.perYear;
    // The payments fall at the end of each period, as an ordinary annuity's.
    const double rate = SolveRate(AnnuityPvFunction, P, loan.payments, loan.principal - fees, loan.payment,
                                  loan.balloon, kCmdOrdinaryAnnuity);
    if (rate == kRateBeyondLimit || rate == kRateNotFound) {
        return std::nullopt;
    }
    return (100.0 * P) * rate;
}

LoanCost CostOf(const ComparedLoan& compared) {
    ScheduleData loan = compared.loan;
    LoanCost cost;
    loan.payment = ComputedLoanPayment(loan);
    cost.payment = loan.payment;
    const double n = loan.payments;
    const double paid = n * loan.payment + loan.balloon;
    cost.totalInterest = paid - loan.principal;
    cost.totalCost = paid + compared.fees;
    cost.apr = AnnualPercentageRate(loan, compared.fees);
    // The schedule steps the month by 12 / P from the first due date and
    // keeps its day, as the last row of the schedule shows it.
    const int step = loan.perYear > 0 ? 12 / loan.perYear : 12;
    const int months = (loan.month - 1) + (loan.payments - 1) * step;
    cost.lastMonth = months % 12 + 1;
    cost.lastDay = loan.day;
    cost.lastYear = (loan.fullYear != 0 ? loan.fullYear : 1900 + loan.year) + months / 12;
    return cost;
}

std::string LoanName(int column) {
    return std::string("Loan ") + static_cast<char>('A' + column);
}

std::string LowestTotalCost(std::span<const std::optional<double>> totalCosts) {
    // Compared as shown, so that two costs that show the same cents tie.
    std::vector<int> lowest;
    double least = 0.0;
    for (std::size_t k = 0; k < totalCosts.size(); ++k) {
        if (!totalCosts[k]) {
            continue;
        }
        char text[48];
        std::snprintf(text, sizeof text, "%.2f", *totalCosts[k]);
        const double shown = std::strtod(text, nullptr);
        if (lowest.empty() || shown < least) {
            lowest.assign(1, static_cast<int>(k));
            least = shown;
        } else if (shown == least) {
            lowest.push_back(static_cast<int>(k));
        }
    }
    std::string names;
    for (std::size_t k = 0; k < lowest.size(); ++k) {
        if (k > 0) {
            names += k + 1 == lowest.size() ? " and " : ", ";
        }
        names += LoanName(lowest[k]);
    }
    return names;
}
