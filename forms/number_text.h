// Numbers as every window, schedule, printout and file shows them. A value
// that rounds to zero shows as zero, without a sign: "-0.00" would tell a
// user that something is owed or lost where nothing is. Every other value
// reads exactly as printf writes it.
#pragma once

#include <string>
#include <string_view>

// Whether the text, a number as printf writes it (padded or not, "%e" or not),
// is a zero with a minus sign: "-0.00", "  -0", "-0.000e+00". A NaN's "-nan"
// is none.
bool IsNegativeZeroText(std::string_view text);

// One double in a printf format that takes one ("%-.2f", "%10.2f"), as
// printf writes 0.0 when the value rounds to zero with its sign.
std::string FormatNumber(const char* format, double value);

// The value, or 0.0 when it is below 0 but shows as zero with `decimals`
// decimals: for a value written among others by one printf format.
double UnsignedWhenZero(double value, int decimals);
