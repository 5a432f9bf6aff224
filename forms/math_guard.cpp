/*
 * Wraps std::pow and std::log so that domain errors, overflow and vanished results come back as
 * fixed values beyond kPresetLimit, which ShownText blanks, while a NaN argument stays NaN.
 */
#include "forms/math_guard.h"

#include <cmath>

double GuardedPow(double x, double y) {
    if (std::isnan(x) || std::isnan(y)) {
        return std::nan("");
    }
    if (x == 0.0 && y < 0.0) {
        return kMathErrorResult;
    }
    const double result = std::pow(x, y);
    if (std::isnan(result)) {
        return kMathErrorResult;
    }
    // An infinite result counts as overflow only when both arguments were finite.
    if (std::isinf(result) && std::isfinite(x) && std::isfinite(y)) {
        return kMathOverflowResult;
    }
    // A nonzero base that lands on zero or among the subnormals has lost its value.
    if (x != 0.0 && std::isfinite(x) && (result == 0.0 || std::fpclassify(result) == FP_SUBNORMAL)) {
        return kMathErrorResult;
    }
    return result;
}

double GuardedLog(double x) {
    if (std::isnan(x)) {
        return x;
    }
    if (x <= 0.0) {
        return kMathErrorResult;
    }
    return std::log(x);
}
