// The form engine shared by every calculator: the field tables that describe a
// calculator's entry fields, the keystroke filter, reading and validating the
// known fields into ValueSlots, moving the unknown, and running a computation
// and writing every field back under the preset limits.
//
// Control ids follow two rules in every calculator dialog: the label of field N
// is N + 200, and the radio button that makes field N the unknown is N + 10.
#pragma once

#include "forms/field_format.h"
#include "platform/types.h"
#include "resources/control_ids.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The keystroke filter of a field.
using CharClass = std::int16_t;
inline constexpr CharClass kAnyText = 0;     // output-only rows; never filtered
inline constexpr CharClass kWholeNumber = 1; // digits, a sign first
inline constexpr CharClass kRealNumber = 2;  // digits, sign, one point, one exponent
inline constexpr CharClass kPrintable = 3;   // space to '~'
inline constexpr CharClass kYesNo = 4;       // "YyNn"
inline constexpr CharClass kAmount = 5;      // digits, sign first, one point, two decimals
inline constexpr CharClass kName = 6;        // letters, space and '.'
inline constexpr CharClass kDateText = 7;    // date rows: checked by the date parser instead

// One row of a field table.
struct FieldSpec {
    std::int16_t id;        // the entry field's control id
    double minimum;         // smaller values are refused when read and when written back
    std::int16_t maxLength; // the text limit, the read size, and the bound on the formatted value
    CharClass charClass;
    FieldFormat format; // one double in printf notation, checked as compiled; empty in date rows
};
using FieldTable = std::span<const FieldSpec>;

// Whether every row of a table has a control id: a table defined with fewer
// rows than its declaration gives it ends in rows of zeros.
constexpr bool EveryRowHasAnId(FieldTable table) {
    for (const FieldSpec& row : table) {
        if (row.id == 0) {
            return false;
        }
    }
    return true;
}

// The values of the open calculator; element k holds entry row k, the elements
// behind a calculator's rows further values of its own.
inline constexpr int kValueSlotCount = 11;
extern double ValueSlots[kValueSlotCount];

// A value v is shown only when -kPresetLimit <= v < kPresetLimit.
inline constexpr double kPresetLimit = 1.0E12;

// Room for the unknown's saved text: the longest field plus its terminator.
inline constexpr int kSavedTextSize = 41;

// A calculator's computation. It reads and writes ValueSlots only.
using Computation = void (*)(int unknown, int selector, int command);

// What a calculator's printout holds after its caption, besides its items.
enum class PrintedLines : std::int8_t {
    None,             // the calculator prints nothing of its own
    ItemsOnly,        // the items alone
    FrequencyLine,    // the frequency list's line first (the bond, the compared loans)
    CertificateLines, // the CD: its type, compounding period and term first
    CashFlowTable,    // discounted cash flow: item 1 is the table of flows
    LoanExtraLines,   // the loan with extra payments: the frequency first, the one-time extras last
    DatedFlowTable,   // dated cash flows: the items, then the table of flows, Date and Amount
};

// What printing needs of a calculator: its items are the fields (and their
// labels, field id + 200) firstItem .. firstItem + itemCount - 1, after the
// lines of its own kind. A row that prints nothing has no items.
struct PrintDescription {
    PrintedLines lines;
    std::int16_t firstItem;
    std::int16_t itemCount;
};
inline constexpr PrintDescription kPrintsNothing = {PrintedLines::None, 0, 0};
// The printout of the lines and the items from `first` to `last`.
constexpr PrintDescription PrintedItems(PrintedLines lines, int first, int last) {
    return {lines, static_cast<std::int16_t>(first), static_cast<std::int16_t>(last - first + 1)};
}

// The list of a FrequencyLine printout: the control just before its first item.
constexpr int FrequencyListOf(const PrintDescription& print) {
    return print.firstItem - 1;
}

// Whether the Print command prints the calculator's data while its dialog is open.
constexpr bool Prints(const PrintDescription& print) {
    return print.lines != PrintedLines::None;
}

// The items of one of a calculator's list boxes, in the order the dialog
// fills it: what a saved calculation may choose there without the dialog open.
struct ListItems {
    std::int16_t id;
    std::span<const char* const> items;
};

// One calculator as the program registers it: the menu command that opens it
// (and picks its computation), its dialog template and procedure, its
// computation, the context of its help topic, what its printout holds,
// stable names for it and its fields and choices, and the items of its lists. A command whose calculator
// is not built yet has a row with no template, procedure or computation.
// What a calculator's chart window shows, when it has one: its loan's
// schedule (the schedule window charts the same loan), the schedule of its
// loan with extra payments beside the same loan without them, its cash flows,
// the remaining principal of each loan it compares, its dated cash flows, or
// its asset's depreciation year by year (its schedule window charts the same).
enum class Charted : std::uint8_t {
    No,
    LoanSchedule,
    ExtraLoanSchedule,
    CashFlows,
    ComparedLoans,
    DatedCashFlows,
    Depreciation
};

struct CalculatorEntry {
    int command;
    const char* templateName;
    DLGPROC procedure;
    Computation compute;
    DWORD helpContext;
    PrintDescription print;
    const char* key;                       // a stable lower-case name, unique among the rows
    FieldTable fields;                     // the calculator's field table
    std::span<const FieldName> fieldNames; // a key for each row of `fields` and for each choice
    std::span<const ListItems> lists = {}; // the items of each list box named in `fieldNames`
    Charted chart = Charted::No;           // what File > Chart draws of it
    std::int16_t scheduleButton = 0;       // the button that opens its schedule window; 0: it has none
};
using CalculatorTable = std::span<const CalculatorEntry>;

// Whether the row's calculator is built: its row names its dialog's template.
// The registry gives every such row its procedure and computation (its rows as
// plain data leave them empty); a row that is not built opens nothing.
constexpr bool IsBuilt(const CalculatorEntry& calculator) {
    return calculator.templateName != nullptr;
}

// The row of the command, or nullptr when the table has none.
const CalculatorEntry* FindCalculator(CalculatorTable table, int command);

// The program hands the engine its table of calculators once, at start;
// ComputeAndShow finds each command's computation there.
void UseCalculators(CalculatorTable table);
// The row of the command in the table handed over, or nullptr.
const CalculatorEntry* FindRegisteredCalculator(int command);

// 0 when the text is empty or every character is accepted by the class;
// otherwise the position, from 1, of the first refused character.
std::int16_t FilterEntry(const char* text, CharClass charClass);

// The warning beep and a backspace sent at once to the field, deleting the
// character before the caret (normally the one just typed).
void RejectKeystroke(HWND dialog, int id);

// The index of the first of the first `count` rows with the id, or `count`.
int FindFieldRow(FieldTable table, int id, int count);

// Moves the unknown to the field of the clicked radio button (id - 10): the old
// unknown is enabled and gets the saved text back; the new one's text is saved,
// then it is emptied and disabled. Returns the new unknown's id; clicking the
// current unknown's button changes nothing.
int SwitchUnknown(HWND dialog, int buttonId, FieldTable table, int count, int unknown,
                  std::span<char, kSavedTextSize> savedText);

// Reads every known field of the first `count` rows into ValueSlots, stopping at
// the first one that is empty, too small or too long, with its message and the
// focus on it. Returns 0 when all are valid, 1 otherwise. A dialog of several
// loans puts the name of the loan at fault before the message ("Loan B: ").
int ReadFields(HWND dialog, FieldTable table, int count, int unknown, const std::string& messagePrefix = {});

// Runs the command's computation under the hourglass, then writes every row
// back as ShownText gives it, blanking (with a message each) those out of the
// preset limits, too long or below their minimum. The rows must have numeric
// formats, which never print nothing: an empty text is a blanked row. Returns 1
// when all rows were written, 0 when at least one was blanked. A command with
// no computation in the table handed to UseCalculators is a fault of the
// program, not of the entries: "This calculation is not available!" ("Data
// Error"), nothing is written back and the result is 0.
int ComputeAndShow(HWND dialog, FieldTable table, int count, int unknown, int selector, int command);

// The value in the row's format, as it would be shown.
std::string FormatField(const FieldSpec& row, double value);

// The text ComputeAndShow writes into the row's field for the value: the value
// in the row's format, or "" when the value is out of the preset limits, its
// text longer than the row's maximum length, or the value below the row's minimum.
std::string ShownText(const FieldSpec& row, double value);

// The steps every calculator's dialog procedure shares.

// EM_LIMITTEXT for each of the first `count` rows.
void LimitFieldTexts(HWND dialog, FieldTable table, int count);
// EN_UPDATE from an entry field: the filter, and RejectKeystroke on a refused character.
void FilterField(HWND dialog, FieldTable table, int count, int id);
// The part of WM_COMMAND for a calculator's entry fields with no unknown
// buttons: EN_UPDATE of the field of one of the first `count` rows runs
// FilterField. Returns TRUE for those, FALSE for every other command and
// notification.
BOOL FilterFieldCommand(HWND dialog, FieldTable table, int count, int id, WORD notification);
// Fills a list box with the items, in order, and selects the item at index
// `selected`; a selection set so sends no notification.
void FillListBox(HWND dialog, int id, std::span<const char* const> items, int selected);
// The same with the names of PaymentFrequencies (forms/payment_frequencies.h).
void FillFrequencyList(HWND dialog, int id, int selected);

// The "-->" buttons of a calculator, from `first` to `last`; button N + 10
// makes field N the unknown.
struct UnknownButtons {
    int first;
    int last;
};

// The part of WM_INITDIALOG that every calculator with unknown buttons shares:
// the text limits of the first `count` rows, the names of their "-->" buttons
// (NameUnknownButtons), and `unknown` as the unknown, its field disabled and
// its button checked.
void StartFields(HWND dialog, FieldTable table, int count, UnknownButtons buttons, int unknown);

// Gives the "-->" button (id + 10) of each of the first `count` rows that has
// one the accessible name "Unknown: " followed by the text of its row's label
// (id + 200), since the button's own text says nothing. Run again whenever a
// label's text changes.
void NameUnknownButtons(HWND dialog, FieldTable table, int count);

// The part of WM_COMMAND that every calculator shares, for the commands its
// own steps leave: EN_UPDATE of the field of one of the first `count` rows runs
// FilterField, and a click on one of the unknown buttons runs SwitchUnknown
// over those rows, keeping the new unknown in `unknown`. Returns TRUE for
// those, FALSE for every other command and for other notifications of the
// fields. Date rows belong to the date parser, not here.
BOOL FieldCommand(HWND dialog, FieldTable table, int count, UnknownButtons buttons, int id, WORD notification,
                  int& unknown, std::span<char, kSavedTextSize> savedText);
// Copies the unknown's field text, at most its row's length, into the saved text.
void SaveUnknownText(HWND dialog, FieldTable table, int count, int unknown,
                     std::span<char, kSavedTextSize> savedText);
// Calculate as most calculators do it: the known fields are read (on a bad one
// nothing more happens), the unknown's field is enabled, the computation runs
// and every row is written back, the unknown's new text is saved and the focus
// goes to the first field. The unknown stays enabled, showing the result, until
// another field becomes the unknown.
void CalculateUnknown(HWND dialog, FieldTable table, int count, int unknown, int selector, int command,
                      std::span<char, kSavedTextSize> savedText);
// F2 in a calculator made from the named template: the entry field with the
// focus becomes the unknown exactly as a click on its "-->" button (id + 10)
// would make it, the button taking the focus. Nothing happens when the focus is
// on no entry field of the dialog, when the template has no radio button at
// id + 10, or when that button is disabled.
void MakeFocusedFieldUnknown(HWND dialog, const char* templateName);
// Cancel and the close box: no dialog is active any more, the menu is enabled
// again, the dialog goes and the main window gets the focus; unless the
// program's file keeping (MayCloseCalculator) keeps it open, as when the user
// cancels the question whether to save its changes.
void CloseCalculator(HWND dialog);
// The lines of a multi-line box's whole text, as BoxLines (forms/box_lines.h)
// parts them; one empty line for a box with no text or no box.
std::vector<std::string> ReadBoxLines(HWND box);
// The warning beep, then a message box with the exclamation icon owned by the dialog.
void ShowFormMessage(HWND dialog, const char* text, const char* caption);
