#include "readout/readout.h"

#include "calc/interest/certificate_of_deposit.h"
#include "forms/payment_frequencies.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "resources/cash_flow_ids.h"
#include "resources/certificate_ids.h"
#include "resources/dated_flow_ids.h"
#include "resources/loan_extra_ids.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>

namespace {

// The CD's term unit when its list shows none.
constexpr int kMonths = 1;

std::string ControlText(HWND dialog, int id) {
    char text[kReadoutTextSize] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// The index selected in the list box, or -1 when none is (or there is no list).
int SelectedIndex(HWND dialog, int listId) {
    if (!GetDlgItem(dialog, listId)) {
        return -1;
    }
    return static_cast<int>(SendDlgItemMessage(dialog, listId, LB_GETCURSEL, 0, 0));
}

std::string FrequencyName(HWND dialog, int listId) {
    const int index = SelectedIndex(dialog, listId);
    return index >= 0 && index < kPaymentFrequencyCount ? PaymentFrequencies[index].name : "Semiannually";
}

// The first `count` words of the line, parted by spaces as the calculators
// read their boxes; "" for each word the line lacks.
std::vector<std::string> Words(std::string_view line, std::size_t count) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (words.size() < count) {
        at = std::min(line.find_first_not_of(' ', at), line.size());
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

std::string AsShown(std::string line) {
    line.resize(std::min<std::size_t>(line.size(), kReadoutTextSize - 1));
    return line;
}

// A line of the calculator's own kind: its label is always printed.
ReadoutRow OwnLine(int id, std::string label, std::string value) {
    return {id, RowRole::OwnLine, LabelState::Shown, std::move(label), std::move(value), std::nullopt};
}

// The list's label and the frequency it shows.
ReadoutRow ListLine(HWND dialog, int listId) {
    return OwnLine(listId, ControlText(dialog, LabelOf(listId)), FrequencyName(dialog, listId));
}

// The CD's type, its compounding period for compound interest, and its term.
void AddCertificateLines(std::vector<ReadoutRow>& rows, HWND dialog) {
    using namespace CertificateControl;
    const int type = IsDlgButtonChecked(dialog, kSimpleButton) ? kSimpleButton : kCompoundButton;
    rows.push_back(OwnLine(type, "CD Type:", ControlText(dialog, type)));
    if (type == kCompoundButton) {
        rows.push_back(ListLine(dialog, kPeriodList));
    }
    const int unit = SelectedIndex(dialog, kTermUnitList);
    const char* name =
        kTermUnitNames[unit >= 0 && unit < static_cast<int>(std::size(kTermUnitNames)) ? unit : kMonths];
    rows.push_back(
        OwnLine(kTermField, std::string("CD Term in ") + name + ":", ControlText(dialog, kTermField)));
}

// The flows as many periods as the count beside the box says, each line's
// first two words the flows out and in.
ReadoutTable CashFlowTable(HWND dialog) {
    using namespace CashFlowControl;
    ReadoutTable table{TableKind::CashFlows, {"Period", "CF Out", "CF In"}, {}};
    const int flows = std::atoi(ControlText(dialog, kFlowCountText).c_str());
    std::vector<std::string> lines = ReadBoxLines(GetDlgItem(dialog, kCashFlowBox));
    lines.resize(static_cast<std::size_t>(std::max(flows, 0)));
    for (std::size_t flow = 0; flow < lines.size(); ++flow) {
        const std::string text = AsShown(lines[flow]);
        std::vector<std::string> cells = Words(text, 2);
        cells.insert(cells.begin(), std::to_string(flow));
        table.lines.push_back({text, std::move(cells)});
    }
    return table;
}

// The one-time extras, a line of the box with a word in it each: a payment
// number and its amount.
ReadoutTable OneTimeTable(HWND dialog) {
    ReadoutTable table{TableKind::OneTimeExtras, {"Payment Number", "One-time Extra Payment"}, {}};
    for (const std::string& line : ReadBoxLines(GetDlgItem(dialog, LoanExtraControl::kOneTimeBox))) {
        std::vector<std::string> cells = Words(line, 2);
        if (!cells.front().empty()) {
            table.lines.push_back({AsShown(line), std::move(cells)});
        }
    }
    return table;
}

// The dated flows, a row a line of the box, its first two words the date and
// the amount.
ReadoutTable DatedFlowTable(HWND dialog) {
    ReadoutTable table{TableKind::DatedFlows, {"Date", "Amount"}, {}};
    for (const std::string& line : ReadBoxLines(GetDlgItem(dialog, DatedFlowControl::kFlowBox))) {
        const std::string text = AsShown(line);
        table.lines.push_back({text, Words(text, 2)});
    }
    return table;
}

const ControlTemplate* FindControl(const DialogTemplate* form, int id) {
    if (!form) {
        return nullptr;
    }
    const auto found = std::find_if(form->controls.begin(), form->controls.end(),
                                    [id](const ControlTemplate& control) { return control.id == id; });
    return found == form->controls.end() ? nullptr : &*found;
}

// The item a list shows: the one selected of the items the calculator's row
// names for it ("" when none is), or for a list the row does not name (the
// loan's), its selected frequency.
std::string ListItem(HWND dialog, const CalculatorEntry& calculator, int id) {
    for (const ListItems& list : calculator.lists) {
        if (list.id == id) {
            const int selected = SelectedIndex(dialog, id);
            return selected >= 0 && static_cast<std::size_t>(selected) < list.items.size()
                       ? list.items[static_cast<std::size_t>(selected)]
                       : "";
        }
    }
    return FrequencyName(dialog, id);
}

// The item's label and its field's text; a list shows its item.
ReadoutRow ItemRow(HWND dialog, const CalculatorEntry& calculator, const DialogTemplate* form, int id) {
    ReadoutRow row{id, RowRole::Item, LabelState::Hidden, "", "", std::nullopt};
    const HWND label = GetDlgItem(dialog, LabelOf(id));
    if (label && IsWindowEnabled(label)) {
        row.labelState = LabelState::Shown;
        row.label = ControlText(dialog, LabelOf(id));
    }
    const ControlTemplate* control = FindControl(form, id);
    row.value = control && control->cls == ControlClass::ListBox ? ListItem(dialog, calculator, id)
                                                                 : ControlText(dialog, id);
    return row;
}

// The items of a calculator that prints nothing of its own (the loan): each
// control of its template that has a label.
void AddTemplateItems(std::vector<ReadoutRow>& rows, HWND dialog, const CalculatorEntry& calculator,
                      const DialogTemplate* form) {
    for (const ControlTemplate& control : form ? form->controls : std::span<const ControlTemplate>{}) {
        if (control.id < LabelOf(0) && GetDlgItem(dialog, LabelOf(control.id))) {
            rows.push_back(ItemRow(dialog, calculator, form, control.id));
        }
    }
}

void AddItems(std::vector<ReadoutRow>& rows, HWND dialog, const CalculatorEntry& calculator,
              const DialogTemplate* form) {
    const PrintDescription& items = calculator.print;
    if (items.lines == PrintedLines::None) {
        AddTemplateItems(rows, dialog, calculator, form);
        return;
    }
    for (int id = items.firstItem; id < items.firstItem + items.itemCount; ++id) {
        rows.push_back(ItemRow(dialog, calculator, form, id));
        if (items.lines == PrintedLines::CashFlowTable && id == CashFlowControl::kCashFlowBox) {
            rows.back().table = CashFlowTable(dialog);
        }
    }
}

// Where a row stands on the dialog: its label's place, else its control's,
// top to bottom and left to right; a row of neither stays after the one
// before it.
void SortByPlace(std::vector<ReadoutRow>& rows, const DialogTemplate* form) {
    std::vector<std::pair<std::pair<int, int>, ReadoutRow>> placed;
    std::pair<int, int> place{0, 0};
    for (ReadoutRow& row : rows) {
        const ControlTemplate* label = FindControl(form, LabelOf(row.id));
        if (const ControlTemplate* control = label ? label : FindControl(form, row.id)) {
            place = {control->y, control->x};
        }
        placed.emplace_back(place, std::move(row));
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    rows.clear();
    for (auto& entry : placed) {
        rows.push_back(std::move(entry.second));
    }
}

} // namespace

Readout ReadoutOf(HWND dialog, const CalculatorEntry& calculator) {
    Readout readout;
    readout.calculator = &calculator;
    char caption[kReadoutTextSize] = "";
    GetWindowText(dialog, caption, sizeof caption);
    readout.caption = caption;
    const DialogTemplate* form = FindDialogTemplate(calculator.templateName ? calculator.templateName : "");
    std::vector<ReadoutRow>& rows = readout.rows;
    switch (calculator.print.lines) {
    case PrintedLines::FrequencyLine:
        rows.push_back(ListLine(dialog, FrequencyListOf(calculator.print)));
        break;
    case PrintedLines::CertificateLines: AddCertificateLines(rows, dialog); break;
    case PrintedLines::LoanExtraLines:
        rows.push_back(ListLine(dialog, LoanExtraControl::kFrequencyList));
        break;
    case PrintedLines::None:
    case PrintedLines::ItemsOnly:
    case PrintedLines::CashFlowTable:
    case PrintedLines::DatedFlowTable: break;
    }
    AddItems(rows, dialog, calculator, form);
    if (calculator.print.lines == PrintedLines::LoanExtraLines) {
        using LoanExtraControl::kOneTimeBox;
        rows.push_back({kOneTimeBox, RowRole::AfterItems, LabelState::Shown,
                        ControlText(dialog, LabelOf(kOneTimeBox)), "", OneTimeTable(dialog)});
    }
    if (calculator.print.lines == PrintedLines::DatedFlowTable) {
        using DatedFlowControl::kFlowBox;
        rows.push_back({kFlowBox, RowRole::AfterItems, LabelState::Shown,
                        ControlText(dialog, LabelOf(kFlowBox)), "", DatedFlowTable(dialog)});
    }
    SortByPlace(rows, form);
    return readout;
}

std::string ItemName(const ReadoutRow& row) {
    std::string name = row.label;
    while (!name.empty() && (name.back() == ' ' || name.back() == ':')) {
        name.pop_back();
    }
    return name;
}
