// Bank discount: the formulas with their impossible cases, and the dialog as a
// user works it. The date mechanics it shares with simple interest are tested
// there; here they are checked only where the discount's own numbers meet them.

#include "calc/interest/bank_discount.h"
#include "forms/forms.h"
#include "platform/core/user.h"
#include "platform/kernel/kernel.h"
#include "resources/dated_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"
#include "tests/calc/interest/dated_dialog_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// The four numbers stand in the order of the value slots they are loaded into, with the rate in
// percent. The one being solved for is given as 0, and its control id is in the field after them.
struct FormulaCase {
    const char* name;
    double days, rate, pv, fv;
    int unknown;
    const char* shown; // the unknown as its row formats it; "" when outside its row's limits
};

// clang-format off
const FormulaCase kFormulaCases[] = {
    {"present value",                    90,   8, 0,   1000, kPV,   "980.00"},
    {"future value",                     90,   8, 980, 0,    kFV,   "1000.00"},
    {"discount rate",                    90,   0, 980, 1000, kRate, "8.000"},
    {"number of days",                   0,    8, 980, 1000, kDays, "90"},
    {"present value, discount over 1",   5000, 8, 0,   1000, kPV,   ""},
    {"future value, discount over 1",    5000, 8, 980, 0,    kFV,   ""},
    {"future value, discount of 1",      4500, 8, 980, 0,    kFV,   ""},
    {"rate at a ratio of 1000",          90,   0, 1,   1000, kRate, ""},
    {"rate just below a ratio of 1000",  90,   0, 1,   999,  kRate, "399.600"},
    {"days at a ratio of 1000",          0,    8, 1,   1000, kDays, ""},
    {"rate with FV equal to PV",         90,   0, 980, 980,  kRate, ""},
    {"days with FV below PV",            0,    8, 980, 979,  kDays, ""},
};
// clang-format on

void Load(const FormulaCase& c) {
    // Slots 0 to 3 are days, rate, present value and future value; slot 6 is the length of the
    // year in days. With 90 days at 8 percent the discount is 0.08 * 90 / 360 = 0.02, so 1000 is
    // worth 980.
    ValueSlots[0] = c.days;
    ValueSlots[1] = c.rate;
    ValueSlots[2] = c.pv;
    ValueSlots[3] = c.fv;
    ValueSlots[6] = 360.0;
}

TEST(BankDiscountFormulas, SolveEachUnknown) {
    for (const FormulaCase& c : kFormulaCases) {
        Load(c);
        ComputeBankDiscount(c.unknown, 0, kCmdBankDiscount);
        // The result is written over the unknown's own slot. The subtraction finds that slot and
        // its field row, which works only while the ids from kDays to kFV are consecutive and in
        // slot order. A discount of 1 arises at 4500 days, as 0.08 * 4500 / 360, where the future
        // value would need a division by zero.
        const int row = c.unknown - kDays;
        EXPECT_EQ(ShownText(kBankDiscountFields[row], ValueSlots[row]), c.shown)
            << c.name << ": " << ValueSlots[row];
    }
}

// The impossible cases end in exactly these values, which the preset limits
// reject: 0 is below the dollar rows' minimum, 1.0E12 the first value out.
TEST(BankDiscountFormulas, ImpossibleCasesStoreTheFallbacks) {
    // clang-format off
    const FormulaCase cases[] = {
        {"proceeds of a discount over 1",  5000, 8, 0,   1000, kPV,   nullptr},
        {"face value of a discount over 1", 5000, 8, 980, 0,    kFV,   nullptr},
        {"rate at a ratio of 1000",        90,   0, 1,   1000, kRate, nullptr},
        {"days with FV equal to PV",       0,    8, 980, 980,  kDays, nullptr},
    };
    // clang-format on
    const double expected[] = {0.0, 0.0, kPresetLimit, kPresetLimit};
    // The two arrays are paired by position, so a new case needs its expected value at the same
    // index. The comparison is exact because these are stored constants, not rounded results.
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        Load(cases[k]);
        ComputeBankDiscount(cases[k].unknown, 0, kCmdBankDiscount);
        EXPECT_EQ(ValueSlots[cases[k].unknown - kDays], expected[k]) << cases[k].name;
    }
}

// Neither kStart nor 99 is one of the four solvable rows. All seven slots are compared, so a stray
// write to an input or to the year length would show as well.
TEST(BankDiscountFormulas, OtherIdsChangeNothing) {
    const double before[7] = {90, 8, 980, 1000, 0, 0, 360};
    std::copy(std::begin(before), std::end(before), ValueSlots);
    ComputeBankDiscount(kStart, 0, kCmdBankDiscount);
    ComputeBankDiscount(99, 0, kCmdBankDiscount);
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), ValueSlots));
}

class BankDiscountDialog : public DatedDialogTest {
protected:
    void SetUp() override { OpenOnToday("&Bank Discount"); }
};

TEST_F(BankDiscountDialog, OpensWithTodayAsStartDateAndFutureValueUnknown) {
    EXPECT_EQ(app.Caption(), "Bank Discount");
    ExpectOpenedOnToday();
    EXPECT_EQ(app.FocusId(), kStart);
}

TEST_F(BankDiscountDialog, SolvesOnTheBankersYearAndShowsTheDiscount) {
    // The unknown is chosen first, then the other three rows are filled. The interest shown is the
    // future value less the present value, 1000 - 980 = 20.
    app.Click(UnknownButtonOf(kPV));
    Fill({{kDays, "90"}, {kRate, "8"}, {kFV, "1000"}});
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kPV), "980.00");
    EXPECT_EQ(app.Text(kInterest), "20.00");
    EXPECT_EQ(app.Text(kRate), "8.000");
    EXPECT_EQ(app.Text(kEnd), "3/31/1996");
    EXPECT_EQ(app.Text(kDayBox), "Sun");
    EXPECT_EQ(app.Caption(), "Bank Discount");

    // Changing the unknown must leave the solved 980.00 in its box, because it now serves as a
    // known value: 980 / (1 - 0.02) = 1000. The later steps build on each other in the same way,
    // so their order matters.
    app.Click(UnknownButtonOf(kFV));
    EXPECT_EQ(app.Text(kPV), "980.00");
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kFV), "1000.00");

    app.Click(UnknownButtonOf(kRate));
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kRate), "8.000");

    // The days come back as 0.02 * 360 / 0.08 = 90, and the end date must follow from them again.
    app.Click(UnknownButtonOf(kDays));
    app.Type(kRate, "8");
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kDays), "90");
    EXPECT_EQ(app.Text(kEnd), "3/31/1996");
    // Checked once at the end, this covers all four solutions: none may raise a message or a beep.
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.TakeBeeps(), 0);
}

TEST_F(BankDiscountDialog, TheDatesGiveTheDays) {
    // Typing the end date is enough, without OK. From 1/1/1996 the count is 31 days of January and
    // 29 of February, 1996 being a leap year, which makes 60.
    app.Type(kEnd, "3/1/1996");
    EXPECT_EQ(app.Text(kDays), "60");
    EXPECT_EQ(app.Text(kDayBox), "Fri");
}

TEST_F(BankDiscountDialog, ADiscountOfTheWholeFaceValueIsImpossible) {
    app.Click(UnknownButtonOf(kPV));
    // The discount is 0.08 * 5000 / 360, about 1.11, so nothing would be left to pay out. The
    // failure empties the unknown, the interest and the end date, but the typed days must stay for
    // the user to correct.
    Fill({{kDays, "5000"}, {kRate, "8"}, {kFV, "1000"}});
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Unknown exceeds preset limits!", "Data Error"}}));
    EXPECT_EQ(app.Text(kPV), "");
    EXPECT_EQ(app.Text(kInterest), "");
    EXPECT_EQ(app.Text(kEnd), "");
    EXPECT_EQ(app.Text(kDays), "5000");
    EXPECT_EQ(app.TakeBeeps(), 1);
}

// Each case in a dialog of its own, so that none leans on what another left
// behind (a failed rate clears the interest and the end date).
TEST_F(BankDiscountDialog, ARateNeedsAFaceValueBelow1000TimesTheProceeds) {
    struct Case {
        const char* fv;
        const char* rate;
        Boxes messages;
        const char* interest;
        const char* end;
    } const cases[] = {
        {"1000", "", {{"Unknown exceeds preset limits!", "Data Error"}}, "", ""},
        {"999", "399.600", {}, "998.00", "3/31/1996"},
    };
    for (const Case& c : cases) {
        // Escape closes the dialog that SetUp or the previous round opened; the assertion makes
        // sure it is gone before another is opened.
        app.Key(Qt::Key_Escape);
        ASSERT_FALSE(ActiveDialog);
        OpenOnToday("&Bank Discount");
        app.Click(UnknownButtonOf(kRate));
        // With a present value of 1, a future value of 999 gives (998 / 999) * 360 / 90, or
        // 399.600 percent. At 1000 the quotient would be 399.6 percent too, so it is the ratio
        // that rules that case out, not the size of the rate.
        Fill({{kDays, "90"}, {kPV, "1"}, {kFV, c.fv}});
        app.Click(IDOK);
        EXPECT_EQ(Messages(), c.messages) << c.fv;
        EXPECT_EQ(app.Text(kRate), c.rate) << c.fv;
        EXPECT_EQ(app.Text(kInterest), c.interest) << c.fv;
        EXPECT_EQ(app.Text(kEnd), c.end) << c.fv;
    }
}

TEST_F(BankDiscountDialog, TabRunsFromTheStartDate) {
    // The walk begins at the start date, which has the focus on opening, and must return there.
    // The future value is absent from the list, being the unknown at that point; 1 and 2 are the
    // ids of OK and Cancel.
    ExpectTabOrder({kEnd, kDays, kRate, kPV, 1, 2, kStart});
    app.Key(Qt::Key_Escape);
    EXPECT_FALSE(ActiveDialog);
    EXPECT_TRUE(app.MenuEnabled({"&Calculations", "&Bank Discount"}));
}

} // namespace
