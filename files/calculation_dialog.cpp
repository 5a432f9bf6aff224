#include "files/calculation_dialog.h"

#include "forms/box_lines.h"
#include "forms/dates.h"
#include "platform/core/user.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace {

std::string TextOf(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    const int length = GetWindowTextLength(control);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    const int count = GetWindowText(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(count, 0)));
    return text;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        text += (k ? "\r\n" : "") + lines[k];
    }
    return text;
}

// The option of the group's checked button; the first when none is checked.
std::string CheckedOption(HWND dialog, const SavedItem& item) {
    for (std::size_t k = 0; k < item.buttons.size(); ++k) {
        if (IsDlgButtonChecked(dialog, item.buttons[k])) {
            return item.options[k];
        }
    }
    return item.options.front();
}

std::string SelectedOption(HWND dialog, const SavedItem& item) {
    const LRESULT selection = SendDlgItemMessage(dialog, item.id, LB_GETCURSEL, 0, 0);
    const bool listed = selection >= 0 && static_cast<std::size_t>(selection) < item.options.size();
    return item.options[listed ? static_cast<std::size_t>(selection) : 0];
}

std::size_t OptionIndex(const SavedItem& item, const std::string& value) {
    return static_cast<std::size_t>(std::find(item.options.begin(), item.options.end(), value) -
                                    item.options.begin());
}

// The user's selection of an item: the list tells its dialog, as a click does.
void SelectListItem(HWND dialog, const SavedItem& item, const std::string& value) {
    const HWND list = GetDlgItem(dialog, item.id);
    const std::size_t index = OptionIndex(item, value);
    if (!IsWindowEnabled(list) || index >= item.options.size()) {
        return;
    }
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(item.id), MAKELPARAM(list.value, LBN_SELCHANGE));
}

// A click on the option's button, unless it is checked already: a click on
// the checked "-->" button would save its field's text over the saved one.
void ClickOption(HWND dialog, const SavedItem& item, const std::string& value) {
    const std::size_t index = OptionIndex(item, value);
    if (index >= item.buttons.size() || IsDlgButtonChecked(dialog, item.buttons[index])) {
        return;
    }
    SendDlgItemMessage(dialog, item.buttons[index], BM_CLICK, 0, 0);
}

// A whole date put into its field at once, as text pasted over the old one:
// none of the old text's separators was deleted, so the field's parser counts
// from none rather than refusing a date with fewer separators than the last.
void SetDateText(HWND dialog, int id, const std::string& text) {
    DateSeparatorCount = 0;
    SetDlgItemText(dialog, id, text.c_str());
}

// The order the steps of PutCalculation take the kinds in.
constexpr std::array kRestoreOrder = {SavedKind::List, SavedKind::Choice, SavedKind::Unknown,
                                      SavedKind::Date, SavedKind::Number, SavedKind::Text,
                                      SavedKind::Lines};

} // namespace

SavedCalculation TakeCalculation(HWND dialog, const CalculatorEntry& calculator) {
    SavedCalculation calculation;
    calculation.calculator = &calculator;
    for (const SavedItem& item : LayoutOf(calculator).items) {
        std::string& value = calculation.values[item.key];
        switch (item.kind) {
        case SavedKind::Number:
        case SavedKind::Date:
        case SavedKind::Text: value = TextOf(dialog, item.id); break;
        case SavedKind::Choice:
        case SavedKind::Unknown: value = CheckedOption(dialog, item); break;
        case SavedKind::List: value = SelectedOption(dialog, item); break;
        case SavedKind::Lines:
            calculation.values.erase(item.key);
            calculation.lines = BoxLines(TextOf(dialog, item.id));
            break;
        }
    }
    return calculation;
}

void PutCalculation(HWND dialog, const SavedCalculation& calculation) {
    const CalculationLayout layout = LayoutOf(*calculation.calculator);
    for (const SavedKind kind : kRestoreOrder) {
        for (const SavedItem& item : layout.items) {
            if (item.kind != kind) {
                continue;
            }
            const auto found = calculation.values.find(item.key);
            const std::string value = found == calculation.values.end() ? std::string() : found->second;
            switch (kind) {
            case SavedKind::List: SelectListItem(dialog, item, value); break;
            case SavedKind::Choice:
            case SavedKind::Unknown: ClickOption(dialog, item, value); break;
            case SavedKind::Date: SetDateText(dialog, item.id, value); break;
            case SavedKind::Number:
            case SavedKind::Text: SetDlgItemText(dialog, item.id, value.c_str()); break;
            case SavedKind::Lines:
                SetDlgItemText(dialog, item.id, JoinLines(calculation.lines).c_str());
                break;
            }
        }
    }
    SendDlgItemMessage(dialog, IDOK, BM_CLICK, 0, 0);
}
