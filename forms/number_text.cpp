/*
 * Judges a signed zero by the printed text rather than the number, since the format's rounding
 * decides what shows. Both number functions print first and let the text scan decide. No state is
 * kept between calls.
 */
#include "forms/number_text.h"

#include <cmath>
#include <cstdio>

bool IsNegativeZeroText(std::string_view text) {
    const std::size_t sign = text.find_first_not_of(' ');
    if (sign == std::string_view::npos || text[sign] != '-') {
        return false;
    }
    bool digit = false;
    for (std::size_t k = sign + 1; k < text.size(); ++k) {
        const char c = text[k];
        // The exponent of "%e" does not count: "-0.00e+00" is a zero.
        if (c == 'e' || c == 'E' || c == ' ') {
            break;
        }
        if (c == '0') {
            digit = true;
        } else if (c != '.') {
            return false;
        }
    }
    // A minus with no 0 after it, as in "-" or "-.", is no zero.
    return digit;
}

namespace {

std::string Printed(const char* format, double value) {
    const int size = std::snprintf(nullptr, 0, format, value);
    if (size <= 0) {
        return {};
    }
    // The extra byte takes snprintf's terminator; the resize below drops it.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

} // namespace

std::string FormatNumber(const char* format, double value) {
    // Written again from 0.0, so that the format's own padding and width stay.
    std::string text = Printed(format, value);
    // With "%.2f", -0.004 prints "-0.00" and becomes "0.00", while -0.006 stays "-0.01".
    return std::signbit(value) && IsNegativeZeroText(text) ? Printed(format, 0.0) : text;
}

double UnsignedWhenZero(double value, int decimals) {
    if (!std::signbit(value) || std::isnan(value)) {
        return value;
    }
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return IsNegativeZeroText(text) ? 0.0 : value;
}
