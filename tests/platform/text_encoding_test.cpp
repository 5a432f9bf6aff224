// The dialogs' Latin-1 and the UTF-8 of files, the clipboard and file names,
// each way: exact where the text must come back whole, shown where it need
// only be read.

#include "platform/kernel/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(TextEncoding, Latin1BecomesUtf8AndBackWhole) {
    struct Case {
        const char* latin1;
        const char* utf8;
    };
    // clang-format off
    const Case cases[] = {
        {"",                 ""},
        {"Plain 8.000",      "Plain 8.000"},
        {"Caf\xE9",          "Caf\xC3\xA9"},
        {"\xA0\xBF\xC0\xFF", "\xC2\xA0\xC2\xBF\xC3\x80\xC3\xBF"},  // the ends of both two-byte leads
        {"\x80\x9F",         "\xC2\x80\xC2\x9F"},                  // the control characters beyond ASCII
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8FromLatin1(c.latin1), c.utf8) << c.latin1;
        EXPECT_EQ(Latin1FromUtf8(c.utf8), std::optional<std::string>(c.latin1)) << c.utf8;
        EXPECT_EQ(ShownLatin1(c.utf8), c.latin1) << c.utf8;
    }
}

// What no field can hold: refused whole, or shown with a '?' per character.
TEST(TextEncoding, TextBeyondLatin1IsRefusedOrShownWithQuestionMarks) {
    struct Case {
        const char* name;
        std::string utf8;
        const char* shown;
    };
    // clang-format off
    const Case cases[] = {
        {"euro sign",            "5 \xE2\x82\xAC",     "5 ?"},
        {"emoji",                "a\xF0\x9F\x98\x80" "b", "a?b"},
        {"Latin-1 byte",         "Caf\xE9",            "Caf?"},
        {"cut short",            "ab\xC3",             "ab?"},
        {"stray continuation",   "\x80x",              "?x"},
        {"overlong slash",       "\xC0\xAF",           "??"},
        {"overlong e acute",     "\xE0\x83\xA9",       "???"},
        {"surrogate",            "\xED\xA0\x80",       "???"},
        {"past the last",        "\xF4\x90\x80\x80",   "????"},
        {"lead without its end", "\xE2\x82x",          "??x"},
        {"nul kept",             std::string("a\0b", 3), nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        if (!c.shown) {
            EXPECT_EQ(Latin1FromUtf8(c.utf8), c.utf8) << c.name;
            EXPECT_EQ(ShownLatin1(c.utf8), c.utf8) << c.name;
            continue;
        }
        EXPECT_EQ(Latin1FromUtf8(c.utf8), std::nullopt) << c.name;
        EXPECT_EQ(ShownLatin1(c.utf8), c.shown) << c.name;
    }
}

} // namespace
