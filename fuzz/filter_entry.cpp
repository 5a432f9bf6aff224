// FilterEntry over any text and any row class. Input: two bytes of class
// (little-endian, so every 16-bit class is reachable, 0-7 and far outside),
// then the text, which ends at its first zero byte as a field's text would.
//
// The contract: 0, or the position 1..length of the first refused character;
// the text before that position passes, and the same position is refused with
// nothing behind it. A class outside 1-6 refuses nothing.

#include "forms/forms.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const auto charClass = static_cast<CharClass>(static_cast<std::uint16_t>(data[0] | (data[1] << 8)));
    const std::string input(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string text(input.c_str()); // up to the first zero byte

    const int refused = FilterEntry(text.c_str(), charClass);
    FUZZ_CHECK(refused >= 0 && static_cast<std::size_t>(refused) <= text.size(), "class %d: %d of %zu",
               charClass, refused, text.size());
    if (charClass < kWholeNumber || charClass > kName) {
        FUZZ_CHECK(refused == 0, "class %d refused position %d", charClass, refused);
    }
    if (text.empty()) {
        FUZZ_CHECK(refused == 0, "an empty text refused at %d", refused);
    }
    if (refused > 0) {
        const std::string before = text.substr(0, static_cast<std::size_t>(refused - 1));
        FUZZ_CHECK(FilterEntry(before.c_str(), charClass) == 0, "class %d: the text before %d is refused",
                   charClass, refused);
        const std::string upTo = text.substr(0, static_cast<std::size_t>(refused));
        FUZZ_CHECK(FilterEntry(upTo.c_str(), charClass) == refused,
                   "class %d: the refusal at %d depends on what follows", charClass, refused);
    }
    return 0;
}
