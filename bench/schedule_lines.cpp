/*
 * Parses a schedule's text line by line and recomputes the loan from the printed figures, stopping
 * at the first line that disagrees. A separate checksum lets callers compare whole text blocks
 * cheaply. Neither function keeps state between calls.
 */
#include "bench/schedule_lines.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Two rounded figures and the rounded difference of what they were rounded
// from may be a cent and a bit apart.
constexpr double kCents = 0.0151;

bool Near(double a, double b) {
    return std::fabs(a - b) <= kCents;
}

} // namespace

std::string PaymentLinesFault(const char* text, double principal, double annualRate, int perYear,
                              int payments, bool withExtra) {
    // Percent a year becomes a fraction per payment: 7 at 12 a year gives 0.0058333, so 100000
    // owes 583.33 interest first.
    const double rate = annualRate / 100.0 / perYear;
    double balance = principal;
    int seen = 0;
    char message[200];
    for (const char* line = text; *line != '\0';) {
        const char* end = std::strchr(line, '\n');
        const std::string row(line, end ? static_cast<std::size_t>(end - line) : std::strlen(line));
        line = end ? end + 1 : line + row.size();
        int number = 0;
        int month = 0;
        int day = 0;
        int year = 0;
        double figures[5] = {};
        const int read = std::sscanf(row.c_str(), "%d %d/%d/%d %lf %lf %lf %lf %lf", &number, &month, &day,
                                     &year, &figures[0], &figures[1], &figures[2], &figures[3], &figures[4]);
        // Headings and totals convert fewer than eight fields and are passed over, so a damaged
        // payment line may show up only as a gap in the numbering.
        if (read < 8) {
            continue;
        }
        const int at = withExtra ? 1 : 0;
        const double paid = figures[0] + (withExtra ? figures[1] : 0.0);
        const double principalPart = figures[at + 1];
        const double interest = figures[at + 2];
        const double remaining = figures[at + 3];
        ++seen;
        if (read != (withExtra ? 9 : 8) || number != seen || !Near(interest, balance * rate) ||
            !Near(principalPart + interest, paid) || !Near(remaining, balance - principalPart)) {
            std::snprintf(message, sizeof message, "payment line %d reads \"%.120s\" after a balance of %.2f",
                          seen, row.c_str(), balance);
            return message;
        }
        // Carrying on from the printed balance keeps cent rounding from adding up over hundreds of
        // lines.
        balance = remaining;
    }
    if (seen != payments || !Near(balance, 0.0)) {
        std::snprintf(message, sizeof message, "%d payment lines of %d, leaving %.2f", seen, payments,
                      balance);
        return message;
    }
    return "";
}

unsigned long long BlockChecksum(const char* block, std::size_t size) {
    unsigned long long sum = 0;
    std::size_t k = 0;
    for (; k + 8 <= size; k += 8) {
        unsigned long long word = 0;
        std::memcpy(&word, block + k, 8);
        // Mixing in the offset makes a word's position count, not just its value; the sum wraps
        // modulo 2^64.
        sum += word ^ (k * 0x9E3779B97F4A7C15ULL);
    }
    for (; k < size; ++k) {
        // The one-based weight lets a byte at offset 0 count in blocks under eight bytes.
        sum += static_cast<unsigned char>(block[k]) * (k + 1);
    }
    return sum;
}
