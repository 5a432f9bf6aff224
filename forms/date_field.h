// The step every calculator with a date field shares: what a date field does
// when its text changes.
#pragma once

#include "forms/dates.h"
#include "platform/types.h"

// EN_UPDATE of a date field, for typed text and for text the program sets
// alike. The field's whole text goes to ParseDateEntry, into `date`: a date
// field has no text limit, and a check of only its first 10 characters would
// let anything typed behind a complete date ("12/31/19961") stand unchecked.
// Text typed or pasted over a selection is held against the separators of the
// text it leaves, not those of the text it replaced, so a date typed over
// another starts afresh.
// Then the field does what the parser asks: a refused character is taken back
// with a beep (RejectKeystroke); a deleted separator empties the field with a
// beep; 29 February of a common year is said in "Only 28 days in February"
// ("Data Entry", the box's beep the only one) and the digit just typed is taken
// back. The backspace goes to the date field itself, not to whatever has the
// focus, so it lands where the digit was while the box still holds the
// keyboard. Emptying the field or taking a character back changes its text
// again, so this runs once more, nested, on the new text before it returns.
void UpdateDateField(HWND dialog, int id, CalcDate& date);

// The part of WM_COMMAND for a date field: EN_UPDATE runs UpdateDateField and
// is handled (TRUE); the field's other notifications are not (FALSE).
BOOL DateFieldCommand(HWND dialog, int id, WORD notification, CalcDate& date);
