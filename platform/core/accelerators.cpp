// Accelerator tables: keys that give the main window its commands from
// wherever the keyboard is.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QKeyEvent>

#include <vector>

namespace {

// The tables loaded; a handle is its table's place here, from 1.
std::vector<const AcceleratorTemplate*>& Loaded() {
    // Tables are only added, never removed or moved to another place, so a handle stays good for
    // the whole run. Only the address is kept, so a template must live as long.
    static std::vector<const AcceleratorTemplate*> tables;
    return tables;
}

// Other modifiers, such as the keypad's, are dropped and cannot spoil a match.
BYTE ModifierFlags(Qt::KeyboardModifiers modifiers) {
    BYTE flags = 0;
    if (modifiers & Qt::ShiftModifier) {
        flags |= FSHIFT;
    }
    if (modifiers & Qt::ControlModifier) {
        flags |= FCONTROL;
    }
    if (modifiers & Qt::AltModifier) {
        flags |= FALT;
    }
    return flags;
}

// Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z and Ctrl+A edit the field the keyboard is in.
bool IsFieldKey(BYTE modifiers, WORD key) {
    // Only Ctrl alone counts: Ctrl+Shift+Z can still be a table's command.
    return modifiers == FCONTROL && (key == 'C' || key == 'V' || key == 'X' || key == 'Z' || key == 'A');
}

const AcceleratorEntry* Match(const AcceleratorTemplate& table, BYTE modifiers, WORD key) {
    if (key == 0 || IsFieldKey(modifiers, key)) {
        return nullptr;
    }
    for (const AcceleratorEntry& entry : table.entries) {
        // Modifiers must agree exactly, so an entry for Ctrl+F does not answer Ctrl+Shift+F. Other
        // bits in the entry's flags are masked out, and the first match wins.
        if (entry.key == key && (entry.flags & (FSHIFT | FCONTROL | FALT)) == modifiers) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

HACCEL LoadAccelerators(HINSTANCE, const char* name) {
    const AcceleratorTemplate* table = name ? FindAcceleratorTemplate(name) : nullptr;
    if (!table) {
        return {};
    }
    std::vector<const AcceleratorTemplate*>& loaded = Loaded();
    // Loading the same table again returns its first handle.
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        if (loaded[i] == table) {
            return HACCEL{static_cast<WORD>(i + 1)};
        }
    }
    loaded.push_back(table);
    return HACCEL{static_cast<WORD>(loaded.size())};
}

bool IsLoadedAccelerator(WORD key, Qt::KeyboardModifiers modifiers) {
    for (const AcceleratorTemplate* table : Loaded()) {
        if (Match(*table, ModifierFlags(modifiers), key)) {
            return true;
        }
    }
    return false;
}

int TranslateAccelerator(HWND window, HACCEL handle, MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN || handle.value == 0 || handle.value > Loaded().size() ||
        !IsWindow(window)) {
        return 0;
    }
    // Without a key event behind the message, only entries with no modifiers can match.
    const BYTE modifiers =
        msg->input && msg->input->event ? ModifierFlags(msg->input->event->modifiers()) : 0;
    const AcceleratorEntry* entry =
        Match(*Loaded()[handle.value - 1], modifiers, static_cast<WORD>(msg->wParam));
    if (!entry) {
        return 0;
    }
    HMENU popup;
    int position = 0;
    bool grayed = false;
    const HMENU menu = GetMenu(window);
    if (FindMenuCommand(menu, entry->command, &popup, &position, &grayed)) {
        if (popup) {
            // The window gets the chance to gray or enable its items, as if the menu were being
            // opened. The state read before this may be stale, so the command is looked up again.
            SendMessage(window, WM_INITMENUPOPUP, popup.value, MAKELPARAM(static_cast<WORD>(position), 0));
        }
        FindMenuCommand(menu, entry->command, &popup, &position, &grayed);
        if (grayed) {
            // A grayed command still uses up the key, but nothing is sent.
            return 1;
        }
    }
    // A command that is in no menu is sent too.
    SendMessage(window, WM_COMMAND, entry->command, 0);
    return 1;
}
