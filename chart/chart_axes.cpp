// The chart's axes: round steps, and the ticks of amounts, rates, periods
// and years, at most as many as the room for their labels allows.

#include "chart/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

double RoundStep(double least) {
    if (!(least > 0.0) || !std::isfinite(least)) {
        return 1.0;
    }
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double multiple : {1.0, 2.0, 5.0, 10.0}) {
        // The tolerance keeps a step that is already round, as 0.3 / 3, from
        // growing by the rounding of its quotient.
        if (multiple * power >= least * (1 - 1e-9)) {
            return multiple * power;
        }
    }
    return 10.0 * power;
}

AmountAxis MakeAmountAxis(double low, double high, int mostTicks) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    // Amounts on both sides of 0 need a tick below it, 0 and one above: with
    // room for fewer, no step would ever do, and the step would grow without end.
    mostTicks = std::max(low < 0.0 && high > 0.0 ? 3 : 2, mostTicks);
    if (!(high > low)) {
        high = low + 1.0;
    }
    constexpr double kCent = 0.01;
    double step = std::max(kCent, RoundStep((high - low) / (mostTicks - 1)));
    double first = 0.0;
    double last = 0.0;
    for (;;) {
        first = std::floor(low / step + 1e-9);
        last = std::ceil(high / step - 1e-9);
        if (last - first + 1 <= mostTicks) {
            break;
        }
        step = RoundStep(step * 1.5);
    }
    AmountAxis axis{first * step, last * step, step, {}};
    for (double i = first; i <= last; ++i) {
        // Each tick from its own multiple, so that no rounding adds up.
        axis.ticks.push_back({i * step, AmountText(i * step)});
    }
    return axis;
}

std::vector<ChartTick> RateTicks(double high, int mostTicks) {
    std::vector<ChartTick> ticks;
    if (!(high > 0.0) || mostTicks < 2) {
        return ticks;
    }
    double step = RoundStep(high / (mostTicks - 1));
    while (std::floor(high / step + 1e-9) + 1 > mostTicks) {
        step = RoundStep(step * 1.5);
    }
    // As many decimals as the step has.
    const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    for (double i = 0; i * step <= high * (1 + 1e-9); ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f %%", decimals, i * step);
        ticks.push_back({i * step, text});
    }
    return ticks;
}

std::vector<ChartTick> PeriodTicks(int last, int mostTicks) {
    std::vector<ChartTick> ticks;
    if (last < 0 || mostTicks < 1) {
        return ticks;
    }
    int step =
        mostTicks < 2 ? last + 1 : std::max(1, static_cast<int>(RoundStep(double(last) / (mostTicks - 1))));
    while (last / step + 1 > mostTicks) {
        step = static_cast<int>(RoundStep(step * 1.5));
    }
    for (int k = 0; k <= last; k += step) {
        ticks.push_back({static_cast<double>(k), std::to_string(k)});
    }
    return ticks;
}

std::vector<ChartTick> ThinYearTicks(std::span<const ChartTick> years, int mostTicks) {
    std::vector<ChartTick> kept;
    if (years.empty() || mostTicks < 1) {
        return kept;
    }
    for (long every = 1;; every = static_cast<long>(RoundStep(every * 1.5))) {
        kept.clear();
        for (const ChartTick& tick : years) {
            if (std::stol(tick.label) % every == 0) {
                kept.push_back(tick);
            }
        }
        if (static_cast<int>(kept.size()) <= mostTicks) {
            break;
        }
    }
    // Years too few for any multiple: the first names where they start.
    if (kept.empty()) {
        kept.push_back(years.front());
    }
    return kept;
}
