// The discounted cash flow's formulas: the present values, the payback and the
// rate of return of the flows, and the reading of the box's lines into them,
// all without a window.

#include "calc/investment/cash_flow_formulas.h"
#include "calc/investment/cash_flow.h"
#include "forms/forms.h"
#include "forms/number_text.h"
#include "resources/cash_flow_ids.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <iterator>
#include <string>

double* CashFlowOut = nullptr;
double* CashFlowIn = nullptr;

using namespace CashFlowControl;

// The rows this computation fills, as the table in cash_flow.h has them.
static_assert(EveryRowHasAnId(kCashFlowFields));
static_assert(std::size(kCashFlowFields) == kFlowCountSlot);
static_assert(kCashFlowFields[0].id == kFlowsPerYearField && kCashFlowFields[1].id == kRateField);
static_assert(kCashFlowFields[kNpvRow].id == kNpvText && kCashFlowFields[kIrrRow].id == kIrrText &&
              kCashFlowFields[kRoiRow].id == kRoiText && kCashFlowFields[kPaybackRow].id == kPaybackText &&
              kCashFlowFields[kPiRow].id == kPiText);

namespace {

// The plain secant method converges within a handful of steps where it
// converges at all; flows with several sign changes can keep it wandering.
constexpr int kMostSecantSteps = 100;

// Rates closer than this are one rate to the secant search for the rate of
// return; the search within a bracket closes it further.
constexpr double kRateTolerance = 0.000001;
constexpr double kBracketTolerance = 1e-12;

// A discounted net flow below this marks a period in deficit, which the
// payback then has to recover.
constexpr double kDeficit = -0.01;

// Whether adding any term no larger in magnitude than `bound` leaves `sum`
// exactly as it is. A bound of 0 (no amounts but zeros, or a power grown
// infinite, as every later one then is) leaves only zeros to add, and adding
// a zero changes no sum, which is never -0 here. Otherwise round to nearest
// keeps a normal sum when the term is below half the spacing of the doubles on
// either side of it; |sum| * 2^-55 is below that everywhere in the binade, and
// the further factor 2 covers the rounding of the bound itself and of the
// later powers, each within an ulp.
bool AdditionsAreLost(double sum, double bound) {
    if (bound == 0.0) {
        return true;
    }
    const double magnitude = std::fabs(sum);
    return magnitude >= DBL_MIN && bound <= magnitude * 0x1p-56;
}

// The number of flows in element 7, truncated; 0 for anything that is no
// count (the conversion of a NaN or of a value beyond int would be undefined).
int FlowCountOf(double slot) {
    if (!(slot >= 1.0)) {
        return 0;
    }
    return slot >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(slot);
}

// The discounted payback in periods, for a net present value above 0 at the
// periodic rate i: the periods are walked until the running total of the
// discounted net flows is back at 0 or above after a period in deficit, and
// the recovery is interpolated within the period where that happens. When no
// period stops the walk, the last one counts as period n. A last discounted
// net flow of 0 leaves the interpolation undefined; the flows then never ran
// into a deficit that they paid back, and the payback is "None".
double DiscountedPayback(const CashFlowSeries& flows, double i) {
    double total = 0.0;
    double d = 0.0;
    bool deficit = false;
    int k = 0;
    for (; k < flows.count; ++k) {
        d = (flows.in[k] - flows.out[k]) / std::pow(1.0 + i, k);
        if (d < kDeficit) {
            deficit = true;
        }
        total += d;
        if (deficit && total >= 0.0) {
            break;
        }
    }
    if (d == 0.0) {
        return kPaybackNone;
    }
    return (k - 1) + (d - total) / d;
}

// The payback in periods by the sign of the net present value.
double PaybackPeriods(const CashFlowSeries& flows, double i, double npv) {
    if (npv < 0.0) {
        return kPaybackNone;
    }
    if (npv == 0.0) {
        return flows.count - 1;
    }
    if (npv > 0.0) {
        return DiscountedPayback(flows, i);
    }
    return npv; // a NaN, which no field shows
}

// The net present value at r with its discount factors made by repeated
// multiplication: within rounding of NetPresentValue, at a fraction of its
// cost, for the search within a bracket, whose answer holds only to its
// tolerance anyway.
double QuickNetPresentValue(const CashFlowSeries& flows, double r) {
    const double v = 1.0 / (1.0 + r);
    double in = 0.0;
    double out = 0.0;
    double factor = 1.0;
    for (int k = 0; k < flows.count; ++k) {
        const double bound = flows.largest * factor;
        if (r > 0.0 && AdditionsAreLost(in, bound) && AdditionsAreLost(out, bound)) {
            break;
        }
        in += flows.in[k] * factor;
        out += flows.out[k] * factor;
        factor *= v;
    }
    return in - out;
}

// Whether the net present value f at r is 0, or changes sign within the
// search's tolerance of r: r is then a root as closely as the search tells
// rates apart.
bool IsRateOfReturn(const CashFlowSeries& flows, double r, double f) {
    if (f == 0.0) {
        return true;
    }
    const bool above = f > 0.0;
    return (NetPresentValue(flows, r - kRateTolerance) > 0.0) != above ||
           (NetPresentValue(flows, r + kRateTolerance) > 0.0) != above;
}

// The plain secant method from the last two samples of the scan, each step
// replacing the older point. Returns the rate it settles on, or NaN when the
// two latest values are equal (the secant is flat) or the steps run out; two
// equal values of 0 are a root, and the search ends there.
double SecantRate(const CashFlowSeries& flows, double r0, double f0, double r1, double f1) {
    for (int step = 0; std::fabs(r1 - r0) > kRateTolerance; ++step) {
        if (f1 == f0) {
            if (f1 == 0.0) {
                break;
            }
            return NAN;
        }
        if (step == kMostSecantSteps) {
            return NAN;
        }
        const double r2 = r1 - f1 * (r1 - r0) / (f1 - f0);
        r0 = r1;
        f0 = f1;
        r1 = r2;
        f1 = NetPresentValue(flows, r2);
    }
    return std::isfinite(r1) && IsRateOfReturn(flows, r1, f1) ? r1 : NAN;
}

// The rate in [low, high], where the net present value falls from fLow above
// 0 to fHigh of 0 or below, by false position with the Illinois rule (the end
// that stays has its value halved, so that both ends close in): a bracketed
// search that always ends, and in a few steps, well within the precision the
// fields show.
double BracketedRate(const CashFlowSeries& flows, double low, double fLow, double high, double fHigh) {
    constexpr int kMostSteps = 200;
    int lastMoved = 0; // +1: low moved last; -1: high did
    double rate = low;
    for (int step = 0; step < kMostSteps && high - low > kBracketTolerance; ++step) {
        rate = (low * fHigh - high * fLow) / (fHigh - fLow);
        if (!(rate > low && rate < high)) {
            rate = low + (high - low) / 2; // rounding put it on an end
        }
        const double f = QuickNetPresentValue(flows, rate);
        if (f > 0.0) {
            low = rate;
            fLow = f;
            if (lastMoved > 0) {
                fHigh /= 2;
            }
            lastMoved = 1;
        } else if (f == 0.0) {
            return rate;
        } else {
            high = rate;
            fHigh = f; // NaN never lands here for long: the next rate is a midpoint
            if (lastMoved < 0) {
                fLow /= 2;
            }
            lastMoved = -1;
        }
    }
    return rate;
}

// An amount as the box accepts it: the amount filter passes it, and it holds no
// terminator, past which the filter and the conversion would not look.
bool IsAmount(std::string_view token) {
    if (token.find('\0') != std::string_view::npos) {
        return false;
    }
    return FilterEntry(std::string(token).c_str(), kAmount) == 0;
}

// The conversion of a text the amount filter passes, to the value the
// standard library's strtod gives it (both round correctly), without its
// copy of the text: a leading '+' is skipped, and a text without digits ("-",
// ".") is 0.
double AmountValue(std::string_view token) {
    if (!token.empty() && token.front() == '+') {
        token.remove_prefix(1);
    }
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(token.data(), token.data() + token.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

// The part of the line that its buffer holds.
std::string_view AsRead(std::string_view line) {
    return line.substr(0, std::min(line.size(), kCashFlowLineSize));
}

// The next run of characters other than the space, from `at` on; `at` moves
// past it.
std::string_view NextAmount(std::string_view line, std::size_t& at) {
    while (at < line.size() && line[at] == ' ') {
        ++at;
    }
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ') {
        ++at;
    }
    return line.substr(start, at - start);
}

} // namespace

double NetPresentValue(const CashFlowSeries& flows, double r) {
    const PresentValues pv = PresentValuesOf(flows, r);
    return pv.in - pv.out;
}

// A scan in steps of 0.1 of the periodic rate, added up as it goes,
// finds where the net present value first falls to 0 or below; the secant
// method refines the rate from the last two samples. The secant can fail: its
// values meet, it wanders off, or its steps shrink below the tolerance away
// from any root (a loan of 1000 repaid by 120 monthly payments of 15 would
// read 58 % a year). The rate is then sought within the scan's last step,
// which holds a root, as the net present value falls from above 0 to 0 or
// below across it; only where the values there are no numbers is it not found.
double InternalRateOfReturn(const CashFlowSeries& flows, double F) {
    double r = 0.0;
    double f = 1.0;
    while (f > 0.0) {
        if (r > 10.0) {
            break;
        }
        r = r + 0.1;
        f = NetPresentValue(flows, r);
    }
    if (!(r < 10.0)) {
        return kIrrBeyondLimit;
    }
    const double r0 = r - 0.1;
    const double f0 = NetPresentValue(flows, r0);
    double rate = SecantRate(flows, r0, f0, r, f);
    if (std::isnan(rate)) {
        if (!(f0 > 0.0 && f <= 0.0)) {
            return kIrrNotFound;
        }
        rate = BracketedRate(flows, r0, f0, r, f);
    }
    return 100.0 * rate * F;
}

void ComputeCashFlow(int, int, int) {
    double* v = ValueSlots;
    const double F = v[0];
    const bool flowsSet = CashFlowOut && CashFlowIn;
    const int n = flowsSet ? FlowCountOf(v[kFlowCountSlot]) : 0;
    const CashFlowSeries flows = MakeCashFlowSeries(n, CashFlowOut, CashFlowIn);

    const double i = v[1] / (F * 100.0);
    std::fill(v + kNpvRow, v + kPiRow + 1, 0.0);
    if (i > 0.0) {
        const PresentValues pv = PresentValuesOf(flows, i);
        v[kNpvRow] = pv.in - pv.out;
        v[kPiRow] = pv.in / pv.out;
    }

    const PresentValues sums = PresentValuesOf(flows, 0.0);
    // A first line that only invests does not count as a period.
    const int periods = n > 0 && flows.in[0] == 0.0 ? n - 1 : n;
    v[kRoiRow] = 100.0 * sums.in * F / (periods * sums.out);

    if (sums.in - sums.out <= 0.0) {
        v[kIrrRow] = kIrrZeroOrLess;
        return;
    }
    if (i > 0.0) {
        v[kPaybackRow] = PaybackPeriods(flows, i, v[kNpvRow]) / F;
    }
    // The search does not depend on the discount rate.
    v[kIrrRow] = InternalRateOfReturn(flows, F);
}

double PresentValueOfFlows(int count, double rate, const double* array) {
    double sum = 0.0;
    for (int k = 0; k < count; ++k) {
        // (1 + 0)^k is exactly 1, so a rate of 0 needs no power.
        sum += rate == 0.0 ? array[k] : array[k] / std::pow(1.0 + rate, k);
    }
    return sum;
}

CashFlowSeries MakeCashFlowSeries(int count, const double* out, const double* in) {
    CashFlowSeries series;
    if (count <= 0 || !out || !in) {
        return series;
    }
    series = {count, out, in, 0.0};
    for (int k = 0; k < count; ++k) {
        for (const double amount : {out[k], in[k]}) {
            // A NaN or an infinity bounds nothing: no term is then ever lost.
            series.largest = std::isfinite(amount) ? std::max(series.largest, std::fabs(amount)) : INFINITY;
        }
        if (std::isinf(series.largest)) {
            break;
        }
    }
    return series;
}

PresentValues PresentValuesOf(const CashFlowSeries& series, double rate) {
    PresentValues sums = {0.0, 0.0};
    for (int k = 0; k < series.count; ++k) {
        if (rate == 0.0) {
            sums.in += series.in[k];
            sums.out += series.out[k];
            continue;
        }
        const double power = std::pow(1.0 + rate, k);
        // At a positive rate the powers grow with k, so every later term is
        // within this bound.
        const double bound = series.largest / power;
        if (rate > 0.0 && AdditionsAreLost(sums.in, bound) && AdditionsAreLost(sums.out, bound)) {
            break;
        }
        sums.in += series.in[k] / power;
        sums.out += series.out[k] / power;
    }
    return sums;
}

CashFlowAmounts SplitCashFlowLine(std::string_view line) {
    std::size_t at = 0;
    const std::string_view out = NextAmount(line, at);
    const std::string_view in = NextAmount(line, at);
    return {out, in};
}

bool CashFlowLinePasses(std::string_view line) {
    const CashFlowAmounts amounts = SplitCashFlowLine(AsRead(line));
    return IsAmount(amounts.out) && IsAmount(amounts.in);
}

CashFlowFault CheckCashFlowLine(std::string_view line) {
    const CashFlowAmounts amounts = SplitCashFlowLine(AsRead(line));
    if (amounts.out.empty() || amounts.in.empty()) {
        return CashFlowFault::NotComplete;
    }
    if (amounts.out.size() > kLongestAmount || amounts.in.size() > kLongestAmount) {
        return CashFlowFault::TooLarge;
    }
    // A pasted line is filtered only where the caret stands, so others may
    // hold what no amount can: a letter converts to 0 and an exponent to
    // anything, and neither is a flow.
    if (!IsAmount(amounts.out) || !IsAmount(amounts.in)) {
        return CashFlowFault::NotComplete;
    }
    return CashFlowFault::None;
}

CashFlowCheck CheckCashFlowLines(std::span<const std::string> lines) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const CashFlowFault fault = CheckCashFlowLine(lines[k]);
        if (fault != CashFlowFault::None) {
            return {fault, k};
        }
    }
    return {CashFlowFault::None, lines.size()};
}

CashFlowTotals ParseCashFlowLines(std::span<const std::string> lines, double* out, double* in) {
    CashFlowTotals totals;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const CashFlowAmounts amounts = SplitCashFlowLine(AsRead(lines[k]));
        out[k] = AmountValue(amounts.out);
        in[k] = AmountValue(amounts.in);
        totals.out += out[k];
        totals.in += in[k];
    }
    return totals;
}

bool CashFlowsComplete(std::size_t count, const CashFlowTotals& totals) {
    return count >= 2 && totals.in > 0.0 && totals.out > 0.0;
}

std::string CashFlowResultText(const FieldSpec& row, double value) {
    if (row.id == kCashFlowFields[kIrrRow].id) {
        if (value == kIrrZeroOrLess) {
            return "0 or Less";
        }
        if (value == kIrrBeyondLimit) {
            return "> 1000";
        }
        if (value == kIrrNotFound) {
            return "Not Found";
        }
    }
    if (row.id == kCashFlowFields[kPaybackRow].id && value < 0.0) {
        return "None";
    }
    if (!(value < kPresetLimit && value >= -kPresetLimit)) {
        return {};
    }
    return FormatNumber(row.format, value);
}
