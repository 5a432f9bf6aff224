// Discounted cash flow: the formulas' results as their fields show them, and
// the dialog as a user works it.

#include "calc/investment/cash_flow.h"
#include "forms/forms.h"
#include "platform/core/user.h"
#include "platform/testing/testing.h"
#include "resources/cash_flow_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <QAccessible>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

enum Row : int { kNpvRow = 2, kIrrRow = 3, kRoiRow = 4, kPaybackRow = 5, kPiRow = 6 };

// What the result fields show after a computation over the lines.
struct Shown {
    std::string npv, pi, payback, irr, roi;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
        return out << "NPV " << s.npv << ", PI " << s.pi << ", payback " << s.payback << ", IRR " << s.irr
                   << ", ROI " << s.roi;
    }
};

std::string ShownRow(int row) {
    return CashFlowResultText(kCashFlowFields[row], ValueSlots[row]);
}

// Parses the lines as Calculate does and runs the computation over them with
// the arrays set, as only a Calculate sets them.
Shown Compute(double flowsPerYear, double ratePercent, const std::vector<std::string>& lines) {
    std::vector<double> out(lines.size());
    std::vector<double> in(lines.size());
    ParseCashFlowLines(lines, out.data(), in.data());
    ValueSlots[0] = flowsPerYear;
    ValueSlots[1] = ratePercent;
    ValueSlots[kFlowCountSlot] = static_cast<double>(lines.size());
    CashFlowOut = out.data();
    CashFlowIn = in.data();
    ComputeCashFlow(0, 0, kCmdCashFlow);
    CashFlowOut = nullptr;
    CashFlowIn = nullptr;
    return {ShownRow(kNpvRow), ShownRow(kPiRow), ShownRow(kPaybackRow), ShownRow(kIrrRow), ShownRow(kRoiRow)};
}

const std::vector<std::string> kFiveYears = {"1000 0", "0 300", "0 400", "0 500", "0 200"};

// 1000 paid, then 15 received in each of 120 months.
std::vector<std::string> TenYearsMonthly() {
    std::vector<std::string> lines(121, "0 15");
    lines[0] = "1000 0";
    return lines;
}

struct FormulaCase {
    const char* name;
    double F;
    double rate;
    std::vector<std::string> lines;
    Shown shown;
};

// clang-format off
const FormulaCase kFormulaCases[] = {
    {"five years at 10 %",                 1, 10,  kFiveYears, {"115.57",   "1.12",  "3.15", "15.322",    "35.000"}},
    {"two flows a year",                   2, 10,  kFiveYears, {"244.99",   "1.24",  "1.41", "30.644",    "70.000"}},
    {"no discount: no NPV, PI, payback",   1, 0,   kFiveYears, {"0.00",     "0.00",  "0.00", "15.322",    "35.000"}},
    {"discounted beyond the IRR",          1, 30,  kFiveYears, {"-234.94",  "0.77",  "None", "15.322",    "35.000"}},
    {"two a year, no discount",            2, 0,   kFiveYears, {"0.00",     "0.00",  "0.00", "30.644",    "70.000"}},
    {"two a year at 30 %: 15 % a period",  2, 30,  kFiveYears, {"6.44",     "1.01",  "1.97", "30.644",    "70.000"}},
    {"inflows below the outflow",          1, 10,  {"1000 0", "0 300", "0 300"},
                                                               {"-479.34",  "0.52",  "0.00", "0 or Less", "30.000"}},
    {"NPV positive beyond 1000 %",         1, 10,  {"1000 0", "0 20000"},
                                                               {"17181.82", "18.18", "0.06", "> 1000",    "2000.000"}},
    // (1 + 1)^k is exact, so the NPV is exactly 0, and the payback is the last period.
    {"NPV exactly 0",                      1, 100, {"100 0", "0 200"},
                                                               {"0.00",     "1.00",  "1.00", "100.000",   "200.000"}},
    // A first line that also receives counts as a period of the ROI.
    {"first line receives too",            1, 10,  {"1000 100", "0 600", "0 600"},
                                                               {"141.32",   "1.14",  "1.72", "21.525",    "43.333"}},
    // Roots at 10, 20 and 30 %: the scan stops at the first, where the NPV is exactly 0.
    {"three sign changes, roots on the scan", 1, 10, {"1000 0", "0 3600", "4310 0", "0 1716"},
                                                               {"0.00",     "1.00",  "3.00", "10.000",    "33.371"}},
    // Roots at 5, 15 and 25 %: the first one is refined from the samples 0 and 0.1.
    {"three sign changes, refined",        1, 0,   {"1000000 0", "0 3450000", "3957500 0", "0 1509375"},
                                                               {"0.00",     "0.00",  "0.00", "5.000",     "33.346"}},
    // No period runs into a deficit and the last discounted net flow is 0:
    // nothing to interpolate in.
    {"payback with a last net flow of 0",  1, 10,  {"100 150", "50 50"},
                                                               {"50.00",    "1.34",  "None", "> 1000",    "66.667"}},
    {"payback without a deficit",          1, 10,  {"100 150", "50 60"},
                                                               {"59.09",    "1.41",  "None", "> 1000",    "70.000"}},
    // A discounted net flow of -0.01 / 1.1 is no deficit: the walk does not
    // stop where the total is back at 0 in the next period, and the last
    // period counts.
    {"payback: a cent's flow is no deficit", 1, 10, {"0 0", "0.01 0", "0 100"},
                                                               {"82.64",    "9090.91", "2.00", "> 1000", "500000.000"}},
    // A discounted net flow of -0.02 / 1.1 is a deficit, paid back at once.
    {"payback: two cents are a deficit",   1, 10,  {"0 0", "0.02 0", "0 100"},
                                                               {"82.63",    "4545.45", "1.00", "> 1000", "250000.000"}},
    // Where the secant fails, the rate is sought within the scan's last step.
    // Here it wanders off towards ever larger rates, and never settles.
    {"IRR: a secant that wanders off",     1, 10,  {"0 0", "0 7943", "32 0", "0 0", "0 631", "0 501", "0 100000",
                                                    "316 0", "398107 0", "0 0", "0 316228"},
                                                               {"421.49",   "1.00",  "274.04", "10.620",   "10.674"}},
    // Here it reaches rates where only line 0 still counts: two equal values.
    {"IRR: a flat secant",                 1, 10,  {"4 0", "0 0", "0 0", "0 10000", "0 126", "1 0", "0 79433",
                                                    "0 0", "316228 0", "0 0", "0 251189", "0 0", "631 0"},
                                                               {"1552.93",  "1.01",  "2.00", "13.177",    "8.961"}},
    // Here its steps shrink to nothing at 4.8 % a month, far from any root:
    // taken as it stands, 1000 repaid by 120 monthly payments of 15 would
    // return 58.182 % a year.
    {"IRR: a secant that stops short",     12, 10, TenYearsMonthly(),
                                                               {"135.07",   "1.14",  "8.14", "13.117",    "18.000"}},
};
// clang-format on

TEST(CashFlowFormulas, ResultsAsShown) {
    for (const FormulaCase& c : kFormulaCases) {
        EXPECT_EQ(Compute(c.F, c.rate, c.lines), c.shown) << c.name;
    }
}

// Amounts that are no numbers (which no line of the box can hold) leave no
// rate to find.
TEST(CashFlowFormulas, FlowsThatAreNoNumbersHaveNoRateOfReturn) {
    double out[] = {1000, NAN};
    double in[] = {0, 2000};
    ValueSlots[0] = 1;
    ValueSlots[1] = 10;
    ValueSlots[kFlowCountSlot] = 2;
    CashFlowOut = out;
    CashFlowIn = in;
    ComputeCashFlow(0, 0, kCmdCashFlow);
    CashFlowOut = nullptr;
    CashFlowIn = nullptr;
    EXPECT_EQ(ShownRow(kIrrRow), "Not Found");
    EXPECT_EQ(ShownRow(kNpvRow), "");
}

TEST(CashFlowFormulas, TheFlowCountAndTheKnownSlotsStay) {
    Compute(2, 10, kFiveYears);
    EXPECT_EQ(ValueSlots[0], 2.0);
    EXPECT_EQ(ValueSlots[1], 10.0);
    EXPECT_EQ(ValueSlots[kFlowCountSlot], 5.0);
}

// Without flows there is nothing to compute, and nothing to show but zeros
// and what the divisions by zero leave, which no field shows.
TEST(CashFlowFormulas, NoFlowsAtAll) {
    const double counts[] = {0.0, -3.0, NAN, INFINITY};
    for (const double count : counts) {
        ValueSlots[0] = 1;
        ValueSlots[1] = 10;
        ValueSlots[kFlowCountSlot] = count;
        ComputeCashFlow(0, 0, kCmdCashFlow);
        EXPECT_EQ(ShownRow(kNpvRow), "0.00") << count;
        EXPECT_EQ(ShownRow(kIrrRow), "0 or Less") << count;
        EXPECT_EQ(ShownRow(kPiRow), "") << count;
    }
    // Arrays that are not set count as no flows, whatever element 7 says.
    ValueSlots[kFlowCountSlot] = 5;
    ComputeCashFlow(0, 0, kCmdCashFlow);
    EXPECT_EQ(ShownRow(kIrrRow), "0 or Less");
}

TEST(CashFlowResults, TextsOfTheMarkersAndTheLimits) {
    struct Case {
        int row;
        double value;
        const char* shown;
    } const cases[] = {
        {kIrrRow, kIrrZeroOrLess, "0 or Less"},
        {kIrrRow, kIrrBeyondLimit, "> 1000"},
        {kIrrRow, kIrrNotFound, "Not Found"},
        {kIrrRow, -0.5, "-0.500"},
        {kPaybackRow, kPaybackNone / 4, "None"},
        {kPaybackRow, -0.001, "None"},
        {kPaybackRow, 0.0, "0.00"},
        {kNpvRow, -1.0, "-1.00"}, // markers belong to their own rows
        {kRoiRow, -2.0, "-2.000"},
        {kNpvRow, -1.0E12, "-1000000000000.00"},
        {kNpvRow, 1.0E12, ""},
        {kPiRow, INFINITY, ""},
        {kPiRow, NAN, ""},
        {kPaybackRow, NAN, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CashFlowResultText(kCashFlowFields[c.row], c.value), c.shown)
            << kCashFlowFields[c.row].id << ": " << c.value;
    }
}

enum Control : int {
    kF = CashFlowControl::kFlowsPerYearField,
    kBox = CashFlowControl::kCashFlowBox,
    kCount = CashFlowControl::kFlowCountText,
    kRate = CashFlowControl::kRateField,
    kNpv = CashFlowControl::kNpvText,
    kPi = CashFlowControl::kPiText,
    kPayback = CashFlowControl::kPaybackText,
    kIrr = CashFlowControl::kIrrText,
    kRoi = CashFlowControl::kRoiText,
};
constexpr int kResults[] = {kNpv, kPi, kPayback, kIrr, kRoi};

class CashFlowDialog : public CalculatorTest {
protected:
    void SetUp() override { OpenCalculator({"&Calculations", "Discounted Cash &Flow"}); }

    // The box's whole text, however long.
    std::string BoxText() const {
        const HWND box = GetDlgItem(app.Dialog(), kBox);
        std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLength(box)) + 1);
        GetWindowText(box, buffer.data(), static_cast<int>(buffer.size()));
        return buffer.data();
    }
    // Types the lines into the box after whatever it holds, Enter between them.
    void TypeLines(std::initializer_list<const char*> lines) {
        app.Focus(kBox);
        app.Key(Qt::Key_End, Qt::ControlModifier);
        bool first = true;
        for (const char* line : lines) {
            if (!first) {
                app.Key(Qt::Key_Return);
            }
            app.TypeMore(line);
            first = false;
        }
    }
    Shown Results() const {
        return {app.Text(kNpv), app.Text(kPi), app.Text(kPayback), app.Text(kIrr), app.Text(kRoi)};
    }
    // The accessible interface of a control, as a screen reader reaches it.
    QAccessibleInterface* Accessible(int id) const {
        return QAccessible::queryAccessibleInterface(WidgetForTesting(GetDlgItem(app.Dialog(), id)));
    }
};

TEST_F(CashFlowDialog, OpensWithOneFlowAYearAtNoDiscount) {
    EXPECT_EQ(app.Caption(), "Discounted Cash Flow");
    EXPECT_EQ(app.Text(kF), "1");
    EXPECT_EQ(app.Text(kRate), "0");
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(app.Text(kCount), "0");
    EXPECT_EQ(Results(), (Shown{"0.0", "0", "0", "0", "0"}));
    EXPECT_EQ(app.FocusId(), kF);
}

TEST_F(CashFlowDialog, CalculatesEveryResult) {
    TypeLines({"1000 0", "0 300", "0 400", "0 500", "0 200"});
    EXPECT_EQ(app.Text(kCount), "5");
    app.Type(kRate, "10");
    app.Click(IDOK);
    EXPECT_EQ(Results(), (Shown{"115.57", "1.12", "3.15", "15.322", "35.000"}));
    EXPECT_EQ(app.Text(kF), "1");
    EXPECT_EQ(app.Text(kRate), "10.000") << "the known rows are written back";
    EXPECT_EQ(BoxText(), "1000 0\r\n0 300\r\n0 400\r\n0 500\r\n0 200") << "the flows stay as typed";
    EXPECT_EQ(app.FocusId(), kF);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.TakeBeeps(), 0);
    EXPECT_EQ(CashFlowOut, nullptr) << "the arrays are gone after Calculate";
    EXPECT_EQ(CashFlowIn, nullptr);

    app.Type(kF, "2");
    app.Key(Qt::Key_Return);
    EXPECT_EQ(Results(), (Shown{"244.99", "1.24", "1.41", "30.644", "70.000"}));
    EXPECT_EQ(app.FocusId(), kF) << "Enter in the field pressed Calculate";
    app.Type(kF, "1");
    app.Type(kRate, "30");
    app.Key(Qt::Key_Return);
    EXPECT_EQ(Results(), (Shown{"-234.94", "0.77", "None", "15.322", "35.000"}));
}

TEST_F(CashFlowDialog, TheMarkersOfTheRateOfReturn) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        const char* irr;
        const char* payback;
    } const cases[] = {
        {"inflows below the outflow", {"1000 0", "0 300", "0 300"}, "0 or Less", "0.00"},
        {"beyond 1000 %", {"1000 0", "0 20000"}, "> 1000", "0.06"},
        {"a secant search that wanders off",
         {"0 0", "0 7943", "32 0", "0 0", "0 631", "0 501", "0 100000", "316 0", "398107 0", "0 0",
          "0 316228"},
         "10.620",
         "274.04"},
    };
    app.Type(kRate, "10");
    for (const Case& c : cases) {
        app.Type(kBox, "");
        app.Key(Qt::Key_Delete);
        TypeLines(c.lines);
        app.Click(IDOK);
        EXPECT_EQ(app.Text(kIrr), c.irr) << c.name;
        EXPECT_EQ(app.Text(kPayback), c.payback) << c.name;
        EXPECT_TRUE(Messages().empty()) << c.name;
    }
}

TEST_F(CashFlowDialog, RefusedKeystrokesInTheBoxBeepAndVanish) {
    struct Case {
        const char* keys;
        const char* left;
        int beeps;
    } const cases[] = {
        {"1000 0", "1000 0", 0}, {"10a0 5", "100 5", 1}, {"12.5.0 3", "12.50 3", 1}, {"1.234 5", "1.23 5", 1},
        {"-5 +3", "-5 +3", 0},   {"5- 3", "5 3", 1},     {"1 2 x", "1 2 x", 0}, // a third amount is ignored
    };
    for (const Case& c : cases) {
        app.Type(kBox, c.keys);
        EXPECT_EQ(BoxText(), c.left) << c.keys;
        EXPECT_EQ(app.TakeBeeps(), c.beeps) << c.keys;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CashFlowDialog, OnlyTheCaretsLineIsFiltered) {
    TypeLines({"1000 0", "0 300"});
    app.Key(Qt::Key_Up);
    app.Key(Qt::Key_End);
    app.TypeMore("x");
    EXPECT_EQ(BoxText(), "1000 0\r\n0 300") << "refused on its own line";
    EXPECT_EQ(app.TakeBeeps(), 1);
}

TEST_F(CashFlowDialog, TheLineCountFollowsTheBox) {
    app.Focus(kBox);
    app.TypeMore("1000 0");
    EXPECT_EQ(app.Text(kCount), "1");
    app.Key(Qt::Key_Return);
    EXPECT_EQ(app.Text(kCount), "2") << "a final line break adds an empty line";
    app.TypeMore("0 300");
    app.Key(Qt::Key_Return);
    EXPECT_EQ(app.Text(kCount), "3");
    app.Key(Qt::Key_Backspace);
    EXPECT_EQ(app.Text(kCount), "2");
    app.Key(Qt::Key_A, Qt::ControlModifier);
    app.Key(Qt::Key_Delete);
    EXPECT_EQ(app.Text(kCount), "1") << "an empty box counts one line";
}

TEST_F(CashFlowDialog, APasteOfManyLines) {
    std::string lines = "1000 0";
    for (int k = 1; k < 400; ++k) {
        lines += "\r\n0 " + std::to_string(k);
    }
    app.Paste(kBox, lines + "x");
    EXPECT_EQ(app.TakeBeeps(), 1) << "the pasted line at the caret is filtered";
    EXPECT_EQ(BoxText(), lines);
    EXPECT_EQ(app.Text(kCount), "400");
    app.Type(kRate, "5");
    app.Click(IDOK);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.Text(kRoi), "20.000") << "79800 received over 399 periods against 1000 paid";

    // Only the caret's line is filtered as it is pasted: the other lines are
    // checked when Calculate reads them.
    app.Paste(kBox, "1000 0\r\n0 3oo\r\n0 500");
    EXPECT_EQ(app.TakeBeeps(), 0);
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Cash Flows not complete!", "Data Entry Error"}}));
    EXPECT_EQ(app.FocusId(), kBox);
}

// A keystroke refused on a line that came in unfiltered takes back what it can
// of that line, never the line break before it, and so nothing of the lines
// above.
TEST_F(CashFlowDialog, TypingIntoAPastedBadLineKeepsTheLinesAbove) {
    SetDlgItemText(app.Dialog(), kBox, "1000 0\r\n0 3oo\r\n0 500");
    app.Pump();
    app.Focus(kBox);
    app.Key(Qt::Key_Home, Qt::ControlModifier);
    app.Key(Qt::Key_Down);
    app.TypeMore("1");
    EXPECT_EQ(BoxText(), "1000 0\r\n0 3oo\r\n0 500");
    EXPECT_EQ(app.TakeBeeps(), 1);
}

TEST_F(CashFlowDialog, APasteOfBinaryTextNeverTakesOtherLines) {
    TypeLines({"1000 0", "0 300", ""});
    std::string binary;
    for (int c = 1; c < 256; ++c) {
        binary += static_cast<char>(c);
    }
    app.PasteMore(binary);
    app.TakeBeeps();
    const std::string text = BoxText();
    EXPECT_EQ(text.substr(0, 16), "1000 0\r\n0 300\r\n\x01") << "the lines before the paste are whole";
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Cash Flows not complete!", "Data Entry Error"}}));
}

TEST_F(CashFlowDialog, CalculatesMessagesForTheFlows) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    } const cases[] = {
        {"an empty box", "", "Cash Flows not complete!"},
        {"a single line", "1000 0", "Cash Flows not complete!"},
        {"a trailing empty line", "1000 0\r\n0 1100\r\n", "Cash Flows not complete!"},
        {"a missing amount", "1000 0\r\n1100", "Cash Flows not complete!"},
        {"an amount of 12 characters", "1000 0\r\n0 123456789.00", "Cash Flow too large!"},
        {"all-zero flows", "0 0\r\n0 0\r\n0 0", "Cash Flows not complete!"},
        {"nothing received", "1000 0\r\n500 0", "Cash Flows not complete!"},
        {"nothing paid out", "0 1000\r\n0 500", "Cash Flows not complete!"},
        {"a tab between the amounts", "1000 0\r\n0\t300", "Cash Flows not complete!"},
    };
    for (const Case& c : cases) {
        SetDlgItemText(app.Dialog(), kBox, c.text);
        app.Pump();
        app.Click(IDOK);
        EXPECT_EQ(Messages(), (Boxes{{c.message, "Data Entry Error"}})) << c.name;
        EXPECT_EQ(app.TakeBeeps(), 1) << c.name;
        EXPECT_EQ(app.FocusId(), kBox) << c.name;
        EXPECT_EQ(BoxText(), c.text) << c.name << ": the box is untouched";
        EXPECT_EQ(app.Text(kNpv), "0.0") << c.name << ": nothing computed";
        EXPECT_EQ(CashFlowOut, nullptr) << c.name;
    }
}

TEST_F(CashFlowDialog, TheEntryFieldsAreReadFirst) {
    SetDlgItemText(app.Dialog(), kBox, "");
    app.Pump();
    struct Case {
        const char* name;
        const char* F;
        const char* rate;
        int focus;
        const char* message;
    } const cases[] = {
        {"no flows per year", "", "10", kF, "Please enter data!"},
        {"no flows at all a year", "0", "10", kF, "Number is too small!"},
        {"no rate", "1", "", kRate, "Please enter data!"},
    };
    for (const Case& c : cases) {
        for (const int id : {kF, kRate}) {
            app.Focus(id);
            app.Key(Qt::Key_Delete);
        }
        Fill({{kF, c.F}, {kRate, c.rate}});
        app.Click(IDOK);
        EXPECT_EQ(Messages(), (Boxes{{c.message, "Data Entry Error"}})) << c.name << ": before the flows";
        EXPECT_EQ(app.FocusId(), c.focus) << c.name;
    }
}

TEST_F(CashFlowDialog, NoMemoryForTheFlows) {
    SetDlgItemText(app.Dialog(), kBox, "1000 0\r\n0 1100");
    app.Pump();
    app.Type(kRate, "5");
    const std::size_t blocks = CountLiveHandles().localBlocks;
    // The first array cannot be had, then the second after the first.
    for (const int passing : {0, 1}) {
        FailNextAllocations(passing, 1);
        app.Click(IDOK);
        FailNextAllocations(0, 0);
        EXPECT_EQ(Messages(), (Boxes{{"No Memory for Cash Flows!", "Memory Error"}})) << passing;
        EXPECT_EQ(app.TakeBeeps(), 1) << passing;
        EXPECT_EQ(app.FocusId(), IDOK) << passing << ": the focus stays";
        EXPECT_EQ(app.Text(kNpv), "0.0") << passing << ": nothing computed";
        EXPECT_EQ(CountLiveHandles().localBlocks, blocks) << passing << ": what was had is released";
        EXPECT_EQ(CashFlowIn, nullptr) << passing;
    }
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kNpv), "47.62") << "with memory again, all is computed";
    EXPECT_TRUE(Messages().empty());
}

// Calculate holds the arrays only while it runs, whichever way it ends.
TEST_F(CashFlowDialog, TheArraysAreReleasedOnEveryWayOut) {
    struct Case {
        const char* name;
        const char* text;
        std::size_t boxes;
    } const cases[] = {
        {"computed", "1000 0\r\n0 1100", 0},
        {"a line at fault, before any array", "1000 0\r\n0", 1},
        {"flows that add up to nothing, after both arrays", "0 0\r\n0 0", 1},
        {"a result out of the limits", "0.01 0\r\n0 99999999999", 1},
    };
    const std::size_t blocks = CountLiveHandles().localBlocks;
    for (const Case& c : cases) {
        SetDlgItemText(app.Dialog(), kBox, c.text);
        app.Pump();
        app.Click(IDOK);
        EXPECT_EQ(Messages().size(), c.boxes) << c.name;
        EXPECT_EQ(CountLiveHandles().localBlocks, blocks) << c.name;
        EXPECT_EQ(CashFlowOut, nullptr) << c.name;
    }
}

// 99,999,999,999 received in each of 11 periods: the NPV and PI pass
// 1.0E12, and so does the ROI, a thousand times over.
TEST_F(CashFlowDialog, ResultsBeyondThePresetLimitsAreLeftEmpty) {
    std::string text = "1 0";
    for (int k = 0; k < 11; ++k) {
        text += "\r\n0 99999999999";
    }
    SetDlgItemText(app.Dialog(), kBox, text.c_str());
    app.Pump();
    app.Type(kRate, "0.001");
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Number exceeds preset limits!", "Data Error"},
                                 {"Number exceeds preset limits!", "Data Error"},
                                 {"Number exceeds preset limits!", "Data Error"}}));
    EXPECT_EQ(app.TakeBeeps(), 3);
    EXPECT_EQ(Results(), (Shown{"", "", "0.00", "> 1000", ""}));
}

TEST_F(CashFlowDialog, TabFollowsTheTemplateAndEscapeCancels) {
    ExpectTabOrder({kBox, kRate, IDOK, IDCANCEL, kF});
    app.Key(Qt::Key_Escape);
    EXPECT_FALSE(ActiveDialog);
    EXPECT_TRUE(app.MenuEnabled({"&Calculations", "Discounted Cash &Flow"}));
}

TEST_F(CashFlowDialog, EnterInTheBoxBreaksTheLine) {
    TypeLines({"1000 0", "0 1100"});
    EXPECT_EQ(BoxText(), "1000 0\r\n0 1100");
    EXPECT_EQ(app.Text(kNpv), "0.0") << "Enter did not press Calculate";
    app.Focus(kF);
    app.Key(Qt::Key_Return);
    EXPECT_EQ(app.Text(kIrr), "10.000") << "Enter in a field presses Calculate";
}

TEST_F(CashFlowDialog, ANewDialogStartsAfresh) {
    TypeLines({"1000 0", "0 1100"});
    app.Type(kF, "4");
    app.CloseBox();
    EXPECT_FALSE(ActiveDialog);
    OpenCalculator({"&Calculations", "Discounted Cash &Flow"});
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(app.Text(kF), "1");
    EXPECT_EQ(app.Text(kCount), "0");
}

// A screen reader finds the box under its label and reads its whole text; a
// result is read-only text named and labelled by its caption, and reads what
// it shows; the count, named for its two-line caption, reads its figure as its
// text. Labels belong to the controls that take input and to the results:
// "Number of" (201) labels nothing, Calculate (1) least of all.
TEST_F(CashFlowDialog, TheBoxAndTheResultsReadForAScreenReader) {
    SetDlgItemText(app.Dialog(), kBox, "1000 0\r\n0 1100");
    app.Pump();
    app.Click(IDOK);
    QAccessibleInterface* box = Accessible(kBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name).toStdString(), "Cash Flows (CF) in $:");
    ASSERT_NE(box->textInterface(), nullptr);
    EXPECT_EQ(box->textInterface()->text(0, box->textInterface()->characterCount()).toStdString(),
              "1000 0\n0 1100");
    struct Result {
        int id;
        const char* name;
        const char* caption;
        const char* shown;
    } const results[] = {
        {kCount, "Number of Cash Flows:", "Cash Flows:", "2"},
        {kNpv, "Net Present Value (NPV) ($):", "Net Present Value (NPV) ($):", "0.00"},
        {kPi, "Profitability Index (PI):", "Profitability Index (PI):", "0.00"},
        {kPayback, "Discounted Payback (years):", "Discounted Payback (years):", "0.00"},
        {kIrr, "Internal Rate of Return (IRR) (%):", "Internal Rate of Return (IRR) (%):", "10.000"},
        {kRoi, "Return On Investment (ROI) (%):", "Return On Investment (ROI) (%):", "110.000"},
    };
    for (const Result& result : results) {
        QAccessibleInterface* field = Accessible(result.id);
        ASSERT_NE(field, nullptr) << result.id;
        EXPECT_EQ(field->role(), QAccessible::EditableText) << result.id;
        EXPECT_TRUE(field->state().readOnly) << result.id;
        EXPECT_EQ(field->text(QAccessible::Name).toStdString(), result.name) << result.id;
        QAccessibleTextInterface* text = field->textInterface();
        ASSERT_NE(text, nullptr) << result.id;
        EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), result.shown) << result.id;
        const auto labels = field->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1u) << result.id;
        EXPECT_EQ(labels[0].first->text(QAccessible::Name).toStdString(), result.caption) << result.id;
    }
    EXPECT_TRUE(Accessible(IDOK)->relations(QAccessible::Label).empty());
    EXPECT_TRUE(Accessible(201)->relations(QAccessible::Labelled).empty());
    const auto labelled = Accessible(311)->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled[0].first, box) << "the box's caption labels the box";
}

} // namespace
