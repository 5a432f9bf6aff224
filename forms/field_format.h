// The display format of a field table row: a printf format for exactly one
// double, short enough for the row's eight bytes, checked when the table is
// compiled. A format that would read an int, two doubles or none at all is a
// compile error, not undefined behaviour on the first Calculate.
#pragma once

#include <cstddef>
#include <string_view>

// Room for a format and its terminator.
inline constexpr std::size_t kFieldFormatSize = 8;

// True when `text` is empty (a date row's format, never used) or holds exactly
// one conversion for a double: '%', any of the flags "-+ #0", an optional
// width and an optional precision as digits, then one of "fFeEgGaA". "%%" is
// a literal percent sign, not a conversion; any other text around the one
// conversion is printed as it is. Refused: a width or precision taken from
// the arguments ('*'), length modifiers (an 'L' would read a long double), a
// '%' at the end, and a terminator inside the text.
constexpr bool IsOneDoubleFormat(std::string_view text) {
    constexpr std::string_view kFlags = "-+ #0";
    constexpr std::string_view kDoubleConversions = "fFeEgGaA";
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty()) {
        return true;
    }
    int conversions = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i++];
        if (c == '\0') {
            return false;
        }
        if (c != '%') {
            continue;
        }
        if (i < text.size() && text[i] == '%') {
            ++i;
            continue;
        }
        while (i < text.size() && kFlags.find(text[i]) != std::string_view::npos) {
            ++i;
        }
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && isDigit(text[i])) {
                ++i;
            }
        }
        if (i == text.size() || kDoubleConversions.find(text[i]) == std::string_view::npos) {
            return false;
        }
        ++i;
        ++conversions;
    }
    return conversions == 1;
}

namespace field_format_detail {
// Not constexpr: reaching it while a table is compiled stops the compile, and
// the compiler's message names the rule broken.
void FormatMustHoldOneConversionForADouble();
} // namespace field_format_detail

// A row's format, made only from a string literal that passes
// IsOneDoubleFormat, so that every table row written as
// {10, 1.0, 4, 1, "%-.0f"} is checked as it is compiled. The constructor is
// implicit for that, and the format converts to its terminated text for the
// printf family.
class FieldFormat {
public:
    template <std::size_t N> consteval FieldFormat(const char (&text)[N]) : text_{} {
        static_assert(N <= kFieldFormatSize, "FormatLongerThanSevenCharacters");
        if (!IsOneDoubleFormat(std::string_view(text, N - 1))) {
            field_format_detail::FormatMustHoldOneConversionForADouble();
        }
        for (std::size_t k = 0; k + 1 < N; ++k) {
            text_[k] = text[k];
        }
    }

    constexpr const char* c_str() const { return text_; }
    constexpr operator const char*() const { return text_; }
    constexpr bool empty() const { return text_[0] == '\0'; }

private:
    char text_[kFieldFormatSize];
};
