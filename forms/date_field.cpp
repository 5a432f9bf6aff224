#include "forms/date_field.h"

#include "forms/forms.h"
#include "platform/user.h"

#include <string>

namespace {

std::string ReadDateText(HWND dialog, int id) {
    const int length = GetWindowTextLength(GetDlgItem(dialog, id));
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const int count = GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(count > 0 ? count : 0));
    return text;
}

} // namespace

void UpdateDateField(HWND dialog, int id, CalcDate& date) {
    std::string text = ReadDateText(dialog, id);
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
