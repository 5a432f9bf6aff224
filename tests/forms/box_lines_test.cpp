#include "forms/box_lines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The lines every reader of a box takes: parted by CR LF only, blank lines
// and the empty line after a final CR LF kept, so that joining them with
// CR LF gives the text back.
TEST(BoxLinesTest, LinesArePartedByCrLfAndEveryLineIsKept) {
    struct {
        const char* name;
        const char* text;
        Lines lines;
    } const rows[] = {
        // clang-format off
        {"empty text",          "",                    {""}},
        {"one line",            "5 100",               {"5 100"}},
        {"two lines",           "5 100\r\n6 200",      {"5 100", "6 200"}},
        {"final line end",      "5 100\r\n",           {"5 100", ""}},
        {"blank line inside",   "1\r\n\r\n2",          {"1", "", "2"}},
        {"only line ends",      "\r\n\r\n",            {"", "", ""}},
        {"lone LF kept",        "1\n2\r\n3",           {"1\n2", "3"}},
        {"lone CR kept",        "1\r2",                {"1\r2"}},
        {"CR before CR LF",     "1\r\r\n2",            {"1\r", "2"}},
        {"spaces and tabs kept", " 1 \t2 \r\n ",       {" 1 \t2 ", " "}},
        // clang-format on
    };
    for (const auto& row : rows) {
        const Lines lines = BoxLines(row.text);
        EXPECT_EQ(lines, row.lines) << row.name;
        std::string joined;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            joined += (k ? "\r\n" : "") + lines[k];
        }
        EXPECT_EQ(joined, row.text) << row.name << ": the lines join back into the text";
    }
}

// A line's two words are parted by any run of spaces, and only by spaces; a
// third word is reported, not read.
TEST(BoxLinesTest, AFirstWordAndAnAmountArePartedBySpaces) {
    struct {
        const char* name;
        const char* line;
        const char* first;
        const char* amount;
        bool more;
    } const rows[] = {
        // clang-format off
        {"empty line",          "",                 "",         "",       false},
        {"spaces only",         "   ",              "",         "",       false},
        {"first word only",     "12",               "12",       "",       false},
        {"both words",          "12 100.50",        "12",       "100.50", false},
        {"runs of spaces",      "  12   100  ",     "12",       "100",    false},
        {"a third word",        "12 100 7",         "12",       "100",    true},
        {"a tab is no space",   "1/2/93\t5 6",      "1/2/93\t5", "6",      false},
        // clang-format on
    };
    for (const auto& row : rows) {
        const BoxLineWords words = WordsOfBoxLine(row.line);
        EXPECT_EQ(words.first, row.first) << row.name;
        EXPECT_EQ(words.amount, row.amount) << row.name;
        EXPECT_EQ(words.more, row.more) << row.name;
    }
}

} // namespace
