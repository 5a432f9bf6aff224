// Numbers as they are shown: a value that rounds to zero has no sign, and
// every other value reads exactly as printf writes it.

#include "forms/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// Checks two ways of dropping the minus sign from a zero: one on the finished text, the other on
// the double before it is written. The first table compares FormatNumber and IsNegativeZeroText
// with what snprintf writes, which Printf returns as a string. The second checks the value
// UnsignedWhenZero gives back for a number of decimals.
std::string Printf(const char* format, double value) {
    char text[400];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

TEST(NumberText, AZeroShowsWithoutASignAndAllElseAsPrintfWritesIt) {
    struct Case {
        const char* name;
        const char* format;
        double value;
        const char* shown;
    };
    // Negated in the table, it prints as "-nan"; that is no zero, so its sign has to stay.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    const Case cases[] = {
        // name                         format     value      shown
        {"a tiny negative amount",      "%-.2f",   -8.6e-9,   "0.00"},
        {"just below half a cent",      "%.2f",    -0.0049,   "0.00"},
        {"half a cent and more",        "%.2f",    -0.0051,   "-0.01"},
        {"a negative zero",             "%-.2f",   -0.0,      "0.00"},
        {"a count",                     "%-.0f",   -0.4,      "0"},
        {"a rate",                      "%-.3f",   -0.0004,   "0.000"},
        {"padded on the left",          "%10.2f",  -1e-12,    "      0.00"},
        {"padded on the right",         "%-10.2f", -1e-12,    "0.00      "},
        {"an exponent",                 "%.2e",    -0.0,      "0.00e+00"},
        {"a small number, exponent",    "%.2e",    -1e-300,   "-1.00e-300"},
        {"an amount owed",              "%-.2f",   -1500.0,   "-1500.00"},
        {"ten",                         "%-.0f",   -10.0,     "-10"},
        {"a positive tiny amount",      "%-.2f",   1e-12,     "0.00"},
        {"a plain amount",              "%-.2f",   1199.1,    "1199.10"},
        {"no number",                   "%-.2f",   -kNaN,     "-nan"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.format, c.value), c.shown) << c.name;
        // The predicate must hold for exactly the rows whose shown text differs from printf's.
        // -0.0049 prints as "-0.00" but shows "0.00", so true; -0.0051 is "-0.01" both ways, so
        // false.
        EXPECT_EQ(IsNegativeZeroText(Printf(c.format, c.value)),
                  std::string(c.shown) != Printf(c.format, c.value))
            << c.name;
    }
}

TEST(NumberText, AValueWrittenAmongOthersLosesOnlyTheSignOfAZero) {
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // clang-format off
    const Case cases[] = {
        // value      decimals  expected
        {-8.6e-9,     2,        0.0},
        {-0.0,        2,        0.0},
        {-0.004,      2,        0.0},
        {-0.004,      3,        -0.004},
        {-0.0004,     3,        0.0},
        {-0.006,      2,        -0.006},
        {-1500.0,     2,        -1500.0},
        {1e-9,        2,        1e-9},
    };
    // clang-format on
    for (const Case& c : cases) {
        // -0.004 would print as "-0.00" to two decimals, so it becomes 0.0; to three it keeps a
        // digit and comes back unrounded.
        const double got = UnsignedWhenZero(c.value, c.decimals);
        EXPECT_EQ(got, c.expected) << c.value << " to " << c.decimals;
        // -0.0 == 0.0 holds, so the comparison above would pass a sign left on; signbit tells the
        // two apart.
        EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << c.value << " to " << c.decimals;
    }
    // NaN equals nothing, itself included, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(UnsignedWhenZero(std::nan(""), 2)));
}

} // namespace
