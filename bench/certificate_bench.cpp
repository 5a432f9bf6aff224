// The certificate of deposit's slowest Calculate: the term step over the
// longest terms it accepts, compounded monthly (a stretch for every month of
// 300 years), then the computation. Each benchmark first runs its case once
// and checks the maturity, the days, the growth and the solved present value;
// a wrong one is reported as an error instead of a figure, and the program
// then exits non-zero.

#include "bench/checked.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/interest/certificate_of_deposit.h"
#include "forms/dates.h"
#include "forms/forms.h"
#include "resources/certificate_ids.h"
#include "resources/menu.h"

namespace {

constexpr int kPresentValueField = CertificateControl::kPresentValueField;

struct TermCase {
    CalcDate issue;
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
const TermCase kLongestMonths = {DateOf(1, 1, 1996), 3600,    1, "1/1/2296", 109573,
                                 62778954.46523518,  "159.29"};
const TermCase kLongestDays = {DateOf(1, 15, 1996), 109512,  0, "11/15/2295", 109512,
                               62154914.88203536,   "160.89"};

void Calculate(const TermCase& c, CalcDate& maturity) {
    ValueSlots[0] = Opaque(c.term);
    ValueSlots[1] = Opaque(6.0);
    ValueSlots[3] = Opaque(9999999999.99);
    ValueSlots[kPeriodsPerYearSlot] = Opaque(12.0);
    ValueSlots[kTermUnitSlot] = Opaque(c.unit);
    ValueSlots[kIssueYearDaysSlot] = 365.0 + IsLeapYear(c.issue.year);
    CertificateTermStep(c.issue, maturity);
    ComputeCertificateOfDeposit(kPresentValueField, kCompoundCd, kCmdCertificateOfDeposit);
}

bool CheckCase(benchmark::State& state, const TermCase& c) {
    CalcDate maturity;
    Calculate(c, maturity);
    char date[kDateTextSize];
    FormatDate(date, sizeof date, maturity);
    const std::string pv = ShownText(kCertificateFields[2], ValueSlots[2]);
    const double growth = ValueSlots[kGrowthSlot];
    if (std::string(date) == c.maturity && ValueSlots[kTermDaysSlot] == c.termDays &&
        std::fabs(growth - c.growth) <= c.growth * 1e-12 && pv == c.presentValue) {
        return true;
    }
    char message[200];
    std::snprintf(message, sizeof message,
                  "matures %s after %.0f days, growth %.17g, PV \"%s\"; expected %s, %.0f, %.17g, \"%s\"",
                  date, ValueSlots[kTermDaysSlot], growth, pv.c_str(), c.maturity, c.termDays, c.growth,
                  c.presentValue);
    FailBenchmark(state, message);
    return false;
}

void RunCase(benchmark::State& state, const TermCase& c) {
    if (!CheckCase(state, c)) {
        return;
    }
    CalcDate maturity;
    for (auto _ : state) {
        Calculate(c, maturity);
        Keep(ValueSlots[2]);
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
