#include "export/results.h"

#include "calc/annuity/amortization.h"
#include "calc/annuity/schedule.h"
#include "calc/investment/depreciation.h"
#include "forms/dates.h"
#include "forms/number_text.h"
#include "resources/dated_flow_ids.h"
#include "resources/menu.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <variant>

namespace {

std::string Amount(double value) {
    char digits[400];
    // A zero with no sign, as the schedule's text shows it.
    const std::to_chars_result made = std::to_chars(digits, digits + sizeof digits,
                                                    UnsignedWhenZero(value, 2), std::chars_format::fixed, 2);
    return made.ec == std::errc{} ? std::string(digits, made.ptr) : std::string();
}

int DaysIn(int month, int year) {
    return month < 1 || month > 12 ? 31 : DaysInMonth(month, year);
}

// A day past the month's end becomes its last day: day 31 in February 2023 gives 2023-02-28, in
// February 2024 gives 2024-02-29.
std::string IsoDate(int year, int month, int day) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, std::min(day, DaysIn(month, year)));
    return text;
}

// A whole date as the schedule's rows have it (ISO 8601), so that a
// spreadsheet reads a date and no text; a date still being typed as shown.
std::string DateCell(const std::string& shown) {
    std::string text = shown;
    const std::int16_t separators = DateSeparatorCount; // the field's own count, left alone
    DateSeparatorCount = 0;
    CalcDate date;
    const DateOutcome outcome = ParseDateEntry(text.data(), date);
    DateSeparatorCount = separators;
    return outcome == DateOutcome::Accept && date.complete ? IsoDate(date.year, date.month, date.day) : shown;
}

// The loans' dates are written as their schedules' rows write theirs; the
// other calculators' dates go as their printouts show them.
bool IsLoan(const CalculatorEntry& calculator) {
    return calculator.chart == Charted::LoanSchedule || calculator.chart == Charted::ExtraLoanSchedule ||
           calculator.chart == Charted::ComparedLoans;
}

bool IsDateField(const CalculatorEntry& calculator, int id) {
    return std::any_of(calculator.fields.begin(), calculator.fields.end(),
                       [id](const FieldSpec& row) { return row.id == id && row.charClass == kDateText; });
}

// The dated cash flows' first and last dates, whole dates like those of
// their table.
bool IsDatedFlowDate(const CalculatorEntry& calculator, int id) {
    return calculator.chart == Charted::DatedCashFlows &&
           (id == DatedFlowControl::kFirstDateText || id == DatedFlowControl::kLastDateText);
}

// The row's value as its cell: the field's text as the dialog shows it,
// except a loan's date, written as its schedule's rows write theirs, and the
// dated cash flows' first and last dates, as their table's.
std::string ValueCell(const Readout& readout, const ReadoutRow& row) {
    const CalculatorEntry* calculator = readout.calculator;
    const bool date = calculator && ((IsLoan(*calculator) && IsDateField(*calculator, row.id)) ||
                                     IsDatedFlowDate(*calculator, row.id));
    return date ? DateCell(row.value) : row.value;
}

// A line of a box's table as its cells: the dated flows' date as ISO 8601,
// so that a spreadsheet reads a date, as the schedules' dates.
ResultRow LineCells(const ReadoutTable& table, const ReadoutLine& line) {
    ResultRow cells = line.cells;
    if (table.kind == TableKind::DatedFlows && !cells.empty()) {
        cells.front() = DateCell(cells.front());
    }
    return cells;
}

// Whether the cell is a plain number, as the calculators write one: a sign,
// digits and at most one decimal point.
bool IsNumber(std::string_view cell) {
    // At least one digit is required: "-12.50" and ".5" pass, while "-", "1.2.3" and "1,000" do
    // not.
    if (!cell.empty() && (cell.front() == '-' || cell.front() == '+')) {
        cell.remove_prefix(1);
    }
    bool digit = false;
    bool point = false;
    for (const char c : cell) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// The cell as a spreadsheet may take it: a text that it would read as a
// formula (a loan's name from a saved file can be any text) starts with a
// quote, which makes it a text; numbers stay as they are.
std::string SafeCell(const std::string& cell) {
    // Emptiness is tested first because front() needs a character. The number test keeps negative
    // amounts numeric: "-5.00" stays, "-5%" becomes "'-5%" and "=A1" becomes "'=A1".
    if (cell.empty() || std::string_view("=+-@\t\r").find(cell.front()) == std::string_view::npos ||
        IsNumber(cell)) {
        return cell;
    }
    return "'" + cell;
}

} // namespace

std::string CsvText(const ResultTable& table) {
    std::string text;
    for (const ResultRow& row : table) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string cell = SafeCell(row[i]);
            if (i > 0) {
                text += ',';
            }
            // Only a cell with a comma, a quote or a line break is quoted, its own quotes doubled:
            // 1,250.00 is written "1,250.00" and 5" is written "5""". An empty row becomes a bare
            // line end.
            if (cell.find_first_of(",\"\r\n") == std::string::npos) {
                text += cell;
                continue;
            }
            text += '"';
            for (char c : cell) {
                text += c;
                if (c == '"') {
                    text += '"';
                }
            }
            text += '"';
        }
        text += "\r\n";
    }
    return text;
}

std::string TabText(const ResultTable& table) {
    std::string text;
    for (const ResultRow& row : table) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) {
                text += '\t';
            }
            for (char c : SafeCell(row[i])) {
                // This format has no quoting, so a tab or line break inside a cell becomes a
                // space; otherwise it would shift the columns or split the row.
                text += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
            }
        }
        text += "\r\n";
    }
    return text;
}

ResultTable CalculatorResults(const Readout& readout, ItemHeading heading) {
    ResultTable table;
    if (heading == ItemHeading::With) {
        table.push_back({"Item", "Value"});
    }
    for (const ReadoutRow& row : readout.rows) {
        if (!row.table && row.labelState == LabelState::Shown) {
            table.push_back({ItemName(row), ValueCell(readout, row)});
        }
    }
    // The tables after the items, each after an empty row and under its headings.
    for (const ReadoutRow& row : readout.rows) {
        if (row.table) {
            table.push_back({});
            table.push_back(row.table->headings);
            for (const ReadoutLine& line : row.table->lines) {
                table.push_back(LineCells(*row.table, line));
            }
        }
    }
    return table;
}

ResultTable CalculatorResults(HWND dialog, const CalculatorEntry& calculator, ItemHeading heading) {
    return CalculatorResults(ReadoutOf(dialog, calculator), heading);
}

// Works from the loan given, not from a window. The cells must stay in the order of the heading
// row, as nothing else ties a value to its column.
ResultTable ScheduleResults(const ScheduleData& loan) {
    ResultTable table;
    table.push_back({"Payment Number", "Due Date", "Payment", "Principal Portion", "Interest Portion",
                     "Remaining Principal"});
    SchedulePayments payments(loan);
    SchedulePayment row;
    while (payments.Next(row)) {
        table.push_back({std::to_string(row.number), IsoDate(row.fullYear, row.month, row.day),
                         Amount(row.payment), Amount(row.principal), Amount(row.interest),
                         Amount(row.balance)});
    }
    return table;
}

ResultTable ExtraScheduleResults(const ExtraLoanData& loan) {
    ResultTable table;
    table.push_back({"Payment Number", "Due Date", "Payment", "Extra Payment", "Principal Portion",
                     "Interest Portion", "Remaining Principal"});
    // Handing over the extras is what sets this apart from the plain schedule; each row then also
    // shows its extra amount, after the payment.
    SchedulePayments payments(loan.loan, &loan.extras);
    SchedulePayment row;
    while (payments.Next(row)) {
        table.push_back({std::to_string(row.number), IsoDate(row.fullYear, row.month, row.day),
                         Amount(row.payment), Amount(row.extra), Amount(row.principal), Amount(row.interest),
                         Amount(row.balance)});
    }
    return table;
}

ResultTable DepreciationResults(const Asset& asset) {
    ResultTable table{{"Year", "Depreciation", "Accumulated Depreciation", "Book Value"}};
    for (const DepreciationYear& row : DepreciationYears(asset)) {
        table.push_back({std::to_string(row.year), Amount(row.depreciation), Amount(row.accumulated),
                         Amount(row.bookValue)});
    }
    return table;
}

ResultTable ShownScheduleResults(HWND scheduleWindow) {
    if (const Asset* asset = DepreciationScheduleAsset(scheduleWindow)) {
        return DepreciationResults(*asset);
    }
    const ShownLoan* shown = ScheduleLoanOf(scheduleWindow);
    if (!shown) {
        return ScheduleResults(ScheduleData{});
    }
    if (const ExtraLoanData* extras = std::get_if<ExtraLoanData>(shown)) {
        return ExtraScheduleResults(*extras);
    }
    return ScheduleResults(std::get<ScheduleData>(*shown));
}
