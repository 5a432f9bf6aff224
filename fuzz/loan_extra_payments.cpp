// The one-time box of the loan with extra payments through Calculate's steps:
// the check of its lines, the extras they give, the loan's payment and its
// schedule with the extras, whatever the text. Input: two bytes of the number
// of payments, two of the rate, four of the principal, two of the extra per
// period and two of the payment it starts with (each within what its field
// accepts), then the box's text, split into lines at each line feed.
//
// The contract: the check names the first line at fault, the lines before it
// passing the check; the extras are finite and never negative; the schedule
// ends by payment n with nothing owed, its payments covering principal and
// interest; and its text, in its block, is built or refused without writing
// past the block.

#include "calc/annuity/loan.h"
#include "calc/annuity/loan_extra.h"
#include "calc/annuity/loan_extra_lines.h"
#include "calc/annuity/schedule.h"
#include "forms/forms.h"
#include "fuzz/fuzz_check.h"
#include "resources/menu.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

unsigned Word(const std::uint8_t* data) {
    return data[0] | (data[1] << 8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 12) {
        return 0;
    }
    const int n = 1 + static_cast<int>(Word(data) % 9999);
    const double rate = 0.001 + (Word(data + 2) % 100000) / 100.0;
    std::uint32_t cents = 0;
    std::memcpy(&cents, data + 4, sizeof cents);
    const double principal = 0.01 + (cents % 100000000000ULL) / 100.0;
    const double perPeriod = (Word(data + 8) % 1000000) / 100.0;
    const int first = 1 + static_cast<int>(Word(data + 10) % 9999);
    const std::vector<std::string> lines =
        LinesOf(std::string_view(reinterpret_cast<const char*>(data + 12), size - 12));

    const OneTimeCheck check = CheckOneTimeLines(lines, n);
    FUZZ_CHECK((check.fault == OneTimeFault::None) == (check.line == lines.size()),
               "fault %d at line %zu of %zu", static_cast<int>(check.fault), check.line, lines.size());
    if (check.fault != OneTimeFault::None) {
        FUZZ_CHECK(
            CheckOneTimeLines(std::vector<std::string>(lines.begin(), lines.begin() + check.line), n).fault ==
                OneTimeFault::None,
            "a line before line %zu is at fault", check.line);
        FUZZ_CHECK(!OneTimeMessage(check).empty(), "no message for line %zu", check.line);
        return 0;
    }

    ExtraLoanData loan;
    loan.extras.perPeriod = perPeriod;
    loan.extras.firstPayment = first;
    loan.extras.oneTime = OneTimeExtras(lines, n);
    FUZZ_CHECK(loan.extras.oneTime.size() == static_cast<std::size_t>(n) + 1, "room for %d payments", n);
    for (const double extra : loan.extras.oneTime) {
        FUZZ_CHECK(std::isfinite(extra) && extra >= 0.0 && !std::signbit(extra), "an extra of %g", extra);
    }

    ScheduleData& figures = loan.loan;
    figures.month = 1;
    figures.day = 31;
    figures.year = 99;
    figures.fullYear = 2199;
    figures.payments = static_cast<std::int16_t>(n);
    figures.annualRate = rate;
    figures.principal = principal;
    figures.perYear = 12;
    figures.payment = ComputedLoanPayment(figures);
    // The dialog shows nothing more for a payment out of its limits.
    if (!LoanPaymentShown(figures.payment)) {
        return 0;
    }

    SchedulePayments payments(figures, &loan.extras);
    SchedulePayment row{};
    int count = 0;
    while (payments.Next(row)) {
        ++count;
        FUZZ_CHECK(count == row.number && count <= n, "payment %d of %d", row.number, n);
        FUZZ_CHECK(row.extra >= 0.0, "payment %d has an extra of %g", row.number, row.extra);
        const double paid = row.payment + row.extra;
        const double owed = row.principal + row.interest;
        // To the rounding of the largest of them: a payment below the interest
        // (a power that overflowed) lets the balance grow without end.
        const double largest = std::fmax(std::fmax(1.0, std::fabs(paid)),
                                         std::fmax(std::fabs(row.principal), std::fabs(row.interest)));
        FUZZ_CHECK(std::fabs(paid - owed) <= 1e-9 * largest || !std::isfinite(paid) || !std::isfinite(owed),
                   "payment %d: %.17g vs %.17g", row.number, paid, owed);
    }
    FUZZ_CHECK(count >= 1 && (row.balance == 0.0 || !std::isfinite(row.principal)),
               "the loan ends owing %g after %d payments", row.balance, count);

    const ExtraLoanResults results = ResultsOf(loan);
    FUZZ_CHECK(results.paymentsMade == count && results.paymentsSaved == n - count, "%d made, %d saved",
               results.paymentsMade, results.paymentsSaved);

    // The block's exact end is what AddressSanitizer watches.
    std::vector<char> block(kScheduleBlockSize);
    const bool built = WriteExtraScheduleText(loan, "12/31/2199", block);
    const std::size_t length = strnlen(block.data(), block.size());
    FUZZ_CHECK(length < block.size(), "the block is not terminated");
    FUZZ_CHECK(!built || length <= kScheduleTextLimit, "a built text of %zu characters", length);
    return 0;
}
