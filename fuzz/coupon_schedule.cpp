// The bond's coupon schedule over the dates a user can type, and over records
// no date field produces.
//
// Input: the first byte picks the payments a year (its low two bits, a row of
// PaymentFrequencies) and the kind of input (bit 2). Text: the rest is the
// purchase date's text and the maturity date's text, split at the first ',',
// each parsed as a date field parses a paste; two complete dates at least two
// days apart are then scheduled as Calculate schedules them. Raw: the next
// twelve bytes are the two records' month, day and year as any 16-bit values,
// scheduled whatever they hold.
//
// For typed dates the schedule must agree with a plain walk back from maturity
// over every coupon date (no years skipped): the same count, at least one
// coupon, the last coupon date on or before the purchase and the next one after
// it. For raw records it must end and write finite values.

#include "calc/investment/bond.h"
#include "forms/dates.h"
#include "forms/forms.h"
#include "forms/payment_frequencies.h"
#include "fuzz/fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr std::uint8_t kRawRecords = 4;

CalcDate Parsed(const std::string& text) {
    const std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    DateSeparatorCount = 0;
    CalcDate date;
    ParseDateEntry(copy.get(), date);
    return date;
}

DayNumber DayOf(int month, int day, int year) {
    CalcDate date;
    date.month = static_cast<std::int16_t>(month);
    date.day = static_cast<std::int16_t>(day);
    date.year = static_cast<std::int16_t>(year);
    return DateToDayNumber(date);
}

// Every coupon date from maturity back, one by one, until one is on or before
// the purchase: the count and that last coupon date's day number.
void WalkEveryCoupon(const CalcDate& purchase, const CalcDate& maturity, int monthsApart, double& count,
                     DayNumber& lastCoupon) {
    const DayNumber bought = DateToDayNumber(purchase);
    int month = maturity.month;
    int year = maturity.year;
    count = 0;
    while (bought < DayOf(month, maturity.day, year)) {
        count += 1;
        month -= monthsApart;
        if (month <= 0) {
            month += 12;
            year -= 1;
        }
    }
    lastCoupon = DayOf(month, maturity.day, year);
}

void CheckTypedDates(const CalcDate& purchase, const CalcDate& maturity, int couponsPerYear) {
    if (CheckBondDates(purchase, maturity) != BondDates::Ready) {
        return;
    }
    BondCouponSchedule(purchase, maturity);
    double count = 0;
    DayNumber lastCoupon = 0;
    WalkEveryCoupon(purchase, maturity, 12 / couponsPerYear, count, lastCoupon);
    const double accrued = ValueSlots[kDaysAccruedSlot];
    const double period = ValueSlots[kPeriodDaysSlot];
    FUZZ_CHECK(ValueSlots[kPaymentCountSlot] == count, "%g coupons, a walk finds %g (%d/%d/%d to %d/%d/%d)",
               ValueSlots[kPaymentCountSlot], count, purchase.month, purchase.day, purchase.year,
               maturity.month, maturity.day, maturity.year);
    FUZZ_CHECK(count >= 1, "no coupon after the purchase");
    FUZZ_CHECK(accrued == DateToDayNumber(purchase) - lastCoupon, "%g days accrued", accrued);
    FUZZ_CHECK(0 <= accrued && accrued < period, "%g days accrued of a period of %g", accrued, period);
    FUZZ_CHECK(period <= 366, "a period of %g days", period);
}

void CheckRawRecords(const std::uint8_t* bytes) {
    std::int16_t fields[6];
    std::memcpy(fields, bytes, sizeof fields);
    CalcDate purchase;
    purchase.month = fields[0];
    purchase.day = fields[1];
    purchase.year = fields[2];
    CalcDate maturity;
    maturity.month = fields[3];
    maturity.day = fields[4];
    maturity.year = fields[5];
    BondCouponSchedule(purchase, maturity);
    for (const int slot : {kPaymentCountSlot, kDaysAccruedSlot, kPeriodDaysSlot}) {
        FUZZ_CHECK(std::isfinite(ValueSlots[slot]), "slot %d is %g", slot, ValueSlots[slot]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const int couponsPerYear = PaymentFrequencies[data[0] & 3].paymentsPerYear;
    ValueSlots[kCouponsPerYearSlot] = couponsPerYear;
    if (data[0] & kRawRecords) {
        if (size >= 13) {
            CheckRawRecords(data + 1);
        }
        return 0;
    }
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t comma = rest.find(',');
    if (comma == std::string::npos) {
        return 0;
    }
    // Each text up to its first terminator, as a field holds it.
    const CalcDate purchase = Parsed(std::string(rest.substr(0, comma).c_str()));
    const CalcDate maturity = Parsed(std::string(rest.substr(comma + 1).c_str()));
    CheckTypedDates(purchase, maturity, couponsPerYear);
    return 0;
}
