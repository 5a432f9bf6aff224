// Menus loaded from menu templates and shown as a frame's menu bar. Choosing a
// command posts WM_COMMAND to the frame; a drop-down about to open sends it
// WM_INITMENUPOPUP first, so the frame can enable or grey its items.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

// Keeps menus as trees of handles in one table, apart from the widgets that show them. BuildMenu
// gives each menu and submenu its own entry, and BuildMenuBar walks that tree to make the actions
// the user sees. An item's grayed flag lives in the table and is copied to its action, so
// EnableMenuItem works with or without a bar. DestroyMenu drops the table entries and leaves the
// bar to its parent widget.
struct MenuObject;

struct MenuItem {
    MenuItemTemplate::Kind kind;
    QString text;
    int command = 0;
    HMENU submenu;
    bool grayed = false;
    // Null until a bar is built, and null again once the toolkit deletes the action, so the item
    // can outlive its bar.
    QPointer<QAction> action;
};

struct MenuObject {
    HMENU handle;
    // Separators take a place too, so an index here equals the position in the template. The
    // vector is not resized after BuildMenu, which keeps FindItem's pointers good while the menu
    // lives.
    std::vector<MenuItem> items;
};

HandleTable<MenuObject>& Menus() {
    static HandleTable<MenuObject> table;
    return table;
}

// Destroys the menu and, first, its submenus.
void DestroyMenuTree(HMENU handle) {
    MenuObject* menu = Menus().Find(handle.value);
    if (!menu) {
        return;
    }
    // The submenu handles are held in this menu's items, so they must be followed before Remove
    // drops the entry.
    for (const MenuItem& item : menu->items) {
        DestroyMenuTree(item.submenu);
    }
    Menus().Remove(handle.value);
}

// The menu with its submenus, or no menu (and nothing left behind) when the
// table is full.
HMENU BuildMenu(std::span<const MenuItemTemplate> items) {
    auto menu = std::make_unique<MenuObject>();
    std::vector<HMENU> submenus;
    bool complete = true;
    for (const MenuItemTemplate& item : items) {
        MenuItem entry{
            item.kind, QString::fromLatin1(item.text ? item.text : ""), item.command, HMENU{}, false, {}};
        if (item.kind == MenuItemTemplate::Popup) {
            entry.submenu = BuildMenu(item.items);
            complete = complete && entry.submenu;
            submenus.push_back(entry.submenu);
        }
        menu->items.push_back(entry);
    }
    // Taken before the move empties the unique_ptr, since the handle to store in the menu is known
    // only after Add.
    MenuObject* built = menu.get();
    const WORD value = complete ? Menus().Add(std::move(menu)) : 0;
    if (!value) {
        // Submenus built so far already have table entries; without a parent, nothing would lead
        // to them any more.
        for (HMENU submenu : submenus) {
            DestroyMenuTree(submenu);
        }
        return HMENU{};
    }
    built->handle = HMENU{value};
    return built->handle;
}

void FillMenu(HWND frame, MenuObject& menu, QWidget* container) {
    for (std::size_t position = 0; position < menu.items.size(); ++position) {
        MenuItem& item = menu.items[position];
        QAction* action = nullptr;
        switch (item.kind) {
        case MenuItemTemplate::Separator:
            action = new QAction(container);
            action->setSeparator(true);
            break;
        case MenuItemTemplate::Command: {
            // "&Print...\tCtrl+P": the part after the tab is only shown, as
            // the item's shortcut; its name stays the part before. The key
            // itself reaches the frame through its accelerator table, and the
            // shortcut works only while the menu itself has the keyboard.
            const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
            // With no tab, indexOf gives -1 and left(-1) keeps the whole text. In
            // "&Print...\tCtrl+P" the tab is at 9, so the name is the first nine characters and
            // mid(10) is "Ctrl+P".
            action = new QAction(item.text.left(tab), container);
            if (tab >= 0) {
                action->setShortcut(QKeySequence(item.text.mid(tab + 1), QKeySequence::PortableText));
                action->setShortcutContext(Qt::WidgetShortcut);
            }
            const int command = item.command;
            QObject::connect(action, &QAction::triggered, action, [frame, command] {
                PostMessage(frame, WM_COMMAND, static_cast<WPARAM>(command), 0);
            });
            break;
        }
        case MenuItemTemplate::Popup: {
            MenuObject* sub = Menus().Find(item.submenu.value);
            if (!sub) {
                // Skips the whole item, not just the switch; position still advances, so later
                // popups report their true index.
                continue;
            }
            auto* popup = new QMenu(item.text, container);
            const HMENU handle = item.submenu;
            const WORD index = static_cast<WORD>(position);
            // The handle and index are copied, so the handler does not depend on the MenuItem. The
            // third item of its menu sends 2 in the low word.
            QObject::connect(popup, &QMenu::aboutToShow, popup, [frame, handle, index] {
                SendMessage(frame, WM_INITMENUPOPUP, handle.value, MAKELPARAM(index, 0));
            });
            FillMenu(frame, *sub, popup);
            action = popup->menuAction();
            break;
        }
        }
        action->setEnabled(!item.grayed);
        item.action = action;
        // Being the action's or popup's parent only gives the container ownership; this call puts
        // the item on show.
        container->addAction(action);
    }
}

// The item with the command in the menu or, failing that, in its submenus.
MenuItem* FindByCommand(MenuObject& menu, int command) {
    for (MenuItem& item : menu.items) {
        if (item.kind == MenuItemTemplate::Command && item.command == command) {
            return &item;
        }
        // A popup is searched where it stands, so for a repeated command a match inside an earlier
        // popup wins over a later item of this menu itself.
        if (item.kind == MenuItemTemplate::Popup) {
            if (MenuObject* sub = Menus().Find(item.submenu.value)) {
                if (MenuItem* found = FindByCommand(*sub, command)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

MenuItem* FindItem(HMENU handle, UINT idOrPosition, UINT flags) {
    MenuObject* menu = Menus().Find(handle.value);
    if (!menu) {
        return nullptr;
    }
    if (flags & MF_BYPOSITION) {
        return idOrPosition < menu->items.size() ? &menu->items[idOrPosition] : nullptr;
    }
    return FindByCommand(*menu, static_cast<int>(idOrPosition));
}

} // namespace

// The caller must pass *popup empty. The innermost popup holding the command fills it in, with its
// position in its own parent, and the outer levels then leave both alone. A command directly in
// the first menu leaves both untouched.
bool FindMenuCommand(HMENU handle, int command, HMENU* popup, int* position, bool* grayed) {
    MenuObject* menu = Menus().Find(handle.value);
    if (!menu) {
        return false;
    }
    for (std::size_t index = 0; index < menu->items.size(); ++index) {
        const MenuItem& item = menu->items[index];
        if (item.kind == MenuItemTemplate::Command && item.command == command) {
            *grayed = item.grayed;
            return true;
        }
        if (item.kind == MenuItemTemplate::Popup &&
            FindMenuCommand(item.submenu, command, popup, position, grayed)) {
            if (!*popup) {
                *popup = item.submenu;
                *position = static_cast<int>(index);
            }
            return true;
        }
    }
    return false;
}

namespace {

// A frame's menu bar. The classic style sets a main window's menu bar off
// from the client area below it: its empty area in the button colour over a
// dark line along its bottom. A frame here is a plain widget (FrameWidget), so
// the bar draws that itself, where the style leaves its empty area undrawn.
class FrameMenuBar final : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void paintEvent(QPaintEvent* event) override {
        QMenuBar::paintEvent(event);
        QRegion empty = event->region() & rect();
        for (QAction* title : actions()) {
            empty -= actionGeometry(title);
        }
        QPainter painter(this);
        painter.setClipRegion(empty);
        painter.fillRect(rect(), palette().button());
        painter.fillRect(QRect(0, height() - 1, width(), 1), palette().dark());
    }
};

} // namespace

// Each call builds a separate tree, so graying an item in one does not show in another. A null or
// unknown name gives an empty handle.
HMENU LoadMenu(HINSTANCE, const char* name) {
    const MenuTemplate* tmpl = name ? FindMenuTemplate(name) : nullptr;
    return tmpl ? BuildMenu(tmpl->items) : HMENU{};
}

QMenuBar* BuildMenuBar(HWND frame, HMENU handle, QWidget* parent) {
    auto* bar = new FrameMenuBar(parent);
    if (MenuObject* menu = Menus().Find(handle.value)) {
        FillMenu(frame, *menu, bar);
    }
    return bar;
}

bool OpenMenuOfKey(HWND frame, WORD key) {
    QWidget* widget = WidgetOf(frame);
    QMenuBar* bar = widget ? widget->findChild<QMenuBar*>() : nullptr;
    if (!bar) {
        return false;
    }
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key)));
    const QList<QAction*> titles = bar->actions();
    const auto found = std::find_if(titles.begin(), titles.end(), [&wanted](const QAction* title) {
        return QKeySequence::mnemonic(title->text()) == wanted;
    });
    if (found == titles.end()) {
        return false;
    }
    SetFocus(frame);
    bar->setActiveAction(*found);
    QMenu* menu = (*found)->menu();
    if (menu && menu->isVisible()) {
        const QList<QAction*> items = menu->actions();
        const auto first = std::find_if(items.begin(), items.end(), [](const QAction* item) {
            return !item->isSeparator() && item->isEnabled() && item->isVisible();
        });
        menu->setActiveAction(first != items.end() ? *first : nullptr);
    }
    return true;
}

BOOL DestroyMenu(HMENU handle) {
    if (!Menus().Find(handle.value)) {
        return FALSE;
    }
    DestroyMenuTree(handle);
    return TRUE;
}

// Submenus count as well: a menu with two popups of plain commands adds three.
std::size_t LiveMenuCount() {
    return Menus().LiveCount();
}

HMENU GetMenu(HWND hwnd) {
    FrameWindow* frame = FindWindowAs<FrameWindow>(hwnd);
    return frame ? frame->menu : HMENU{};
}

// Gives an empty handle for a negative position, one past the end, or an item that is not a popup.
HMENU GetSubMenu(HMENU handle, int position) {
    MenuItem* item = position >= 0 ? FindItem(handle, static_cast<UINT>(position), MF_BYPOSITION) : nullptr;
    return item && item->kind == MenuItemTemplate::Popup ? item->submenu : HMENU{};
}

// Returns the state before the change, or -1 if there is no such item. Either MF_GRAYED or
// MF_DISABLED grays it; flags with neither enable it.
int EnableMenuItem(HMENU handle, UINT idOrPosition, UINT flags) {
    MenuItem* item = FindItem(handle, idOrPosition, flags);
    if (!item) {
        return -1;
    }
    const int previous = item->grayed ? MF_GRAYED : MF_ENABLED;
    item->grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    if (item->action) {
        item->action->setEnabled(!item->grayed);
    }
    return previous;
}

UINT GetMenuState(HMENU handle, UINT idOrPosition, UINT flags) {
    MenuItem* item = FindItem(handle, idOrPosition, flags);
    if (!item) {
        // All bits are set, MF_GRAYED's among them, so callers must compare with this value before
        // testing bits.
        return static_cast<UINT>(-1);
    }
    return item->grayed ? MF_GRAYED : MF_ENABLED;
}

void DrawMenuBar(HWND hwnd) {
    if (QWidget* widget = WidgetOf(hwnd)) {
        if (auto* bar = widget->findChild<QMenuBar*>()) {
            bar->update();
        }
    }
}
