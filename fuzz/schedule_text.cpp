// The schedule's text over arbitrary loan figures, as no Calculate would leave
// them: the build never writes outside its block (AddressSanitizer sees the
// block's exact end), always leaves the block terminated, and a text it calls
// built is within the limit, made of whole CR LF lines, with one line for each
// payment. Input: the bytes of the figures, then a byte that shortens the
// block, then today's text (at most 16 characters).

#include "calc/annuity/loan.h"
#include "calc/annuity/schedule.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

ScheduleData FiguresOf(const std::uint8_t* data, std::size_t size) {
    ScheduleData loan;
    auto take = [&](auto& field) {
        const std::size_t count = size < sizeof field ? size : sizeof field;
        std::memcpy(&field, data, count);
        data += count;
        size -= count;
    };
    take(loan.preparedFor);
    take(loan.month);
    take(loan.day);
    take(loan.year);
    take(loan.frequency);
    take(loan.payments);
    take(loan.annualRate);
    take(loan.principal);
    take(loan.balloon);
    take(loan.perYear);
    take(loan.payment);
    return loan;
}

constexpr std::size_t kFiguresSize = kPreparedForLength + 1 + 7 * sizeof(std::int16_t) + 4 * sizeof(double);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScheduleData loan = FiguresOf(data, size);
    const std::size_t used = size < kFiguresSize ? size : kFiguresSize;
    data += used;
    size -= used;
    // Most inputs keep the whole block; some make it short enough to fill.
    std::size_t blockSize = kScheduleBlockSize;
    if (size > 0) {
        if (data[0] < 64) {
            blockSize = static_cast<std::size_t>(data[0]) * 64;
        }
        ++data;
        --size;
    }
    const std::string today(reinterpret_cast<const char*>(data), size < 16 ? size : 16);

    std::vector<char> block(blockSize, '\x5a');
    const bool built = WriteScheduleText(loan, today.c_str(), block);
    if (blockSize == 0) {
        FUZZ_CHECK(!built, "an empty block holds no schedule");
        return 0;
    }
    const void* end = std::memchr(block.data(), '\0', block.size());
    FUZZ_CHECK(end != nullptr, "the block is not terminated (built: %d)", built);
    if (!built) {
        return 0;
    }
    const std::string text(block.data());
    FUZZ_CHECK(text.size() <= kScheduleTextLimit, "%zu characters built", text.size());
    FUZZ_CHECK(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0, "the text ends mid-line");
    if (today.find_first_of("\r\n") == std::string::npos) {
        int paymentLines = 0;
        for (std::size_t start = 0, next; (next = text.find("\r\n", start)) != std::string::npos;
             start = next + 2) {
            const std::string line = text.substr(start, next - start);
            // A payment line: four spaces, the number right-aligned in four, four spaces.
            if (line.size() > 12 && line.compare(0, 4, "    ") == 0 && line.compare(8, 4, "    ") == 0 &&
                line[7] >= '0' && line[7] <= '9') {
                ++paymentLines;
            }
        }
        const int expected = loan.payments > 0 ? loan.payments : 0;
        FUZZ_CHECK(paymentLines >= expected, "%d payment lines for %d payments", paymentLines, expected);
    }
    return 0;
}
