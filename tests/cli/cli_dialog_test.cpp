// The command line against the dialog: the same saved calculation opened in
// the program's window (File > Open, then Copy Results and Export) and given
// to the built program's --calculate and --batch, for every calculator. The
// texts must be the same, byte for byte.

#include "calc/calculators.h"
#include "cli/csv_reader.h"
#include "cli/readout_forms.h"
#include "files/calculation_dialog.h"
#include "files/calculation_file.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/text_encoding.h"
#include "platform/testing/testing.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <QTemporaryDir>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

struct Case {
    const char* name;
    const char* file; // the saved calculation, after its first line
    // Decides both whether opening the file must raise a box and which exit status the program
    // must give: 1 with a message, 0 without.
    bool raisesMessage;
};

// clang-format off
const Case kCases[] = {
    {"simple interest", "calculator=simple-interest\nunknown=future-value\ndays=90\nrate=7.5\npresent-value=2500\n"
                        "future-value=\nstart-date=\nend-date=\nyear-basis=360 days/year\n", false},
    {"bank discount", "calculator=bank-discount\nunknown=present-value\ndays=181\nrate=6\npresent-value=\n"
                      "future-value=10000\nstart-date=01/15/2025\nend-date=07/15/2025\n", false},
    {"compound interest", "calculator=compound-interest\nunknown=rate\nperiods-per-year=12\nperiods=120\nrate=\n"
                          "present-value=1000\nfuture-value=2500\n", false},
    {"annuity due", "calculator=annuity-due\nunknown=value\npayments-per-year=12\npayments=360\nrate=5\nvalue=\n"
                    "payment=100\nballoon=0\nvalue-mode=Future Value\n", false},
    {"ordinary annuity", "calculator=ordinary-annuity\nunknown=payment\npayments-per-year=12\npayments=60\n"
                         "rate=7\nvalue=20000\npayment=\nballoon=5000\nvalue-mode=Present Value\n", false},
    {"corporate bond", "calculator=corporate-bond\nunknown=present-value\npar-value=1000\ncoupon-rate=6\n"
                       "present-value=\nyield-to-maturity=7\npurchase-date=03/01/2024\nmaturity-date=06/15/2034\n"
                       "frequency=Semiannually\n", false},
    {"treasury bond", "calculator=treasury-bond\nunknown=yield-to-maturity\npar-value=1000\ncoupon-rate=4\n"
                      "present-value=950\nyield-to-maturity=\npurchase-date=02/10/2023\nmaturity-date=11/15/2030\n"
                      "frequency=Semiannually\n", false},
    {"certificate of deposit", "calculator=certificate-of-deposit\nunknown=future-value\nterm=18\nrate=4.25\n"
                               "present-value=5000\nfuture-value=\nissue-date=04/01/2024\ncd-type=Compound Interest\n"
                               "compounding-period=Quarterly\nterm-unit=Months\n", false},
    {"discounted cash flow", "calculator=discounted-cash-flow\nflows-per-year=1\ndiscount-rate=10\n"
                             "line=1000 0\nline=0 300\nline=0 400\nline=0 500\n", false},
    {"loan amortization", "calculator=loan-amortization\nprepared-for=J. Smith\nfirst-due-date=02/28/2025\n"
                          "frequency=Monthly\npayments=36\nrate=6.9\nprincipal=18000\nballoon=2000\n", false},
    {"loan with extra payments", "calculator=loan-extra-payments\nprepared-for=Ann\nfirst-due-date=01/15/2025\n"
                                 "frequency=Monthly\npayments=120\nrate=6\nprincipal=50000\nballoon=0\n"
                                 "extra-per-period=100\nextra-from-payment=12\nline=24 1000\n", false},
    {"compare loans", "calculator=compare-loans\nloan-a-payments=360\nloan-a-rate=6\nloan-a-principal=200000\n"
                      "loan-a-points-and-fees=0\nloan-a-balloon=0\nloan-b-payments=\nloan-b-rate=\n"
                      "loan-b-principal=\nloan-b-points-and-fees=\nloan-b-balloon=\nloan-c-payments=180\n"
                      "loan-c-rate=5.5\nloan-c-principal=200000\nloan-c-points-and-fees=4000\n"
                      "loan-c-balloon=0\nfirst-due-date=11/30/1994\nprepared-for=Zo\xC3\xAB\n"
                      "frequency=Monthly\n", false},
    {"dated cash flows", "calculator=dated-cash-flows\ndiscount-rate=9\nline=1/1/2008 -10000\n"
                         "line=3/1/2008 2750.00\nline=4/1/2009 9000\n", false},
    {"depreciation", "calculator=depreciation\ncost=2400\nsalvage-value=300\nuseful-life=10\nyear=3\n"
                     "declining-balance-factor=150\nmethod=Declining Balance\n", false},
    {"interest rate conversion", "calculator=rate-conversion\nunknown=nominal-rate\nnominal-rate=\n"
                                 "effective-rate=5.354\ncompounding=Quarterly\n", false},
    {"a message", "calculator=compound-interest\nunknown=future-value\nperiods-per-year=4\nperiods=\nrate=8\n"
                  "present-value=1000\nfuture-value=\n", true},
};
// clang-format on

struct ProgramRun {
    // Standard output as raw bytes, line ends included.
    std::string out;
    // The program's exit status, or -1 when it could not be started or did not end by exiting.
    int status;
};

// The built program with the arguments (quoted for the shell), its standard
// input from `input` when given.
ProgramRun RunProgram(const std::string& arguments, const std::string& input = "") {
    // `input` is a path, not the text itself; the shell redirects it. Standard error is thrown
    // away so that `out` holds standard output alone. Paths go between single quotes, so a path
    // that holds one would break the command.
    const std::string command = std::string(COINWISE_PROGRAM) + " " + arguments +
                                (input.empty() ? "" : " < '" + input + "'") + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    // An exit status lies between 0 and 255, so -1 cannot be mistaken for one the program gave.
    ProgramRun run{"", -1};
    if (!pipe) {
        return run;
    }
    char buffer[4096];
    std::size_t count;
    // The pipe is read to its end before pclose, since closing it early could end the program in
    // the middle of its output. Appending by count keeps NUL bytes that a C string would stop at.
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.out.append(buffer, count);
    }
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code: the code has to be taken out of it, and it has
    // one only if the program exited by itself.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Opened as binary so that CR LF reaches the comparison unchanged. A file that cannot be opened
// reads as an empty text, which then shows up as a difference in the caller's check.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<CsvRecord> ParseCsv(const std::string& text) {
    // fmemopen takes a pointer to non-const memory, hence the cast; the mode "rb" does not write
    // through it. The stream uses the string's own bytes, so `text` must outlive the fclose below.
    std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    std::vector<CsvRecord> records;
    CsvReader reader(in, 1 << 20);
    CsvRecord record;
    // The loop ends alike at the end of the text and at a fault that stops the reader. A text cut
    // short therefore shows as too few records, which the caller's count of 2 catches.
    while (reader.Next(record) == CsvStep::Record) {
        records.push_back(record);
    }
    std::fclose(in);
    return records;
}

// Quotes the cell whether it needs it or not and doubles the quotes inside: a"b becomes "a""b".
// Commas and line breaks can then stand in a cell as they are, which the joined lines of a box
// rely on.
std::string CsvCell(const std::string& text) {
    std::string cell = "\"";
    for (const char c : text) {
        cell += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return cell + "\"";
}

// The saved calculation as a batch's input: its keys the header, its values
// one row, the lines of its box one cell.
std::string BatchInput(const CalculationLayout& layout, const SavedCalculation& calculation) {
    std::string header;
    std::string row;
    for (const SavedItem& item : layout.items) {
        std::string value;
        if (item.kind == SavedKind::Lines) {
            // The box's lines are joined by a line feed into one cell: the discounted cash flow's
            // four lines become "1000 0", "0 300", "0 400" and "0 500" with three breaks between
            // them.
            for (const std::string& line : calculation.lines) {
                value += (value.empty() ? "" : "\n") + line;
            }
        } else {
            // at() throws for a key the calculation does not hold, so the layout and the
            // calculation must belong to the same calculator.
            value = calculation.values.at(item.key);
        }
        header += (header.empty() ? "" : ",") + item.key;
        // The test for an empty row works because CsvCell gives at least two quotes: an empty
        // first value still leaves a non-empty row, and the next cell gets its comma. Values are
        // held in Latin-1 and leave as UTF-8.
        row += (row.empty() ? "" : ",") + CsvCell(Utf8FromLatin1(value));
    }
    return header + "\r\n" + row + "\r\n";
}

class CommandLineAgainstDialog : public CalculatorTest {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder_.path().toStdString() + "/" + name;
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before the program or the dialog opens it. An older file of the same name is replaced.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Removed with its files when the fixture is destroyed, so each test starts in an empty
    // folder.
    QTemporaryDir folder_;
};

TEST_F(CommandLineAgainstDialog, EveryCalculatorGivesWhatItsDialogShows) {
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        const std::string file = Write("case.coinwise", std::string("coinwise-calculation=1\n") + row.file);
        // The test reads the file itself too: this gives the calculator's entry and the values as
        // saved, before any dialog has calculated with them.
        const CalculationRead read = ReadCalculation(ReadFile(file), kCalculators);
        ASSERT_TRUE(read.ok) << read.fault.line << ": " << read.fault.what;

        // The answer has to be waiting before the menu item is chosen, because the file dialog is
        // answered while Choose runs.
        app.AnswerFileDialog({false, NativePathToDos(file), 1});
        ASSERT_TRUE(app.Choose({"&File", "&Open..."}));
        // Taken right after opening, so these are the boxes that opening the file raised. They are
        // needed again at the end, as the batch's last column.
        const std::vector<MessageBoxRecord> boxes = app.TakeMessages();
        ASSERT_TRUE(ActiveDialog);
        EXPECT_EQ(!boxes.empty(), row.raisesMessage) << Describe(boxes);
        const CalculatorEntry& calculator = *read.calculation.calculator;

        ASSERT_TRUE(app.Choose({"&File", "Copy &Results"}));
        const ProgramRun text = RunProgram("--calculate '" + file + "'");
        EXPECT_EQ(text.out, ClipboardTextForTesting());
        EXPECT_EQ(text.status, row.raisesMessage ? 1 : 0);

        const std::string exported = folder_.path().toStdString() + "/export.csv";
        app.AnswerFileDialog({false, NativePathToDos(exported), 1});
        ASSERT_TRUE(app.Choose({"&File", "&Export..."}));
        // The program's output is set against the file the dialog has just exported. The path is
        // the same for all cases, so the comparison must come before the next case exports over
        // it.
        EXPECT_EQ(RunProgram("--calculate '" + file + "' --format=csv").out, ReadFile(exported));

        // The batch: the same inputs as a row; the dialog's texts after
        // Calculate in the input columns, its results after them.
        const CalculationLayout layout = LayoutOf(calculator);
        // Built from the values as saved, not from the dialog, which may hold a result by now: the
        // batch has to work out the unknown by itself.
        const std::string input = Write("case.csv", BatchInput(layout, read.calculation));
        const ProgramRun batch = RunProgram(std::string("--batch ") + calculator.key, input);
        EXPECT_EQ(batch.status, row.raisesMessage ? 1 : 0);
        const std::vector<CsvRecord> records = ParseCsv(batch.out);
        // The header and one row. Line breaks inside a quoted cell do not count as rows, so a
        // calculation with a box of lines still gives two records.
        ASSERT_EQ(records.size(), 2U) << batch.out;
        // Taken after the calculation, so a field left empty in the file, such as the rate of the
        // compound interest case, now holds what the dialog shows in it.
        const SavedCalculation shown = TakeCalculation(ActiveDialog, calculator);
        const Readout readout = ReadoutOf(ActiveDialog, calculator);
        // Built in the order of the batch's columns: the inputs as the layout lists them, then the
        // results, then the messages.
        std::vector<std::string> expected;
        for (const SavedItem& item : layout.items) {
            std::string value;
            if (item.kind == SavedKind::Lines) {
                for (const std::string& line : shown.lines) {
                    value += (value.empty() ? "" : "\n") + line;
                }
            } else {
                value = shown.values.at(item.key);
            }
            expected.push_back(Utf8FromLatin1(value));
        }
        const std::vector<FieldName> results = ResultFields(layout);
        // The expected row is made from the layout and the result fields alone, so a shown result
        // that is in neither would go uncompared without a word. This loop makes such a result
        // fail.
        for (const ReadoutRow& readoutRow : readout.rows) {
            const std::string key = RowKey(layout, readoutRow);
            const bool saved = std::any_of(layout.items.begin(), layout.items.end(),
                                           [&key](const SavedItem& item) { return item.key == key; });
            const bool named = std::any_of(results.begin(), results.end(),
                                           [&key](const FieldName& name) { return name.key == key; });
            EXPECT_TRUE(saved || named) << "no column for the shown result " << key;
        }
        for (const FieldName& result : results) {
            std::string value;
            for (const ReadoutRow& readoutRow : readout.rows) {
                // Keeps the text found so far unless this row has the result's id. A result the
                // dialog does not show at the moment stays empty, and its column must then be
                // empty as well.
                value = readoutRow.id == result.id ? RowText(readoutRow) : value;
            }
            expected.push_back(Utf8FromLatin1(value));
        }
        std::string messages;
        // All the boxes go into one cell, a line feed between them; without a box the cell is
        // empty but still there.
        for (const MessageBoxRecord& box : boxes) {
            messages += (messages.empty() ? "" : "\n") + Utf8FromLatin1(box.text);
        }
        expected.push_back(messages);
        // records[0] is the header, so the calculation's own row is records[1].
        EXPECT_EQ(records[1].cells, expected) << batch.out;
    }
}

TEST_F(CommandLineAgainstDialog, JsonNamesEachShownTextByItsKey) {
    // Entry 9 is the loan amortization. It is picked by its position, so a case added before it
    // would change which calculation this test runs.
    const std::string file = Write("loan.coinwise", std::string("coinwise-calculation=1\n") + kCases[9].file);
    // The format is given here as a separate word, where the test above writes --format=csv; the
    // program has to take both forms.
    const ProgramRun json = RunProgram("--calculate '" + file + "' --format json");
    EXPECT_EQ(json.status, 0);
    app.AnswerFileDialog({false, NativePathToDos(file), 1});
    ASSERT_TRUE(app.Choose({"&File", "&Open..."}));
    const Readout readout = ReadoutOf(ActiveDialog, *FindCalculator(kCalculators, ActiveCommand));
    for (const ReadoutRow& row : readout.rows) {
        // The value goes into the expected pair without JSON escapes. That holds for this loan's
        // texts; one with a quote or a backslash would not match.
        const std::string pair =
            "\"" + RowKey(LayoutOf(*readout.calculator), row) + "\": \"" + Utf8FromLatin1(row.value) + "\"";
        EXPECT_NE(json.out.find(pair), std::string::npos) << pair << " in " << json.out;
    }
    // The loop above proves nothing if the readout has no rows, and it takes its keys from RowKey.
    // These two lines pin one key and the empty message list by their spelling.
    EXPECT_NE(json.out.find("\"payment\": \""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"messages\": []"), std::string::npos) << json.out;
}

} // namespace
