// The certificate of deposit's slowest Calculate: the term step over the
// longest terms it accepts, compounded monthly (a stretch for every month of
// 300 years), then the computation. Each benchmark first runs its case once
// and checks the maturity, the days, the growth and the solved present value.
// Then every timed Calculate is given a rate of its own, so that no growth
// kept from an earlier one can stand in for the work, and its growth is
// checked against the one worked out once beforehand, stretch by stretch apart
// from the program. A wrong one is reported as an error instead of a figure,
// and the program then exits non-zero.

#include "bench/checked.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/interest/certificate_of_deposit.h"
#include "forms/dates.h"
#include "forms/forms.h"
#include "resources/certificate_ids.h"
#include "resources/menu.h"

namespace {

constexpr int kPresentValueField = CertificateControl::kPresentValueField;

// The rate the next timed Calculate is given; it runs on from one run of a
// benchmark to the next, so that no run starts on the rate its last ended on.
std::size_t gNextRate = 0;

struct TermCase {
    CalcDate issue;
    CalcDate due; // the maturity, for the stretches worked out here
    double term;
    double unit; // 0 days, 1 months, 2 years
    const char* maturity;
    double termDays;
    double growth; // worked out stretch by stretch apart from the program
    const char* presentValue;
};

CalcDate DateOf(int month, int day, int year) {
    CalcDate date;
    date.month = static_cast<std::int16_t>(month);
    date.day = static_cast<std::int16_t>(day);
    date.year = static_cast<std::int16_t>(year);
    date.complete = 1;
    return date;
}

// Monthly at 6 % with a future value of 9999999999.99, the most the field holds.
const TermCase kLongestMonths = {
    DateOf(1, 1, 1996), DateOf(1, 1, 2296), 3600, 1, "1/1/2296", 109573, 62778954.46523518, "159.29"};
const TermCase kLongestDays = {
    DateOf(1, 15, 1996), DateOf(11, 15, 2295), 109512, 0, "11/15/2295", 109512, 62154914.88203536, "160.89"};

// The days from 1 March of year 0 to the date (the day of month may run past
// the month's end, as 29 February does in a common year): a count of days
// apart from the program's own.
long DayNumber(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int m = month <= 2 ? month + 9 : month - 3;
    return 365L * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + day - 1;
}

int YearDays(int year) {
    return DayNumber(year + 1, 1, 1) - DayNumber(year, 1, 1) == 366 ? 366 : 365;
}

constexpr int kMonthEnds[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// One stretch between compounding dates: its days and the days of the year
// its compounding date falls in.
struct Stretch {
    int days;
    int yearDays;
};

// The monthly stretches from issue to maturity: each month's last day is a
// compounding date, February's always its 29th, and the last stretch ends at
// maturity. A compounding date on the issue day gives a stretch of no days.
std::vector<Stretch> MonthlyStretches(const CalcDate& issue, const CalcDate& due) {
    std::vector<Stretch> stretches;
    long from = DayNumber(issue.year, issue.month, issue.day);
    const long to = DayNumber(due.year, due.month, due.day);
    for (int year = issue.year; year <= due.year; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const long compounding = DayNumber(year, month, kMonthEnds[month - 1]);
            if (compounding >= from && compounding < to) {
                stretches.push_back({static_cast<int>(compounding - from), YearDays(year)});
                from = compounding;
            }
        }
    }
    stretches.push_back({static_cast<int>(to - from), YearDays(due.year)});
    return stretches;
}

// The growth the stretches give at the rate in percent, multiplied in order.
double GrowthOf(const std::vector<Stretch>& stretches, double rate) {
    double growth = 1.0;
    for (const Stretch& s : stretches) {
        growth = (static_cast<double>(s.days) / s.yearDays * (0.01 * rate) + 1.0) * growth;
    }
    return growth;
}

// The rates the timed Calculates cycle through, 5 % to 7 % a year, each with
// the growth worked out here.
constexpr int kRates = 1024;
struct RateTable {
    std::vector<double> rates;
    std::vector<double> growths;
};
RateTable RatesFor(const TermCase& c) {
    RateTable table;
    const std::vector<Stretch> stretches = MonthlyStretches(c.issue, c.due);
    for (int k = 0; k < kRates; ++k) {
        const double rate = 5.0 + 2.0 * k / kRates;
        table.rates.push_back(rate);
        table.growths.push_back(GrowthOf(stretches, rate));
    }
    return table;
}

void Calculate(const TermCase& c, double rate, CalcDate& maturity) {
    ValueSlots[0] = Opaque(c.term);
    ValueSlots[1] = Opaque(rate);
    ValueSlots[3] = Opaque(9999999999.99);
    ValueSlots[kPeriodsPerYearSlot] = Opaque(12.0);
    ValueSlots[kTermUnitSlot] = Opaque(c.unit);
    ValueSlots[kIssueYearDaysSlot] = 365.0 + IsLeapYear(c.issue.year);
    CertificateTermStep(c.issue, maturity);
    ComputeCertificateOfDeposit(kPresentValueField, kCompoundCd, kCmdCertificateOfDeposit);
}

bool CheckCase(benchmark::State& state, const TermCase& c) {
    CalcDate maturity;
    Calculate(c, 6.0, maturity);
    char date[kDateTextSize];
    FormatDate(date, sizeof date, maturity);
    const std::string pv = ShownText(kCertificateFields[2], ValueSlots[2]);
    const double growth = ValueSlots[kGrowthSlot];
    const double ownGrowth = GrowthOf(MonthlyStretches(c.issue, c.due), 6.0);
    if (std::string(date) == c.maturity && ValueSlots[kTermDaysSlot] == c.termDays &&
        std::fabs(growth - c.growth) <= c.growth * 1e-12 &&
        std::fabs(ownGrowth - c.growth) <= c.growth * 1e-12 && pv == c.presentValue) {
        return true;
    }
    char message[200];
    std::snprintf(message, sizeof message,
                  "matures %s after %.0f days, growth %.17g (%.17g here), PV \"%s\"; expected %s, %.0f, "
                  "%.17g, \"%s\"",
                  date, ValueSlots[kTermDaysSlot], growth, ownGrowth, pv.c_str(), c.maturity, c.termDays,
                  c.growth, c.presentValue);
    FailBenchmark(state, message);
    return false;
}

void RunCase(benchmark::State& state, const TermCase& c) {
    if (!CheckCase(state, c)) {
        return;
    }
    const RateTable table = RatesFor(c);
    CalcDate maturity;
    long wrong = 0;
    double lastGrowth = 0;
    double lastExpected = 0;
    for (auto _ : state) {
        const std::size_t k = gNextRate++ % kRates;
        Calculate(c, table.rates[k], maturity);
        Keep(ValueSlots[2]);
        if (!(std::fabs(ValueSlots[kGrowthSlot] - table.growths[k]) <= table.growths[k] * 1e-12)) {
            ++wrong;
            lastGrowth = ValueSlots[kGrowthSlot];
            lastExpected = table.growths[k];
        }
    }
    if (wrong > 0) {
        char message[160];
        std::snprintf(message, sizeof message, "%ld growths wrong: %.17g, expected %.17g", wrong, lastGrowth,
                      lastExpected);
        FailBenchmark(state, message);
    }
}

void BM_CertificateLongestTermInMonths(benchmark::State& state) {
    RunCase(state, kLongestMonths);
}
BENCHMARK(BM_CertificateLongestTermInMonths)->Unit(benchmark::kMicrosecond);

void BM_CertificateLongestTermInDays(benchmark::State& state) {
    RunCase(state, kLongestDays);
}
BENCHMARK(BM_CertificateLongestTermInDays)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!InitializeCheckedBenchmarks(&argc, argv)) {
        return 2;
    }
    return RunCheckedBenchmarks();
}
