/*
 * Converts text between Latin-1 and UTF-8. Going out, each byte becomes one or two and no input is
 * refused. Coming in, both readers step through the text with one strict decoder and differ in
 * what they do with a character it refuses or Latin-1 lacks: one gives up the whole text, the
 * other puts a question mark.
 */
#include "platform/kernel/text_encoding.h"

namespace {

constexpr char32_t kLastLatin1 = 0xFF;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The character that starts at k and the number of its bytes, or 0 when no
// UTF-8 character starts there (a stray or missing continuation, an overlong
// form, a surrogate or a number past the last character).
std::size_t NextCharacter(std::string_view text, std::size_t k, char32_t& character) {
    const auto lead = static_cast<unsigned char>(text[k]);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        character = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
        character = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
        character = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
        character = lead & 0x07;
    } else {
        return 0;
    }
    // Needs k inside the text, so the subtraction cannot wrap; a sequence cut off by the end is
    // refused before its bytes are read.
    if (text.size() - k < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[k + i]);
        if (!IsContinuation(next)) {
            return 0;
        }
        character = (character << 6) | (next & 0x3F);
    }
    // `least` catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        return 0;
    }
    return length;
}

} // namespace

void AppendUtf8FromLatin1(std::string& out, unsigned char latin1) {
    if (latin1 < 0x80) {
        out += static_cast<char>(latin1);
    } else {
        // The top two bits go into the lead byte, the low six into the continuation: E9 becomes C3
        // A9.
        out += static_cast<char>(0xC0 | (latin1 >> 6));
        out += static_cast<char>(0x80 | (latin1 & 0x3F));
    }
}

std::string Utf8FromLatin1(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (const char c : latin1) {
        AppendUtf8FromLatin1(out, static_cast<unsigned char>(c));
    }
    return out;
}

std::optional<std::string> Latin1FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t k = 0; k < utf8.size();) {
        char32_t character = 0;
        const std::size_t length = NextCharacter(utf8, k, character);
        if (length == 0 || character > kLastLatin1) {
            return std::nullopt;
        }
        out += static_cast<char>(character);
        k += length;
    }
    return out;
}

std::string ShownLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t k = 0; k < utf8.size();) {
        char32_t character = 0;
        const std::size_t length = NextCharacter(utf8, k, character);
        out += length != 0 && character <= kLastLatin1 ? static_cast<char>(character) : '?';
        // After a refusal only one byte is passed, so a cut-off E2 82 shows as two question marks,
        // while the whole character E2 82 AC shows as one.
        k += length != 0 ? length : 1;
    }
    return out;
}
