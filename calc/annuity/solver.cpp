#include "calc/annuity/solver.h"

#include <cmath>

#include "forms/math_guard.h"
#include "resources/menu.h"

namespace {

// The scan's constants are annual; SolveRate divides them by the payments a year.
constexpr double kStartRatePerYear = 0.00001;              // first sample, 0.001 % a year
constexpr double kStepPerYear = 0.01;                      // one percentage point a year
constexpr double kUpperLimitPerYear = 10.0;                // 1000 % a year
constexpr double kBracketTolerance = kSolverRateTolerance; // per period
constexpr int kMaxHalvings = 40;

constexpr std::int16_t kAnnuityDueCommand = kCmdAnnuityDue;

// The factor that moves every payment one period earlier for an annuity due.
double TimingFactor(std::int16_t kindCode, double rate) {
    return kindCode == kAnnuityDueCommand ? 1.0 + rate : 1.0;
}

} // namespace

double SolveRate(RateFunction function, double periodsPerYear, double periods, double value, double payment,
                 double finalAmount, std::int16_t kindCode) {
    const double r0 = kStartRatePerYear / periodsPerYear;
    const double step = kStepPerYear / periodsPerYear;
    double r = r0;
    double f = -1.0;

    // The rate is advanced by adding step rather than recomputed from r0, and the
    // limit is tested before the sign, so a non-negative sample whose successor
    // lies beyond 1000 % still fails.
    while (f < 0.0) {
        f = function(kindCode, r, payment, periods, value, finalAmount);
        r = r + step;
        if (r * periodsPerYear > kUpperLimitPerYear) {
            return kRateBeyondLimit;
        }
    }

    const double upper = r - step;
    double lo = upper - r0 - step;
    if (!(lo > 0.0)) {
        lo = r0;
    }
    // The annual starting rate is compared with the periodic upper end: this
    // rejects a sign change at the first sample for any number of payments a
    // year, and with more than 1,000 a year also every upper end at or below
    // 0.00001 per period; the callers then report the rate as beyond the limits.
    if (!(r0 * periodsPerYear < upper)) {
        return kRateNotFound;
    }

    double d = upper - lo;
    for (int halving = 0; halving < kMaxHalvings; ++halving) {
        d = d * 0.5;
        r = lo + d;
        f = function(kindCode, r, payment, periods, value, finalAmount);
        if (!(f > 0.0)) {
            lo = r;
        }
        // A NaN counts as an exact zero: not being positive, its rate has just
        // become the lower end, and that is the result.
        if (std::fabs(d) < kBracketTolerance || f == 0.0 || std::isnan(f)) {
            return lo;
        }
    }
    return kRateNotFound;
}

double AnnuityFvFunction(std::int16_t kindCode, double rate, double payment, double periods, double value,
                         double /*finalAmount*/) {
    const double t = TimingFactor(kindCode, rate);
    const double growth = GuardedPow(1.0 + rate, periods);
    return (((growth - 1.0) * t) / value) * payment - rate;
}

double AnnuityPvFunction(std::int16_t kindCode, double rate, double payment, double periods, double value,
                         double finalAmount) {
    const double v = GuardedPow(1.0 + rate, -periods);
    const double t = TimingFactor(kindCode, rate);
    return rate - ((t * (1.0 - v)) * payment + (v * finalAmount) * rate) / value;
}
