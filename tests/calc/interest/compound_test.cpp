// Compound interest: the formulas, and the dialog as a user works it.

#include "calc/interest/compound.h"
#include "forms/forms.h"
#include "platform/core/user.h"
#include "platform/help/help.h"
#include "resources/compound_ids.h"
#include "resources/menu.h"
#include "shell/shell.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The ids run from 10 to 14 in the order of the rows, so an id less 10 gives both the row in
// kCompoundFields and the slot in ValueSlots.
enum Field : int {
    kM = CompoundControl::kPeriodsPerYearField,
    kN = CompoundControl::kPeriodsField,
    kRate = CompoundControl::kRateField,
    kPV = CompoundControl::kPresentValueField,
    kFV = CompoundControl::kFutureValueField
};

// In a case that expects a figure, the unknown's own value is 0, so a formula that left its slot
// untouched could not pass.
struct FormulaCase {
    const char* name;
    double m, n, rate, pv, fv;
    int unknown;
    const char* shown; // the unknown as its row formats it; "" when outside its row's limits
};

// clang-format off
const FormulaCase kFormulaCases[] = {
    {"future value",                     4,  40,   8,     1000,    0,       kFV,   "2208.04"},
    {"present value",                    4,  40,   8,     0,       2208.04, kPV,   "1000.00"},
    {"number of periods",                4,  0,    8,     1000,    2208.04, kN,    "40.000"},
    {"annual rate",                      12, 120,  0,     1000,    2000,    kRate, "6.952"},
    {"periods with FV equal to PV",      4,  0,    8,     1000,    1000,    kN,    ""},
    {"rate with FV below PV",            4,  40,   0,     1000,    999,     kRate, ""},
    {"future value of 14 digits",        1,  100,  50,    1000,    0,       kFV,   ""},
    {"power overflow",                   1,  1e6,  900,   1000,    0,       kFV,   ""},
    {"present value of an overflow",     1,  1e6,  900,   0,       1000,    kPV,   ""},
    {"fractional periods",               2,  2.5,  10,    100,     0,       kFV,   "112.97"},
};
// clang-format on

TEST(CompoundFormulas, SolveEachUnknown) {
    for (const FormulaCase& c : kFormulaCases) {
        // ComputeCompoundInterest works on shared slots and writes its result over the unknown's,
        // so all five are set anew for each case. In the first case 8 / 4 gives 2 % a period, and
        // 1000 * 1.02^40 is 2208.04.
        ValueSlots[0] = c.m;
        ValueSlots[1] = c.n;
        ValueSlots[2] = c.rate;
        ValueSlots[3] = c.pv;
        ValueSlots[4] = c.fv;
        ComputeCompoundInterest(c.unknown, 0, kCmdCompoundInterest);
        const int row = c.unknown - 10;
        // Comparing the shown text checks the row's rounding and its limits together: equal
        // present and future values solve to 0 periods, which the row shows as nothing.
        EXPECT_EQ(ShownText(kCompoundFields[row], ValueSlots[row]), c.shown)
            << c.name << ": " << ValueSlots[row];
    }
}

// The periods per year, id 10, are an input that cannot be solved for. The five values do not
// agree with one another (40 periods at 2 % would give 2208.04, not 2000), so a stray calculation
// would show as a change.
TEST(CompoundFormulas, AnUnknownIdChangesNothing) {
    const double before[5] = {4, 40, 8, 1000, 2000};
    std::copy(std::begin(before), std::end(before), ValueSlots);
    ComputeCompoundInterest(10, 0, kCmdCompoundInterest);
    ComputeCompoundInterest(99, 0, kCmdCompoundInterest);
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), ValueSlots));
}

class CompoundDialog : public CalculatorTest {
protected:
    void SetUp() override { OpenCalculator({"&Calculations", "&Compound Interest"}); }
};

TEST_F(CompoundDialog, OpensWithFourPeriodsAndFutureValueUnknown) {
    EXPECT_EQ(app.Caption(), "Compound Interest");
    EXPECT_EQ(app.Text(kM), "4");
    for (int id : {kN, kRate, kPV, kFV}) {
        EXPECT_EQ(app.Text(id), "") << id;
    }
    EXPECT_TRUE(app.Checked(UnknownButtonOf(kFV)));
    EXPECT_FALSE(app.Checked(UnknownButtonOf(kN)));
    EXPECT_FALSE(app.Enabled(kFV));
    EXPECT_TRUE(app.Enabled(kPV));
    EXPECT_EQ(app.FocusId(), kM);
}

TEST_F(CompoundDialog, CalculatesTheFutureValueAndRewritesEveryField) {
    Fill({{kN, "40"}, {kRate, "8"}, {kPV, "1000"}});
    app.Key(Qt::Key_Return);
    EXPECT_EQ(app.Text(kFV), "2208.04");
    // The inputs are written back in the format of their rows: 40 gains three decimals and 1000
    // two, while the periods per year stay a whole number.
    EXPECT_EQ(app.Text(kN), "40.000");
    EXPECT_EQ(app.Text(kRate), "8.000");
    EXPECT_EQ(app.Text(kPV), "1000.00");
    EXPECT_EQ(app.Text(kM), "4");
    EXPECT_TRUE(app.Enabled(kFV)) << "the result stays enabled";
    EXPECT_EQ(app.FocusId(), kM);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.TakeBeeps(), 0);
}

TEST_F(CompoundDialog, MovingTheUnknownGivesTheOldFieldItsResultBack) {
    Fill({{kN, "40"}, {kRate, "8"}, {kPV, "1000"}});
    app.Click(IDOK);
    // The click saves the text 40.000, then empties and disables its field. The future value gets
    // its own text back, which by now is the calculated one, and serves as an input for the next
    // Calculate.
    app.Click(UnknownButtonOf(kN)); // number of periods becomes the unknown
    EXPECT_EQ(app.Text(kFV), "2208.04");
    EXPECT_TRUE(app.Enabled(kFV));
    EXPECT_EQ(app.Text(kN), "");
    EXPECT_FALSE(app.Enabled(kN));
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kN), "40.000");
    app.Click(UnknownButtonOf(kFV));
    EXPECT_EQ(app.Text(kN), "40.000") << "the solved value became the saved text";
    EXPECT_EQ(app.Text(kFV), "");
}

TEST_F(CompoundDialog, SolvesTheRateThroughTheRadioButtons) {
    // The button comes first, because the future value field is disabled while it is the unknown
    // and could not take the 2000. The rate is then 1200 * (2^(1/120) - 1), or 6.952.
    app.Click(UnknownButtonOf(kRate));
    Fill({{kM, "12"}, {kN, "120"}, {kPV, "1000"}, {kFV, "2000"}});
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kRate), "6.952");
}

TEST_F(CompoundDialog, RefusedKeystrokesBeepAndVanish) {
    // left is the text that remains, and each refused character costs one beep. A sign is refused
    // behind a digit, an E before any digit or a second time, and so is a third decimal in the
    // present value.
    struct Case {
        int id;
        const char* keys;
        const char* left;
        int beeps;
    } const cases[] = {
        {kM, "12a", "12", 1},
        {kM, "+5", "+5", 0},
        {kM, "5+", "5", 1},
        {kN, "e5", "5", 1},
        {kN, "2.5E+3", "2.5E+3", 0},
        {kN, "1e5e2", "1e52", 1},
        {kPV, "1234.567", "1234.56", 1},
        {kPV, "-0.5", "-0.5", 0},
        {kPV, "1..5", "1.5", 1},
    };
    for (const Case& c : cases) {
        app.Type(c.id, c.keys);
        EXPECT_EQ(app.Text(c.id), c.left) << c.keys;
        EXPECT_EQ(app.TakeBeeps(), c.beeps) << c.keys;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CompoundDialog, APasteIsFilteredToo) {
    app.Paste(kM, "12x4");
    EXPECT_EQ(app.Text(kM), "12");
    EXPECT_EQ(app.TakeBeeps(), 2);
}

// Each case spoils one row and keeps the others valid, so message and focus must point to that
// row. 8e11 is an ordinary double that the row refuses, while 1e999 exceeds the largest double,
// about 1.8e308; both end in the same message.
TEST_F(CompoundDialog, ReadingStopsAtTheFirstBadFieldWithItsMessage) {
    struct Case {
        const char* name;
        const char *m, *n, *rate, *pv;
        int focus;
        const char* message;
    } const cases[] = {
        {"empty", "4", "40", "", "1000", kRate, "Please enter data!"},
        {"zero periods per year", "0", "40", "8", "1000", kM, "Number is too small!"},
        {"negative periods per year", "-4", "40", "8", "1000", kM, "Number is too small!"},
        {"zero rate", "4", "40", "0", "1000", kRate, "Number is too small!"},
        {"exponent too long for the row", "4", "40", "8e11", "1000", kRate, "Number is too large!"},
        {"beyond a double", "4", "1e999", "8", "1000", kN, "Number is too large!"},
    };
    for (const Case& c : cases) {
        // All four inputs are entered again, since the row spoiled by the case before could
        // otherwise stop the reading first.
        Fill({{kM, c.m}, {kN, c.n}, {kRate, c.rate}, {kPV, c.pv}});
        app.Click(IDOK);
        EXPECT_EQ(Messages(), (Boxes{{c.message, "Data Entry Error"}})) << c.name;
        EXPECT_EQ(app.FocusId(), c.focus) << c.name;
        EXPECT_EQ(app.TakeBeeps(), 1) << c.name;
        EXPECT_EQ(app.Text(kFV), "") << c.name << ": nothing computed";
    }
}

TEST_F(CompoundDialog, AnUnknownOutsideItsLimitsIsLeftEmpty) {
    // Equal present and future values mean the logarithm of 1, so the solution is 0 periods, which
    // the row does not accept.
    app.Click(UnknownButtonOf(kN));
    Fill({{kRate, "8"}, {kPV, "1000"}, {kFV, "1000"}});
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Unknown exceeds preset limits!", "Data Error"}}));
    EXPECT_EQ(app.Text(kN), "");
    EXPECT_EQ(app.Text(kRate), "8.000") << "the known rows are written back";
    EXPECT_EQ(app.Text(kFV), "1000.00");
}

TEST_F(CompoundDialog, AFutureValueTooLongForItsRowIsBlanked) {
    // 1000 * 1.5^100 is about 4 * 10^20, a finite number that is merely too long for the row. The
    // second entry multiplies by 10^100000, which no double can hold, and has to end in the same
    // message.
    Fill({{kM, "1"}, {kN, "100"}, {kRate, "50"}, {kPV, "1000"}});
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Unknown exceeds preset limits!", "Data Error"}}));
    EXPECT_EQ(app.Text(kFV), "");
    Fill({{kM, "1"}, {kN, "1e5"}, {kRate, "900"}, {kPV, "1000"}});
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Unknown exceeds preset limits!", "Data Error"}})) << "an overflow too";
}

TEST_F(CompoundDialog, TabFollowsTheTemplateAndEscapeCancels) {
    // The list starts behind the periods per year, which have the focus on opening, and comes back
    // to them. The disabled future value and the buttons that choose the unknown are no stops.
    ExpectTabOrder({kN, kRate, kPV, 1, 2, kM});
    app.Key(Qt::Key_Escape);
    EXPECT_FALSE(ActiveDialog);
    EXPECT_TRUE(app.MenuEnabled({"&Calculations", "&Compound Interest"}));
}

TEST_F(CompoundDialog, TheCloseBoxClosesLikeCancel) {
    const HWND dialog = app.Dialog();
    app.CloseBox();
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(ActiveDialog);
    ASSERT_TRUE(app.Choose({"&Calculations", "&Compound Interest"}));
    EXPECT_EQ(app.Text(kM), "4") << "a new dialog starts afresh";
    EXPECT_EQ(app.Text(kN), "");
}

// The state behind a dialog is its own: a second dialog of the same kind,
// opened beside the first, neither resets nor follows it.
TEST_F(CompoundDialog, TwoDialogsOfOneKindKeepTheirOwnState) {
    const HWND first = app.Dialog();
    const HWND second = CreateDialogParam(Instance, "Compound", MainWindow, CICPROC, kCmdCompoundInterest);
    ASSERT_TRUE(second);
    app.Pump();
    // SetDialog chooses the dialog that Click, Fill and Text act on. The first dialog's unknown is
    // moved before the second calculates, so a shared unknown would make the second solve for the
    // present value instead.
    app.SetDialog(first);
    app.Click(UnknownButtonOf(kPV)); // the first dialog's unknown becomes the present value
    Fill({{kN, "40"}, {kRate, "8"}, {kFV, "2208.04"}});
    app.SetDialog(second);
    Fill({{kN, "40"}, {kRate, "8"}, {kPV, "1000"}});
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kFV), "2208.04") << "the second dialog still solves its own unknown";
    EXPECT_TRUE(Messages().empty());
    app.SetDialog(first);
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kPV), "1000.00");
    DestroyWindow(second);
    app.Pump();
}

// A closed dialog's record is gone: the closed handle's messages touch nothing,
// and the next dialog starts from a record of its own.
TEST_F(CompoundDialog, AClosedDialogKeepsNothing) {
    Fill({{kN, "40"}});
    app.Click(UnknownButtonOf(kN)); // the number of periods is the unknown, "40" its saved text
    const HWND closed = app.Dialog();
    app.Click(IDCANCEL);
    // 24 is the future value's button and IDOK is Calculate. With a live record the first would
    // move the unknown and the second would read the fields; FALSE says that neither message was
    // handled.
    EXPECT_EQ(CICPROC(closed, WM_COMMAND, 24, MAKELPARAM(0, BN_CLICKED)), FALSE);
    EXPECT_EQ(CICPROC(closed, WM_COMMAND, IDOK, 0), FALSE);
    EXPECT_TRUE(app.TakeMessages().empty());
    EXPECT_EQ(app.TakeBeeps(), 0);

    OpenCalculator({"&Calculations", "&Compound Interest"});
    EXPECT_TRUE(app.Checked(UnknownButtonOf(kFV)));
    app.Click(
        UnknownButtonOf(kRate)); // the rate becomes the unknown; the future value gets its saved text back
    EXPECT_EQ(app.Text(kFV), "") << "no saved text from the closed dialog";
    EXPECT_TRUE(app.Enabled(kN));
    EXPECT_EQ(app.Text(kN), "");
}

TEST_F(CompoundDialog, F2MakesTheFocusedFieldTheUnknownAsItsButtonWould) {
    Fill({{kN, "40"}, {kRate, "8"}, {kPV, "1000"}});
    app.Focus(kPV);
    app.Key(Qt::Key_F2);
    EXPECT_TRUE(app.Checked(UnknownButtonOf(kPV)));
    EXPECT_FALSE(app.Checked(UnknownButtonOf(kFV)));
    EXPECT_FALSE(app.Enabled(kPV));
    EXPECT_EQ(app.Text(kPV), "");
    EXPECT_TRUE(app.Enabled(kFV));
    EXPECT_EQ(app.FocusId(), 23) << "the button has the focus, as after a click";
    // Down goes from button 23 to 24, the future value's, and checks it at once. The present value
    // comes back as the typed 1000, not as 1000.00, because nothing has been calculated.
    app.Key(Qt::Key_Down);
    EXPECT_TRUE(app.Checked(UnknownButtonOf(kFV))) << "the arrow keys move the unknown on";
    EXPECT_EQ(app.Text(kPV), "1000") << "the field got its text back";
    EXPECT_FALSE(app.Enabled(kFV));
    EXPECT_EQ(app.TakeBeeps(), 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CompoundDialog, F2WhereNoButtonBelongsToTheFocusDoesNothing) {
    // No button 20 belongs to field 10; Calculate and Cancel are no fields.
    constexpr int kIds[] = {kM, IDOK, IDCANCEL};
    for (const int id : kIds) {
        app.Focus(id);
        app.Key(Qt::Key_F2);
        EXPECT_TRUE(app.Checked(UnknownButtonOf(kFV))) << id;
        EXPECT_FALSE(app.Enabled(kFV)) << id;
        EXPECT_EQ(app.FocusId(), id) << id;
    }
    // The last round presses F2 on Cancel, so a dialog still open shows that the key does not
    // press the focused button.
    EXPECT_TRUE(ActiveDialog);
    EXPECT_EQ(app.Text(kM), "4");
}

TEST_F(CompoundDialog, F1OpensTheCalculatorsHelpTopic) {
    app.Focus(kN);
    app.Key(Qt::Key_F1);
    const auto requests = app.TakeHelpRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file, std::string(HelpPath));
    EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(requests[0].data, 502u);
    EXPECT_EQ(app.Text(kN), "") << "the key reaches no field";
}

TEST_F(CompoundDialog, TheHourglassIsGoneAfterCalculating) {
    Fill({{kN, "40"}, {kRate, "8"}, {kPV, "1000"}});
    app.Click(IDOK);
    // A capture left behind would keep sending the mouse to the window that holds it, so it has to
    // end along with the wait cursor.
    EXPECT_FALSE(IsWaitCursorShown());
    EXPECT_FALSE(CaptureWindow());
}

} // namespace
