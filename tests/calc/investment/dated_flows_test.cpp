// The dated cash flows as a user works them: the menu item, what the dialog
// opens with, Calculate over the five flows and the rate's marker,
// the box's keystrokes and its count, a line at fault named with the caret on
// it, the box at its limits, and what the printout and the CSV hold.

#include "calc/calculators.h"
#include "calc/investment/dated_flows.h"
#include "export/results.h"
#include "platform/core/user.h"
#include "platform/help/help.h"
#include "print/print.h"
#include "resources/dated_flow_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace DatedFlowControl;

// The figures are those of the independent computation in
// dated_flows_formulas_test.cpp.
constexpr char kFiveFlows[] =
    "1/1/2008 -10000.00\r\n3/1/2008 2750.00\r\n10/30/2008 4250.00\r\n2/15/2009 3250.00\r\n4/1/2009 2750.00";

class DatedFlowDialog : public CalculatorTest {
protected:
    void SetUp() override {
        OpenCalculator({"&Calculations", "Da&ted Cash Flows"});
        dialog = app.Dialog();
    }
    void Reopen() {
        app.Click(IDCANCEL);
        OpenCalculator({"&Calculations", "Da&ted Cash Flows"});
        dialog = app.Dialog();
    }
    std::string BoxText() const {
        const HWND box = GetDlgItem(dialog, kFlowBox);
        std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLength(box)) + 1);
        GetWindowText(box, buffer.data(), static_cast<int>(buffer.size()));
        return buffer.data();
    }
    std::vector<std::string> Results() const {
        return {app.Text(kNpvText),      app.Text(kIrrText),       app.Text(kPaidOutText),
                app.Text(kReceivedText), app.Text(kFirstDateText), app.Text(kLastDateText)};
    }
    HWND dialog;
};

TEST_F(DatedFlowDialog, OpensBelowTheLoansAsTheOtherCalculatorsDo) {
    EXPECT_EQ(app.Caption(), "Dated Cash Flows");
    EXPECT_EQ(ActiveCommand, kCmdDatedCashFlows);
    EXPECT_FALSE(app.MenuEnabled({"&Calculations"})) << "one calculator at a time";
    EXPECT_EQ(app.Text(kRateField), "0");
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(app.Text(kFlowCountText), "0");
    EXPECT_EQ(Results(), (std::vector<std::string>{"0.0", "0", "0.0", "0.0", "", ""}));
    EXPECT_EQ(app.FocusId(), kRateField);
    ExpectTabOrder({kFlowBox});
    app.Key(Qt::Key_F1);
    const std::vector<HelpRequestRecord> help = app.TakeHelpRequests();
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].data, static_cast<DWORD>(kCmdDatedCashFlows));
}

TEST_F(DatedFlowDialog, CalculatesTheFiveFlowsInAnyOrder) {
    const struct {
        const char* name;
        const char* lines;
    } cases[] = {
        {"in order", kFiveFlows},
        {"out of order, the outlay split over its date",
         "4/1/2009 2750\r\n1/1/2008 -4000\r\n10/30/2008 4250\r\n2/15/2009 3250\r\n3/1/2008 2750\r\n1/1/2008 "
         "-6000"},
    };
    for (const auto& c : cases) {
        Reopen();
        app.Type(kRateField, "9");
        app.Paste(kFlowBox, c.lines);
        app.Click(IDOK);
        EXPECT_EQ(Messages(), Boxes{}) << c.name;
        EXPECT_EQ(Results(), (std::vector<std::string>{"2086.65", "37.336", "10000.00", "13000.00",
                                                       "1/1/2008", "4/1/2009"}))
            << c.name;
        EXPECT_EQ(app.Text(kRateField), "9.000") << "written back in its format";
        EXPECT_EQ(BoxText(), c.lines) << "the flows stay as typed";
        EXPECT_EQ(app.FocusId(), kRateField);
    }
    EXPECT_EQ(app.Text(kFlowCountText), "6");
}

TEST_F(DatedFlowDialog, FlowsOfOneSignHaveNoRate) {
    app.Type(kRateField, "5");
    app.Paste(kFlowBox, "1/1/2020 100\r\n1/1/2021 200");
    app.Click(IDOK);
    EXPECT_EQ(Messages(), Boxes{});
    EXPECT_EQ(app.Text(kIrrText), "Not Found");
    EXPECT_EQ(app.Text(kPaidOutText), "0.00");
    EXPECT_EQ(app.Text(kReceivedText), "300.00");
}

// A rate beyond every one a field shows is no number: the limit message and
// an empty field, as for any result.
TEST_F(DatedFlowDialog, ARateBeyondThePresetLimitsIsNotShown) {
    app.Paste(kFlowBox, "1/1/2023 -1\r\n1/2/2023 1000");
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Number exceeds preset limits!", "Data Error"}}));
    EXPECT_EQ(app.Text(kIrrText), "");
    EXPECT_EQ(app.Text(kNpvText), "999.00");
}

TEST_F(DatedFlowDialog, BadEntriesAreNamedWithTheCaretOnTheirLine) {
    const struct {
        const char* name;
        const char* rate;
        const char* lines;
        const char* message;
        int focus;
        int caret; // the caret's character, or -1 where it is not looked at
    } cases[] = {
        {"an empty line", "9", "1/1/2020 -5\r\n\r\n1/1/2021 6", "Cash Flow on line 2 not complete!", kFlowBox,
         13},
        {"a date alone", "9", "1/1/2020 -5\r\n1/1/2021", "Cash Flow on line 2 not complete!", kFlowBox, 13},
        {"no such date", "9", "1/1/2020 -5\r\n1/1/2021 1\r\n2/30/2023 5", "Date on line 3 not valid!",
         kFlowBox, 25},
        {"a year out of range", "9", "1/1/1899 -5\r\n1/1/2021 1", "Date on line 1 not valid!", kFlowBox, 0},
        {"an amount too long", "9", "1/1/2020 -5\r\n1/1/2021 12345678901234\r\n1/1/2022 1",
         "Cash Flow on line 2 too large!", kFlowBox, 13},
        {"one flow only", "9", "1/1/2020 -5", "Cash Flows not complete!", kFlowBox, 0},
        {"all zero", "9", "1/1/2020 0\r\n1/1/2021 0", "Cash Flows not complete!", kFlowBox, 0},
        {"a rate of -100 %", "-100", "1/1/2020 -5\r\n1/1/2021 6", "Number is too small!", kRateField, -1},
        {"no rate", "", "1/1/2020 -5\r\n1/1/2021 6", "Please enter data!", kRateField, -1},
    };
    for (const auto& c : cases) {
        Reopen();
        app.Focus(kRateField);
        app.Key(Qt::Key_Backspace);
        if (*c.rate) {
            app.TypeMore(c.rate);
        }
        app.Paste(kFlowBox, c.lines);
        app.TakeBeeps();
        app.Click(IDOK);
        EXPECT_EQ(Messages(), (Boxes{{c.message, "Data Entry Error"}})) << c.name;
        EXPECT_EQ(app.FocusId(), c.focus) << c.name;
        EXPECT_EQ(BoxText(), c.lines) << c.name << ": nothing lost";
        EXPECT_EQ(app.Text(kNpvText), "0.0") << c.name << ": the results as they were";
        if (c.caret >= 0) {
            const auto selection = static_cast<DWORD>(SendDlgItemMessage(dialog, kFlowBox, EM_GETSEL, 0, 0));
            EXPECT_EQ(LOWORD(selection), c.caret) << c.name;
            EXPECT_EQ(HIWORD(selection), c.caret) << c.name << ": nothing selected";
        }
    }
}

// The line with the caret takes what can still become a date and an amount;
// anything else beeps and is taken back, and the count follows the lines.
TEST_F(DatedFlowDialog, TheBoxIsFilteredAndCountedAsItIsTyped) {
    app.Type(kFlowBox, "3/15x/2024 -1a0000.505");
    EXPECT_EQ(BoxText(), "3/15/2024 -10000.50");
    EXPECT_EQ(app.TakeBeeps(), 3);
    EXPECT_EQ(app.Text(kFlowCountText), "1");
    app.Key(Qt::Key_Return);
    EXPECT_EQ(app.Text(kFlowCountText), "2") << "a final line break adds an empty line";
    app.TypeMore("10-1-2024 2750.50 7");
    EXPECT_EQ(BoxText(), "3/15/2024 -10000.50\r\n10-1-2024 2750.50 ") << "no third word";
    EXPECT_EQ(app.TakeBeeps(), 1);
    app.Click(IDOK);
    EXPECT_EQ(Messages(), Boxes{});
    EXPECT_EQ(app.Text(kFirstDateText), "3/15/2024");
    EXPECT_EQ(app.Text(kLastDateText), "10/1/2024");
}

// The box holds 65,535 characters: as many as 5,957 flows of the shortest
// kind ("1/1/2000 1" and a line break, 12 characters a line), all of which
// Calculate takes; and 10,000 lines of a digit each, which it names at once.
TEST_F(DatedFlowDialog, TheBoxAtItsLimits) {
    std::string text;
    int lines = 0;
    for (DayNumber day = 0; text.size() + 12 <= 65535; ++day, ++lines) {
        text += (lines ? "\r\n" : "") + DatedDayText(730120 + day) + (lines ? " 1" : " -5000");
    }
    ASSERT_LE(text.size(), 65535u);
    app.Type(kRateField, "9");
    SetDlgItemText(dialog, kFlowBox, text.c_str());
    app.Click(IDOK);
    EXPECT_EQ(Messages(), Boxes{});
    EXPECT_EQ(app.Text(kFlowCountText), std::to_string(lines));
    EXPECT_EQ(app.Text(kPaidOutText), "5000.00");
    EXPECT_EQ(app.Text(kReceivedText), std::to_string(lines - 1) + ".00");
    EXPECT_NE(app.Text(kIrrText), "Not Found");

    std::string digits = "1";
    for (int k = 1; k < 10000; ++k) {
        digits += "\r\n1";
    }
    SetDlgItemText(dialog, kFlowBox, digits.c_str());
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Cash Flow on line 1 not complete!", "Data Entry Error"}}));
    EXPECT_EQ(app.Text(kFlowCountText), "10000");
}

// A paste beyond what the box holds takes what fits and says so; what the box
// held stays as it was.
TEST_F(DatedFlowDialog, APastePastTheBoxsRoomSaysSoAndKeepsItsFlows) {
    std::string text = "1/1/2000 -5000";
    int lines = 1;
    for (; text.size() + 12 <= 65535 - 100; ++lines) {
        text += "\r\n" + DatedDayText(730120 + lines) + " 1";
    }
    SetDlgItemText(dialog, kFlowBox, text.c_str());
    ASSERT_EQ(BoxText(), text);
    app.Focus(kFlowBox);
    SendDlgItemMessage(dialog, kFlowBox, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
    std::string more;
    for (int k = 0; k < 20; ++k) {
        more += "\r\n1/1/2020 25.00";
    }
    app.PasteMore(more);
    EXPECT_EQ(Messages(), (Boxes{{"Too many Cash Flows for the box!", "Data Entry Error"}}));
    const std::string kept = BoxText();
    EXPECT_EQ(kept.substr(0, text.size()), text) << "the flows typed before are kept";
    EXPECT_EQ(kept, (text + more).substr(0, kept.size())) << "the paste is taken as far as it fits";
    EXPECT_GE(kept.size(), 65534u) << "a line break is not parted";
    EXPECT_LE(kept.size(), 65535u);
}

// Print's text and the CSV: the rate, the count and the results as their
// labels say, then the table of flows, Date and Amount, a row a line.
TEST_F(DatedFlowDialog, ThePrintoutAndTheCsvHoldTheItemsAndTheTable) {
    app.Type(kRateField, "9");
    app.Paste(kFlowBox, kFiveFlows);
    app.Click(IDOK);
    ASSERT_EQ(Messages(), Boxes{});
    const CalculatorEntry* calculator = FindCalculator(kCalculators, kCmdDatedCashFlows);
    ASSERT_TRUE(calculator);
    const std::string csv = CsvText(CalculatorResults(dialog, *calculator, ItemHeading::With));
    EXPECT_EQ(csv, "Item,Value\r\n"
                   "Discount Rate (%),9.000\r\n"
                   "Number of Cash Flows,5\r\n"
                   "Net Present Value ($),2086.65\r\n"
                   "Internal Rate of Return (%),37.336\r\n"
                   "Total Paid Out ($),10000.00\r\n"
                   "Total Received ($),13000.00\r\n"
                   "First Date,2008-01-01\r\n"
                   "Last Date,2009-04-01\r\n"
                   "\r\n"
                   "Date,Amount\r\n"
                   "2008-01-01,-10000.00\r\n"
                   "2008-03-01,2750.00\r\n"
                   "2008-10-30,4250.00\r\n"
                   "2009-02-15,3250.00\r\n"
                   "2009-04-01,2750.00\r\n");

    const std::optional<std::string> printed = CalculationDataText(dialog, kCmdDatedCashFlows);
    ASSERT_TRUE(printed);
    EXPECT_NE(printed->find("DATED CASH FLOWS"), std::string::npos) << *printed;
    EXPECT_NE(printed->find("Internal Rate of Return (%):"), std::string::npos) << *printed;
    EXPECT_NE(printed->find("37.336"), std::string::npos) << *printed;
    // Each flow on a row of its own, its date and amount in their columns.
    std::istringstream rows(*printed);
    int flows = 0;
    for (std::string row; std::getline(rows, row);) {
        std::istringstream words(row);
        std::string date;
        std::string amount;
        std::string more;
        if (words >> date >> amount && !(words >> more) && date.find('/') != std::string::npos &&
            date.find(':') == std::string::npos && (amount.find('.') != std::string::npos)) {
            ++flows;
        }
    }
    EXPECT_EQ(flows, 5) << *printed;

    // A date still being typed goes as it is shown; a whole one with dashes as ISO.
    SetDlgItemText(dialog, kFlowBox, "3/15 -5\r\n10-1-2024 7");
    const ResultTable typed = CalculatorResults(dialog, *calculator, ItemHeading::Without);
    ASSERT_GE(typed.size(), 2u);
    EXPECT_EQ(typed[typed.size() - 2], (ResultRow{"3/15", "-5"}));
    EXPECT_EQ(typed.back(), (ResultRow{"2024-10-01", "7"}));
}

} // namespace
