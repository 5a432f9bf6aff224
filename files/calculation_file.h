// A saved calculation (a .coinwise file): what a calculator's dialog shows of
// its entries, as plain data, and its text. The text is UTF-8, one key=value a
// line:
//
//   coinwise-calculation=1          the format and its version, always first
//   calculator=compound-interest    the calculator's key in the registry
//   unknown=future-value            the field whose "-->" button is checked
//   periods-per-year=4              each entry field's text, by its stable key
//   frequency=Monthly               a list's selected item, a radio group's
//                                   chosen button, by their texts
//   line=-1000 0                    the cash-flow box, one line each, in order
//
// Results are not stored: Calculate gives them again. A backslash and the
// two line breaks in a value are written "\\", "\n" and "\r".
//
// Reading and writing touch no window: the layout is read off the registry
// row and the dialog's template as plain data (the templates found by name in
// the module's resources, which the program hands the platform at start), so
// the format builds without Qt.
#pragma once

#include "forms/forms.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The version this program writes; a file of a higher one is refused.
inline constexpr int kCalculationFormatVersion = 1;
// The key of the first line.
inline constexpr std::string_view kFormatKey = "coinwise-calculation";
// Files larger than this are no calculation a dialog could have made.
inline constexpr std::size_t kLargestCalculationFile = 1 << 20;

// What one key of a calculation holds, as the dialog's template and the
// calculator's description say.
enum class SavedKind : std::uint8_t {
    Number,  // an entry field with a field table row: its filter and length
    Date,    // a date field: what the date parser accepts
    Text,    // an entry field with a text limit of its own (the loan's name)
    Choice,  // a group of radio buttons: the chosen button's text
    List,    // a list box: the selected item's text
    Lines,   // a multi-line box: one "line=" key per line
    Unknown, // the "-->" buttons: the key of the unknown's field
};

struct SavedItem {
    std::string key;
    SavedKind kind;
    int id;                                // the control; a radio group's first button
    const FieldSpec* field = nullptr;      // Number and Date: the field table's row
    int textLimit = 0;                     // Text: the most characters
    std::vector<int> buttons = {};         // Choice and Unknown: the buttons, in template order
    std::vector<std::string> options = {}; // Choice, List and Unknown: what the value may be
};

// Every key a calculator's file holds, in the order they are written.
struct CalculationLayout {
    const CalculatorEntry* calculator = nullptr;
    std::vector<SavedItem> items;
};

// The layout of a built calculator, from its registry row and its dialog's
// template (the kinds of its controls, the texts of its radio buttons). Results
// (static texts) and pictures (controls of the program's own classes) are left
// out; a calculator whose template the module's resources lack has no items.
CalculationLayout LayoutOf(const CalculatorEntry& calculator);

// One calculation as plain data: the calculator, a value for each key of its
// layout but the lines, and the lines.
struct SavedCalculation {
    const CalculatorEntry* calculator = nullptr;
    std::map<std::string, std::string> values;
    std::vector<std::string> lines;
};

// The key of each line of the multi-line box (SavedKind::Lines).
inline constexpr std::string_view kLineKey = "line";

// The file's text for the calculation, its keys in the layout's order; a key
// the calculation holds no value for is written empty. Texts are the dialog's
// (Latin-1) and are written as UTF-8.
std::string WriteCalculation(const CalculationLayout& layout, const SavedCalculation& calculation);

// Where a file is at fault, and what is wrong there, in a sentence for the user.
struct CalculationFault {
    int line = 0; // from 1
    std::string what;
};

struct CalculationRead {
    bool ok = false;
    SavedCalculation calculation; // whole when ok; texts in Latin-1, as the dialog takes them
    CalculationFault fault;       // when not ok
};

// Reads a whole file against the calculators of the table, checking every
// line: the first, the version, the calculator, each key known and given once,
// each text as its field's keystroke filter and length limit (a date as the
// date parser) would take it, each choice one the dialog offers, and no key
// missing. Touches no window; never fails on any input but with a fault.
CalculationRead ReadCalculation(std::string_view text, CalculatorTable table);
