// --batch: one calculator over a table of cases, a row at a time, each row
// typed into the one dialog as a user would type it and Calculate pressed.

#include "calc/annuity/loan.h"
#include "calc/calculators.h"
#include "calc/investment/depreciation.h"
#include "cli/csv_reader.h"
#include "cli/readout_forms.h"
#include "cli/session.h"
#include "cli/tool.h"
#include "export/results.h"
#include "files/calculation_dialog.h"
#include "platform/kernel/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

namespace {

// A row holds one calculation: no more than a calculation file may hold.
constexpr std::size_t kLongestRow = kLargestCalculationFile;
constexpr std::string_view kUnknownColumn = "unknown";
constexpr std::string_view kMessagesColumn = "messages";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kRowsPerPump = 256;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

const CalculatorEntry* CalculatorOfKey(std::string_view key) {
    for (const CalculatorEntry& calculator : kCalculators) {
        if (IsBuilt(calculator) && calculator.key && key == calculator.key) {
            return &calculator;
        }
    }
    return nullptr;
}

const SavedItem* ItemOf(const CalculationLayout& layout, std::string_view key) {
    const auto found = std::find_if(layout.items.begin(), layout.items.end(),
                                    [key](const SavedItem& item) { return item.key == key; });
    return found == layout.items.end() ? nullptr : &*found;
}

// The input's columns, each a key of the calculator's saved calculations.
struct Columns {
    std::vector<const SavedItem*> items; // by column
    std::vector<FieldName> results;
    const SavedItem* unknown = nullptr; // the calculator's "-->" buttons, when it has them
};

// The header's fault, naming its column; empty when it names every input.
std::string CheckHeader(const CalculationLayout& layout, std::vector<std::string>& header, Columns& columns) {
    if (!header.empty() && header[0].starts_with(kByteOrderMark)) {
        header[0].erase(0, kByteOrderMark.size());
    }
    const std::string calculator = layout.calculator->key;
    for (std::size_t k = 0; k < header.size(); ++k) {
        const SavedItem* item = ItemOf(layout, header[k]);
        const std::string where = "row 1, column " + std::to_string(k + 1) + ": ";
        if (!item) {
            return where + "the calculator " + calculator + " has no field " + Quoted(header[k]) +
                   " (coinwise --list " + calculator + " names its fields)";
        }
        if (std::find(columns.items.begin(), columns.items.end(), item) != columns.items.end()) {
            return where + "the column " + Quoted(header[k]) + " is given twice";
        }
        columns.items.push_back(item);
    }
    for (const SavedItem& item : layout.items) {
        if (item.kind == SavedKind::Unknown) {
            columns.unknown = &item;
        } else if (std::find(columns.items.begin(), columns.items.end(), &item) == columns.items.end()) {
            return "row 1: the column " + Quoted(item.key) + " of " + calculator + " is missing";
        }
    }
    columns.results = ResultFields(layout);
    return {};
}

std::string HeaderLine(const std::vector<std::string>& header, const Columns& columns) {
    ResultRow row = header;
    for (const FieldName& result : columns.results) {
        row.emplace_back(result.key);
    }
    row.emplace_back(kMessagesColumn);
    return CsvText({row});
}

// The unknown a row leaves for Calculate: the one its "unknown" cell names,
// else the one field of the "-->" buttons it leaves empty. A fault when
// there is not exactly one.
std::string ChooseUnknown(const Columns& columns, SavedCalculation& calculation) {
    if (!columns.unknown) {
        return {};
    }
    std::string& named = calculation.values[columns.unknown->key];
    if (!named.empty()) {
        return {};
    }
    std::vector<std::string> empty;
    for (const std::string& option : columns.unknown->options) {
        if (calculation.values[option].empty()) {
            empty.push_back(option);
        }
    }
    if (empty.size() == 1) {
        named = empty.front();
        return {};
    }
    std::string choices;
    for (const std::string& option : columns.unknown->options) {
        choices += (choices.empty() ? "" : ", ") + option;
    }
    return empty.empty() ? "no field is left empty to be worked out: leave one of " + choices +
                               " empty, or name it in a column \"unknown\""
                         : "the fields " + Quoted(empty[0]) + " and " + Quoted(empty[1]) +
                               " are both empty: leave one alone empty, or name the unknown in a column "
                               "\"unknown\"";
}

// The row as a calculation of its texts in Latin-1, as the dialog takes
// them; a fault naming the column when a cell cannot be one.
std::string TakeRow(const Columns& columns, const CsvRecord& record, SavedCalculation& calculation) {
    for (std::size_t k = 0; k < columns.items.size(); ++k) {
        const std::string where = "column " + std::to_string(k + 1) + " (" + columns.items[k]->key + "): ";
        const std::optional<std::string> latin1 = Latin1FromUtf8(record.cells[k]);
        if (!latin1) {
            return where + "the text is no UTF-8 or holds a character no field can show";
        }
        if (columns.items[k]->kind != SavedKind::Lines) {
            calculation.values[columns.items[k]->key] = *latin1;
            continue;
        }
        std::string_view text = *latin1;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string line(text.substr(0, end));
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            calculation.lines.push_back(std::move(line));
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
    }
    return ChooseUnknown(columns, calculation);
}

// The calculation checked as a calculation file's would be: each text one
// its field takes. A fault naming the column when not.
std::string CheckRow(const CalculationLayout& layout, const Columns& columns,
                     const SavedCalculation& calculation, SavedCalculation& checked) {
    const CalculationRead read = ReadCalculation(WriteCalculation(layout, calculation), kCalculators);
    if (read.ok) {
        checked = read.calculation;
        return {};
    }
    // The file's lines: the format, the calculator, then each item in turn
    // (the box a line of its own for each of its lines).
    int line = 3;
    std::string key;
    for (const SavedItem& item : layout.items) {
        const int count = item.kind == SavedKind::Lines ? static_cast<int>(calculation.lines.size()) : 1;
        if (read.fault.line >= line && read.fault.line < line + count) {
            key = item.key;
        }
        line += count;
    }
    std::string where;
    for (std::size_t k = 0; k < columns.items.size(); ++k) {
        if (columns.items[k]->key == key) {
            where = "column " + std::to_string(k + 1) + " (" + key + "): ";
        }
    }
    return where + Utf8FromLatin1(read.fault.what);
}

// Whether the rows' output is their results or their schedules.
enum class BatchOutput : bool { Results, Schedules };

// The schedule of what the dialog last calculated, its heading row first, as
// its schedule window would show it; nothing when the dialog shows no results.
std::optional<ResultTable> CalculatedSchedule(HWND dialog) {
    if (const Asset* asset = CalculatedAsset(dialog)) {
        return DepreciationResults(*asset);
    }
    const ShownLoan* loan = CalculatedLoan(dialog);
    if (!loan) {
        return std::nullopt;
    }
    const ExtraLoanData* extras = std::get_if<ExtraLoanData>(loan);
    return extras ? ExtraScheduleResults(*extras) : ScheduleResults(std::get<ScheduleData>(*loan));
}

// The schedule's heading row, in the form each row's lines take.
std::string ScheduleHeaderLine(const CalculatorEntry& calculator) {
    ResultTable table = calculator.chart == Charted::Depreciation ? DepreciationResults(Asset{})
                        : calculator.chart == Charted::ExtraLoanSchedule
                            ? ExtraScheduleResults(ExtraLoanData{})
                            : ScheduleResults(ScheduleData{});
    ResultRow row{"row"};
    row.insert(row.end(), table.front().begin(), table.front().end());
    row.emplace_back(kMessagesColumn);
    return CsvText({row});
}

class Batch {
public:
    Batch(OffScreenSession& session, const CalculationLayout& layout, Columns columns, HWND dialog,
          BatchOutput output)
        : session_(session), layout_(layout), columns_(std::move(columns)), dialog_(dialog), output_(output) {
    }

    // One row of output for the record; false when the row failed.
    bool Run(const CsvRecord& record) {
        ResultRow out(record.cells);
        out.resize(columns_.items.size());
        std::string fault = record.fault.what.empty()
                                ? std::string()
                                : "column " + std::to_string(record.fault.column) + ": " + record.fault.what;
        if (fault.empty() && record.cells.size() != columns_.items.size()) {
            fault = "the row has " + std::to_string(record.cells.size()) + " cells and the header " +
                    std::to_string(columns_.items.size()) + ": column " +
                    std::to_string(std::min(record.cells.size(), columns_.items.size()) + 1) + " is " +
                    (record.cells.size() < columns_.items.size() ? "missing" : "one too many");
        }
        // A cell the reader found at fault (a NUL byte) is not written back.
        if (!record.fault.what.empty() && record.fault.column >= 1 && record.fault.column <= out.size()) {
            out[record.fault.column - 1].clear();
        }
        SavedCalculation calculation{layout_.calculator, {}, {}};
        SavedCalculation checked;
        if (fault.empty()) {
            fault = TakeRow(columns_, record, calculation);
        }
        if (fault.empty()) {
            fault = CheckRow(layout_, columns_, calculation, checked);
        }
        if (!fault.empty()) {
            SayError("row " + std::to_string(record.row) + (fault.starts_with("column") ? ", " : ": ") +
                     fault);
            out.resize(columns_.items.size() + columns_.results.size());
            out.push_back(fault);
            Write(out, EncodedAs::Utf8Cells);
            return false;
        }
        ClearResults();
        PutCalculation(dialog_, checked);
        // What the dialog posts while it works (its notes to the toolkit)
        // would pile up over a long batch: the queue is run every so many
        // rows, which costs far less than running it after each.
        if (++rowsSincePump_ == kRowsPerPump) {
            session_.Pump();
            rowsSincePump_ = 0;
        }
        const std::vector<HeadlessMessage> messages = session_.TakeMessages();
        std::string texts;
        for (const HeadlessMessage& message : messages) {
            texts += (texts.empty() ? "" : "\n") + message.text;
        }
        if (output_ == BatchOutput::Schedules) {
            WriteSchedule(record.row, texts);
            return messages.empty();
        }
        FillShown(out);
        out.push_back(texts);
        Write(out, EncodedAs::Latin1Cells);
        return messages.empty();
    }

private:
    enum class EncodedAs : bool { Utf8Cells, Latin1Cells };

    // A Calculate that raises a message leaves the results it did not reach
    // as they were, which in the one dialog of a batch are the last row's:
    // they are blanked first, so that a row shows only what its own
    // inputs gave.
    void ClearResults() const {
        for (const FieldName& result : columns_.results) {
            SetDlgItemText(dialog_, result.id, "");
        }
    }

    // The dialog's texts after Calculate: the input columns as it shows them
    // now, then the results from its readout.
    void FillShown(ResultRow& out) const {
        const SavedCalculation shown = TakeCalculation(dialog_, *layout_.calculator);
        for (std::size_t k = 0; k < columns_.items.size(); ++k) {
            const SavedItem& item = *columns_.items[k];
            if (item.kind == SavedKind::Lines) {
                std::string text;
                for (const std::string& line : shown.lines) {
                    text += (text.empty() ? "" : "\n") + line;
                }
                out[k] = text;
            } else if (const auto value = shown.values.find(item.key); value != shown.values.end()) {
                out[k] = value->second;
            }
        }
        const Readout readout = ReadoutOf(dialog_, *layout_.calculator);
        for (const FieldName& result : columns_.results) {
            const auto row = std::find_if(readout.rows.begin(), readout.rows.end(),
                                          [&result](const ReadoutRow& r) { return r.id == result.id; });
            out.push_back(row == readout.rows.end() ? std::string() : RowText(*row));
        }
    }

    // The lines of the schedule the dialog's Schedule button would show after
    // Calculate (a loan's payments, an asset's years), each after the row's
    // number; a row that gave no results, its messages alone. A Calculate that
    // raised a message stopped early and left the dialog's schedule as it was,
    // which is the row before's.
    void WriteSchedule(std::size_t row, const std::string& messages) const {
        const std::string number = std::to_string(row);
        std::optional<ResultTable> table = messages.empty() ? CalculatedSchedule(dialog_) : std::nullopt;
        if (!table) {
            Write({number, messages}, EncodedAs::Latin1Cells);
            return;
        }
        table->erase(table->begin());
        for (ResultRow& line : *table) {
            line.insert(line.begin(), number);
            line.push_back(messages);
        }
        WriteOut(Utf8FromLatin1(CsvText(*table)));
    }

    // The cells the input gave are UTF-8 already; the dialog's are Latin-1.
    static void Write(const ResultRow& row, EncodedAs encoding) {
        const std::string text = CsvText({row});
        WriteOut(encoding == EncodedAs::Latin1Cells ? Utf8FromLatin1(text) : text);
    }

    OffScreenSession& session_;
    const CalculationLayout& layout_;
    Columns columns_;
    HWND dialog_;
    BatchOutput output_;
    int rowsSincePump_ = 0;
};

} // namespace

int RunBatch(const ToolOptions& options) {
    const CalculatorEntry* calculator = CalculatorOfKey(options.calculatorKey);
    if (!calculator) {
        SayError("there is no calculator " + Quoted(options.calculatorKey) + " (coinwise --list names them)");
        return kToolUsageOrFile;
    }
    const bool fromStandardInput = options.output.empty() || options.output == "-";
    const std::string name = fromStandardInput ? std::string("standard input") : options.output;
    // The input is only ever read.
    std::FILE* in = fromStandardInput ? stdin : std::fopen(options.output.c_str(), "rb");
    if (!in) {
        SayError("cannot read " + name + ": " + std::strerror(errno));
        return kToolUsageOrFile;
    }
    CsvReader reader(in, kLongestRow);
    CsvRecord header;
    const CsvStep first = reader.Next(header);
    const CalculationLayout layout = LayoutOf(*calculator);
    Columns columns;
    std::string fault;
    if (first == CsvStep::End) {
        fault = "the text is empty: its first row names the columns";
    } else if (first == CsvStep::Stopped) {
        fault = "row 1, column " + std::to_string(reader.StopFault().column) + ": " + reader.StopFault().what;
    } else if (!header.fault.what.empty()) {
        fault = "row 1, column " + std::to_string(header.fault.column) + ": " + header.fault.what;
    } else {
        fault = CheckHeader(layout, header.cells, columns);
    }
    if (!fault.empty()) {
        SayError(name + ": " + fault);
        return kToolUsageOrFile;
    }
    if (options.schedule && calculator->scheduleButton == 0) {
        SayError(std::string("--schedule: the calculator ") + calculator->key + " has no schedule");
        return kToolUsageOrFile;
    }
    OffScreenSession session;
    const HWND dialog = session.Ready() ? session.Open(*calculator) : HWND{};
    if (!dialog) {
        SayError(std::string("the calculator ") + calculator->key + " could not be opened");
        return kToolUsageOrFile;
    }
    session.TakeMessages();
    const BatchOutput output = options.schedule ? BatchOutput::Schedules : BatchOutput::Results;
    WriteOut(output == BatchOutput::Schedules ? ScheduleHeaderLine(*calculator)
                                              : HeaderLine(header.cells, columns));
    Batch batch(session, layout, std::move(columns), dialog, output);
    int status = kToolSucceeded;
    CsvRecord record;
    CsvStep step;
    while ((step = reader.Next(record)) == CsvStep::Record) {
        if (!batch.Run(record)) {
            status = kToolCalculationFailed;
        }
    }
    if (step == CsvStep::Stopped) {
        SayError(name + ": row " + std::to_string(reader.StopRow()) + ", column " +
                 std::to_string(reader.StopFault().column) + ": " + reader.StopFault().what);
        status = kToolUsageOrFile;
    }
    if (std::ferror(in)) {
        SayError("cannot read " + name + ": " + std::strerror(errno));
        status = kToolUsageOrFile;
    }
    if (!fromStandardInput) {
        std::fclose(in);
    }
    return status;
}
