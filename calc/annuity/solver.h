// The rate solver: the periodic interest rate of a stream of level payments
// where no closed formula gives it, found by a scan and a bisection.
#pragma once

#include <cstdint>

// A function of one trial periodic rate, negative below the wanted rate and zero
// or positive from it on. The other arguments are the caller's, passed through
// unchanged: a kind code (the annuity's command, 503 for an annuity due; 0 for
// the bond), the level payment, the number of periods, the value the payments
// must be worth and a lump sum due at the end of the last period (0.0 if none).
using RateFunction = double (*)(std::int16_t kindCode, double rate, double payment, double periods,
                                double value, double finalAmount);

// The two failure results. Neither is a rate any caller can show: multiplied by
// 100 * periods a year, the first lies beyond the preset limits and the second
// below the minimum of every rate field.
inline constexpr double kRateBeyondLimit = 1.0E12;
inline constexpr double kRateNotFound = 0.0;

// How close to the rate a solver's answer lies: the width of the last bracket,
// a fraction of a period here and a fraction a year where a search works on
// annual rates (the dated cash flows' rate of return).
inline constexpr double kSolverRateTolerance = 1.0E-8;

// The periodic rate (a fraction per payment period) at which `function` turns
// non-negative, at most kSolverRateTolerance below it. The scan samples the
// annual rates 0.001 %, 1.001 %, 2.001 %, ... (each divided by periodsPerYear);
// the bracket it finds is then halved until narrower than kSolverRateTolerance.
// Returns kRateBeyondLimit when no sample up to 998.001 % a year is
// non-negative. Returns kRateNotFound when the first non-negative sample is at
// or below 0.00001 per period (always so when it is the first sample; with more
// than 1,000 periods a year also for later ones), and when 40 halvings do not
// meet the tolerance, which no periodsPerYear of 1 or more can cause.
// A NaN function value ends the scan like a non-negative one and ends the
// halving like an exact zero. Keeps no state and allocates nothing.
double SolveRate(RateFunction function, double periodsPerYear, double periods, double value, double payment,
                 double finalAmount, std::int16_t kindCode);

// Rate function for an annuity valued at the end:
// ((((1 + r)^periods - 1) * t) / value) * payment - r, where t is 1 + r for an
// annuity due (kind code 503) and 1 otherwise. Zero where
// payment * t * ((1 + r)^periods - 1) / r equals the future value. The final
// amount is ignored. A failed power takes the math-error replacement value.
double AnnuityFvFunction(std::int16_t kindCode, double rate, double payment, double periods, double value,
                         double finalAmount);

// Rate function for an annuity valued at the start, with a final amount (the
// balloon) due at the end of the last period: with v = (1 + r)^-periods and t as
// above, r - ((t * (1 - v)) * payment + (v * finalAmount) * r) / value. Zero where
// payment * t * (1 - v) / r + finalAmount * v equals the present value. A failed
// power takes the math-error replacement value.
double AnnuityPvFunction(std::int16_t kindCode, double rate, double payment, double periods, double value,
                         double finalAmount);
