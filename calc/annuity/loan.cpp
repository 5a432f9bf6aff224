#include "calc/annuity/loan.h"

#include "forms/math_guard.h"

// clang-format off
constexpr FieldSpec kLoanFields[5] = {
    // id  minimum   length  class  format
    {133,  1.0,      4,      1,     "%-.0f"}, // number of payments, n
    {134,  0.001,    8,      2,     "%-.3f"}, // annual rate in percent, R
    {135,  0.01,     13,     5,     "%-.2f"}, // loan principal, L
    {136,  -1.0E10,  13,     5,     "%-.2f"}, // balloon payment, B; may be negative
    {131,  0.0,      10,     7,     ""},      // first payment due date; only its length is used
};
// clang-format on
static_assert(EveryRowHasAnId(kLoanFields));

ScheduleData LastLoan;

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
