// How often a loan's or a bond's payments fall, or a deposit's interest is
// compounded: the frequency lists of the loan amortization, bond and
// certificate of deposit dialogs show these rows in this order, and the
// amortization schedule names its frequency from them. Here, below every
// calculator, so that each of them can list it.
#pragma once

#include <cstdint>
#include <iterator>

struct PaymentFrequency {
    const char* name; // the list box's item
    std::int16_t paymentsPerYear;
};

// clang-format off
inline constexpr PaymentFrequency PaymentFrequencies[] = {
    // name            payments a year
    {"Monthly",       12},
    {"Quarterly",     4},
    {"Semiannually",  2},
    {"Annually",      1},
};
// clang-format on
inline constexpr int kPaymentFrequencyCount = static_cast<int>(std::size(PaymentFrequencies));
static_assert(kPaymentFrequencyCount == 4);

// The list's items alone, in the same order.
inline constexpr const char* kPaymentFrequencyNames[] = {
    PaymentFrequencies[0].name,
    PaymentFrequencies[1].name,
    PaymentFrequencies[2].name,
    PaymentFrequencies[3].name,
};
static_assert(std::size(kPaymentFrequencyNames) == kPaymentFrequencyCount);
