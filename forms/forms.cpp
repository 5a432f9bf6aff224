/*
 * Carries a calculator's numbers from the dialog's edit controls through ValueSlots to its
 * computation and back. Typing reaches FilterField through FieldCommand or FilterFieldCommand;
 * Calculate runs ReadFields, the registered computation and ShownText in turn. Row k of the field
 * table and ValueSlots[k] belong together, so a `count` passed for a calculation must exceed
 * neither the table nor the slots. One text buffer, owned by the caller, remembers the unknown's
 * contents while its field is empty, and SwitchUnknown and CalculateUnknown keep it in step.
 * UseCalculators has to run before the first calculation, or no command finds its computation.
 */
#include "forms/forms.h"

#include "forms/box_lines.h"
#include "forms/number_text.h"
#include "forms/payment_frequencies.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "state/app_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A view that owns no rows: the table given to UseCalculators must outlive every lookup. Until
// then it is empty and lookups give nullptr.
CalculatorTable Calculators;

// A field's text, at most its row's maximum length, as every read of a field takes it.
std::string ReadFieldText(HWND dialog, const FieldSpec& row) {
    // One byte more than the row allows, for the terminator: maxLength 10 takes an 11-byte buffer.
    // The count returned leaves the terminator out, so the resize cuts the text to what was
    // copied.
    std::string text(static_cast<std::size_t>(row.maxLength) + 1, '\0');
    const int count = GetDlgItemText(dialog, row.id, text.data(), row.maxLength + 1);
    text.resize(static_cast<std::size_t>(count));
    return text;
}

// Out of the preset limits: v >= 1.0E12 or v < -1.0E12; a NaN is out too.
bool OutOfPresetLimits(double v) {
    // Written as a negated "inside" test because every comparison with a NaN is false; testing the
    // two outside ranges directly would let a NaN through.
    return !(v < kPresetLimit && v >= -kPresetLimit);
}

const ControlTemplate* FindControlTemplate(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& control : dialog.controls) {
        if (control.id == id) {
            return &control;
        }
    }
    return nullptr;
}

// The button style is the low nibble of a button's style.
bool IsRadioButton(const ControlTemplate* control) {
    // Accepts nullptr, so a FindControlTemplate result can be passed straight in.
    return control && control->cls == ControlClass::Button && (control->style & 0x0F) == BS_AUTORADIOBUTTON;
}

} // namespace

const CalculatorEntry* FindCalculator(CalculatorTable table, int command) {
    for (const CalculatorEntry& calculator : table) {
        if (calculator.command == command) {
            return &calculator;
        }
    }
    return nullptr;
}

void UseCalculators(CalculatorTable table) {
    Calculators = table;
}

const CalculatorEntry* FindRegisteredCalculator(int command) {
    return FindCalculator(Calculators, command);
}

void RejectKeystroke(HWND dialog, int id) {
    MessageBeep(MB_ICONEXCLAMATION);
    // Sent, not posted, so the character is gone on return. An edit control reports the deletion
    // with its own EN_UPDATE, so the filter can run again inside this call.
    SendDlgItemMessage(dialog, id, WM_CHAR, VK_BACK, 0);
}

int FindFieldRow(FieldTable table, int id, int count) {
    // The search stops at the table's end even when `count` is larger, but a miss still returns
    // `count` itself, so callers test `row < count`.
    const int rows = std::min(count, static_cast<int>(table.size()));
    for (int k = 0; k < rows; ++k) {
        if (table[static_cast<std::size_t>(k)].id == id) {
            return k;
        }
    }
    return count;
}

int SwitchUnknown(HWND dialog, int buttonId, FieldTable table, int count, int unknown,
                  std::span<char, kSavedTextSize> savedText) {
    const int next = buttonId - 10;
    // Without this return, a click on the current unknown's button after Calculate would empty and
    // disable the field that shows the result.
    if (next == unknown) {
        return unknown;
    }
    // The one buffer serves both fields, so the old text must be put back before the new one is
    // saved over it. With 103 unknown, a click on button 114 gives next = 104: field 103 gets the
    // buffer, 104's text goes into the buffer, then 104 is emptied and disabled.
    EnableWindow(GetDlgItem(dialog, unknown), TRUE);
    SetDlgItemText(dialog, unknown, savedText.data());
    const int row = FindFieldRow(table, next, count);
    if (row < count) {
        const std::string text = ReadFieldText(dialog, table[static_cast<std::size_t>(row)]);
        std::snprintf(savedText.data(), savedText.size(), "%s", text.c_str());
    }
    SetDlgItemText(dialog, next, "");
    EnableWindow(GetDlgItem(dialog, next), FALSE);
    return next;
}

std::string FormatField(const FieldSpec& row, double value) {
    return FormatNumber(row.format, value);
}

std::string ShownText(const FieldSpec& row, double value) {
    // The limits come first: a NaN would pass the two checks below.
    if (OutOfPresetLimits(value)) {
        return {};
    }
    std::string text = FormatField(row, value);
    // The minimum is compared with the value itself, not its rounded text: with a minimum of 1,
    // 0.999 is blanked even if two decimals would show it as 1.00.
    if (text.size() > static_cast<std::size_t>(row.maxLength) || row.minimum > value) {
        return {};
    }
    return text;
}

int ReadFields(HWND dialog, FieldTable table, int count, int unknown, const std::string& messagePrefix) {
    for (int k = 0; k < count; ++k) {
        const FieldSpec& row = table[static_cast<std::size_t>(k)];
        const std::string text = ReadFieldText(dialog, row);
        if (row.id == unknown) {
            // The unknown's slot is left as it was, so it may still hold an earlier value when the
            // computation starts.
            continue;
        }
        const double value = std::strtod(text.c_str(), nullptr);
        ValueSlots[k] = value;
        const char* message = nullptr;
        // Tested first because strtod gives 0 for an empty text, which would otherwise be judged
        // as an entered zero.
        if (text.empty()) {
            message = "Please enter data!";
        } else if (row.minimum > value) {
            message = "Number is too small!";
        } else if (!std::isfinite(value) ||
                   FormatField(row, value).size() > static_cast<std::size_t>(row.maxLength)) {
            // An exponent beyond the range of a double reads as infinity, which
            // is no amount at all.
            message = "Number is too large!";
        }
        if (message) {
            ShowFormMessage(dialog, (messagePrefix + message).c_str(), "Data Entry Error");
            SetFocus(GetDlgItem(dialog, row.id));
            return 1;
        }
    }
    return 0;
}

int ComputeAndShow(HWND dialog, FieldTable table, int count, int unknown, int selector, int command) {
    const CalculatorEntry* calculator = FindRegisteredCalculator(command);
    if (!calculator || !calculator->compute) {
        // Writing the rows back unchanged would pass the entries off as a result.
        ShowFormMessage(dialog, "This calculation is not available!", "Data Error");
        return 0;
    }
    const HCURSOR hourglass = LoadCursor(HINSTANCE{}, IDC_WAIT);
    // While the mouse is captured, windows get no WM_SETCURSOR, so moving the mouse does not
    // replace the hourglass during the computation.
    SetCapture(dialog);
    const HCURSOR previous = SetCursor(hourglass);
    calculator->compute(unknown, selector, command);
    SetCursor(previous);
    ReleaseCapture();

    int result = 1;
    for (int k = 0; k < count; ++k) {
        const FieldSpec& row = table[static_cast<std::size_t>(k)];
        const std::string text = ShownText(row, ValueSlots[k]);
        // One blanked row does not end the loop: the remaining rows are still written, and each
        // further failure brings its own message.
        if (text.empty()) {
            ShowFormMessage(dialog,
                            row.id == unknown ? "Unknown exceeds preset limits!"
                                              : "Number exceeds preset limits!",
                            "Data Error");
            result = 0;
        }
        SetDlgItemText(dialog, row.id, text.c_str());
    }
    return result;
}

void LimitFieldTexts(HWND dialog, FieldTable table, int count) {
    for (int k = 0; k < count; ++k) {
        const FieldSpec& row = table[static_cast<std::size_t>(k)];
        // This limit holds for typing and pasting, not for text set by the program, which is why
        // ShownText checks the length itself.
        SendDlgItemMessage(dialog, row.id, EM_LIMITTEXT, static_cast<WPARAM>(row.maxLength), 0);
    }
}

void FilterField(HWND dialog, FieldTable table, int count, int id) {
    const int row = FindFieldRow(table, id, count);
    if (row >= count) {
        return;
    }
    const FieldSpec& spec = table[static_cast<std::size_t>(row)];
    const std::string text = ReadFieldText(dialog, spec);
    // The whole text is checked again on each update, not just the last character, so a character
    // inserted in the middle is caught too.
    if (FilterEntry(text.c_str(), spec.charClass) > 0) {
        RejectKeystroke(dialog, id);
    }
}

BOOL FilterFieldCommand(HWND dialog, FieldTable table, int count, int id, WORD notification) {
    if (notification != EN_UPDATE || FindFieldRow(table, id, count) >= count) {
        return FALSE;
    }
    FilterField(dialog, table, count, id);
    return TRUE;
}

void FillListBox(HWND dialog, int id, std::span<const char* const> items, int selected) {
    for (const char* item : items) {
        // Items are appended and the list is not cleared first, so a second call on the same box
        // would double them.
        SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    SendDlgItemMessage(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void FillFrequencyList(HWND dialog, int id, int selected) {
    FillListBox(dialog, id, kPaymentFrequencyNames, selected);
}

void StartFields(HWND dialog, FieldTable table, int count, UnknownButtons buttons, int unknown) {
    LimitFieldTexts(dialog, table, count);
    // Reads the label texts, so a procedure that changes labels at start must do so before this or
    // name the buttons again.
    NameUnknownButtons(dialog, table, count);
    EnableWindow(GetDlgItem(dialog, unknown), FALSE);
    // Checking the button this way sends no click, so SwitchUnknown does not run; the saved text
    // is left for the caller to set up.
    CheckRadioButton(dialog, buttons.first, buttons.last, unknown + 10);
}

void NameUnknownButtons(HWND dialog, FieldTable table, int count) {
    for (int k = 0; k < count; ++k) {
        const int id = table[static_cast<std::size_t>(k)].id;
        const HWND button = GetDlgItem(dialog, id + 10);
        if (!button) {
            continue;
        }
        char label[64];
        // For field 104 the button is 114 and the label 304. A label beyond 63 characters is cut
        // to fit.
        GetDlgItemText(dialog, id + 200, label, sizeof label);
        const std::string name = std::string("Unknown: ") + label;
        SetAccessibleName(button, name.c_str());
    }
}

BOOL FieldCommand(HWND dialog, FieldTable table, int count, UnknownButtons buttons, int id, WORD notification,
                  int& unknown, std::span<char, kSavedTextSize> savedText) {
    // Fields are looked up before the button range, so an id that is in both counts as a field.
    if (FindFieldRow(table, id, count) < count) {
        if (notification != EN_UPDATE) {
            return FALSE;
        }
        FilterField(dialog, table, count, id);
        return TRUE;
    }
    // The notification is not examined: a repeat for the button already chosen ends in
    // SwitchUnknown's early return.
    if (id >= buttons.first && id <= buttons.last) {
        unknown = SwitchUnknown(dialog, id, table, count, unknown, savedText);
        return TRUE;
    }
    return FALSE;
}

void SaveUnknownText(HWND dialog, FieldTable table, int count, int unknown,
                     std::span<char, kSavedTextSize> savedText) {
    const int row = FindFieldRow(table, unknown, count);
    if (row < count) {
        const std::string text = ReadFieldText(dialog, table[static_cast<std::size_t>(row)]);
        std::snprintf(savedText.data(), savedText.size(), "%s", text.c_str());
    }
}

void CalculateUnknown(HWND dialog, FieldTable table, int count, int unknown, int selector, int command,
                      std::span<char, kSavedTextSize> savedText) {
    if (ReadFields(dialog, table, count, unknown) != 0) {
        return;
    }
    EnableWindow(GetDlgItem(dialog, unknown), TRUE);
    ComputeAndShow(dialog, table, count, unknown, selector, command);
    // Must follow the write-back, so that the buffer holds the new result. If 104 shows 360 and
    // field 103 then becomes the unknown, SwitchUnknown puts 360 back into 104; an older saved
    // text would replace the result.
    SaveUnknownText(dialog, table, count, unknown, savedText);
    // Needs a table with at least one row.
    SetFocus(GetDlgItem(dialog, table.front().id));
}

void MakeFocusedFieldUnknown(HWND dialog, const char* templateName) {
    const HWND focus = GetFocus();
    const DialogTemplate* dialogTemplate = templateName ? FindDialogTemplate(templateName) : nullptr;
    if (!focus || GetParent(focus) != dialog || !dialogTemplate) {
        return;
    }
    const int id = GetDlgCtrlID(focus);
    const ControlTemplate* field = FindControlTemplate(*dialogTemplate, id);
    // The template tells an edit field from other controls, and a field with no radio button at id
    // + 10 cannot be the unknown.
    if (!field || field->cls != ControlClass::Edit ||
        !IsRadioButton(FindControlTemplate(*dialogTemplate, id + 10))) {
        return;
    }
    const HWND button = GetDlgItem(dialog, id + 10);
    if (button && IsWindowEnabled(button)) {
        // The click comes back to the dialog as an ordinary WM_COMMAND, so the switch takes the
        // same path as the mouse.
        SendMessage(button, BM_CLICK, 0, 0);
    }
}

void CloseCalculator(HWND dialog) {
    if (!MayCloseCalculator(dialog)) {
        return;
    }
    // Cleared before the menu update and DestroyWindow, so whatever those two run, WM_DESTROY
    // handling included, finds no active dialog.
    ActiveDialog = HWND{};
    UpdateMenuState();
    DestroyWindow(dialog);
    SetFocus(MainWindow);
}

void ShowFormMessage(HWND dialog, const char* text, const char* caption) {
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(dialog, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

std::vector<std::string> ReadBoxLines(HWND box) {
    const int length = std::max(GetWindowTextLength(box), 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    // The reported length can be larger than the text really is, so the string is cut to the count
    // actually copied; a negative count becomes 0.
    text.resize(static_cast<std::size_t>(std::max(GetWindowText(box, text.data(), length + 1), 0)));
    return BoxLines(text);
}
