// The rule for failures of power and logarithm: instead of an error, a value
// outside the preset limits, so that a failed calculation ends in the same limit
// message as any other value out of range.
#pragma once

inline constexpr double kMathOverflowResult = 2.0E12;
inline constexpr double kMathErrorResult = -2.0E12;

// x raised to y. An overflow gives kMathOverflowResult; a domain error (a
// negative base with a fractional exponent), a singularity (0 to a negative
// power) and an underflow to zero give kMathErrorResult. NaN arguments give NaN.
double GuardedPow(double x, double y);

// The natural logarithm. Zero (a singularity) and negative arguments (domain)
// give kMathErrorResult. NaN gives NaN.
double GuardedLog(double x);
