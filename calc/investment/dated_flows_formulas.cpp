// The dated cash flows' formulas: the flows merged by date, their present
// value, the search for their rate of return, and the reading of the box's
// lines into flows, all without a window.

#include "calc/investment/dated_flows.h"

#include "calc/annuity/solver.h"
#include "forms/box_lines.h"
#include "forms/dates.h"
#include "forms/forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Days over a year, for the day count.
constexpr double kDaysInYear = 365.0;

// The rate solver's tolerance on a rate (a fraction), as every rate of the
// program is found to.
constexpr double kRateTolerance = kSolverRateTolerance;

// The search's range of x = ln(1 + rate): from a rate within 2.4E-16 of -1,
// still a double above it (below about -36.7 the rate rounds to -1), to about
// 4.3E15 a year, far past any rate a field shows.
constexpr double kLowestX = -36.0;
constexpr double kHighestX = 36.0;

// The walk's steps in x: the first, and how much each grows. With one change
// of sign the rate is the only one and lies on a known side, so the steps
// double. With more, two roots within one step would cancel out: the steps
// grow more slowly and never past kFineStepBase + kFineStepShare * |x|, so
// that rates of everyday size are walked about a percentage point at a time
// and far ones in steps of their size.
constexpr double kFirstStep = 0.01;
constexpr double kSingleGrowth = 2.0;
constexpr double kFirstFineStep = 0.002;
constexpr double kFineGrowth = 1.25;
constexpr double kFineStepBase = 0.01;
constexpr double kFineStepShare = 0.1;

// False position's steps within a bracket, far more than it takes.
constexpr int kMostRefinements = 200;

int SignOf(double value) {
    return (value > 0.0) - (value < 0.0);
}

// The present value at x = ln(1 + rate), scaled by a positive factor so that
// no term can overflow: the terms are discounted to the earliest date for
// x >= 0 and to the latest for x < 0, so that every discount factor is at
// most 1. The scaling keeps the sign and is continuous at x = 0, which is all
// the search needs of it. Counts each evaluation.
class ScaledValue {
public:
    explicit ScaledValue(const DatedSeries& series) : series_(series) {}

    double operator()(double x) {
        ++evaluations_;
        const double reference = x >= 0.0 || series_.years.empty() ? 0.0 : series_.years.back();
        double sum = 0.0;
        for (std::size_t k = 0; k < series_.years.size(); ++k) {
            sum += series_.amounts[k] * std::exp(-x * (series_.years[k] - reference));
        }
        return sum;
    }
    int Evaluations() const { return evaluations_; }

private:
    const DatedSeries& series_;
    int evaluations_ = 0;
};

// A point of the walk: x and the value there.
struct Sample {
    double x;
    double f;
};

double RateAt(double x) {
    return std::expm1(x);
}

// The rate within the bracket where the value changes sign, by false
// position with the Illinois rule (the end that stays has its value halved,
// so both ends close in), until the bracket's rates are within the
// tolerance or no double lies between its ends.
double Refine(ScaledValue& value, Sample low, Sample high) {
    int lastMoved = 0; // +1: low moved last; -1: high did
    for (int step = 0; step < kMostRefinements; ++step) {
        if (RateAt(high.x) - RateAt(low.x) <= kRateTolerance) {
            break;
        }
        double x = (low.x * high.f - high.x * low.f) / (high.f - low.f);
        if (!(x > low.x && x < high.x)) {
            x = low.x + (high.x - low.x) / 2; // rounding put it on an end
            if (!(x > low.x && x < high.x)) {
                break;
            }
        }
        const double f = value(x);
        if (f == 0.0) {
            return RateAt(x);
        }
        if (SignOf(f) == SignOf(low.f)) {
            low = {x, f};
            if (lastMoved > 0) {
                high.f /= 2;
            }
            lastMoved = 1;
        } else {
            high = {x, f};
            if (lastMoved < 0) {
                low.f /= 2;
            }
            lastMoved = -1;
        }
    }
    return (RateAt(low.x) + RateAt(high.x)) / 2;
}

// One side of the walk from the discount rate: its last sample, its next step
// and its direction.
struct Walk {
    Sample last;
    double step;
    double direction; // -1 down, +1 up
    double growth;
    bool capped = false; // the fine walk's steps
    bool done = false;

    double NextX() const { return std::clamp(last.x + direction * step, kLowestX, kHighestX); }
};

// Steps the walk once; true with the bracket [from, to] when the value
// changes sign (or is 0) across the step.
bool Advance(ScaledValue& value, Walk& walk, Sample& low, Sample& high) {
    const double x = walk.NextX();
    if (x == walk.last.x) {
        walk.done = true;
        return false;
    }
    const Sample next{x, value(x)};
    const Sample previous = walk.last;
    walk.last = next;
    walk.step *= walk.growth;
    if (walk.capped) {
        walk.step = std::min(walk.step, kFineStepBase + kFineStepShare * std::fabs(x));
    }
    if (x == kLowestX || x == kHighestX) {
        walk.done = true;
    }
    if (next.f != 0.0 && SignOf(next.f) == SignOf(previous.f)) {
        return false;
    }
    low = walk.direction > 0 ? previous : next;
    high = walk.direction > 0 ? next : previous;
    return true;
}

// The rate of the bracket, an end that is 0 taken as it is.
double RateOfBracket(ScaledValue& value, const Sample& low, const Sample& high) {
    if (low.f == 0.0) {
        return RateAt(low.x);
    }
    if (high.f == 0.0) {
        return RateAt(high.x);
    }
    return Refine(value, low, high);
}

int SignChanges(const DatedSeries& series) {
    int changes = 0;
    int sign = 0;
    for (const double amount : series.amounts) {
        const int s = SignOf(amount);
        if (s != 0 && sign != 0 && s != sign) {
            ++changes;
        }
        sign = s != 0 ? s : sign;
    }
    return changes;
}

// The sign the value takes as the rate grows without bound: the earliest
// amount that is not 0 is then all that counts.
int SignAtHighRates(const DatedSeries& series) {
    for (const double amount : series.amounts) {
        if (amount != 0.0) {
            return SignOf(amount);
        }
    }
    return 0;
}

// With one change of sign: the one rate, on the side of the discount rate
// where the value turns to the sign of the other end. Past the walk's range
// it is as near -100 % as a rate can be, or above any rate shown (infinity).
DatedRate OnlyRate(ScaledValue& value, const Sample& start, int signAtHighRates) {
    const double direction = SignOf(start.f) == signAtHighRates ? -1.0 : 1.0;
    Walk walk{start, kFirstStep, direction, kSingleGrowth};
    Sample low{};
    Sample high{};
    while (!walk.done) {
        if (Advance(value, walk, low, high)) {
            return {RateSearch::Found, RateOfBracket(value, low, high), value.Evaluations()};
        }
    }
    return {RateSearch::Found, direction > 0 ? INFINITY : RateAt(kLowestX), value.Evaluations()};
}

// With more changes of sign: both sides walked in turn, the nearer first, the
// first change of sign on each side refined, and a side given up once its
// walk is farther from the discount rate than a rate already found.
DatedRate NearestRate(ScaledValue& value, const Sample& start) {
    const double discount = RateAt(start.x);
    Walk walks[2] = {{start, kFirstFineStep, -1.0, kFineGrowth, true},
                     {start, kFirstFineStep, 1.0, kFineGrowth, true}};
    bool found = false;
    double best = 0.0;
    for (;;) {
        Walk* next = nullptr;
        for (Walk& walk : walks) {
            const bool within =
                !found || std::fabs(RateAt(walk.last.x) - discount) < std::fabs(best - discount);
            if (!walk.done && within &&
                (!next ||
                 std::fabs(RateAt(walk.NextX()) - discount) < std::fabs(RateAt(next->NextX()) - discount))) {
                next = &walk;
            }
        }
        if (!next) {
            break;
        }
        Sample low{};
        Sample high{};
        if (Advance(value, *next, low, high)) {
            next->done = true;
            const double rate = RateOfBracket(value, low, high);
            if (!found || std::fabs(rate - discount) < std::fabs(best - discount)) {
                best = rate;
                found = true;
            }
        }
    }
    return {found ? RateSearch::Found : RateSearch::NoRoot, best, value.Evaluations()};
}

// ---- The lines ---------------------------------------------------------------------

std::string_view AsRead(std::string_view line) {
    return line.substr(0, std::min(line.size(), kDatedLineSize));
}

// An amount as the amount fields take it; an empty one passes.
bool IsAmount(std::string_view word) {
    if (word.find('\0') != std::string_view::npos) {
        return false;
    }
    return FilterEntry(std::string(word).c_str(), kAmount) == 0;
}

// A date word as typed so far: digits and '/' or '-' alone (the space parts
// the words here, so it parts no date).
bool IsDateText(std::string_view word) {
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '/' || c == '-'; });
}

// The date parser's verdict on a whole date, the shared separator count left
// as the date fields had it: a date pasted at once starts from no count.
bool ParseWholeDate(std::string_view word, CalcDate& date) {
    if (!IsDateText(word) || word.size() >= kDatedLineSize) {
        return false;
    }
    char text[kDatedLineSize + 1];
    word.copy(text, word.size());
    text[word.size()] = '\0';
    const std::int16_t separators = DateSeparatorCount;
    DateSeparatorCount = 0;
    const DateOutcome outcome = ParseDateEntry(text, date);
    DateSeparatorCount = separators;
    return outcome == DateOutcome::Accept && date.complete;
}

// The value of an amount the filter passed: a leading '+' skipped, a text
// without digits ("-", ".") 0, and never -0.
double AmountValue(std::string_view word) {
    if (!word.empty() && word.front() == '+') {
        word.remove_prefix(1);
    }
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && value != 0.0 ? value : 0.0;
}

DatedFault CheckLine(std::string_view line) {
    const BoxLineWords words = WordsOfBoxLine(AsRead(line));
    if (words.more || words.amount.empty() || !IsAmount(words.amount)) {
        return DatedFault::NotComplete;
    }
    CalcDate date;
    if (!ParseWholeDate(words.first, date)) {
        return DatedFault::BadDate;
    }
    if (words.amount.size() > kLongestDatedAmount) {
        return DatedFault::TooLarge;
    }
    return DatedFault::None;
}

} // namespace

DatedSeries MakeDatedSeries(std::span<const DatedFlow> flows) {
    std::vector<DatedFlow> sorted(flows.begin(), flows.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const DatedFlow& a, const DatedFlow& b) { return a.day < b.day; });
    DatedSeries series;
    if (sorted.empty()) {
        return series;
    }
    series.firstDay = sorted.front().day;
    series.lastDay = sorted.back().day;
    for (const DatedFlow& flow : sorted) {
        const double years = (flow.day - series.firstDay) / kDaysInYear;
        if (!series.years.empty() && series.years.back() == years) {
            series.amounts.back() += flow.amount;
            continue;
        }
        series.years.push_back(years);
        series.amounts.push_back(flow.amount);
    }
    return series;
}

double DatedPresentValue(const DatedSeries& series, double rate) {
    double sum = 0.0;
    for (std::size_t k = 0; k < series.years.size(); ++k) {
        // (1 + r)^0 is 1 for every r, so the earliest date needs no power.
        sum += series.years[k] == 0.0 ? series.amounts[k]
                                      : series.amounts[k] / std::pow(1.0 + rate, series.years[k]);
    }
    return sum;
}

DatedRate DatedRateOfReturn(const DatedSeries& series, double discountRate) {
    const int changes = SignChanges(series);
    if (changes == 0) {
        return {RateSearch::NoSignChange, 0.0, 0};
    }
    ScaledValue value(series);
    const double x0 =
        std::clamp(std::isfinite(discountRate) && discountRate > -1.0 ? std::log1p(discountRate) : 0.0,
                   kLowestX, kHighestX);
    const Sample start{x0, value(x0)};
    if (start.f == 0.0) {
        return {RateSearch::Found, RateAt(x0), value.Evaluations()};
    }
    return changes == 1 ? OnlyRate(value, start, SignAtHighRates(series)) : NearestRate(value, start);
}

bool DatedLinePasses(std::string_view line) {
    const BoxLineWords words = WordsOfBoxLine(AsRead(line));
    return !words.more && IsDateText(words.first) && IsAmount(words.amount);
}

DatedCheck CheckDatedLines(std::span<const std::string> lines) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const DatedFault fault = CheckLine(lines[k]);
        if (fault != DatedFault::None) {
            return {fault, k};
        }
    }
    return {DatedFault::None, lines.size()};
}

std::vector<DatedFlow> ParseDatedLines(std::span<const std::string> lines) {
    std::vector<DatedFlow> flows;
    flows.reserve(lines.size());
    for (const std::string& line : lines) {
        const BoxLineWords words = WordsOfBoxLine(AsRead(line));
        CalcDate date;
        if (!ParseWholeDate(words.first, date)) {
            continue;
        }
        flows.push_back({DateToDayNumber(date), AmountValue(words.amount)});
    }
    return flows;
}

std::string DatedFaultMessage(const DatedCheck& check) {
    const char* format = "";
    switch (check.fault) {
    case DatedFault::None: return {};
    case DatedFault::NotComplete: format = "Cash Flow on line %zu not complete!"; break;
    case DatedFault::BadDate: format = "Date on line %zu not valid!"; break;
    case DatedFault::TooLarge: format = "Cash Flow on line %zu too large!"; break;
    }
    char text[96];
    std::snprintf(text, sizeof text, format, check.line + 1);
    return text;
}

bool DatedFlowsComplete(std::span<const DatedFlow> flows) {
    return flows.size() >= 2 &&
           std::any_of(flows.begin(), flows.end(), [](const DatedFlow& flow) { return flow.amount != 0.0; });
}

DatedResults EvaluateDatedFlows(std::span<const DatedFlow> flows, double ratePercent) {
    DatedResults results;
    for (const DatedFlow& flow : flows) {
        (flow.amount < 0.0 ? results.paidOut : results.received) += std::fabs(flow.amount);
    }
    const DatedSeries series = MakeDatedSeries(flows);
    results.firstDay = series.firstDay;
    results.lastDay = series.lastDay;
    const double rate = ratePercent / 100.0;
    results.npv = DatedPresentValue(series, rate);
    results.irr = DatedRateOfReturn(series, rate);
    return results;
}

std::string DatedDayText(DayNumber day) {
    CalcDate date;
    DayNumberToDate(day, date);
    char text[kDateTextSize * 3];
    FormatDate(text, sizeof text, date);
    return text;
}
