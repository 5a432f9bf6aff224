/*
 * Fills a schedule record with fixed terms, then derives its payment from them.
 */
#include "bench/longest_loan.h"

#include "forms/forms.h"

#include <cstdio>

ScheduleData LongestLoan() {
    ScheduleData loan;
    std::snprintf(loan.preparedFor, sizeof loan.preparedFor, "%s",
                  "A name of exactly forty characters......");
    loan.month = 12;
    loan.day = 31;
    loan.year = 99;
    loan.frequency = 0;
    loan.payments = 766;
    loan.annualRate = 7.0;
    loan.principal = 100000.0;
    loan.balloon = 0.0;
    loan.perYear = 12;
    // Stays last, because the payment is worked out from the fields set above.
    loan.payment = ComputedLoanPayment(loan);
    return loan;
}
