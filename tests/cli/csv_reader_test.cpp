// The CSV reader on texts a spreadsheet writes, and on texts that are broken.

#include "cli/csv_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Read {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> faults; // "row:column what" per record that has one
    std::string stop;                // "row:column what" when the reading stopped
};

// Runs the reader to its end and turns faults into text, so that a case can state them as one
// string. The cap is 1 MiB unless a test asks for a smaller one.
Read ReadAll(const std::string& text, std::size_t longest = 1 << 20) {
    std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    Read read;
    CsvReader reader(in, longest);
    CsvRecord record;
    // Kept outside the loop because the step that ends it matters: Stopped carries a fault, End
    // does not.
    CsvStep step;
    while ((step = reader.Next(record)) == CsvStep::Record) {
        read.records.push_back(record.cells);
        // A record with a fault is still a record: its cells are kept and the reading goes on. The
        // NUL byte case gives three records and one fault, in row 2.
        if (!record.fault.what.empty()) {
            read.faults.push_back(std::to_string(record.row) + ":" + std::to_string(record.fault.column) +
                                  " " + record.fault.what);
        }
    }
    if (step == CsvStep::Stopped) {
        // A stop has no record to carry it, so its row and column come from the reader.
        read.stop = std::to_string(reader.StopRow()) + ":" + std::to_string(reader.StopFault().column) + " " +
                    reader.StopFault().what;
    }
    std::fclose(in);
    return read;
}

using Records = std::vector<std::vector<std::string>>;

struct GoodCase {
    const char* name;
    std::string text;
    Records records;
};

TEST(CsvReader, ReadsWhatSpreadsheetsWrite) {
    const GoodCase cases[] = {
        {"LF ends", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CR LF ends", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"no final line end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"CR alone", "a\r1\r", {{"a"}, {"1"}}},
        {"empty cells", ",,\n", {{"", "", ""}}},
        {"quoted comma and quote", "\"x,\"\"y\"\"\",z\n", {{"x,\"y\"", "z"}}},
        {"quoted line breaks", "\"1000 0\n0 400\r\n0 5\",b\n", {{"1000 0\n0 400\r\n0 5", "b"}}},
        {"empty quoted cell", "\"\",a\n", {{"", "a"}}},
        {"UTF-8 kept as bytes", "\xC3\xA9,b\n", {{"\xC3\xA9", "b"}}},
        {"empty text", "", {}},
    };
    for (const GoodCase& row : cases) {
        const Read read = ReadAll(row.text);
        EXPECT_EQ(read.records, row.records) << row.name;
        // The message after the check is evaluated when the check fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(read.faults.empty()) << row.name << ": " << read.faults.front();
        EXPECT_EQ(read.stop, "") << row.name;
    }
}

struct BadCase {
    const char* name;
    // A std::string, not a C string, because two of the texts hold a NUL byte.
    std::string text;
    std::vector<std::string> faults;
    std::string stop;
    std::size_t records; // read before any stop
};

TEST(CsvReader, NamesTheRowAndColumnOfEachFault) {
    // The lengths 14 and 4 are needed: built from the literal alone, the first text would end at
    // its NUL after 7 bytes, and the reader would never meet it.
    const BadCase cases[] = {
        {"NUL byte", std::string("a,b\n1,x\0y\n3,4\n", 14), {"2:2 the cell holds a NUL byte"}, "", 3},
        {"NUL in quotes", std::string("\"\0\"\n", 4), {"1:1 the cell holds a NUL byte"}, "", 1},
        {"stray quote", "a,b\"c\n", {"1:2 a quote stands inside a cell that does not start with one"}, "", 1},
        {"text after closing quote", "\"a\"b,c\n", {"1:1 text follows the closing quote of the cell"}, "", 1},
        {"quote left open", "a,b\n1,\"2\n3,4\n", {}, "2:2 a quote opened here is never closed", 1},
        {"overlong row",
         "a,b\n" + std::string(100, 'x') + "\n1,2\n",
         {},
         "2:1 the row is longer than 64 bytes, more than any calculation holds; the rest of the text was not "
         "read",
         1},
    };
    for (const BadCase& row : cases) {
        // A cap of 64 bytes makes the row of 100 letters too long, while the other cases stay
        // below it.
        const Read read = ReadAll(row.text, 64);
        EXPECT_EQ(read.faults, row.faults) << row.name;
        EXPECT_EQ(read.stop, row.stop) << row.name;
        EXPECT_EQ(read.records.size(), row.records) << row.name;
    }
}

// A record's cap holds whatever the stream holds after it: the reader stops
// at the cap and reads no further.
TEST(CsvReader, StopsAtTheCapWithoutReadingTheRest) {
    const std::string text = "h\n" + std::string(1 << 20, 'a');
    std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    CsvReader reader(in, 1000);
    CsvRecord record;
    EXPECT_EQ(reader.Next(record), CsvStep::Record);
    EXPECT_EQ(reader.Next(record), CsvStep::Stopped);
    // The bound is looser than the cap of 1000, which leaves the reader free to fetch ahead in
    // blocks, yet far below the text's 1048578 bytes.
    EXPECT_LT(std::ftell(in), 200000L);
    // After a stop the reader gives End and does not resume in the middle of the long row, so a
    // loop over Next finishes.
    EXPECT_EQ(reader.Next(record), CsvStep::End);
    std::fclose(in);
}

} // namespace
