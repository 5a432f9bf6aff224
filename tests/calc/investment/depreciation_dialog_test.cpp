// The depreciation dialog and its schedule window as a user works them, and
// what they print, export and copy.

#include "calc/investment/depreciation.h"
#include "export/results.h"
#include "forms/forms.h"
#include "platform/core/user.h"
#include "print/print.h"
#include "resources/depreciation_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace DepreciationControl;

// Drives the dialog by keys and clicks through the app object of the base fixture. A test picks a
// method and fills the fields through Calculate, then reads the result fields; those about the
// schedule window go on with OpenSchedule, which needs a Calculate that succeeded, since the
// button is greyed until then.
class DepreciationDialog : public CalculatorTest {
protected:
    void SetUp() override { OpenCalculator({"&Calculations", "De&preciation"}); }

    // The selected row of the method list: 0 is the straight line, 1 the sum of the years' digits,
    // 2 the declining balance.
    int Method() {
        return static_cast<int>(SendDlgItemMessage(app.Dialog(), kMethodList, LB_GETCURSEL, 0, 0));
    }
    // Steps through the list with the arrow keys, so the dialog reacts to each change as it does
    // for a user. The row must be one the list has: the loops end only when the selection reaches
    // it.
    void ChooseMethod(int row) {
        SetFocus(GetDlgItem(app.Dialog(), kMethodList));
        app.Pump();
        while (Method() > row) {
            app.Key(Qt::Key_Up);
        }
        while (Method() < row) {
            app.Key(Qt::Key_Down);
        }
    }
    // Tab into the field, Backspace, then the keys.
    void EmptyAndType(int id, const char* keys) {
        // With empty keys the field is left empty, which the cases of a missing entry rely on.
        app.Focus(id);
        app.Key(Qt::Key_Backspace);
        app.TypeMore(keys);
    }
    // Cancel comes first because the menu opens a calculator only when none is open. The new
    // dialog keeps a case from seeing the fields or results of the one before.
    void Reopen() {
        app.Click(IDCANCEL);
        OpenCalculator({"&Calculations", "De&preciation"});
    }
    // The method is chosen before the factor is typed, since the factor field is enabled only
    // under the declining balance.
    void Calculate(int method, const char* cost, const char* salvage, const char* life, const char* year,
                   const char* factor = nullptr) {
        ChooseMethod(method);
        // A null factor leaves the field as it stands, while an empty string empties it; the two
        // are different cases in the tables below.
        if (factor) {
            EmptyAndType(kFactorField, factor);
        }
        Fill({{kCostField, cost}, {kSalvageField, salvage}, {kLifeField, life}, {kYearField, year}});
        app.Click(IDOK);
    }
    // The schedule window of the last Calculate, which becomes the active dialog.
    HWND OpenSchedule() {
        // The schedule becomes ActiveDialog, but app.Dialog() stays the calculator, so callers
        // reach the schedule's controls through the handle returned here.
        app.Click(kScheduleButton);
        EXPECT_EQ(ActiveCommand, kCmdDepreciationSchedule);
        return ActiveDialog;
    }
};

TEST_F(DepreciationDialog, OpensWithTheStraightLineAndTheFactorGreyed) {
    EXPECT_EQ(app.Caption(), "Depreciation");
    EXPECT_EQ(Method(), 0);
    EXPECT_EQ(app.Text(kFactorField), "200.0");
    EXPECT_FALSE(app.Enabled(kFactorField));
    EXPECT_FALSE(app.Enabled(LabelOf(kFactorField)));
    EXPECT_FALSE(app.Enabled(kScheduleButton));
    EXPECT_EQ(app.AccessibleName(kMethodList), "Method:");
    // Going to row 2 and back to row 1 shows that the factor and its label follow the selection
    // both ways, not only at opening.
    ChooseMethod(2);
    EXPECT_TRUE(app.Enabled(kFactorField));
    EXPECT_TRUE(app.Enabled(LabelOf(kFactorField)));
    ChooseMethod(1);
    EXPECT_FALSE(app.Enabled(kFactorField));
}

TEST_F(DepreciationDialog, CalculateShowsTheYearsFigures) {
    // In each row accumulated and book value add up to the cost, and remaining is the book value
    // less the salvage value: 2250 + 27750 = 30000, and 27750 - 7500 = 20250.
    const struct {
        const char* name;
        int method;
        const char *cost, *salvage, *life, *year, *factor;
        const char *depreciation, *accumulated, *bookValue, *remaining;
    } cases[] = {
        {"straight line", 0, "30000", "7500", "10", "1", nullptr, "2250.00", "2250.00", "27750.00",
         "20250.00"},
        {"digits", 1, "30000", "7500", "10", "1", nullptr, "4090.91", "4090.91", "25909.09", "18409.09"},
        {"declining balance", 2, "2400", "300", "10", "1", nullptr, "480.00", "480.00", "1920.00", "1620.00"},
        {"the salvage floor", 2, "2400", "300", "10", "10", nullptr, "22.12", "2100.00", "300.00", "0.00"},
        {"150 %", 2, "1000", "100", "5", "3", "150", "147.00", "657.00", "343.00", "243.00"},
        {"an emptied greyed factor is not read", 0, "1000", "0", "4", "4", "", "250.00", "1000.00", "0.00",
         "0.00"},
    };
    for (const auto& c : cases) {
        Reopen();
        // Only the last case has an empty factor that is not null. The field can be emptied only
        // while it is enabled, so this is done under row 2 before Calculate moves to the case's
        // own row 0.
        if (c.factor && !*c.factor) {
            // The factor is emptied under the declining balance, then greyed.
            ChooseMethod(2);
            EmptyAndType(kFactorField, "");
            // The factor is left out here, so that Calculate does not type into the greyed field.
            Calculate(c.method, c.cost, c.salvage, c.life, c.year);
        } else {
            Calculate(c.method, c.cost, c.salvage, c.life, c.year, c.factor);
        }
        EXPECT_EQ(Messages(), Boxes{}) << c.name;
        EXPECT_EQ(app.Text(kDepreciationText), c.depreciation) << c.name;
        EXPECT_EQ(app.Text(kAccumulatedText), c.accumulated) << c.name;
        EXPECT_EQ(app.Text(kBookValueText), c.bookValue) << c.name;
        EXPECT_EQ(app.Text(kRemainingText), c.remaining) << c.name;
        EXPECT_TRUE(app.Enabled(kScheduleButton)) << c.name;
        EXPECT_EQ(app.FocusId(), kScheduleButton) << c.name;
    }
    // The dialog still holds the last case: the cost typed as 1000 is written back with two
    // decimals, the life as a whole number.
    EXPECT_EQ(app.Text(kCostField), "1000.00");
    EXPECT_EQ(app.Text(kLifeField), "4");
}

TEST_F(DepreciationDialog, BadEntriesAreRefusedWithTheCaretInTheirField) {
    // The limits are tried just past their edge: salvage 100.01 over a cost of 100, year 6 of a
    // life of 5, a factor of 1000.1. The field is the control that must have the focus after the
    // message.
    const struct {
        const char* name;
        int method;
        const char *cost, *salvage, *life, *year, *factor;
        int field;
        const char* message;
    } cases[] = {
        {"no cost", 0, "", "0", "5", "1", nullptr, kCostField, "Please enter data!"},
        {"a cost of 0", 0, "0", "0", "5", "1", nullptr, kCostField, "Number is too small!"},
        {"a negative salvage value", 0, "100", "-1", "5", "1", nullptr, kSalvageField,
         "Number is too small!"},
        {"salvage above cost", 0, "100", "100.01", "5", "1", nullptr, kSalvageField,
         "Salvage Value is above the Asset Cost!"},
        {"a life of 0", 0, "100", "0", "0", "1", nullptr, kLifeField, "Number is too small!"},
        {"a year of 0", 1, "100", "0", "5", "0", nullptr, kYearField, "Number is too small!"},
        {"a year past the life", 1, "100", "0", "5", "6", nullptr, kYearField,
         "Year is past the Useful Life!"},
        {"a factor of 0", 2, "100", "0", "5", "1", "0", kFactorField, "Number is too small!"},
        {"a factor above 1000 %", 2, "100", "0", "5", "1", "1000.1", kFactorField,
         "Declining Balance Factor is above 1000%!"},
        {"an empty factor", 2, "100", "0", "5", "1", "", kFactorField, "Please enter data!"},
    };
    for (const auto& c : cases) {
        Reopen();
        Calculate(c.method, c.cost, c.salvage, c.life, c.year, c.factor);
        const Boxes shown = Messages();
        // Stops the test here unless there is exactly one message, as the next lines read
        // shown[0].
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0].first, c.message) << c.name;
        EXPECT_EQ(shown[0].second, "Data Entry Error") << c.name;
        EXPECT_EQ(app.FocusId(), c.field) << c.name;
        // A refused entry gives no schedule and leaves the results blank.
        EXPECT_FALSE(app.Enabled(kScheduleButton)) << c.name;
        EXPECT_EQ(app.Text(kDepreciationText), "") << c.name;
    }
}

TEST_F(DepreciationDialog, TheFieldsTakeOnlyWhatTheyHold) {
    app.Type(kLifeField, "1x2");
    EXPECT_EQ(app.Text(kLifeField), "12");
    app.Type(kLifeField, "123");
    EXPECT_EQ(app.Text(kLifeField), "12") << "two digits at most";
    app.Type(kCostField, "12.345");
    EXPECT_EQ(app.Text(kCostField), "12.34");
    // The refused keys were the x, the third digit of the life and the third decimal; the test
    // asks for at least one beep, not for a count.
    EXPECT_GT(app.TakeBeeps(), 0);
}

TEST_F(DepreciationDialog, TheScheduleWindowShowsTheAssetAndGivesTheDialogBack) {
    Calculate(2, "2400", "300", "10", "1");
    const HWND schedule = OpenSchedule();
    ASSERT_TRUE(schedule);
    // The calculator is disabled while its schedule is open, so its fields can't change underneath
    // it.
    EXPECT_FALSE(IsWindowEnabled(app.Dialog()));
    char caption[64] = "";
    GetWindowText(schedule, caption, sizeof caption);
    EXPECT_STREQ(caption, "Depreciation Schedule");
    // The expected text comes from the same function the program offers, so this checks that the
    // window shows it whole for the asset entered; the figures themselves are checked in
    // depreciation_schedule_test.cpp.
    const std::string text =
        DepreciationScheduleText(Asset{DepreciationMethod::DecliningBalance, 2400.0, 300.0, 10, 200.0})
            .value();
    // The 16 spare characters let a window text longer than expected show up as a difference
    // instead of being cut to a match.
    std::string shown(text.size() + 16, '\0');
    // GetDlgItemText returns the length without the terminator, so the resize drops the unused end
    // before the comparison.
    shown.resize(static_cast<std::size_t>(
        GetDlgItemText(schedule, kScheduleText, shown.data(), static_cast<int>(shown.size()))));
    EXPECT_EQ(shown, text);

    // What prints, exports and copies.
    const std::string printed = SchedulePrintoutText(schedule);
    EXPECT_NE(printed.find("Declining Balance Factor: 200.0%"), std::string::npos) << printed;
    EXPECT_NE(printed.find("22.12"), std::string::npos) << printed;
    const ResultTable rows = ShownScheduleResults(schedule);
    // One heading row and ten years; the text's total line is not among the rows, so row 10 is
    // year 10.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], (ResultRow{"Year", "Depreciation", "Accumulated Depreciation", "Book Value"}));
    EXPECT_EQ(rows[10], (ResultRow{"10", "22.12", "2100.00", "300.00"}));

    // The window keeps its asset when the dialog calculates another one.
    SendMessage(schedule, WM_CLOSE, 0, 0);
    // Lets messages still queued after the close be handled before the state is checked.
    app.Pump();
    EXPECT_EQ(ActiveDialog, app.Dialog());
    EXPECT_EQ(ActiveCommand, kCmdDepreciation);
    EXPECT_TRUE(IsWindowEnabled(app.Dialog()));
    EXPECT_FALSE(app.Enabled(kScheduleButton)) << "once after each Calculate";
}

TEST_F(DepreciationDialog, PrintsItsMethodFieldsAndResults) {
    Calculate(1, "30000", "7500", "10", "1");
    const std::optional<std::string> printed = CalculationDataText(app.Dialog(), kCmdDepreciation);
    ASSERT_TRUE(printed.has_value());
    // Labels and values are looked for separately, so the test does not depend on the spacing
    // between them.
    for (const char* line :
         {"Method:", "Sum of the Years' Digits", "Asset Cost ($):", "30000.00",
          "Depreciation for the Year ($):", "4090.91", "Remaining Depreciable Value ($):"}) {
        EXPECT_NE(printed->find(line), std::string::npos) << line << "\n" << *printed;
    }
    EXPECT_EQ(printed->find("Declining Balance Factor"), std::string::npos) << "greyed, so left out";
    const CalculatorEntry* row = FindRegisteredCalculator(kCmdDepreciation);
    ASSERT_NE(row, nullptr);
    // Without the heading the first row is the method itself, not Item and Value. The labels here
    // have no colon, unlike those in the printout.
    const ResultTable table = CalculatorResults(app.Dialog(), *row, ItemHeading::Without);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table[0], (ResultRow{"Method", "Sum of the Years' Digits"}));
    EXPECT_EQ(table.back(), (ResultRow{"Remaining Depreciable Value ($)", "18409.09"}));
}

TEST_F(DepreciationDialog, F1InTheScheduleOpensItsTopic) {
    Calculate(0, "1000", "0", "4", "1");
    const HWND schedule = OpenSchedule();
    // Points the app's helpers at the schedule, since they would otherwise go on working with the
    // calculator dialog.
    app.SetDialog(schedule);
    // The key goes to the window with the focus, so the schedule's text must have it before F1.
    SetFocus(GetDlgItem(schedule, kScheduleText));
    app.Pump();
    app.Key(Qt::Key_F1);
    const auto help = app.TakeHelpRequests();
    ASSERT_EQ(help.size(), 1u);
    // The topic is the schedule's own command, not that of the calculator which opened it.
    EXPECT_EQ(help[0].data, static_cast<DWORD>(kCmdDepreciationSchedule));
}

} // namespace
