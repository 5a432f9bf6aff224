// The dialog manager's keyboard: Tab and Shift+Tab through the controls that
// take the focus, the arrow keys within a group, Enter for the default button,
// Esc for Cancel, and Alt with a letter for the owner's menu.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

bool TakesFocus(const WindowObject& control) {
    if (control.type == WindowType::Static) {
        return false;
    }
    if (control.type == WindowType::Button && (control.style & 0x0F) == BS_GROUPBOX) {
        return false;
    }
    return control.widget && control.widget->isEnabled() && !control.widget->isHidden();
}

bool IsPushButton(const WindowObject& control) {
    const DWORD kind = control.style & 0x0F;
    return control.type == WindowType::Button && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
}

bool IsRadioButton(const WindowObject& control) {
    return control.type == WindowType::Button && (control.style & 0x0F) == BS_AUTORADIOBUTTON;
}

// Controls that keep the arrow keys (to move the caret or the selection) and,
// for multi-line fields that ask for it, Enter.
bool WantsArrows(const WindowObject& control) {
    if (control.type == WindowType::Custom) { // a window of the program's own class says so itself
        return (SendMessage(control.handle, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS) != 0;
    }
    return control.type == WindowType::Edit || control.type == WindowType::MultiEdit ||
           control.type == WindowType::ListBox;
}
bool WantsReturn(const WindowObject& control) {
    return control.type == WindowType::MultiEdit && (control.style & ES_WANTRETURN);
}

// The next (or previous) control of the same group that can take the focus;
// a group runs from a WS_GROUP control to the control before the next one.
HWND NextGroupItem(DialogWindow& dialog, HWND control, bool previous) {
    const auto& list = dialog.controls;
    const auto at = std::find(list.begin(), list.end(), control);
    if (at == list.end()) {
        return control;
    }
    std::size_t first = static_cast<std::size_t>(at - list.begin());
    while (first > 0 && !(FindWindowObject(list[first])->style & WS_GROUP)) {
        --first;
    }
    std::size_t end = static_cast<std::size_t>(at - list.begin()) + 1;
    while (end < list.size() && !(FindWindowObject(list[end])->style & WS_GROUP)) {
        ++end;
    }
    const std::size_t count = end - first;
    std::size_t index = static_cast<std::size_t>(at - list.begin()) - first;
    for (std::size_t step = 1; step < count; ++step) {
        index = previous ? (index + count - 1) % count : (index + 1) % count;
        WindowObject* candidate = FindWindowObject(list[first + index]);
        if (candidate && TakesFocus(*candidate)) {
            return candidate->handle;
        }
    }
    return control;
}

void PressButton(WindowObject& dialog, int id) {
    const HWND button = GetDlgItem(dialog.handle, id);
    if (button && !IsWindowEnabled(button)) {
        return;
    }
    SendMessage(dialog.handle, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(button.value, BN_CLICKED));
}

// Alt and a letter or a digit, without Ctrl: a menu's key, never a character
// for a field. A control's own letter ("&OK") is taken by the toolkit before
// the keystroke is queued, so one that arrives here belongs to no control.
bool IsMenuKey(Qt::KeyboardModifiers modifiers, WPARAM key) {
    const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    return letterOrDigit && (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier);
}

// A dialog has no menu of its own: Alt and a menu's letter opens the menu of
// the frame that owns it, unless the frame is disabled (a modal dialog's
// owner is). Alt with Shift names no menu.
void OpenOwnersMenu(const DialogWindow& dialog, Qt::KeyboardModifiers modifiers, WORD key) {
    WindowObject* owner = FindWindowObject(dialog.parent);
    while (owner && owner->type == WindowType::Dialog) {
        owner = FindWindowObject(owner->parent);
    }
    if (owner && owner->type == WindowType::Frame && IsWindowEnabled(owner->handle) &&
        !(modifiers & Qt::ShiftModifier)) {
        OpenMenuOfKey(owner->handle, key);
    }
}

bool HandleDialogKey(DialogWindow& dialog, WindowObject& target, const MSG& msg) {
    const auto* key = msg.input ? msg.input->event.get() : nullptr;
    const Qt::KeyboardModifiers modifiers = key ? key->modifiers() : Qt::NoModifier;
    if (IsMenuKey(modifiers, msg.wParam)) {
        OpenOwnersMenu(dialog, modifiers, static_cast<WORD>(msg.wParam));
        return true;
    }
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
        return false;
    }
    WindowObject* focus = FindWindowObject(GetFocus());
    if (focus && TopLevelOf(focus) != &dialog) {
        focus = nullptr;
    }
    switch (msg.wParam) {
    case VK_TAB: {
        const HWND from = focus ? focus->handle : HWND{};
        const HWND next =
            GetNextDlgTabItem(dialog.handle, from, (modifiers & Qt::ShiftModifier) ? TRUE : FALSE);
        if (next) {
            DialogSetFocus(next);
        }
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (!focus || WantsArrows(*focus)) {
            return false;
        }
        const bool previous = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
        const HWND next = NextGroupItem(dialog, focus->handle, previous);
        if (next != focus->handle) {
            DialogSetFocus(next);
            WindowObject* radio = FindWindowObject(next);
            if (radio && IsRadioButton(*radio)) {
                ControlProc(*radio, BM_SETCHECK, 1, 0);
                UncheckGroupSiblings(*radio);
                NotifyParent(*radio, BN_CLICKED);
            }
        }
        return true;
    }
    case VK_RETURN:
        if (WantsReturn(target)) {
            return false;
        }
        PressButton(dialog, focus && IsPushButton(*focus) ? focus->id : dialog.defaultId);
        return true;
    case VK_ESCAPE: PressButton(dialog, IDCANCEL); return true;
    default: return false;
    }
}

} // namespace

void DialogSetFocus(HWND control) {
    SetFocus(control);
    WindowObject* window = FindWindowObject(control);
    if (window && (window->type == WindowType::Edit || window->type == WindowType::MultiEdit)) {
        SendMessage(control, EM_SETSEL, 0, -1);
    }
}

BOOL IsDialogMessage(HWND handle, MSG* msg) {
    DialogWindow* dialog = FindWindowAs<DialogWindow>(handle);
    WindowObject* target = msg ? FindWindowObject(msg->hwnd) : nullptr;
    if (!dialog || !target || TopLevelOf(target) != dialog) {
        return FALSE;
    }
    if (msg->message == WM_KEYDOWN && HandleDialogKey(*dialog, *target, *msg)) {
        return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND handle, HWND control, BOOL previous) {
    DialogWindow* dialog = FindWindowAs<DialogWindow>(handle);
    if (!dialog || dialog->controls.empty()) {
        return HWND{};
    }
    const auto& list = dialog->controls;
    const std::size_t count = list.size();
    const auto at = std::find(list.begin(), list.end(), control);
    // With no starting control, the search starts just outside the list.
    std::size_t index =
        at == list.end() ? (previous ? 0 : count - 1) : static_cast<std::size_t>(at - list.begin());
    for (std::size_t step = 0; step < count; ++step) {
        index = previous ? (index + count - 1) % count : (index + 1) % count;
        WindowObject* candidate = FindWindowObject(list[index]);
        if (candidate && (candidate->style & WS_TABSTOP) && TakesFocus(*candidate)) {
            return candidate->handle;
        }
    }
    return at == list.end() ? HWND{} : control;
}
