#include "export/results.h"

#include "calc/annuity/loan_extra.h"
#include "calc/annuity/schedule.h"
#include "calc/interest/certificate_of_deposit.h"
#include "calc/investment/depreciation.h"
#include "forms/dates.h"
#include "forms/number_text.h"
#include "forms/payment_frequencies.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "resources/bond_ids.h"
#include "resources/cash_flow_ids.h"
#include "resources/certificate_ids.h"
#include "resources/loan_extra_ids.h"
#include "resources/menu.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string_view>

namespace {

// A text read from a control: at most 79 characters, as the printout reads it.
constexpr int kTextSize = 80;

// The item of the cash-flow table among the discounted cash flow's items.
constexpr int kCashFlowItem = CashFlowControl::kCashFlowBox;

std::string ControlText(HWND dialog, int id) {
    char text[kTextSize] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// A label as a heading: its text without the colon that ends it.
std::string LabelText(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == ':')) {
        text.pop_back();
    }
    return text;
}

// The frequency the list shows, as the printout names it: "Semiannually"
// when nothing is selected.
std::string FrequencyText(HWND dialog, int listId) {
    const HWND list = GetDlgItem(dialog, listId);
    const int index = list ? static_cast<int>(SendDlgItemMessage(dialog, listId, LB_GETCURSEL, 0, 0)) : -1;
    return index >= 0 && index < kPaymentFrequencyCount ? PaymentFrequencies[index].name : "Semiannually";
}

void AddListLine(ResultTable& table, HWND dialog, int listId) {
    table.push_back({LabelText(ControlText(dialog, LabelOf(listId))), FrequencyText(dialog, listId)});
}

void AddCertificateLines(ResultTable& table, HWND dialog) {
    using namespace CertificateControl;
    const bool simple = IsDlgButtonChecked(dialog, kSimpleButton) != 0;
    table.push_back({"CD Type", ControlText(dialog, simple ? kSimpleButton : kCompoundButton)});
    if (!simple) {
        AddListLine(table, dialog, kPeriodList);
    }
    const int unit = GetDlgItem(dialog, kTermUnitList)
                         ? static_cast<int>(SendDlgItemMessage(dialog, kTermUnitList, LB_GETCURSEL, 0, 0))
                         : -1;
    const int months = 1;
    const char* name =
        kTermUnitNames[unit >= 0 && unit < static_cast<int>(std::size(kTermUnitNames)) ? unit : months];
    table.push_back({std::string("CD Term in ") + name, ControlText(dialog, kTermField)});
}

// The flows as the printout's table has them: as many periods as the count
// says, each line's first two words the flows out and in.
void AddCashFlows(ResultTable& table, HWND dialog) {
    using namespace CashFlowControl;
    table.push_back({});
    table.push_back({"Period", "CF Out", "CF In"});
    const int flows = std::atoi(ControlText(dialog, kFlowCountText).c_str());
    const HWND box = GetDlgItem(dialog, kCashFlowBox);
    for (int flow = 0; flow < flows && box; ++flow) {
        std::string line(kTextSize, '\0');
        const WORD room = kTextSize - 1;
        std::memcpy(line.data(), &room, sizeof room);
        const LRESULT copied = SendDlgItemMessage(dialog, kCashFlowBox, EM_GETLINE, static_cast<WPARAM>(flow),
                                                  reinterpret_cast<LPARAM>(line.data()));
        line.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, room)));
        std::istringstream words(line);
        std::string out;
        std::string in;
        words >> out >> in;
        table.push_back({std::to_string(flow), out, in});
    }
}

// The one-time extras after an empty row, under "Payment Number,Extra
// Payment", a row a line of the box as its words stand; blank lines are left
// out.
void AddOneTimeExtras(ResultTable& table, HWND dialog) {
    using LoanExtraControl::kOneTimeBox;
    table.push_back({});
    table.push_back({"Payment Number", "One-time Extra Payment"});
    std::string text(
        static_cast<std::size_t>(std::max(GetWindowTextLength(GetDlgItem(dialog, kOneTimeBox)), 0)) + 1,
        '\0');
    text.resize(static_cast<std::size_t>(
        std::max(GetDlgItemText(dialog, kOneTimeBox, text.data(), static_cast<int>(text.size())), 0)));
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string number;
        std::string amount;
        if (words >> number) {
            words >> amount;
            table.push_back({number, amount});
        }
    }
}

int DaysIn(int month, int year) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 31;
    }
    return kDays[month - 1] + (month == 2 ? IsLeapYear(year) : 0);
}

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
    return calculator.chart == Charted::LoanSchedule || calculator.chart == Charted::ExtraLoanSchedule;
}

bool IsDateField(const CalculatorEntry& calculator, int id) {
    return std::any_of(calculator.fields.begin(), calculator.fields.end(),
                       [id](const FieldSpec& row) { return row.id == id && row.charClass == kDateText; });
}

// The items of a calculator that prints nothing: each control of its
// template that has a label, in the template's order; a list by the item it
// shows, a date field's whole date as the schedule writes its dates.
void AddTemplateItems(ResultTable& table, HWND dialog, const CalculatorEntry& calculator) {
    const DialogTemplate* form = FindDialogTemplate(calculator.templateName ? calculator.templateName : "");
    if (!form) {
        return;
    }
    for (const ControlTemplate& control : form->controls) {
        const HWND label = GetDlgItem(dialog, LabelOf(control.id));
        if (control.id >= LabelOf(0) || !label || !IsWindowEnabled(label)) {
            continue;
        }
        const std::string name = LabelText(ControlText(dialog, LabelOf(control.id)));
        if (control.cls == ControlClass::ListBox) {
            table.push_back({name, FrequencyText(dialog, control.id)});
        } else if (IsLoan(calculator) && IsDateField(calculator, control.id)) {
            table.push_back({name, DateCell(ControlText(dialog, control.id))});
        } else {
            table.push_back({name, ControlText(dialog, control.id)});
        }
    }
}

std::string Amount(double value) {
    char digits[400];
    // A zero with no sign, as the schedule's text shows it.
    const std::to_chars_result made = std::to_chars(digits, digits + sizeof digits,
                                                    UnsignedWhenZero(value, 2), std::chars_format::fixed, 2);
    return made.ec == std::errc{} ? std::string(digits, made.ptr) : std::string();
}

// Whether the cell is a plain number, as the calculators write one: a sign,
// digits and at most one decimal point.
bool IsNumber(std::string_view cell) {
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
                text += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
            }
        }
        text += "\r\n";
    }
    return text;
}

ResultTable CalculatorResults(HWND dialog, const CalculatorEntry& calculator, ItemHeading heading) {
    ResultTable table;
    if (heading == ItemHeading::With) {
        table.push_back({"Item", "Value"});
    }
    const PrintDescription& items = calculator.print;
    switch (items.lines) {
    case PrintedLines::None: AddTemplateItems(table, dialog, calculator); return table;
    case PrintedLines::FrequencyLine: AddListLine(table, dialog, BondControl::kFrequencyList); break;
    case PrintedLines::CertificateLines: AddCertificateLines(table, dialog); break;
    case PrintedLines::LoanExtraLines: AddListLine(table, dialog, LoanExtraControl::kFrequencyList); break;
    case PrintedLines::ItemsOnly:
    case PrintedLines::CashFlowTable: break;
    }
    const bool cashFlow = items.lines == PrintedLines::CashFlowTable;
    for (int id = items.firstItem; id < items.firstItem + items.itemCount; ++id) {
        const HWND label = GetDlgItem(dialog, LabelOf(id));
        if ((cashFlow && id == kCashFlowItem) || !label || !IsWindowEnabled(label)) {
            continue;
        }
        const char* listed = ShownListItem(dialog, calculator, id);
        const std::string text = listed ? listed : ControlText(dialog, id);
        const bool date = IsLoan(calculator) && IsDateField(calculator, id);
        table.push_back({LabelText(ControlText(dialog, LabelOf(id))), date ? DateCell(text) : text});
    }
    if (cashFlow) {
        AddCashFlows(table, dialog);
    }
    if (items.lines == PrintedLines::LoanExtraLines) {
        AddOneTimeExtras(table, dialog);
    }
    return table;
}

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
    return ScheduleCalculator(scheduleWindow) == kCmdLoanExtraPayments ? ExtraScheduleResults(LastExtraLoan)
                                                                       : ScheduleResults(LastLoan);
}
