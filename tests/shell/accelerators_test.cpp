// The menu's keys: Ctrl+P prints from wherever the keyboard is, the fields
// keep their own keys, and the menu shows the key beside the item.

#include "platform/core/user.h"
#include "platform/testing/testing.h"
#include "resources/compound_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"
#include "tests/support/app_driver.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <ostream>
#include <span>
#include <string_view>

namespace {

const std::vector<std::string> kCompound = {"&Calculations", "&Compound Interest"};

// The key pressed on the main window itself, not on a dialog.
void PressOnMainWindow(AppDriver& app, int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(WidgetForTesting(MainWindow), static_cast<Qt::Key>(key), modifiers);
    app.Pump();
}

TEST(Accelerators, CtrlPPrintsFromAFieldOrTheMainWindow) {
    struct Case {
        const char* name;
        bool inField; // else on the main window
        int key;
        Qt::KeyboardModifiers modifiers;
        std::size_t printDialogs;
    } const cases[] = {
        {"Ctrl+P in a field", true, Qt::Key_P, Qt::ControlModifier, 1},
        {"Ctrl+P on the main window", false, Qt::Key_P, Qt::ControlModifier, 1},
        {"Ctrl+Shift+P is another key", true, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {"Alt+P is another key", false, Qt::Key_P, Qt::AltModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppDriver app;
        ASSERT_TRUE(app.Choose(kCompound));
        app.Type(CompoundControl::kPresentValueField, "1000");
        if (c.inField) {
            app.Key(c.key, static_cast<int>(c.modifiers));
        } else {
            PressOnMainWindow(app, c.key, c.modifiers);
        }
        EXPECT_EQ(app.Observed().printDialogs.size(), c.printDialogs);
        EXPECT_EQ(app.Text(CompoundControl::kPresentValueField), "1000") << "the key reached no field";
        EXPECT_EQ(app.TakeBeeps(), 0);
    }
}

TEST(Accelerators, CtrlCInAFieldStillCopiesItsSelection) {
    AppDriver app;
    ASSERT_TRUE(app.Choose(kCompound));
    app.Type(CompoundControl::kPresentValueField, "1234.5");
    app.Focus(CompoundControl::kPresentValueField); // as Tab does: the text selected
    app.Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardTextForTesting(), "1234.5");
    EXPECT_EQ(app.Text(CompoundControl::kPresentValueField), "1234.5");
    EXPECT_TRUE(app.Observed().printDialogs.empty());
}

// The File menu shows "Ctrl+P" as Print's shortcut; its text, its name for a
// screen reader and its mnemonic stay.
TEST(Accelerators, TheMenuShowsTheKeyBesideTheItem) {
    AppDriver app;
    QMenuBar* bar = WidgetForTesting(MainWindow)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QMenu* file = bar->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    const QList<QAction*> items = file->actions();
    const auto found = std::find_if(items.begin(), items.end(),
                                    [](const QAction* item) { return item->text() == "&Print..."; });
    ASSERT_NE(found, items.end());
    QAction* print = *found;
    EXPECT_EQ(print->text().toStdString(), "&Print...");
    EXPECT_EQ(print->shortcut().toString().toStdString(), "Ctrl+P");
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(file);
    ASSERT_NE(menu, nullptr);
    QAccessibleInterface* item = menu->child(static_cast<int>(found - items.begin()));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name).toStdString(), "Print...");
    EXPECT_TRUE(app.MenuEnabled({"&File", "E&xit"}));
}

// The menu open and the menu bar's highlighted title, as the user sees them.
struct MenuShown {
    std::string open;      // the open menu's title, or ""
    std::string chosen;    // its chosen item, or ""
    std::string highlight; // the bar's highlighted title, or ""
    bool operator==(const MenuShown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const MenuShown& shown) {
    return out << "{" << shown.open << ", " << shown.chosen << ", " << shown.highlight << "}";
}
MenuShown ShownMenu() {
    MenuShown shown;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        shown.open = menu->title().toStdString();
        shown.chosen = menu->activeAction() ? menu->activeAction()->text().toStdString() : "";
    }
    QMenuBar* bar = WidgetForTesting(MainWindow)->findChild<QMenuBar*>();
    shown.highlight = bar && bar->activeAction() ? bar->activeAction()->text().toStdString() : "";
    return shown;
}

// Alt and a menu's letter does in a calculator what it does on the main
// window, which has the menus: it opens that menu; Calculations, greyed while
// a calculator is open, is only highlighted. The keys never reach the field,
// whose text stays selected and whole.
TEST(Accelerators, AltAndAMenusLetterInAFieldOpensTheMainWindowsMenu) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        MenuShown shown;
    } const cases[] = {
        {"Alt+F", Qt::Key_F, Qt::AltModifier, {"&File", "&Open...", "&File"}},
        {"Alt+H", Qt::Key_H, Qt::AltModifier, {"&Help", "&Contents", "&Help"}},
        {"Alt+C, greyed", Qt::Key_C, Qt::AltModifier, {"", "", "&Calculations"}},
        {"Alt+Q, no menu's", Qt::Key_Q, Qt::AltModifier, {}},
        {"Alt+7, no menu's", Qt::Key_7, Qt::AltModifier, {}},
        {"Alt+Shift+F", Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier, {}},
    };
    for (const bool inField : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inField ? " in a field" : " on the main window"));
            AppDriver app;
            ASSERT_TRUE(app.Choose(kCompound));
            app.Type(CompoundControl::kPresentValueField, "1000");
            app.Focus(CompoundControl::kPresentValueField); // as Tab leaves it: the text selected
            if (inField) {
                app.Key(c.key, static_cast<int>(c.modifiers));
            } else {
                SetFocus(MainWindow);
                app.Pump();
                PressOnMainWindow(app, c.key, c.modifiers);
            }
            EXPECT_EQ(ShownMenu(), c.shown);
            EXPECT_EQ(app.Text(CompoundControl::kPresentValueField), "1000");
            EXPECT_EQ(app.TakeBeeps(), 0);
            if (QWidget* menu = QApplication::activePopupWidget()) {
                menu->close();
            }
        }
    }
}

// The menu opened from a calculator works on it, as the main window's does.
TEST(Accelerators, AMenuOpenedFromACalculatorChoosesForIt) {
    AppDriver app;
    ASSERT_TRUE(app.Choose(kCompound));
    app.Type(CompoundControl::kPresentValueField, "1234.5");
    app.Key(Qt::Key_F, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_R); // Copy Results
    app.Pump();
    EXPECT_NE(ClipboardTextForTesting().find("1234.5"), std::string::npos) << ClipboardTextForTesting();
    EXPECT_EQ(app.Text(CompoundControl::kPresentValueField), "1234.5");
}

// The letter an item's "&" marks, in lower case, or 0.
char Mnemonic(std::string_view text) {
    const std::size_t at = text.find('&');
    return at + 1 < text.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])))
                                : 0;
}

// Alt and a letter, or a letter in an open menu, chooses one item. In
// Calculations, Bank Discount and Bond have shared their B from the first; the
// letter steps between the two there.
TEST(Accelerators, EveryItemOfTheMenuBarFileAndHelpHasALetterOfItsOwn) {
    std::vector<std::pair<std::string, std::span<const MenuItemTemplate>>> menus = {
        {"the menu bar", kFinanceMenu.items}};
    for (const MenuItemTemplate& popup : kFinanceMenu.items) {
        if (std::string_view(popup.text) != "&Calculations") {
            menus.emplace_back(popup.text, popup.items);
        }
    }
    for (const auto& [name, items] : menus) {
        std::map<char, std::string_view> taken;
        for (const MenuItemTemplate& item : items) {
            if (item.kind == MenuItemTemplate::Separator) {
                continue;
            }
            const char letter = Mnemonic(item.text);
            EXPECT_NE(letter, 0) << name << ": " << item.text;
            const auto [at, fresh] = taken.emplace(letter, item.text);
            EXPECT_TRUE(fresh) << name << ": " << item.text << " shares its letter with " << at->second;
        }
    }
}

} // namespace
