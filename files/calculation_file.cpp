#include "files/calculation_file.h"

#include "forms/dates.h"
#include "platform/kernel/module_resources.h"
#include "platform/kernel/text_encoding.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

namespace {

// A button's kind is the low bits of its style.
constexpr DWORD kButtonKindMask = 0x000F;
// What one entry field holds, and what the multi-line box holds in all.
constexpr std::size_t kLongestFieldText = 32767;
constexpr std::size_t kLongestBoxText = 65535;
// The byte order mark some editors put before a UTF-8 text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The style also carries flags such as WS_GROUP, so the kind is compared after masking; a plain
// equality would miss the first button of a group.
bool IsRadioButton(const ControlTemplate& control) {
    return control.cls == ControlClass::Button && (control.style & kButtonKindMask) == BS_AUTORADIOBUTTON;
}

// A button's text as the user reads it: without the '&' of its mnemonic.
std::string ShownText(const char* text) {
    std::string shown;
    for (const char* c = text ? text : ""; *c != '\0'; ++c) {
        // The character after '&' is copied unexamined, so "&Monthly" gives "Monthly" and "A && B"
        // gives "A & B". A lone '&' at the very end stays.
        if (*c == '&' && c[1] != '\0') {
            ++c;
        }
        shown += *c;
    }
    return shown;
}

// The pointer leads into the field table itself, and layouts keep it, so the table must outlive
// them. Null means the id has no row.
const FieldSpec* RowOf(FieldTable fields, int id) {
    const auto row =
        std::find_if(fields.begin(), fields.end(), [id](const FieldSpec& spec) { return spec.id == id; });
    return row == fields.end() ? nullptr : &*row;
}

const FieldName* NameOf(std::span<const FieldName> names, int id) {
    const auto name =
        std::find_if(names.begin(), names.end(), [id](const FieldName& n) { return n.id == id; });
    return name == names.end() ? nullptr : &*name;
}

// The "-->" buttons: radio buttons at id + 10 of a named entry field.
SavedItem UnknownItem(const CalculatorEntry& calculator, std::span<const ControlTemplate> controls) {
    // The item stands for several buttons and no one control, hence the id 0. Its buttons and
    // options grow in step: the option at an index is the key of the field whose button is at that
    // index.
    SavedItem item{"unknown", SavedKind::Unknown, 0};
    for (const ControlTemplate& control : controls) {
        // A button with id 110 belongs to the field with id 100. The button counts only if that
        // field has both a name and a field table row.
        const FieldName* name = NameOf(calculator.fieldNames, control.id - 10);
        if (IsRadioButton(control) && name && RowOf(calculator.fields, name->id)) {
            item.buttons.push_back(control.id);
            item.options.emplace_back(name->key);
        }
    }
    return item;
}

// The radio buttons from the one at `first` up to the next control that starts
// a group.
void AddRadioGroup(SavedItem& item, std::span<const ControlTemplate> controls, std::size_t first) {
    for (std::size_t k = first; k < controls.size() && IsRadioButton(controls[k]); ++k) {
        // The first button normally carries WS_GROUP itself, so the flag ends the group only from
        // the second one on; otherwise the group would come out empty.
        if (k > first && (controls[k].style & WS_GROUP)) {
            break;
        }
        item.buttons.push_back(controls[k].id);
        item.options.push_back(ShownText(controls[k].text));
    }
}

// Appends the item for one named control, its kind chosen by the control's class and style. False
// means the control has nothing to save or is not in the template; LayoutOf then simply goes on.
// The layout's calculator must already be set.
bool AddItem(CalculationLayout& layout, const FieldName& name, std::span<const ControlTemplate> controls) {
    const CalculatorEntry& calculator = *layout.calculator;
    const auto control = std::find_if(controls.begin(), controls.end(),
                                      [&](const ControlTemplate& c) { return c.id == name.id; });
    if (control == controls.end()) {
        return false;
    }
    SavedItem item{name.key, SavedKind::Number, name.id};
    switch (control->cls) {
    case ControlClass::Static: return false; // a result
    case ControlClass::Custom: return false; // a picture of the program's own holds nothing to save
    case ControlClass::Edit:
        item.field = RowOf(calculator.fields, name.id);
        // The multi-line style is tested first, so a box is Lines whether or not it has a field
        // table row.
        if (control->style & ES_MULTILINE) {
            item.kind = SavedKind::Lines;
        } else if (item.field && item.field->charClass == kDateText) {
            item.kind = SavedKind::Date;
        } else if (item.field && item.field->charClass != kAnyText) {
            // Number is given only to a field with a row, which lets CheckValue use the row's
            // length and filter without a null test.
            item.kind = SavedKind::Number;
        } else if (name.textLimit > 0) {
            item.kind = SavedKind::Text;
            item.textLimit = name.textLimit;
        } else {
            return false;
        }
        break;
    case ControlClass::ListBox: {
        item.kind = SavedKind::List;
        for (const ListItems& list : calculator.lists) {
            if (list.id == name.id) {
                item.options.assign(list.items.begin(), list.items.end());
            }
        }
        // A list without known items is dropped: reading the dialog falls back to the first
        // option, which must therefore exist.
        if (item.options.empty()) {
            return false;
        }
        break;
    }
    case ControlClass::Button:
        if (!IsRadioButton(*control)) {
            return false;
        }
        item.kind = SavedKind::Choice;
        // The named control is the group's first button; its index in the template is where the
        // walk over the following buttons starts.
        AddRadioGroup(item, controls, static_cast<std::size_t>(control - controls.begin()));
        break;
    }
    layout.items.push_back(std::move(item));
    return true;
}

// ---- Text ---------------------------------------------------------------------

std::string EscapedUtf8(std::string_view latin1) {
    // Escaping the line breaks keeps a value on one line of the file, and escaping the backslash
    // keeps the two apart: a typed backslash followed by n is written with two backslashes and
    // comes back as typed, not as a line break.
    std::string out;
    for (const char c : latin1) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        // Where char is signed, a Latin-1 letter such as 0xE9 is negative; the cast gives its code
        // from 0 to 255.
        default: AppendUtf8FromLatin1(out, static_cast<unsigned char>(c)); break;
        }
    }
    return out;
}

// The value's escapes undone and its UTF-8 turned into the dialogs' Latin-1;
// a fault for an unknown escape, or for a text that is no UTF-8 or holds a
// character beyond Latin-1 that no field can hold.
enum class TextFault : std::uint8_t { None, Escape, Encoding };
// Escapes are undone on the raw bytes before the encoding is checked, which cannot split a
// character, as every byte of a multi-byte UTF-8 sequence is above 0x7F. On a fault, out keeps its
// former content.
TextFault DecodeValue(std::string_view value, std::string& out) {
    std::string unescaped;
    for (std::size_t k = 0; k < value.size(); ++k) {
        if (value[k] != '\\') {
            unescaped += value[k];
            continue;
        }
        // A backslash that ends the value gets '\0' as its partner, which matches no escape and so
        // is a fault.
        const char next = k + 1 < value.size() ? value[k + 1] : '\0';
        switch (next) {
        case '\\': unescaped += '\\'; break;
        case 'n': unescaped += '\n'; break;
        case 'r': unescaped += '\r'; break;
        default: return TextFault::Escape;
        }
        ++k;
    }
    std::optional<std::string> latin1 = Latin1FromUtf8(unescaped);
    if (!latin1) {
        return TextFault::Encoding;
    }
    out = std::move(*latin1);
    return TextFault::None;
}

// Whether a tab is one of the characters a text may hold: a line of the
// multi-line box takes one, an entry field none.
enum class Tabs : bool { Refused, Allowed };

bool HasControlCharacter(std::string_view text, Tabs tabs) {
    return std::any_of(text.begin(), text.end(), [tabs](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && !(tabs == Tabs::Allowed && c == '\t')) || u == 0x7F;
    });
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// ---- Reading ------------------------------------------------------------------

// The file's lines, each without its line end ("\n" or "\r\n").
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The lines are views into the text, which must outlive them. Empty lines are kept so that
    // index k is always line k + 1, while a final "\n" adds no line: "a\n\nb\n" gives "a", "" and
    // "b".
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// The result's ok stays false and its calculation empty, so nothing read before the fault reaches
// the caller.
CalculationRead Fault(int line, std::string what) {
    CalculationRead read;
    read.fault = {line, std::move(what)};
    return read;
}

// The whole date as a text set into its field at once: none of the separators
// of an earlier text were deleted, so the parser starts from no count.
bool DateAccepted(const std::string& text) {
    if (text.size() > kLongestFieldText) {
        return false;
    }
    // The count is shared with the date fields, so it is put back after the parse; a file being
    // read then leaves a date half typed in a dialog as it was.
    const std::int16_t separators = DateSeparatorCount;
    DateSeparatorCount = 0;
    std::string copy = text;
    CalcDate date;
    const DateOutcome outcome = ParseDateEntry(copy.data(), date);
    DateSeparatorCount = separators;
    return outcome == DateOutcome::Accept;
}

// Empty when the value is one the item's control can hold; else what is wrong.
std::string CheckValue(const SavedItem& item, const std::string& value) {
    switch (item.kind) {
    case SavedKind::Number:
        if (value.size() > static_cast<std::size_t>(item.field->maxLength)) {
            return "The text of " + Quoted(item.key) + " is too long for its field!";
        }
        if (FilterEntry(value.c_str(), item.field->charClass) != 0) {
            return "The text of " + Quoted(item.key) + " is not accepted by its field!";
        }
        return {};
    case SavedKind::Date:
        return DateAccepted(value) ? std::string() : Quoted(item.key) + " is not a date its field accepts!";
    case SavedKind::Text:
        if (value.size() > static_cast<std::size_t>(item.textLimit)) {
            return "The text of " + Quoted(item.key) + " is too long for its field!";
        }
        if (HasControlCharacter(value, Tabs::Refused)) {
            return "The text of " + Quoted(item.key) + " is not accepted by its field!";
        }
        return {};
    case SavedKind::Choice:
    case SavedKind::List:
    case SavedKind::Unknown:
        if (std::find(item.options.begin(), item.options.end(), value) == item.options.end()) {
            return Quoted(item.key) + " has no choice " + Quoted(value) + "!";
        }
        return {};
    case SavedKind::Lines: return {};
    }
    return {};
}

const CalculatorEntry* CalculatorOfKey(CalculatorTable table, std::string_view key) {
    for (const CalculatorEntry& calculator : table) {
        // A row without a key is passed over before the comparison, which must not be given a null
        // pointer.
        if (IsBuilt(calculator) && calculator.key && key == calculator.key) {
            return &calculator;
        }
    }
    return nullptr;
}

constexpr std::string_view kNotCalculation = "This file is not a Coinwise calculation!";

// The number of the first line that holds a NUL, which no text file does, or 0.
int FirstLineWithNul(const std::vector<std::string_view>& lines) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].find('\0') != std::string_view::npos) {
            return static_cast<int>(k + 1);
        }
    }
    return 0;
}

// The first line: the format's key and a version this program reads.
std::string CheckFirstLine(std::string_view line) {
    if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        line.remove_prefix(kByteOrderMark.size());
    }
    if (line.size() <= kFormatKey.size() || line.substr(0, kFormatKey.size()) != kFormatKey ||
        line[kFormatKey.size()] != '=') {
        return std::string(kNotCalculation);
    }
    const std::string_view digits = line.substr(kFormatKey.size() + 1);
    unsigned version = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
    const bool allDigits =
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!allDigits || digits.empty()) {
        return std::string(kNotCalculation);
    }
    if (error == std::errc::result_out_of_range || version > kCalculationFormatVersion) {
        return "This file was written by a newer Coinwise and cannot be opened here!";
    }
    return version == 0 ? std::string(kNotCalculation) : std::string();
}

} // namespace

// The unknown comes first, then the items in the order of the calculator's field names, which is
// thus the order of the written keys. A calculator without a template gives a layout with no
// items.
CalculationLayout LayoutOf(const CalculatorEntry& calculator) {
    CalculationLayout layout;
    layout.calculator = &calculator;
    const DialogTemplate* dialog =
        calculator.templateName ? FindDialogTemplate(calculator.templateName) : nullptr;
    if (!dialog) {
        return layout;
    }
    SavedItem unknown = UnknownItem(calculator, dialog->controls);
    if (!unknown.buttons.empty()) {
        layout.items.push_back(std::move(unknown));
    }
    for (const FieldName& name : calculator.fieldNames) {
        AddItem(layout, name, dialog->controls);
    }
    return layout;
}

// The layout's calculator must be set and have a key. A value absent from the calculation is
// written as an empty text.
std::string WriteCalculation(const CalculationLayout& layout, const SavedCalculation& calculation) {
    std::string text = std::string(kFormatKey) + "=" + std::to_string(kCalculationFormatVersion) + "\n";
    text += "calculator=" + std::string(layout.calculator->key) + "\n";
    for (const SavedItem& item : layout.items) {
        if (item.kind == SavedKind::Lines) {
            // A box without text still has one empty line, as LinesOf gives it, so "line=" is
            // written and the reader does not find the key missing.
            for (const std::string& line : calculation.lines) {
                text += std::string(kLineKey) + "=" + EscapedUtf8(line) + "\n";
            }
            continue;
        }
        const auto value = calculation.values.find(item.key);
        text += item.key + "=" + EscapedUtf8(value == calculation.values.end() ? "" : value->second) + "\n";
    }
    return text;
}

namespace {

// What the lines after the first have given so far.
struct Reading {
    CalculatorTable table;
    CalculationLayout layout; // without a calculator until its line is read
    SavedCalculation calculation;
    std::set<std::string> seen; // the items given, the box's once any line of it is
    std::size_t boxText = 0;    // the box's text so far, with its line breaks
    std::string value;          // the line's value, decoded
};

// The calculator's line, which must come before every item.
std::string TakeCalculator(Reading& reading, const std::string& key) {
    if (key != "calculator") {
        return "The file names no calculator!";
    }
    const CalculatorEntry* calculator = CalculatorOfKey(reading.table, reading.value);
    if (!calculator) {
        return "There is no calculator " + Quoted(reading.value) + "!";
    }
    reading.layout = LayoutOf(*calculator);
    reading.calculation.calculator = calculator;
    return {};
}

// One line of the box, which with those before it must fit the box.
std::string TakeBoxLine(Reading& reading, const SavedItem& box) {
    reading.boxText += reading.value.size() + (reading.calculation.lines.empty() ? 0 : 2);
    if (HasControlCharacter(reading.value, Tabs::Allowed) || reading.boxText > kLongestBoxText) {
        return "The line is not one the box can hold!";
    }
    reading.seen.insert(box.key);
    reading.calculation.lines.push_back(reading.value);
    return {};
}

// One item's value, given once and accepted by its field.
std::string TakeValue(Reading& reading, const SavedItem& item, const std::string& key) {
    if (!reading.seen.insert(key).second) {
        return Quoted(key) + " is given twice!";
    }
    if (std::string wrong = CheckValue(item, reading.value); !wrong.empty()) {
        return wrong;
    }
    reading.calculation.values[key] = reading.value;
    return {};
}

// One line after the first: empty, or key=value naming the calculator or one
// of its items. What is wrong with it, or nothing.
std::string TakeLine(Reading& reading, std::string_view line) {
    if (line.empty()) {
        return {};
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return "This line is not of the form key=value!";
    }
    const std::string key(line.substr(0, equals));
    switch (DecodeValue(line.substr(equals + 1), reading.value)) {
    case TextFault::None: break;
    case TextFault::Escape: return "The value holds a backslash that escapes nothing known!";
    case TextFault::Encoding: return "The value holds a character no field can show!";
    }
    if (!reading.layout.calculator) {
        return TakeCalculator(reading, key);
    }
    const auto item =
        std::find_if(reading.layout.items.begin(), reading.layout.items.end(), [&](const SavedItem& i) {
            return i.kind == SavedKind::Lines ? key == kLineKey : i.key == key;
        });
    if (item == reading.layout.items.end()) {
        return "The calculator has no item " + Quoted(key) + "!";
    }
    return item->kind == SavedKind::Lines ? TakeBoxLine(reading, *item) : TakeValue(reading, *item, key);
}

// What a file read to its end lacks: its calculator or one of its items.
std::string CheckComplete(const Reading& reading) {
    if (!reading.layout.calculator) {
        return "The file is cut short: it names no calculator!";
    }
    for (const SavedItem& item : reading.layout.items) {
        if (!reading.seen.contains(item.key)) {
            const std::string missing = item.kind == SavedKind::Lines ? std::string(kLineKey) : item.key;
            return "The file is cut short: " + Quoted(missing) + " is missing!";
        }
    }
    return {};
}

} // namespace

CalculationRead ReadCalculation(std::string_view text, CalculatorTable table) {
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty()) {
        return Fault(1, std::string(kNotCalculation));
    }
    if (const int line = FirstLineWithNul(lines); line > 0) {
        return Fault(line, std::string(kNotCalculation));
    }
    if (std::string wrong = CheckFirstLine(lines[0]); !wrong.empty()) {
        return Fault(1, std::move(wrong));
    }
    Reading reading;
    reading.table = table;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        if (std::string wrong = TakeLine(reading, lines[k]); !wrong.empty()) {
            return Fault(static_cast<int>(k + 1), std::move(wrong));
        }
    }
    if (std::string wrong = CheckComplete(reading); !wrong.empty()) {
        return Fault(static_cast<int>(lines.size() + 1), std::move(wrong));
    }
    CalculationRead read;
    read.ok = true;
    read.calculation = std::move(reading.calculation);
    return read;
}
