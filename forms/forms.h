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

#include <cstdint>
#include <span>
#include <string>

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

// The values of the open calculator; element k holds entry row k, the elements
// behind a calculator's rows further values of its own.
inline constexpr int kValueSlotCount = 11;
extern double ValueSlots[kValueSlotCount];

// A value v is shown only when -kPresetLimit <= v < kPresetLimit.
inline constexpr double kPresetLimit = 1.0E12;

// Room for the unknown's saved text: the longest field plus its terminator.
inline constexpr int kSavedTextSize = 41;

// A calculator's computation, reached by the command that opened it. It reads
// and writes ValueSlots only.
using Computation = void (*)(int unknown, int selector, int command);
struct ComputationEntry {
    int command;
    Computation compute;
};
// The program hands the engine its table of computations once, at start.
void UseComputations(std::span<const ComputationEntry> table);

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
int SwitchUnknown(HWND dialog, int buttonId, FieldTable table, int count, int unknown, char* savedText);

// Reads every known field of the first `count` rows into ValueSlots, stopping at
// the first one that is empty, too small or too long, with its message and the
// focus on it. Returns 0 when all are valid, 1 otherwise.
int ReadFields(HWND dialog, FieldTable table, int count, int unknown);

// Runs the command's computation under the hourglass, then writes every row
// back as ShownText gives it, blanking (with a message each) those out of the
// preset limits, too long or below their minimum. The rows must have numeric
// formats, which never print nothing: an empty text is a blanked row. Returns 1
// when all rows were written, 0 when at least one was blanked.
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
// Copies the unknown's field text, at most its row's length, into the saved text.
void SaveUnknownText(HWND dialog, FieldTable table, int count, int unknown, char* savedText);
// Calculate as most calculators do it: the known fields are read (on a bad one
// nothing more happens), the unknown's field is enabled, the computation runs
// and every row is written back, the unknown's new text is saved and the focus
// goes to the first field. The unknown stays enabled, showing the result, until
// another field becomes the unknown.
void CalculateUnknown(HWND dialog, FieldTable table, int count, int unknown, int selector, int command,
                      char* savedText);
// Cancel and the close box: no dialog is active any more, the menu is enabled
// again, the dialog goes and the main window gets the focus.
void CloseCalculator(HWND dialog);
// The warning beep, then a message box with the exclamation icon owned by the dialog.
void ShowFormMessage(HWND dialog, const char* text, const char* caption);
