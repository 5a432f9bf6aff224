// The keystroke filter and the math-error rule, as tables of cases.

#include "forms/forms.h"
#include "forms/math_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Runs plain functions over rows of input and expected result, with no dialog. FilterEntry gives
// the position of the first character a class refuses, GuardedPow and GuardedLog turn failures
// into two marked values, and FormatField writes a number by its row's format. A failed row is
// reported and the loop goes on to the next.
struct FilterCase {
    const char* text;
    CharClass charClass;
    int refusedAt; // position from 1 of the first refused character, 0 when all pass
};

// clang-format off
const FilterCase kFilterCases[] = {
    // whole numbers
    {"",         1, 0},
    {"12",       1, 0},
    {"+12",      1, 0},
    {"-7",       1, 0},
    {"12a",      1, 3},
    {"1+2",      1, 2},
    {"1.5",      1, 2},
    // real numbers
    {"-1.5e-3",  2, 0},
    {"2.5E+3",   2, 0},
    {"1e5",      2, 0},
    {".5",       2, 0},
    {"e5",       2, 1},
    {"1e5e2",    2, 4},
    {"1..5",     2, 3},
    {"1-",       2, 2},
    {"1e.5",     2, 0},   // a point after the exponent passes when none came before
    {"1.5e.5",   2, 5},
    {"1e+-5",    2, 4},
    {"+-1",      2, 2},
    // printable text
    {"Hello, World ~", 3, 0},
    {"tab\there",      3, 4},
    {"\x7f",           3, 1},
    {"caf\xe9",        3, 4},
    // yes and no
    {"YyNn",     4, 0},
    {"Yes",      4, 2},
    // amounts
    {"1234.56",  5, 0},
    {"1234.567", 5, 8},
    {"-0.5",     5, 0},
    {".5",       5, 0},
    {"1.2.3",    5, 4},
    {"1.5-",     5, 4},
    {"12-",      5, 3},
    {"-",        5, 0},
    {"1e5",      5, 2},
    // names
    {"J. Smith", 6, 0},
    {"R2D2",     6, 2},
    {"Jos\xe9",  6, 4},
    // classes that accept anything
    {"anything at all \x01", 0, 0},
    {"12/31/2199x",          7, 0},
    {"whatever",             9, 0},
    {"whatever",            -1, 0},
};
// clang-format on

TEST(FilterEntry, RefusesTheFirstCharacterItsClassDoesNotAccept) {
    // In 1234.567 of class 5 the third decimal is refused, the eighth character. In class 2 a sign
    // passes at the start or right after the exponent letter, so 1e+-5 stops at 4.
    for (const FilterCase& c : kFilterCases) {
        EXPECT_EQ(FilterEntry(c.text, c.charClass), c.refusedAt)
            << "\"" << c.text << "\" class " << c.charClass;
    }
}

struct MathCase {
    const char* name;
    double result;
    double expected; // NaN: expect NaN
};

// Overflow gives the same value for either sign. 0.5 to the power 5000 is too small for a double
// and counts as an error, while 0 cubed is a true zero and stays 0. A NaN that comes in goes out
// as NaN.
TEST(MathGuard, FailuresBecomeValuesOutsideThePresetLimits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const MathCase cases[] = {
        {"ordinary power", GuardedPow(1.02, 40), std::pow(1.02, 40)},
        {"overflow", GuardedPow(10, 400), kMathOverflowResult},
        {"negative overflow", GuardedPow(-10, 401), kMathOverflowResult},
        {"negative base, fractional exponent", GuardedPow(-8, 1.0 / 3), kMathErrorResult},
        {"zero to a negative power", GuardedPow(0, -1), kMathErrorResult},
        {"underflow", GuardedPow(0.5, 5000), kMathErrorResult},
        {"zero to a positive power", GuardedPow(0, 3), 0.0},
        {"NaN propagates", GuardedPow(nan, 2), nan},
        {"ordinary logarithm", GuardedLog(std::exp(2.0)), 2.0},
        {"logarithm of zero", GuardedLog(0), kMathErrorResult},
        {"logarithm of a negative", GuardedLog(-1), kMathErrorResult},
    };
    for (const MathCase& c : cases) {
        // NaN is unequal to itself, so EXPECT_DOUBLE_EQ could never accept it.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(c.result)) << c.name;
        } else {
            EXPECT_DOUBLE_EQ(c.result, c.expected) << c.name;
        }
    }
}

TEST(FormatField, UsesTheRowsFormat) {
    const FieldSpec count{10, 1.0, 4, 1, "%-.0f"};
    const FieldSpec rate{11, 0.001, 8, 2, "%-.3f"};
    const FieldSpec amount{12, 0.01, 13, 5, "%-.2f"};
    EXPECT_EQ(FormatField(count, 89.5), "90") << "rounded half to even";
    // The row's length is not applied here: 100000 has six characters where the row allows four.
    // FormatField leaves that check to its callers.
    EXPECT_EQ(FormatField(count, 1e5), "100000");
    EXPECT_EQ(FormatField(rate, 8), "8.000");
    EXPECT_EQ(FormatField(amount, 1e10), "10000000000.00");
    // 301 digits, the point and two decimals make 304.
    EXPECT_EQ(FormatField(amount, 1e300).size(), 304u) << "long texts are whole, never cut";
}

} // namespace
