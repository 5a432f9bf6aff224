// The loan's payment from its figures, with no window.

#include "calc/annuity/loan.h"
#include "forms/math_guard.h"
#include "resources/menu.h"

namespace {

// Beyond this growth factor the payment is taken as none at all.
constexpr double kLargestGrowth = 1.0E21;

} // namespace

void ComputeLoanPayment(int, int, int) {
    double* v = ValueSlots;
    const double n = v[0];
    const double R = v[1];
    const double L = v[2];
    const double B = v[3];
    const double P = v[kPaymentsPerYearSlot];
    const double i = (0.01 / P) * R;
    const double g = i + 1.0;
    const double F = GuardedPow(g, n);
    if (F > kLargestGrowth) {
        v[kLoanPaymentSlot] = 0.0;
        return;
    }
    v[kLoanPaymentSlot] = (((L - B / F) / (F - 1.0)) * F) * i;
}

double ComputedLoanPayment(const ScheduleData& loan) {
    ValueSlots[0] = loan.payments;
    ValueSlots[1] = loan.annualRate;
    ValueSlots[2] = loan.principal;
    ValueSlots[3] = loan.balloon;
    ValueSlots[kPaymentsPerYearSlot] = loan.perYear;
    ComputeLoanPayment(0, 0, kCmdLoanAmortization);
    return ValueSlots[kLoanPaymentSlot];
}
