// What a calculator shows, read off its open dialog once: its caption, a row
// per line it shows (label and value) in the dialog's order, top to bottom,
// and the tables of its boxes. The printout, the files that export it, the
// clipboard and the command line all take this one list, so that a new
// calculator is taught to none of them: its registry row (CalculatorEntry's
// printout) says which items it shows and which lines of its own kind.
#pragma once

#include "forms/forms.h"
#include "platform/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where the printout puts a row.
enum class RowRole : std::uint8_t {
    OwnLine, // a line of the calculator's kind, before the items (the bond's frequency, the CD's type, ...)
    Item,    // one of its items, a field and its label
    AfterItems, // after the items (the loan with extra payments' one-time extras)
};

// A disabled label (the annuity's balloon under Future Value) is not shown:
// the printout leaves the label out, the tables the row.
enum class LabelState : bool { Hidden, Shown };

// One line of a box that the calculator reads as a table.
struct ReadoutLine {
    std::string text;               // the line as the box holds it, at most kReadoutTextSize - 1 characters
    std::vector<std::string> cells; // its cells under the table's headings; an absent word is ""
};

struct ReadoutTable {
    std::vector<std::string> headings;
    std::vector<ReadoutLine> lines;
};

struct ReadoutRow {
    int id; // the control whose text is the value (the checked button, the list, the box)
    RowRole role;
    LabelState labelState;
    std::string label;                 // as the dialog shows it, its colon kept; "" when hidden
    std::string value;                 // the field's text, or the item the list or button shows
    std::optional<ReadoutTable> table; // the box's table, when the row stands for one
};

struct Readout {
    const CalculatorEntry* calculator = nullptr;
    std::string caption;          // the dialog's caption as it stands
    std::vector<ReadoutRow> rows; // in the dialog's order, by where each label stands
};

// A text read from a control: at most 79 characters.
inline constexpr int kReadoutTextSize = 80;

// The readout of the calculator's open dialog. Its items are the registry
// row's printed items, firstItem on, or for a calculator that prints nothing
// of its own (the loan) each labelled control of its template; a list among
// them shows its selected frequency. A list that shows nothing reads
// "Semiannually".
Readout ReadoutOf(HWND dialog, const CalculatorEntry& calculator);

// The row's label as a heading: without the colon (and spaces) that end it.
std::string ItemName(const ReadoutRow& row);
