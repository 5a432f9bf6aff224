// Loan amortization: the level payment formula over each frequency, with and
// without a balloon, and its failures.

#include "calc/annuity/loan.h"
#include "forms/forms.h"
#include "resources/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

struct PaymentCase {
    const char* name;
    double n, R, L, B, P;
    const char* shown; // the payment in the result's format "%-.2f"
};

// clang-format off
const PaymentCase kPaymentCases[] = {
    // name                                   n      R     L         B       P    shown
    {"monthly, no balloon",                   360,   7,    100000,   0,      12,  "665.30"},
    {"monthly, with a balloon",               360,   7,    100000,   20000,  12,  "648.91"},
    {"quarterly",                             20,    8,    10000,    0,      4,   "611.57"},
    {"semiannually",                          10,    6,    10000,    0,      2,   "1172.31"},
    {"annually",                              5,     10,   10000,    0,      1,   "2637.97"},
    {"monthly, fourteen with a balloon",      14,    12,   1000,     200,    12,  "63.52"},
    {"annually, balloon of the whole loan",   5,     10,   10000,    10000,  1,   "1000.00"},
    {"a negative balloon adds to the debt",   12,    12,   1000,     -500,   12,  "128.27"},
    // The balloon is worth more than the loan: the payment is negative.
    {"balloon beyond the loan",               12,    12,   1000,     2000,   12,  "-68.85"},
    // A power that overflows stands at 2.0E12 and leaves the interest-only payment.
    {"overflowing power, interest only",      9999,  96,   10000,    0,      12,  "800.00"},
};
// clang-format on

std::string Shown(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%-.2f", value);
    return text;
}

void Compute(double n, double R, double L, double B, double P) {
    std::fill(std::begin(ValueSlots), std::end(ValueSlots), 0.0);
    ValueSlots[0] = n;
    ValueSlots[1] = R;
    ValueSlots[2] = L;
    ValueSlots[3] = B;
    ValueSlots[kPaymentsPerYearSlot] = P;
    ComputeLoanPayment(0, 0, kCmdLoanAmortization);
}

TEST(LoanPayment, IsTheLevelPaymentForEachFrequency) {
    for (const PaymentCase& c : kPaymentCases) {
        Compute(c.n, c.R, c.L, c.B, c.P);
        EXPECT_EQ(Shown(ValueSlots[kLoanPaymentSlot]), c.shown) << c.name << ": " << ValueSlots[5];
        const double inputs[] = {c.n, c.R, c.L, c.B, c.P};
        EXPECT_TRUE(std::equal(std::begin(inputs), std::end(inputs), ValueSlots))
            << c.name << ": inputs changed";
    }
}

TEST(LoanPayment, RepaysTheLoanWithTheBalloonAfterTheLastPayment) {
    Compute(360, 7, 100000, 20000, 12);
    const double A = ValueSlots[kLoanPaymentSlot];
    const double i = 0.07 / 12;
    double balance = 100000;
    for (int k = 0; k < 360; ++k) {
        balance = balance * (1 + i) - A;
    }
    EXPECT_NEAR(balance, 20000, 1e-6);
}

TEST(LoanPayment, UnroundedPaymentGoesToTheSchedule) {
    Compute(360, 7, 100000, 0, 12);
    EXPECT_NEAR(ValueSlots[kLoanPaymentSlot], 665.3024951, 1e-7);
}

TEST(LoanPayment, AGrowthBeyondTenToTheTwentyOneIsNoPayment) {
    Compute(9999, 10, 10000, 0, 12);
    EXPECT_EQ(ValueSlots[kLoanPaymentSlot], 0.0);
    Compute(9999, 0.001, 10000, 0, 12); // a growth of about 1.0087: still a payment
    EXPECT_GT(ValueSlots[kLoanPaymentSlot], 0.0);
}

} // namespace
