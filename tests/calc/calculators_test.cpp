// The table of calculators against the menu that opens them and the templates
// their dialogs are made from.

#include "calc/calculators.h"
#include "platform/core/resources.h"
#include "resources/control_ids.h"
#include "resources/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The commands of a menu's items, those of its submenus included, in menu order.
void CollectCommands(std::span<const MenuItemTemplate> items, std::vector<int>& commands) {
    for (const MenuItemTemplate& item : items) {
        // A popup adds no entry of its own, only what its items hold, at whatever depth. An item
        // that is neither popup nor command adds nothing.
        if (item.kind == MenuItemTemplate::Popup) {
            CollectCommands(item.items, commands);
        } else if (item.kind == MenuItemTemplate::Command) {
            commands.push_back(item.command);
        }
    }
}

// Finds the popup by its exact text, ampersand included, among the top-level items only. If that
// text changes, the result is empty.
std::vector<int> CalculationsCommands() {
    std::vector<int> commands;
    for (const MenuItemTemplate& item : kFinanceMenu.items) {
        if (item.kind == MenuItemTemplate::Popup && std::string_view(item.text) == "&Calculations") {
            CollectCommands(item.items, commands);
        }
    }
    return commands;
}

// Returns null both for a null name and for a name no dialog in the module's resources has, so
// callers can pass a row's templateName unchecked.
const DialogTemplate* FindDialogTemplate(const char* name) {
    // A row that is not built has a null templateName, and comparing a string_view with a null
    // pointer would be undefined.
    if (!name) {
        return nullptr;
    }
    // The list holds pointers to templates, so the iterator is dereferenced once to give the
    // template itself. Names are compared by their characters, case included.
    const auto found =
        std::find_if(kModuleResources.dialogs.begin(), kModuleResources.dialogs.end(),
                     [name](const DialogTemplate* dialog) { return std::string_view(dialog->name) == name; });
    return found == kModuleResources.dialogs.end() ? nullptr : *found;
}

bool HasTemplate(const char* name) {
    return FindDialogTemplate(name) != nullptr;
}

TEST(Calculators, EveryCalculationsCommandHasOneRow) {
    const std::vector<int> commands = CalculationsCommands();
    // Stops the test here, since with an empty list the loop below would pass without checking a
    // single command. The figure has to change along with the number of items in the menu.
    ASSERT_EQ(commands.size(), 15u) << "the Calculations menu, its Annuity and Bond submenus included";
    for (const int command : commands) {
        // Counting, rather than finding, makes a second row for the same command fail as well as a
        // missing one.
        const auto rows =
            std::count_if(kCalculators.begin(), kCalculators.end(),
                          [command](const CalculatorEntry& row) { return row.command == command; });
        EXPECT_EQ(rows, 1) << "command " << command;
    }
    // The other direction: a row whose command is not in the menu would go unnoticed by the loop
    // above.
    for (const CalculatorEntry& row : kCalculators) {
        EXPECT_NE(std::find(commands.begin(), commands.end(), row.command), commands.end())
            << "row " << row.command << " is on no Calculations item";
    }
}

TEST(Calculators, EachRowIsWholeOrSaysItIsNotBuilt) {
    for (const CalculatorEntry& row : kCalculators) {
        EXPECT_EQ(row.helpContext, static_cast<DWORD>(row.command)) << row.command;
        if (IsBuilt(row)) {
            EXPECT_TRUE(HasTemplate(row.templateName)) << row.command << ": " << row.templateName;
            EXPECT_NE(row.compute, nullptr) << row.command;
        } else {
            // A row counts as not built only as a whole: a template, procedure or computation
            // filled in on its own fails here.
            EXPECT_EQ(row.templateName, nullptr) << row.command;
            EXPECT_EQ(row.procedure, nullptr) << row.command;
            EXPECT_EQ(row.compute, nullptr) << row.command;
        }
    }
}

TEST(Calculators, TheCalculatorsBuiltSoFar) {
    std::vector<int> built;
    for (const CalculatorEntry& row : kCalculators) {
        if (IsBuilt(row)) {
            built.push_back(row.command);
        }
    }
    // Sorting makes the order of the table's rows irrelevant. The expected list is compared as
    // written, so a new command must go in at the place its number gives it.
    std::sort(built.begin(), built.end());
    EXPECT_EQ(built,
              (std::vector<int>{kCmdSimpleInterest, kCmdCompoundInterest, kCmdAnnuityDue, kCmdOrdinaryAnnuity,
                                kCmdCorporateBond, kCmdTreasuryBond, kCmdCertificateOfDeposit, kCmdCashFlow,
                                kCmdLoanAmortization, kCmdBankDiscount, kCmdLoanExtraPayments,
                                kCmdCompareLoans, kCmdDatedCashFlows, kCmdDepreciation, kCmdRateConversion}));
}

// Saved calculations name a calculator and each of its values by these keys,
// so they must stay unique and cover every row of the field table.
TEST(Calculators, EveryCalculatorAndEachOfItsFieldsHasAStableKey) {
    // Holds strings rather than pointers, so equal keys are caught even when they are separate
    // literals.
    std::set<std::string> keys;
    for (const CalculatorEntry& row : kCalculators) {
        // Must come before the insert, which builds a std::string from the key and needs a
        // non-null pointer.
        ASSERT_NE(row.key, nullptr) << row.command;
        EXPECT_TRUE(keys.insert(row.key).second) << "key " << row.key << " twice";
        EXPECT_FALSE(std::string_view(row.key).empty()) << row.command;
        EXPECT_FALSE(row.fields.empty()) << row.key;
        // Both sets start anew for each row: two calculators may share a field key, but one
        // calculator may not use a key or an id twice.
        std::set<int> named;
        std::set<std::string> fieldKeys;
        for (const FieldName& name : row.fieldNames) {
            ASSERT_NE(name.key, nullptr) << row.key << ", id " << name.id;
            const std::string key = name.key;
            EXPECT_FALSE(key.empty()) << row.key << ", id " << name.id;
            // Only lowercase letters and hyphens pass: "start-date" would, "rate2" would not. An
            // empty key also gives npos, which is why it is checked separately above.
            EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string::npos)
                << row.key << ": " << key;
            EXPECT_TRUE(fieldKeys.insert(key).second) << row.key << ": " << key << " twice";
            EXPECT_TRUE(named.insert(name.id).second) << row.key << ": id " << name.id << " named twice";
        }
        // Checked in this direction only: a name may also belong to a control that is not in the
        // field table.
        for (const FieldSpec& field : row.fields) {
            EXPECT_TRUE(named.count(field.id)) << row.key << ": field " << field.id << " has no key";
        }
    }
}

// Every printed item and every named field is a control of the row's template,
// and every printed item has its label by the label rule.
TEST(Calculators, PrintedItemsAndNamedFieldsAreControlsOfTheTemplate) {
    for (const CalculatorEntry& row : kCalculators) {
        const DialogTemplate* dialog = FindDialogTemplate(row.templateName);
        // Ends the whole test at the first row without a template, so the table may hold no
        // unbuilt row here.
        ASSERT_NE(dialog, nullptr) << row.key;
        const auto has = [dialog](int id) {
            return std::any_of(dialog->controls.begin(), dialog->controls.end(),
                               [id](const ControlTemplate& control) { return control.id == id; });
        };
        for (const FieldName& name : row.fieldNames) {
            EXPECT_TRUE(has(name.id)) << row.key << ": " << name.key;
        }
        if (!Prints(row.print)) {
            EXPECT_EQ(row.print.itemCount, 0) << row.key;
            continue;
        }
        EXPECT_GT(row.print.itemCount, 0) << row.key;
        // The printed items are consecutive ids: a first item of 300 and a count of 3 would check
        // 300, 301 and 302.
        for (int id = row.print.firstItem; id < row.print.firstItem + row.print.itemCount; ++id) {
            EXPECT_TRUE(has(id)) << row.key << ": item " << id;
            EXPECT_TRUE(has(LabelOf(id))) << row.key << ": the label of item " << id;
        }
    }
}

// The command line opens a schedule through the registry's button: each
// calculator whose dialog has a "Schedule" button names it, and no other.
TEST(Calculators, EachScheduleButtonIsNamedByItsRow) {
    for (const CalculatorEntry& row : kCalculators) {
        const DialogTemplate* dialog = FindDialogTemplate(row.templateName);
        ASSERT_NE(dialog, nullptr) << row.key;
        const auto button = std::find_if(dialog->controls.begin(), dialog->controls.end(),
                                         [](const ControlTemplate& control) {
                                             // The text is tested for null before it is compared.
                                             // The match is exact, so a caption with an ampersand
                                             // or a longer wording does not count.
                                             return control.cls == ControlClass::Button && control.text &&
                                                    std::string_view(control.text) == "Schedule";
                                         });
        // A dialog without such a button requires 0 in its row, so a leftover id fails just as a
        // missing one does.
        EXPECT_EQ(row.scheduleButton, button == dialog->controls.end() ? 0 : button->id) << row.key;
    }
}

// Only the loan's dialog has no printout of its own: it prints its schedule.
TEST(Calculators, EveryCalculatorButTheLoanPrintsItsData) {
    for (const CalculatorEntry& row : kCalculators) {
        // Comparing the two truth values checks both sides: the loan's row must not print, and
        // every other row must.
        EXPECT_EQ(Prints(row.print), row.command != kCmdLoanAmortization) << row.key;
    }
}

} // namespace
