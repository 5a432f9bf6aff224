// The certificate of deposit's term step over any issue date of 1900-2199 and
// any term, unit, periods per year and rate, then both computations on what it
// left. The step must end (every loop is bounded by the term) and keep its
// promises: either the guard tripped (growth 1.0E12, the maturity record
// incomplete) or the maturity is a day of the calendar no earlier than the
// issue, the days between them are element 10, a term in days lands exactly
// that many days on, and any rate the rate field can hold gives a finite
// growth of 1 or more. The computations then write finite or out-of-limit values that the
// write-back can show or blank, never anything in between.
//
// Input: 3 bytes for the issue date, then for each of the term, the unit, the
// periods per year and the rate 1 byte of kind and 8 of value. Kind 0 takes
// the 8 bytes as the bits of a double (NaN, infinities, anything); any other
// kind a whole number from them in the range the dialog gives (the rate in
// thousandths of a percent), so that most inputs reach the calendar.

#include "calc/interest/certificate_of_deposit.h"
#include "forms/dates.h"
#include "forms/forms.h"
#include "fuzz/fuzz_check.h"
#include "resources/menu.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr DayNumber kFirstDay = 693902; // 1/1/1900
constexpr DayNumber kLastDay = 803474;  // 12/31/2199
// Above every rate the rate field can hold ("9999.999" fills its 8 characters).
constexpr double kHighestRate = 10000.0;

struct Input {
    const std::uint8_t* data;
    std::size_t size;

    std::uint64_t Take(std::size_t count) {
        std::uint64_t value = 0;
        for (std::size_t k = 0; k < count && size > 0; ++k, ++data, --size) {
            value = value << 8 | *data;
        }
        return value;
    }

    // A double as its bits, or a whole number below `range` scaled by `scale`.
    double Value(std::uint64_t range, double scale) {
        const std::uint64_t kind = Take(1);
        const std::uint64_t bits = Take(8);
        if (kind == 0) {
            double raw;
            std::memcpy(&raw, &bits, sizeof raw);
            return raw;
        }
        return static_cast<double>(bits % range) * scale;
    }
};

int DaysIn(int month, int year) {
    return month == 2 && !IsLeapYear(year) ? 28 : kMonthLengths[month];
}

void CheckTermStep(const CalcDate& issue, const CalcDate& maturity, double term, double unit, double rate) {
    const double growth = ValueSlots[kGrowthSlot];
    if (growth == kTermBeyondLimit) {
        FUZZ_CHECK(maturity.complete == 0, "a tripped guard left a maturity date");
        return;
    }
    FUZZ_CHECK(maturity.complete == 1, "no maturity date for a term of %.17g", term);
    FUZZ_CHECK(maturity.month >= 1 && maturity.month <= 12 && maturity.day >= 1 &&
                   maturity.day <= DaysIn(maturity.month, maturity.year),
               "maturity %d/%d/%d", maturity.month, maturity.day, maturity.year);
    const DayNumber from = DateToDayNumber(issue);
    const DayNumber to = DateToDayNumber(maturity);
    FUZZ_CHECK(to >= from, "maturity before issue for a term of %.17g", term);
    FUZZ_CHECK(ValueSlots[kTermDaysSlot] == static_cast<double>(to - from), "term days %.17g for %d",
               ValueSlots[kTermDaysSlot], to - from);
    FUZZ_CHECK(maturity.year - issue.year <= kLongestTermMonths / 12 + 1, "maturity year %d from %d",
               maturity.year, issue.year);
    if (unit >= 0.0 && unit < 1.0) {
        FUZZ_CHECK(to - from == static_cast<DayNumber>(term), "%.17g days gave %d", term, to - from);
    }
    if (rate >= 0.0 && rate < kHighestRate) {
        FUZZ_CHECK(std::isfinite(growth) && growth >= 1.0, "growth %.17g at %.17g %%", growth, rate);
    }
}

// Whatever the computation stored, the write-back shows it or blanks it.
void CheckComputation(int unknown, int cdType) {
    const int row = unknown == 94 ? 2 : 3;
    const double value = ValueSlots[row];
    const std::string shown = ShownText(kCertificateFields[row], value);
    if (!shown.empty()) {
        FUZZ_CHECK(value >= kCertificateFields[row].minimum && value < kPresetLimit,
                   "type %d shows \"%s\" for %.17g", cdType, shown.c_str(), value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input{data, size};
    CalcDate issue;
    DayNumberToDate(kFirstDay + static_cast<DayNumber>(input.Take(3) % (kLastDay - kFirstDay + 1)), issue);
    issue.complete = 1;
    const double term = input.Value(1000000, 1.0);
    const double unit = input.Value(3, 1.0);
    const double periods = input.Value(13, 1.0);
    const double rate = input.Value(10000000, 0.001);

    ValueSlots[0] = term;
    ValueSlots[1] = rate;
    ValueSlots[kPeriodsPerYearSlot] = periods;
    ValueSlots[kTermUnitSlot] = unit;
    ValueSlots[kIssueYearDaysSlot] = 365.0 + IsLeapYear(issue.year);
    ValueSlots[kTermDaysSlot] = -1.0;
    CalcDate maturity;
    CertificateTermStep(issue, maturity);
    CheckTermStep(issue, maturity, term, unit, rate);

    for (const int cdType : {int{kCompoundCd}, int{kSimpleCd}}) {
        for (const int unknown : {94, 95}) {
            ValueSlots[2] = 1000.0;
            ValueSlots[3] = 1000.0;
            ComputeCertificateOfDeposit(unknown, cdType, kCmdCertificateOfDeposit);
            CheckComputation(unknown, cdType);
        }
    }
    return 0;
}
