// The keystroke filter of the entry fields: it needs no window, so that the
// formulas that check typed amounts use it without one.
#include "forms/forms.h"

#include <cstdint>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsSign(char c) {
    return c == '+' || c == '-';
}

bool AcceptsWholeNumber(const char* text, int i) {
    // The position alone limits the sign, so "-5" passes while "5-" is refused at index 1.
    return IsDigit(text[i]) || (i == 0 && IsSign(text[i]));
}

// The real-number and amount classes carry what they have seen so far along
// the text.
struct RealScan {
    bool digitSeen = false;
    bool pointSeen = false;
    // Index of the accepted 'e' or 'E', or -1 before one; it both bars a second exponent and marks
    // where the exponent's sign may stand.
    int exponentAt = -1;
};

bool AcceptsRealNumber(char c, int i, RealScan& scan) {
    if (IsDigit(c)) {
        scan.digitSeen = true;
        return true;
    }
    if (i == 0 && IsSign(c)) {
        return true;
    }
    if (!scan.pointSeen && c == '.') {
        scan.pointSeen = true;
        return true;
    }
    // A digit must come first, so "e5" is refused at once, while "5e" passes as an entry still
    // being typed.
    if (scan.exponentAt < 0 && scan.digitSeen && (c == 'e' || c == 'E')) {
        scan.exponentAt = i;
        return true;
    }
    return scan.exponentAt >= 0 && i == scan.exponentAt + 1 && IsSign(c);
}

struct AmountScan {
    int pointAt = -1;
};

bool AcceptsAmount(char c, int i, AmountScan& scan) {
    if (scan.pointAt < 0 && IsDigit(c)) {
        return true;
    }
    // At most two decimals: in "12.345" the point is at index 2, so indexes 3 and 4 pass and the
    // '5' at index 5 is refused.
    if (scan.pointAt >= 0 && i <= scan.pointAt + 2 && IsDigit(c)) {
        return true;
    }
    if (i == 0 && IsSign(c)) {
        return true;
    }
    if (scan.pointAt >= 0) {
        return false;
    }
    if (c == '.') {
        scan.pointAt = i;
        return true;
    }
    return false;
}

bool AcceptsPrintable(unsigned char c) {
    return c >= 32 && c <= 126;
}

bool AcceptsYesNo(char c) {
    return c == 'Y' || c == 'y' || c == 'N' || c == 'n';
}

bool AcceptsName(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '.';
}

} // namespace

std::int16_t FilterEntry(const char* text, CharClass charClass) {
    // A null text and the classes without a character rule here, kAnyText and kDateText, report
    // nothing refused.
    if (!text || charClass < kWholeNumber || charClass > kName) {
        return 0;
    }
    // The scans start fresh on each call, because the whole text is judged again from its first
    // character, not just the newest one.
    RealScan real;
    AmountScan amount;
    for (int i = 0; text[i] != '\0'; ++i) {
        const char c = text[i];
        bool accepted = false;
        switch (charClass) {
        case kWholeNumber: accepted = AcceptsWholeNumber(text, i); break;
        case kRealNumber: accepted = AcceptsRealNumber(c, i, real); break;
        case kPrintable: accepted = AcceptsPrintable(static_cast<unsigned char>(c)); break;
        case kYesNo: accepted = AcceptsYesNo(c); break;
        case kAmount: accepted = AcceptsAmount(c, i, amount); break;
        case kName: accepted = AcceptsName(c); break;
        default: accepted = true; break;
        }
        if (!accepted) {
            return static_cast<std::int16_t>(i + 1);
        }
    }
    return 0;
}
