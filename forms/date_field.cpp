#include "forms/date_field.h"

#include "forms/forms.h"
#include "platform/core/user.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::string ReadDateText(HWND dialog, int id) {
    const int length = GetWindowTextLength(GetDlgItem(dialog, id));
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const int count = GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(count > 0 ? count : 0));
    return text;
}

// The separators of the text, as many as the parser would let pass: beyond
// two it refuses the text before it compares counts.
std::int16_t SeparatorsOf(const std::string& text) {
    const auto count = std::count_if(text.begin(), text.end(), IsDateSeparator);
    return static_cast<std::int16_t>(std::min<std::ptrdiff_t>(count, 2));
}

} // namespace

void UpdateDateField(HWND dialog, int id, CalcDate& date) {
    std::string text = ReadDateText(dialog, id);
    // A keystroke or paste over a selection replaces the selected text whole:
    // none of its separators was deleted, so the count the parser holds the
    // text against is that of the text the keystroke leaves. Typed at the
    // caret, the count of the last parse stands.
    if (EditReplacedSelection(GetDlgItem(dialog, id))) {
        DateSeparatorCount = SeparatorsOf(text);
    }
    switch (ParseDateEntry(text.data(), date)) {
    case DateOutcome::Accept: break;
    case DateOutcome::RefuseKeystroke: RejectKeystroke(dialog, id); break;
    case DateOutcome::StartOver:
        MessageBeep(MB_ICONEXCLAMATION);
        SetDlgItemText(dialog, id, "");
        break;
    case DateOutcome::OnlyFebruary28:
        ShowFormMessage(dialog, "Only 28 days in February", "Data Entry");
        SendDlgItemMessage(dialog, id, WM_CHAR, VK_BACK, 0);
        break;
    }
}

BOOL DateFieldCommand(HWND dialog, int id, WORD notification, CalcDate& date) {
    if (notification != EN_UPDATE) {
        return FALSE;
    }
    UpdateDateField(dialog, id, date);
    return TRUE;
}
