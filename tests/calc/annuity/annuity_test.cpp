// Annuities: the formulas over both kinds and both value modes, and the dialog
// as a user works it.

#include "calc/annuity/annuity.h"
#include "forms/forms.h"
#include "platform/core/user.h"
#include "resources/annuity_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tests rely on these ids running consecutively from 30 to 35 in this order: kP + k addresses
// field k, and an id minus kP is the index into ValueSlots and kAnnuityFields.
enum Field : int {
    kP = AnnuityControl::kPaymentsPerYearField,
    kN = AnnuityControl::kPaymentsField,
    kRate = AnnuityControl::kRateField,
    kValue = AnnuityControl::kValueField,
    kPayment = AnnuityControl::kPaymentField,
    kBalloon = AnnuityControl::kBalloonField
};
// The menu command's id serves as the kind, both for ComputeAnnuity and for choosing the menu
// entry in Open.
enum Kind : int { kDue = kCmdAnnuityDue, kOrdinary = kCmdOrdinaryAnnuity };
constexpr int kPV = kPresentValueMode;
constexpr int kFV = kFutureValueMode;
constexpr int kValueLabel = LabelOf(AnnuityControl::kValueField);
constexpr int kBalloonLabel = LabelOf(AnnuityControl::kBalloonField);
constexpr int kBalloonButton = UnknownButtonOf(AnnuityControl::kBalloonField);

// P to B stand in slot order. The table puts 0 at the unknown's own place, so a formula that fails
// to write its result shows up as a wrong text.
struct FormulaCase {
    const char* name;
    int kind;
    int mode;
    double P, n, R, V, A, B;
    int unknown;
    const char* shown;   // the unknown as its row shows it; "" when blanked
    const char* balloon; // the balloon as shown afterwards where it is rewritten; nullptr: left as it was
};

// clang-format off
const FormulaCase kFormulaCases[] = {
    // name                                     kind        mode  P    n        R       V          A        B        unknown    shown        balloon
    {"ordinary PV: payment",                    kOrdinary,  kPV,  12,  360,     7,      100000,    0,       0,       kPayment,  "665.30",    nullptr},
    {"ordinary PV: count, balloon absorbs",     kOrdinary,  kPV,  12,  0,       7,      100000,    665.30,  0,       kN,        "360",       "3.04"},
    {"ordinary PV: count rounded down",         kOrdinary,  kPV,  12,  0,       7,      100000,    700,     0,       kN,        "308",       "37.53"},
    {"ordinary PV: present value",              kOrdinary,  kPV,  12,  360,     7,      0,         665.30,  0,       kValue,    "99999.62",  nullptr},
    {"ordinary PV: balloon",                    kOrdinary,  kPV,  12,  60,      6,      20000,     300,     0,       kBalloon,  "6045.99",   nullptr},
    {"ordinary PV: rate through the solver",    kOrdinary,  kPV,  12,  360,     0,      100000,    665.30,  0,       kRate,     "7.000",     nullptr},
    {"ordinary PV: payment with a balloon",     kOrdinary,  kPV,  12,  36,      9,      10000,     0,       3000,    kPayment,  "245.10",    nullptr},
    {"due PV: payment with a balloon",          kDue,       kPV,  12,  36,      9,      10000,     0,       3000,    kPayment,  "243.27",    nullptr},
    {"due PV: rate with a balloon",             kDue,       kPV,  12,  36,      0,      10000,     241.19,  3000,    kRate,     "8.622",     nullptr},
    {"due PV: count round trip",                kDue,       kPV,  12,  0,       9,      10000,     243.27,  3000,    kN,        "36",        "3000.15"},
    {"ordinary FV: future value",               kOrdinary,  kFV,  12,  120,     6,      0,         100,     0,       kValue,    "16387.93",  nullptr},
    {"due FV: future value",                    kDue,       kFV,  12,  120,     6,      0,         100,     0,       kValue,    "16469.87",  nullptr},
    {"ordinary FV: payment",                    kOrdinary,  kFV,  4,   40,      8,      50000,     0,       0,       kPayment,  "827.79",    nullptr},
    {"due FV: payment",                         kDue,       kFV,  4,   40,      8,      50000,     0,       0,       kPayment,  "811.56",    nullptr},
    {"ordinary FV: count, not rounded",         kOrdinary,  kFV,  1,   0,       5,      1000,      100,     0,       kN,        "8",         nullptr},
    {"due FV: count, not rounded",              kDue,       kFV,  1,   0,       5,      1000,      100,     0,       kN,        "8",         nullptr},
    {"ordinary FV: rate through the solver",    kOrdinary,  kFV,  12,  120,     0,      16387.93,  100,     0,       kRate,     "6.000",     nullptr},
    {"due FV: rate through the solver",         kDue,       kFV,  12,  120,     0,      16469.87,  100,     0,       kRate,     "6.000",     nullptr},
    // The balloon is no part of a future value.
    {"FV ignores a balloon",                    kOrdinary,  kFV,  12,  120,     6,      0,         100,     5000,    kValue,    "16387.93",  nullptr},
    // Failures, each ending outside the limits of its row.
    {"FV rate: payments reach the value",       kOrdinary,  kFV,  12,  120,     0,      12000,     100,     0,       kRate,     "",          nullptr},
    {"PV rate: at or below 0.001 %",            kOrdinary,  kPV,  12,  360,     0,      100000,    200,     0,       kRate,     "",          nullptr},
    {"PV rate: beyond 998 %",                   kOrdinary,  kPV,  12,  360,     0,      100000,    100000,  0,       kRate,     "",          nullptr},
    {"PV count: payment below the interest",    kOrdinary,  kPV,  12,  0,       7,      100000,    500,     0,       kN,        "",          nullptr},
    {"PV count: payment equals the interest",   kOrdinary,  kPV,  12,  0,       12,     100000,    1000,    0,       kN,        "",          nullptr},
    {"PV count: too many for its row",          kOrdinary,  kPV,  12,  0,       0.001,  100000,    0.09,    0,       kN,        "",          nullptr},
    {"PV count: balloon beyond the value",      kOrdinary,  kPV,  12,  0,       7,      100000,    665.30,  200000,  kN,        "",          nullptr},
    {"PV payment: balloon worth more than V",   kOrdinary,  kPV,  12,  12,      7,      1000,      0,       5000,    kPayment,  "",          nullptr},
    {"huge count: FV overflows",                kOrdinary,  kFV,  12,  999999,  7,      0,         100,     0,       kValue,    "",          nullptr},
    {"huge count: FV payment vanishes",         kOrdinary,  kFV,  12,  999999,  7,      100000,    0,       0,       kPayment,  "",          nullptr},
    // A power that overflows still leaves the payment of a perpetuity.
    {"huge count: PV payment is the interest",  kOrdinary,  kPV,  12,  999999,  12,     100000,    0,       0,       kPayment,  "1000.00",   nullptr},
};
// clang-format on

TEST(AnnuityFormulas, SolveEachUnknownOverBothKindsAndModes) {
    for (const FormulaCase& c : kFormulaCases) {
        // The order must match the slots, because this array is both the input and the reference
        // for what may not change.
        const double before[6] = {c.P, c.n, c.R, c.V, c.A, c.B};
        // ComputeAnnuity works in place on the shared ValueSlots, so they are loaded anew for each
        // case; otherwise one result would become the next case's input.
        std::copy(std::begin(before), std::end(before), ValueSlots);
        ComputeAnnuity(c.unknown, c.mode, c.kind);
        // For example kN, field 31, gives row 1, the second slot.
        const int row = c.unknown - kP;
        // The comparison is on the text as shown, so rounding to the row's format is part of the
        // expectation. A loan of 100000 at 7 % over 360 months needs about 665.3025 a month and
        // must read 665.30.
        EXPECT_EQ(ShownText(kAnnuityFields[row], ValueSlots[row]), c.shown)
            << c.name << ": " << ValueSlots[row];
        if (c.balloon) {
            // A present value count is cut to whole payments and the balloon takes up the rest.
            // Paying 665.30 instead of about 665.3025 falls short by a quarter of a cent a month,
            // which grows with interest to 3.04 after 360 payments.
            EXPECT_EQ(ShownText(kAnnuityFields[5], ValueSlots[5]), c.balloon)
                << c.name << ": " << ValueSlots[5];
        }
        for (int k = 0; k < 6; ++k) {
            // Two slots may differ: the unknown itself, and the balloon where the case expects it
            // to be rewritten. The others were never computed, so they are compared exactly.
            if (k != row && !(k == 5 && c.balloon)) {
                EXPECT_EQ(ValueSlots[k], before[k]) << c.name << ": element " << k << " changed";
            }
        }
    }
}

// A request without a formula must leave the slots alone, neither blanking the unknown nor
// touching the balloon.
TEST(AnnuityFormulas, IdsAndModesWithoutAFormulaChangeNothing) {
    const struct {
        const char* name;
        int unknown, mode;
    } cases[] = {
        {"payments per year", kP, kPV}, {"balloon under FV", kBalloon, kFV}, {"no such field", 99, kPV},
        {"no such mode", kPayment, 0},  {"rate under no mode", kRate, 0},
    };
    // These values already fit together as a loan, so a formula run by mistake would change them
    // very little.
    const double before[6] = {12, 360, 7, 100000, 665.30, 0};
    for (const auto& c : cases) {
        std::copy(std::begin(before), std::end(before), ValueSlots);
        ComputeAnnuity(c.unknown, c.mode, kOrdinary);
        // Exact equality is needed here: a recomputed payment of about 665.3025 differs from the
        // stored 665.30, yet both would show the same text.
        EXPECT_TRUE(std::equal(std::begin(before), std::end(before), ValueSlots)) << c.name;
    }
}

class AnnuityDialog : public CalculatorTest {
protected:
    // Goes through the menu as a user does, so no other calculator may be open: the calculations
    // menu is greyed while one is. Any kind but kDue takes the ordinary entry.
    void Open(int kind) {
        OpenCalculator(
            {"&Calculations", "&Annuity", kind == kDue ? "&Annuity Due (Save)" : "&Ordinary Annuity (Loan)"});
    }
    // Button, label and field are expected to switch together with the mode. This does not hold
    // while the balloon is the unknown, because its field is then disabled under present value as
    // well. The text in when tells the calls apart in a failure report.
    void ExpectBalloonEnabled(bool on, const char* when) {
        EXPECT_EQ(app.Enabled(kBalloonButton), on) << when;
        EXPECT_EQ(app.Enabled(kBalloonLabel), on) << when;
        EXPECT_EQ(app.Enabled(kBalloon), on) << when;
    }
};

TEST_F(AnnuityDialog, TheOrdinaryAnnuityOpensOnPresentValue) {
    Open(kOrdinary);
    EXPECT_EQ(app.Caption(), "Ordinary Annuity (Loan)");
    EXPECT_TRUE(app.Checked(kPV));
    EXPECT_FALSE(app.Checked(kFV));
    EXPECT_EQ(app.Text(kValueLabel), "Present Value ($):");
    EXPECT_EQ(app.Text(kP), "12");
    EXPECT_EQ(app.Text(kBalloon), "0");
    // The payment belongs in this list although it is the unknown: its field starts empty as well
    // as disabled.
    for (int id : {kN, kRate, kValue, kPayment}) {
        EXPECT_EQ(app.Text(id), "") << id;
    }
    ExpectBalloonEnabled(true, "present value");
    EXPECT_TRUE(app.Checked(UnknownButtonOf(kPayment)));
    EXPECT_FALSE(app.Enabled(kPayment)) << "the periodic payment is the unknown";
    EXPECT_EQ(app.FocusId(), kPV);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.TakeBeeps(), 0);
}

// The counterpart of the ordinary annuity's opening: the other mode is selected, so the balloon
// row starts disabled and its field is empty instead of 0.
TEST_F(AnnuityDialog, TheAnnuityDueOpensOnFutureValue) {
    Open(kDue);
    EXPECT_EQ(app.Caption(), "Annuity Due (Save)");
    EXPECT_TRUE(app.Checked(kFV));
    EXPECT_FALSE(app.Checked(kPV));
    EXPECT_EQ(app.Text(kValueLabel), "Future Value ($):");
    EXPECT_EQ(app.Text(kP), "12");
    EXPECT_EQ(app.Text(kBalloon), "");
    ExpectBalloonEnabled(false, "future value");
    EXPECT_TRUE(app.Checked(UnknownButtonOf(kPayment)));
    EXPECT_FALSE(app.Enabled(kPayment));
    EXPECT_EQ(app.FocusId(), kFV);
}

// The steps are ordered so that each click really changes the mode. The ordinary annuity opens on
// present value and goes to future value first; the annuity due opens on future value and goes the
// other way. The second step of each pair then returns to the opening mode, which shows that the
// balloon's 0 is put back or taken away again.
TEST_F(AnnuityDialog, TheModeSetsCaptionLabelAndBalloon) {
    const struct {
        int kind;
        int mode;
        const char* caption;
        const char* label;
        bool balloon;
        const char* balloonText;
    } steps[] = {
        {kOrdinary, kFV, "Ordinary Annuity (Sinking Fund)", "Future Value ($):", false, ""},
        {kOrdinary, kPV, "Ordinary Annuity (Loan)", "Present Value ($):", true, "0"},
        {kDue, kPV, "Annuity Due (Lease)", "Present Value ($):", true, "0"},
        {kDue, kFV, "Annuity Due (Save)", "Future Value ($):", false, ""},
    };
    // Zero stands for no dialog yet, so the first step opens one without pressing Escape.
    int open = 0;
    for (const auto& s : steps) {
        if (s.kind != open) {
            if (open) {
                // The old dialog has to close first, since the menu that opens the next one is
                // disabled until then.
                app.Key(Qt::Key_Escape);
            }
            Open(s.kind);
            open = s.kind;
        }
        app.Click(s.mode);
        EXPECT_EQ(app.Caption(), s.caption);
        EXPECT_EQ(app.Text(kValueLabel), s.label) << s.caption;
        // The button's accessible name is built from the label, so it has to follow when the mode
        // changes the label's text.
        EXPECT_EQ(app.AccessibleName(UnknownButtonOf(kValue)), std::string("Unknown: ") + s.label)
            << s.caption;
        ExpectBalloonEnabled(s.balloon, s.caption);
        EXPECT_EQ(app.Text(kBalloon), s.balloonText) << s.caption;
        EXPECT_TRUE(app.Checked(UnknownButtonOf(kPayment))) << s.caption << ": the unknown stays";
    }
}

TEST_F(AnnuityDialog, EachUnknownButtonIsNamedAfterItsRow) {
    Open(kOrdinary);
    // A button's id is its field's id plus 10. The list starts at 41 because payments per year,
    // field 30, has no formula and is not solved for.
    const std::pair<int, const char*> names[] = {
        {41, "Unknown: Number of Payments:"},  {42, "Unknown: Annual Rate (%):"},
        {43, "Unknown: Present Value ($):"},   {44, "Unknown: Periodic Payment ($):"},
        {45, "Unknown: Balloon Payment ($):"},
    };
    for (const auto& [id, name] : names) {
        EXPECT_EQ(app.AccessibleName(id), name) << id;
        EXPECT_EQ(app.Text(id), "-->") << id << ": the visible text stays";
    }
}

TEST_F(AnnuityDialog, FutureValueMovesABalloonUnknownToThePayment) {
    Open(kOrdinary);
    app.Click(kBalloonButton);
    // The rest of the test depends on the balloon being the unknown, so it stops here if the click
    // did not take effect.
    ASSERT_FALSE(app.Enabled(kBalloon));
    // Typing works now because choosing the balloon released the payment's field, which is
    // disabled while the payment is the unknown.
    app.Type(kPayment, "500");
    app.Click(kFV);
    EXPECT_TRUE(app.Checked(UnknownButtonOf(kPayment)));
    EXPECT_FALSE(app.Checked(kBalloonButton));
    EXPECT_EQ(app.Text(kPayment), "500") << "the payment keeps its text until Calculate";
    // An unknown chosen by its button has a disabled field. Here the mode change moved the
    // unknown, and the field stays enabled with its text.
    EXPECT_TRUE(app.Enabled(kPayment));
    EXPECT_EQ(app.Text(kBalloon), "");
    ExpectBalloonEnabled(false, "future value");
    // At 2 % a quarter, 40 payments that grow to 50000 are 827.79 each. The 500 still in the
    // payment field must not count as an input.
    Fill({{kP, "4"}, {kN, "40"}, {kRate, "8"}, {kValue, "50000"}});
    app.Click(IDOK);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.Text(kPayment), "827.79") << "the payment was the unknown";
    // Moving the unknown away from the payment would bring back the earlier 500 if Calculate had
    // not replaced the remembered text.
    app.Click(UnknownButtonOf(kN));
    EXPECT_EQ(app.Text(kPayment), "827.79") << "its result became the saved text";
}

TEST_F(AnnuityDialog, TheBalloonRowIsReadOnlyUnderPresentValue) {
    Open(kOrdinary);
    Fill({{kN, "360"}, {kRate, "7"}, {kValue, "100000"}});
    // The balloon opens as 0, which would be valid input. Typing nothing and then pressing
    // Backspace leaves the field empty.
    app.Type(kBalloon, "");
    app.Key(Qt::Key_Backspace);
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Please enter data!", "Data Entry Error"}}));
    // The focus goes to the field that lacks data, so the user can type at once.
    EXPECT_EQ(app.FocusId(), kBalloon);
    EXPECT_EQ(app.Text(kPayment), "") << "nothing computed";

    // The other entries survive the change of mode. The same 100000 is now a sum to be saved, so
    // the payment falls from 665.30 to 81.97, the difference being the monthly interest of 583.33.
    app.Click(kFV);
    app.Click(IDOK);
    EXPECT_TRUE(Messages().empty()) << "five rows: the empty balloon is not read";
    EXPECT_EQ(app.Text(kPayment), "81.97");
    EXPECT_EQ(app.Text(kBalloon), "") << "nor written back";
}

TEST_F(AnnuityDialog, ClickingTheSelectedModeAgainKeepsTheBalloon) {
    Open(kOrdinary);
    // A value other than the opening 0 is needed here, or a reset of the balloon would go
    // unnoticed.
    app.Type(kBalloon, "5000");
    app.Click(kPV);
    EXPECT_EQ(app.Text(kBalloon), "5000");
    app.Click(kBalloonButton);
    // Repeats the click with the balloon as the unknown. Setting up the mode again would enable
    // the field and fill in 0, and both are checked.
    app.Click(kPV);
    EXPECT_FALSE(app.Enabled(kBalloon)) << "the balloon is still the unknown";
    EXPECT_EQ(app.Text(kBalloon), "");
}

// An untouched balloon shows as 0.00 afterwards under present value, where its opening 0 is read
// and written back. Under future value it stays empty.
struct CalculateCase {
    const char* name;
    int kind;
    int mode;              // clicked first when it is not the kind's opening mode
    int button;            // the unknown's radio button
    const char* inputs[6]; // fields 30-35; nullptr leaves a field as it is
    const char* shown[6];  // fields 30-35 afterwards
};

// clang-format off
const CalculateCase kCalculateCases[] = {
    // name, kind, mode, the unknown's button, the texts typed into fields 30-35, the texts shown afterwards
    // name                 kind       mode      30       31       32       33          34        35         30    31     32       33           34        35
    {"ordinary PV payment", kOrdinary, kPV, 44, {nullptr, "360",   "7",     "100000",   nullptr,  nullptr}, {"12", "360", "7.000", "100000.00", "665.30", "0.00"}},
    {"ordinary PV count",   kOrdinary, kPV, 41, {nullptr, nullptr, "7",     "100000",   "700",    nullptr}, {"12", "308", "7.000", "100000.00", "700.00", "37.53"}},
    {"ordinary PV rate",    kOrdinary, kPV, 42, {nullptr, "360",   nullptr, "100000",   "665.30", nullptr}, {"12", "360", "7.000", "100000.00", "665.30", "0.00"}},
    {"ordinary PV value",   kOrdinary, kPV, 43, {nullptr, "360",   "7",     nullptr,    "665.30", nullptr}, {"12", "360", "7.000", "99999.62",  "665.30", "0.00"}},
    {"ordinary PV balloon", kOrdinary, kPV, 45, {nullptr, "60",    "6",     "20000",    "300",    nullptr}, {"12", "60",  "6.000", "20000.00",  "300.00", "6045.99"}},
    {"due PV payment",      kDue,      kPV, 44, {nullptr, "36",    "9",     "10000",    nullptr,  "3000"},  {"12", "36",  "9.000", "10000.00",  "243.27", "3000.00"}},
    {"due FV value",        kDue,      kFV, 43, {nullptr, "120",   "6",     nullptr,    "100",    nullptr}, {"12", "120", "6.000", "16469.87",  "100.00", ""}},
    {"due FV payment",      kDue,      kFV, 44, {"4",     "40",    "8",     "50000",    nullptr,  nullptr}, {"4",  "40",  "8.000", "50000.00",  "811.56", ""}},
    {"due FV count",        kDue,      kFV, 41, {"1",     nullptr, "5",     "1000",     "100",    nullptr}, {"1",  "8",   "5.000", "1000.00",   "100.00", ""}},
    {"ordinary FV rate",    kOrdinary, kFV, 42, {nullptr, "120",   nullptr, "16387.93", "100",    nullptr}, {"12", "120", "6.000", "16387.93",  "100.00", ""}},
};
// clang-format on

TEST_F(AnnuityDialog, CalculateSolvesEachUnknown) {
    for (const CalculateCase& c : kCalculateCases) {
        Open(c.kind);
        // The click is made for every case. Where the mode is already selected it changes nothing,
        // as ClickingTheSelectedModeAgainKeepsTheBalloon checks.
        app.Click(c.mode);
        // The unknown is chosen before typing, because the choice decides which field is disabled.
        // With button 42, for example, the payment becomes an input and can take its 665.30.
        app.Click(c.button);
        for (int k = 0; k < 6; ++k) {
            if (c.inputs[k]) {
                app.Type(kP + k, c.inputs[k]);
            }
        }
        // Return stands in for a click on Calculate here, so the keyboard path is covered too.
        app.Key(Qt::Key_Return);
        EXPECT_EQ(Messages(), Boxes{}) << c.name;
        for (int k = 0; k < 6; ++k) {
            // Inputs are checked as well as the result, since Calculate rewrites them in their
            // row's format: a typed 7 becomes 7.000 and 100000 becomes 100000.00.
            EXPECT_EQ(app.Text(kP + k), c.shown[k]) << c.name << ": field " << kP + k;
        }
        // Button 44 belongs to field 34. Before the calculation that field was disabled as the
        // unknown.
        EXPECT_TRUE(app.Enabled(c.button - 10)) << c.name << ": the result stays enabled";
        EXPECT_EQ(app.FocusId(), kP) << c.name;
        // Each case must leave no dialog open, or the next Open would find the menu greyed.
        app.Key(Qt::Key_Escape);
        EXPECT_FALSE(ActiveDialog) << c.name;
    }
}

TEST_F(AnnuityDialog, APaymentBelowTheInterestBlanksOnlyTheCount) {
    Open(kOrdinary);
    app.Click(UnknownButtonOf(kN));
    // The first month's interest is 100000 times 7 % divided by 12, or 583.33. A payment of 500
    // never reduces the debt, so no number of payments exists.
    Fill({{kRate, "7"}, {kValue, "100000"}, {kPayment, "500"}});
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Unknown exceeds preset limits!", "Data Error"}}));
    EXPECT_EQ(app.Text(kN), "");
    // A count that succeeds rewrites the balloon, as 700 a month does with 37.53. A failed one
    // must leave it alone and merely format it.
    EXPECT_EQ(app.Text(kBalloon), "0.00") << "the balloon typed is kept";
    EXPECT_EQ(app.Text(kPayment), "500.00");
}

TEST_F(AnnuityDialog, ARateThatCannotBeFoundIsLeftEmpty) {
    Open(kDue);
    app.Click(UnknownButtonOf(kRate));
    // The annuity due opens on future value, and 120 payments of 100 already add up to 12000.
    // Interest would have to be zero, which is outside the rate's limits.
    Fill({{kN, "120"}, {kValue, "12000"}, {kPayment, "100"}});
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Unknown exceeds preset limits!", "Data Error"}}));
    EXPECT_EQ(app.Text(kRate), "");
    EXPECT_EQ(app.Text(kValue), "12000.00");
}

TEST_F(AnnuityDialog, FieldsFilterByTheirClass) {
    Open(kOrdinary);
    // The refused keys are the decimal point in a count, the third decimal of an amount and the
    // letter in payments per year. An exponent in the rate and a minus sign in the balloon are
    // accepted. The payment is left out because its field is disabled as the unknown.
    const struct {
        int id;
        const char* keys;
        const char* left;
        int beeps;
    } cases[] = {
        {kN, "36.5", "365", 1},
        {kRate, "7.5e-1", "7.5e-1", 0},
        {kValue, "1000.555", "1000.55", 1},
        {kBalloon, "-250.5", "-250.5", 0},
        {kP, "12a", "12", 1},
    };
    for (const auto& c : cases) {
        // The new text replaces what the field held: payments per year opens as 12 and must read
        // 12 again, not 1212.
        app.Type(c.id, c.keys);
        EXPECT_EQ(app.Text(c.id), c.left) << c.keys;
        // Beeps are taken after each case, so the count covers that case's keys alone.
        EXPECT_EQ(app.TakeBeeps(), c.beeps) << c.keys;
    }
}

TEST_F(AnnuityDialog, TabRunsFromTheModeThroughTheFields) {
    Open(kOrdinary);
    // The focus starts on the selected mode and must come back to it. The payment is missing
    // because its field is disabled, and the unknown buttons are no stops either; 1 and 2 are the
    // ids of Calculate and the closing button.
    ExpectTabOrder({kP, kN, kRate, kValue, kBalloon, 1, 2, kPV});
}

TEST_F(AnnuityDialog, EachOpeningStartsAfresh) {
    Open(kOrdinary);
    // Mode, unknown and one field are all moved off their opening state, so anything carried over
    // to the next opening would be seen.
    app.Click(kFV);
    app.Click(UnknownButtonOf(kN));
    app.Type(kRate, "7");
    app.CloseBox();
    EXPECT_FALSE(ActiveDialog);
    // Closing must also release the menu, without which the second Open could not work.
    EXPECT_TRUE(app.MenuEnabled({"&Calculations", "&Annuity", "&Ordinary Annuity (Loan)"}));
    Open(kOrdinary);
    EXPECT_EQ(app.Caption(), "Ordinary Annuity (Loan)");
    EXPECT_TRUE(app.Checked(kPV));
    EXPECT_TRUE(app.Checked(UnknownButtonOf(kPayment)));
    // The count was the unknown when the dialog closed, so an enabled field shows that its
    // disabling was not carried over.
    EXPECT_TRUE(app.Enabled(kN));
    EXPECT_EQ(app.Text(kRate), "");
    EXPECT_EQ(app.Text(kBalloon), "0");
}

} // namespace
