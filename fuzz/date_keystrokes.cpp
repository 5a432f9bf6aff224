// ParseDateEntry as a date field meets it: the input is a run of keystrokes,
// each changing the field's text as an edit control would, and every change is
// parsed and handled as the calculators handle a date field (a refusal and 29
// February of a common year take the character before the caret back, a
// deleted separator empties the field), nested, with one CalcDate record.
//
// Keystrokes: byte 8 is Backspace, 1 and 2 move the caret left and right,
// every other byte is typed at the caret. The parser always gets an exact-size
// copy, so a read or write past its terminator is caught.
//
// After every parse the record holds nothing but parts of valid dates: a
// month 1-12 or 0, a day 1-31 or 0, a year 1900-2199 or 0; a complete date is
// a day of the Gregorian calendar of 1900-2199; the shared separator count is
// 0-2.

#include "forms/dates.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kCaretLeft = 1;
constexpr std::uint8_t kCaretRight = 2;

int DaysIn(int month, int year) {
    return month == 2 && !IsLeapYear(year) ? 28 : kMonthLengths[month];
}

void CheckRecord(const CalcDate& date, const std::string& text) {
    FUZZ_CHECK(date.month >= 0 && date.month <= 12, "month %d after \"%s\"", date.month, text.c_str());
    FUZZ_CHECK(date.day >= 0 && date.day <= 31, "day %d after \"%s\"", date.day, text.c_str());
    FUZZ_CHECK(date.year == 0 || (date.year >= 1900 && date.year <= 2199), "year %d after \"%s\"", date.year,
               text.c_str());
    FUZZ_CHECK(date.complete == 0 || date.complete == 1, "complete flag %d", date.complete);
    FUZZ_CHECK(DateSeparatorCount >= 0 && DateSeparatorCount <= 2, "separator count %d", DateSeparatorCount);
    if (date.complete) {
        FUZZ_CHECK(date.month >= 1 && date.year >= 1900, "a complete date %d/%d/%d from \"%s\"", date.month,
                   date.day, date.year, text.c_str());
        FUZZ_CHECK(date.day >= 1 && date.day <= DaysIn(date.month, date.year),
                   "a complete date %d/%d/%d from \"%s\"", date.month, date.day, date.year, text.c_str());
    }
}

// One parse of `text` through an exact-size writable copy.
DateOutcome Parse(const std::string& text, CalcDate& date) {
    const std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    const DateOutcome outcome = ParseDateEntry(copy.get(), date);
    CheckRecord(date, text);
    return outcome;
}

struct DateField {
    std::string text;
    std::size_t caret = 0;
    CalcDate date;

    void Changed() {
        switch (Parse(text, date)) {
        case DateOutcome::Accept: break;
        case DateOutcome::StartOver:
            FUZZ_CHECK(!text.empty(), "an empty text starts over");
            text.clear();
            caret = 0;
            Changed();
            break;
        case DateOutcome::RefuseKeystroke:
        case DateOutcome::OnlyFebruary28: Backspace(); break;
        }
    }

    void Backspace() {
        if (caret == 0) {
            return; // nothing deleted: the text does not change
        }
        text.erase(caret - 1, 1);
        --caret;
        Changed();
    }

    void Key(std::uint8_t key) {
        switch (key) {
        case kBackspace: Backspace(); break;
        case kCaretLeft: caret -= caret > 0 ? 1 : 0; break;
        case kCaretRight: caret += caret < text.size() ? 1 : 0; break;
        default:
            text.insert(caret, 1, static_cast<char>(key));
            ++caret;
            Changed();
            break;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The whole input as one text, as a paste into an empty field.
    DateSeparatorCount = 0;
    CalcDate pasted;
    const std::string whole(reinterpret_cast<const char*>(data), size);
    Parse(std::string(whole.c_str()), pasted);

    DateSeparatorCount = 0;
    DateField field;
    for (std::size_t k = 0; k < size; ++k) {
        field.Key(data[k]);
    }
    return 0;
}
