// The interest rate conversion calculator: a nominal annual rate compounded m
// times a year (or continuously) and the effective annual rate it amounts to;
// either one is solved from the other, and the rate of one period is shown.
#pragma once

#include "forms/forms.h"
#include "platform/types.h"
#include "resources/rate_conversion_ids.h"

#include <cstdint>

// clang-format off
inline constexpr FieldSpec kRateConversionFields[2] = {
    // id                                        minimum   length  class  format
    {RateConversionControl::kNominalRateField,   -1.0E10,  8,      2,     "%-.3f"}, // nominal annual rate in percent, r; may be negative
    {RateConversionControl::kEffectiveRateField, -1.0E10,  8,      2,     "%-.3f"}, // effective annual rate in percent, e
};
// clang-format on

// The compounding list's items in order, and how often each compounds a year;
// 0 stands for continuously.
struct Compounding {
    const char* name;
    std::int16_t perYear;
};
inline constexpr Compounding kCompoundings[] = {
    {"Annually", 1},  {"Semiannually", 2}, {"Quarterly", 4}, {"Monthly", 12},     {"Semimonthly", 24},
    {"Biweekly", 26}, {"Weekly", 52},      {"Daily", 365},   {"Continuously", 0},
};
inline constexpr int kCompoundingCount = static_cast<int>(std::size(kCompoundings));
inline constexpr const char* kCompoundingNames[] = {
    kCompoundings[0].name, kCompoundings[1].name, kCompoundings[2].name,
    kCompoundings[3].name, kCompoundings[4].name, kCompoundings[5].name,
    kCompoundings[6].name, kCompoundings[7].name, kCompoundings[8].name,
};
static_assert(std::size(kCompoundingNames) == std::size(kCompoundings));
// Monthly: the compounding of most savings accounts and loans.
inline constexpr int kDefaultCompounding = 3;

// The ValueSlots elements beyond the two rows: the compoundings a year
// (0 for continuously), which the dialog writes from its list, and the
// periodic rate in percent, which the computation writes.
inline constexpr int kCompoundingsSlot = 2;
inline constexpr int kPeriodicRateSlot = 3;

// The rate the unknown cannot be solved from: the nominal rate at or below
// -m x 100 % (1 + r / m is then no growth factor), or the effective rate at
// or below -100 %. Returns the known field's id, or 0 when both are sound.
// Continuous compounding takes any nominal rate.
int RefusedRate(int unknown, double perYear, double nominalPercent, double effectivePercent);

BOOL RATEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Solves the unknown, the nominal rate r (element 0) or the effective rate e
// (element 1), from the other and m (element 2): e = (1 + r / m)^m - 1, or
// e^r - 1 for m = 0; the nominal rate is its inverse, m ((1 + e)^(1/m) - 1)
// or ln(1 + e). The periodic rate r / m goes to element 3 (0 for continuous
// compounding, which has no period). Rates are in percent. A rate
// that RefusedRate refuses gives kMathErrorResult; any other id changes nothing.
void ComputeRateConversion(int unknown, int selector, int command);
