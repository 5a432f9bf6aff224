#include "bench/longest_loan.h"

#include "forms/forms.h"
#include "resources/menu.h"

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
    ValueSlots[0] = loan.payments;
    ValueSlots[1] = loan.annualRate;
    ValueSlots[2] = loan.principal;
    ValueSlots[3] = loan.balloon;
    ValueSlots[kPaymentsPerYearSlot] = loan.perYear;
    ComputeLoanPayment(0, 0, kCmdLoanAmortization);
    loan.payment = ValueSlots[kLoanPaymentSlot];
    return loan;
}
