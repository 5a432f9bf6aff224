// The table of calculators against the menu that opens them and the templates
// their dialogs are made from.

#include "calc/calculators.h"
#include "platform/core/resources.h"
#include "resources/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The commands of a menu's items, those of its submenus included, in menu order.
void CollectCommands(std::span<const MenuItemTemplate> items, std::vector<int>& commands) {
    for (const MenuItemTemplate& item : items) {
        if (item.kind == MenuItemTemplate::Popup) {
            CollectCommands(item.items, commands);
        } else if (item.kind == MenuItemTemplate::Command) {
            commands.push_back(item.command);
        }
    }
}

std::vector<int> CalculationsCommands() {
    std::vector<int> commands;
    for (const MenuItemTemplate& item : kFinanceMenu.items) {
        if (item.kind == MenuItemTemplate::Popup && std::string_view(item.text) == "&Calculations") {
            CollectCommands(item.items, commands);
        }
    }
    return commands;
}

bool HasTemplate(const char* name) {
    return std::any_of(
        kModuleResources.dialogs.begin(), kModuleResources.dialogs.end(),
        [name](const DialogTemplate* dialog) { return std::string_view(dialog->name) == name; });
}

TEST(Calculators, EveryCalculationsCommandHasOneRow) {
    const std::vector<int> commands = CalculationsCommands();
    ASSERT_EQ(commands.size(), 10u) << "the Calculations menu, its Annuity and Bond submenus included";
    for (const int command : commands) {
        const auto rows =
            std::count_if(kCalculators.begin(), kCalculators.end(),
                          [command](const CalculatorEntry& row) { return row.command == command; });
        EXPECT_EQ(rows, 1) << "command " << command;
    }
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
    std::sort(built.begin(), built.end());
    EXPECT_EQ(built, (std::vector<int>{501, 502, 503, 504, 505, 506, 507, 508, 509, 521}));
}

} // namespace
