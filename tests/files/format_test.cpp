// The .coinwise format on its own: good files read into the plain record, bad
// ones refused with the line and what is wrong, and what is written read back.

#include "calc/calculator_rows.h"
#include "files/calculation_file.h"
#include "forms/dates.h"
#include "platform/kernel/module_resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fixture shared by the whole file. The tests pass kCalculatorRows to ReadCalculation, so they
// depend on the program's real calculator table: renaming a key or choice there breaks the literal
// texts below.
class FormatTest : public ::testing::Test {
protected:
    // GoogleTest builds a fresh fixture for each TEST_F, so the resources are set before every
    // body and a test run alone under a filter starts the same way as one run in the full suite.
    void SetUp() override { SetModuleResources(kModuleResources); }

    // Linear search by key. Going through std::string compares the characters; two char pointers
    // would compare addresses instead.
    static const CalculatorEntry& Calculator(const char* key) {
        for (const CalculatorEntry& calculator : kCalculatorRows) {
            if (std::string(calculator.key) == key) {
                return calculator;
            }
        }
        // ADD_FAILURE rather than FAIL, because FAIL returns without a value and this function
        // must return a reference. The failure is recorded and the first row stands in so that the
        // caller can go on; this needs a table with at least one row.
        ADD_FAILURE() << "no calculator " << key;
        return kCalculatorRows.front();
    }
};

constexpr const char* kCompound = "coinwise-calculation=1\n"
                                  "calculator=compound-interest\n"
                                  "unknown=future-value\n"
                                  "periods-per-year=4\n"
                                  "periods=40\n"
                                  "rate=8\n"
                                  "present-value=1000\n"
                                  "future-value=2208.04\n";

constexpr const char* kLoan = "coinwise-calculation=1\n"
                              "calculator=loan-amortization\n"
                              "payments=14\n"
                              "rate=12\n"
                              "principal=1000\n"
                              "balloon=200\n"
                              "first-due-date=11/30/1994\n"
                              "prepared-for=Sample Borrower\n"
                              "frequency=Monthly\n";

constexpr const char* kCashFlow = "coinwise-calculation=1\n"
                                  "calculator=discounted-cash-flow\n"
                                  "flows-per-year=1\n"
                                  "discount-rate=10\n"
                                  "line=1000 0\n"
                                  "line=0 600\n"
                                  "line=0 600\n";

// A good file and one value it must have read, as the dialog takes it (Latin-1).
struct GoodFile {
    // Used only in failure messages, to tell which row of the table failed.
    const char* name;
    std::string text;
    const char* key;
    std::string value;
};

TEST_F(FormatTest, GoodFilesAreRead) {
    // The byte order mark stands in a literal of its own because a hex escape takes every hex
    // digit that follows: joined to "coinwise", the last escape would swallow the "c". In the name
    // case the two UTF-8 bytes C3 AB must come back as the single Latin-1 byte EB, and in the
    // escape case two backslashes in the file must come back as one.
    const GoodFile kGood[] = {
        {"compound", kCompound, "future-value", "2208.04"},
        {"the unknown by its field's key", kCompound, "unknown", "future-value"},
        {"CRLF line ends, a byte order mark and blank lines",
         "\xEF\xBB\xBF"
         "coinwise-calculation=1\r\ncalculator=compound-interest\r\n\r\nunknown=rate\r\nperiods-per-year="
         "4\r\n"
         "periods=40\r\nrate=\r\npresent-value=1000\r\nfuture-value=2208.04\r\n",
         "unknown", "rate"},
        {"no line end after the last line",
         std::string(kCompound).substr(0, std::string(kCompound).size() - 1), "future-value", "2208.04"},
        {"loan", kLoan, "first-due-date", "11/30/1994"},
        {"a name in UTF-8 becomes the dialog's Latin-1",
         std::string(kLoan).replace(std::string(kLoan).find("Sample Borrower"), 15, "Zo\xC3\xAB O'Brien"),
         "prepared-for", "Zo\xEB O'Brien"},
        {"escapes", std::string(kLoan).replace(std::string(kLoan).find("Sample Borrower"), 15, "A\\\\B"),
         "prepared-for", "A\\B"},
        {"a date still being typed",
         std::string(kLoan).replace(std::string(kLoan).find("11/30/1994"), 10, "11/3"), "first-due-date",
         "11/3"},
        // The date field has no text limit of its own: pasted, this text stays
        // in it whole, so a file saved from it must open again.
        {"a date with leading zeros, as the field takes it pasted",
         std::string(kLoan).replace(std::string(kLoan).find("11/30/1994"), 10, "0001/015/1995"),
         "first-due-date", "0001/015/1995"},
        {"an empty date", std::string(kLoan).replace(std::string(kLoan).find("11/30/1994"), 10, ""),
         "first-due-date", ""},
        {"a choice by its button's text",
         "coinwise-calculation=1\ncalculator=simple-interest\nunknown=days\ndays=\nrate=\npresent-value=\n"
         "future-value=\nstart-date=1/1/1995\nend-date=\nyear-basis=360 days/year\n",
         "year-basis", "360 days/year"},
    };
    for (const GoodFile& good : kGood) {
        const CalculationRead read = ReadCalculation(good.text, kCalculatorRows);
        // ASSERT, not EXPECT: the next line looks up a key with at(), which throws if a refused
        // file left it out. The price is that the first file refused ends the test and later rows
        // go unchecked.
        ASSERT_TRUE(read.ok) << good.name << ": line " << read.fault.line << " " << read.fault.what;
        EXPECT_EQ(read.calculation.values.at(good.key), good.value) << good.name;
    }
}

TEST_F(FormatTest, CashFlowLinesAreKeptInOrder) {
    const CalculationRead read = ReadCalculation(kCashFlow, kCalculatorRows);
    ASSERT_TRUE(read.ok) << read.fault.what;
    EXPECT_EQ(read.calculation.calculator->key, std::string("discounted-cash-flow"));
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // between its own arguments.
    EXPECT_EQ(read.calculation.lines, (std::vector<std::string>{"1000 0", "0 600", "0 600"}));
}

// A bad file, the line the fault is on and words of its message.
struct BadFile {
    const char* name;
    // A std::string rather than a char pointer, so that a row can carry a NUL byte inside its
    // text.
    std::string text;
    int line;
    // A fragment looked for anywhere in the message, so the rest of the wording can change without
    // breaking the row.
    const char* says;
};

// Changes the first match only: "=1\n" in kCompound hits the version line. If the text is not
// found, find gives npos and replace throws std::out_of_range, so a row that no longer fits its
// base text fails loudly instead of testing an unchanged file.
std::string Replaced(const char* text, const std::string& from, const std::string& to) {
    std::string replaced = text;
    replaced.replace(replaced.find(from), from.size(), to);
    return replaced;
}

TEST_F(FormatTest, BadFilesAreRefusedWithTheirLine) {
    const BadFile kBad[] = {
        {"empty", "", 1, "not a Coinwise calculation"},
        {"another program's text", "[Desktop Entry]\nName=x\n", 1, "not a Coinwise calculation"},
        {"a version that is no number", Replaced(kCompound, "=1\n", "=1a\n"), 1,
         "not a Coinwise calculation"},
        {"version 0", Replaced(kCompound, "=1\n", "=0\n"), 1, "not a Coinwise calculation"},
        {"a newer version", Replaced(kCompound, "=1\n", "=2\n"), 1, "newer Coinwise"},
        {"a version beyond any number", Replaced(kCompound, "=1\n", "=99999999999999999999999\n"), 1,
         "newer Coinwise"},
        {"a NUL byte", Replaced(kCompound, "rate=8", std::string("rate=8\0", 7)), 6,
         "not a Coinwise calculation"},
        {"no calculator first", Replaced(kCompound, "calculator=compound-interest\n", ""), 2,
         "names no calculator"},
        {"an unknown calculator", Replaced(kCompound, "compound-interest", "mortgage"), 2,
         "no calculator \"mortgage\""},
        {"a line without =", Replaced(kCompound, "rate=8", "rate 8"), 6, "key=value"},
        {"an unknown key", Replaced(kCompound, "rate=8", "interest=8"), 6, "no item \"interest\""},
        {"a key given twice", Replaced(kCompound, "rate=8", "rate=8\nrate=9"), 7, "\"rate\" is given twice"},
        {"a letter in a number", Replaced(kCompound, "rate=8", "rate=8a"), 6, "not accepted"},
        {"two points", Replaced(kCompound, "rate=8", "rate=8.1.2"), 6, "not accepted"},
        {"a decimal in a whole number", Replaced(kCompound, "periods-per-year=4", "periods-per-year=4.5"), 4,
         "not accepted"},
        {"longer than the field", Replaced(kCompound, "present-value=1000", "present-value=12345678901234"),
         7, "too long"},
        {"no such day", Replaced(kLoan, "11/30/1994", "2/30/1995"), 7, "not a date"},
        {"29 February of a common year", Replaced(kLoan, "11/30/1994", "2/29/1995"), 7, "not a date"},
        {"a year out of range", Replaced(kLoan, "11/30/1994", "1/1/1899"), 7, "not a date"},
        {"a name too long", Replaced(kLoan, "Sample Borrower", std::string(41, 'x')), 8, "too long"},
        {"a tab in a name", Replaced(kLoan, "Sample Borrower", "A\tB"), 8, "not accepted"},
        {"a list item the list lacks", Replaced(kLoan, "Monthly", "Weekly"), 9, "no choice \"Weekly\""},
        {"an unknown with no button", Replaced(kCompound, "unknown=future-value", "unknown=periods-per-year"),
         3, "no choice"},
        {"an escape of nothing known", Replaced(kLoan, "Sample Borrower", "A\\tB"), 8, "backslash"},
        {"a line break in a name", Replaced(kLoan, "Sample Borrower", "A\\nB"), 8, "not accepted"},
        {"not UTF-8", Replaced(kLoan, "Sample Borrower", "Zo\xEB"), 8, "character"},
        {"beyond Latin-1", Replaced(kLoan, "Sample Borrower", "\xE2\x82\xAC 5"), 8, "character"},
        {"cut short", Replaced(kCompound, "future-value=2208.04\n", ""), 8, "\"future-value\" is missing"},
        {"cut after the calculator", "coinwise-calculation=1\ncalculator=loan-amortization\n", 3,
         "is missing"},
        {"cut after the first line", "coinwise-calculation=1\n", 2, "names no calculator"},
        {"no cash flows", Replaced(kCashFlow, "line=1000 0\nline=0 600\nline=0 600\n", ""), 5,
         "\"line\" is missing"},
        {"a control character in a flow", Replaced(kCashFlow, "line=0 600\n", "line=0\x01\n"), 6, "box"},
    };
    for (const BadFile& bad : kBad) {
        const CalculationRead read = ReadCalculation(bad.text, kCalculatorRows);
        // EXPECT throughout, so one wrong row does not hide the others.
        EXPECT_FALSE(read.ok) << bad.name;
        EXPECT_EQ(read.fault.line, bad.line) << bad.name << ": " << read.fault.what;
        EXPECT_NE(read.fault.what.find(bad.says), std::string::npos) << bad.name << ": " << read.fault.what;
    }
}

// The cash-flow box holds 65,535 characters, its lines parted by CR LF: a
// file fills it to the last one, and one more is refused at the line that
// brings it.
TEST_F(FormatTest, TheCashFlowBoxIsFilledToItsLimitAndNoFurther) {
    struct Case {
        const char* name;
        std::vector<std::size_t> lines; // the lengths
        // Zero is free to mean success because file lines count from 1.
        int faultLine;                  // 0: read
    };
    // The break between two flows costs two characters in the box, though the file has a single LF
    // there: 32766 + 2 + 32767 = 65535 fits, 32767 + 2 + 32767 = 65536 does not. In the last case
    // the second flow is empty, yet its CR LF alone brings the total to 65537.
    const Case cases[] = {
        {"one line of 65,535", {65535}, 0},
        {"one line of 65,536", {65536}, 5},
        {"two lines and their CR LF, 65,535 in all", {32766, 32767}, 0},
        {"two lines and their CR LF, 65,536 in all", {32767, 32767}, 6},
        {"an empty line after a full box", {65535, 0}, 6},
    };
    const std::string head = "coinwise-calculation=1\ncalculator=discounted-cash-flow\nflows-per-year=1\n"
                             "discount-rate=10\n";
    for (const Case& c : cases) {
        std::string text = head;
        for (const std::size_t length : c.lines) {
            // A long run of the digit 1 is accepted as a flow, so only the length decides here.
            text += "line=" + std::string(length, '1') + "\n";
        }
        const CalculationRead read = ReadCalculation(text, kCalculatorRows);
        EXPECT_EQ(read.ok, c.faultLine == 0) << c.name;
        if (c.faultLine != 0) {
            EXPECT_EQ(read.fault.line, c.faultLine) << c.name;
            // The whole message is compared, so a refusal for some other reason on the same line
            // does not pass.
            EXPECT_EQ(read.fault.what, "The line is not one the box can hold!") << c.name;
        } else {
            EXPECT_EQ(read.calculation.lines.size(), c.lines.size()) << c.name;
        }
    }
}

// Reading a date leaves the separator count of the date fields as it was:
// the user's field holds its own count between keystrokes.
TEST_F(FormatTest, ReadingLeavesTheDateFieldsCountAlone) {
    // A value that stands out: it is neither the 0 of a reset nor the single slash in "11/3", so
    // either one left behind by the reading would show.
    DateSeparatorCount = 2;
    ASSERT_TRUE(ReadCalculation(Replaced(kLoan, "11/30/1994", "11/3"), kCalculatorRows).ok);
    EXPECT_EQ(DateSeparatorCount, 2);
    // The count is a global, so it is put back for tests that run later in the same process.
    DateSeparatorCount = 0;
}

TEST_F(FormatTest, WritingGivesTheDocumentedText) {
    const CalculationRead read = ReadCalculation(kCompound, kCalculatorRows);
    ASSERT_TRUE(read.ok);
    // An exact comparison: order of keys, LF line ends and the final line end all count.
    EXPECT_EQ(WriteCalculation(LayoutOf(Calculator("compound-interest")), read.calculation), kCompound);
}

// The files of the calculators whose results are named too (for the command
// line): a name marks a value to read, never one to save, so a file holds the
// inputs only and the results are computed again when it is opened.
TEST_F(FormatTest, FilesHoldTheInputsAndNoResult) {
    struct Case {
        const char* calculator;
        const char* text;
    };
    // Besides the missing results, these texts pin down that empty items are still written as
    // "key=" and that numbers keep the form they were given: "2750.00" must not come back as
    // "2750".
    const Case cases[] = {
        {"compare-loans",
         "coinwise-calculation=1\ncalculator=compare-loans\n"
         "loan-a-payments=360\nloan-a-rate=6\nloan-a-principal=200000\nloan-a-points-and-fees=\n"
         "loan-a-balloon=\nloan-b-payments=\nloan-b-rate=\nloan-b-principal=\n"
         "loan-b-points-and-fees=\nloan-b-balloon=\nloan-c-payments=180\nloan-c-rate=5.5\n"
         "loan-c-principal=200000\nloan-c-points-and-fees=4000\nloan-c-balloon=-25.5\n"
         "first-due-date=11/30/1994\nprepared-for=Sample Borrower\nfrequency=Monthly\n"},
        {"dated-cash-flows", "coinwise-calculation=1\ncalculator=dated-cash-flows\ndiscount-rate=9\n"
                             "line=1/1/2008 -10000\nline=3/1/2008 2750.00\n"},
        {"depreciation", "coinwise-calculation=1\ncalculator=depreciation\ncost=2400\nsalvage-value=300\n"
                         "useful-life=10\nyear=3\ndeclining-balance-factor=150\nmethod=Declining Balance\n"},
        {"rate-conversion", "coinwise-calculation=1\ncalculator=rate-conversion\nunknown=nominal-rate\n"
                            "nominal-rate=\neffective-rate=5.354\ncompounding=Monthly\n"},
    };
    for (const Case& c : cases) {
        const CalculationRead read = ReadCalculation(c.text, kCalculatorRows);
        ASSERT_TRUE(read.ok) << c.calculator << ": line " << read.fault.line << " " << read.fault.what;
        EXPECT_EQ(WriteCalculation(LayoutOf(Calculator(c.calculator)), read.calculation), c.text)
            << c.calculator;
    }
}

// Every calculator's file, with texts that need escapes and UTF-8, reads back
// as it was written.
TEST_F(FormatTest, WhatIsWrittenReadsBack) {
    // Driven by the table and each layout, so a calculator added to the rows is covered without a
    // change here.
    for (const CalculatorEntry& calculator : kCalculatorRows) {
        const CalculationLayout layout = LayoutOf(calculator);
        // Without this check a calculator with no items would pass the round trip with nothing
        // compared.
        ASSERT_FALSE(layout.items.empty()) << calculator.key;
        SavedCalculation saved;
        saved.calculator = &calculator;
        for (const SavedItem& item : layout.items) {
            // Each kind gets a value its field accepts. The text holds a byte that becomes two in
            // UTF-8 and a backslash that must be escaped. Choices take the last option, so a
            // reader falling back to the first would be noticed wherever there are several. The
            // flows include an empty line in the middle, which must not be dropped, and a
            // backslash.
            switch (item.kind) {
            case SavedKind::Number: saved.values[item.key] = "1"; break;
            case SavedKind::Date: saved.values[item.key] = "12/31/2199"; break;
            case SavedKind::Text: saved.values[item.key] = "Zo\xEB \\ O'Brien"; break;
            case SavedKind::Choice:
            case SavedKind::List:
            case SavedKind::Unknown: saved.values[item.key] = item.options.back(); break;
            case SavedKind::Lines: saved.lines = {"-1000 0", "", "0 1e\\5"}; break;
            }
        }
        const CalculationRead read = ReadCalculation(WriteCalculation(layout, saved), kCalculatorRows);
        ASSERT_TRUE(read.ok) << calculator.key << ": line " << read.fault.line << " " << read.fault.what;
        // Compares addresses: the record read must point at the very row in kCalculatorRows, not
        // at a copy with the same key.
        EXPECT_EQ(read.calculation.calculator, &calculator);
        // The whole set is compared, so an item lost, added or altered on the way fails, not just
        // a wrong value under a known key.
        EXPECT_EQ(read.calculation.values, saved.values) << calculator.key;
        EXPECT_EQ(read.calculation.lines, saved.lines) << calculator.key;
    }
}

} // namespace
