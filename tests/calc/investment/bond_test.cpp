// Bonds: price and yield over both kinds, after the coupon schedule, and the
// dialog as a user works it.

#include "calc/investment/bond.h"
#include "forms/forms.h"
#include "platform/core/user.h"
#include "platform/kernel/kernel.h"
#include "resources/bond_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

// These are the dialog's control ids under short names. ComputeBond takes one of them as its
// unknown, and the dialog tests use them to read, fill and focus the controls.
enum Field : int {
    kList = BondControl::kFrequencyList,
    kPar = BondControl::kParValueField,
    kCoupon = BondControl::kCouponRateField,
    kMaturity = BondControl::kMaturityField,
    kPurchase = BondControl::kPurchaseField,
    kPrice = BondControl::kPriceField,
    kYield = BondControl::kYieldField
};
// The menu command ids serve as the bond kinds: the same value goes to ComputeBond in the formula
// tests and picks the menu item in Open.
enum Kind : int { kCorporate = kCmdCorporateBond, kTreasury = kCmdTreasuryBond };
enum Result : int {
    kPayment = BondControl::kPaymentText,
    kPayments = BondControl::kPaymentCountText,
    kAccrued = BondControl::kAccruedText
};
// The button that makes a field the unknown has that field's id plus 10.
constexpr int kPriceButton = kPrice + 10;
constexpr int kYieldButton = kYield + 10;

// Builds a date straight from its numbers, without the dialog's text parsing, so the complete flag
// is set by hand. The arguments are not checked: a table row must give a real calendar day.
CalcDate Date(int month, int day, int year) {
    CalcDate date;
    date.month = static_cast<std::int16_t>(month);
    date.day = static_cast<std::int16_t>(day);
    date.year = static_cast<std::int16_t>(year);
    date.complete = 1;
    return date;
}

// One bond to solve, with coupon and yield in percent a year and the unknown's own input at 0. In
// the first row the payment is 1000 x 8 % / 2 = 40, and eleven coupons remain from 6/15/1995 to
// 6/15/2000. At 5 % a period they are worth 332.26 and the par value 584.68, together 916.94. The
// next coupon is discounted by a whole period however near it is: with one coupon left the price
// is 1040 / 1.05 = 990.48.
struct BondCase {
    const char* name;
    int kind;
    int unknown;
    double par, coupon, price, yield, couponsPerYear;
    // Interest accrues from the coupon date before the purchase, here 12/15/1994 for 1/1/1995 and
    // a semiannual bond due on June 15: 17 days. The Treasury kind divides by twice the period's
    // actual length, 2 x 182 = 364, and not by 360. In the row with 182 of 184 days the period
    // runs from 8/31/1994 to 3/3/1995, where a 31st of February would fall, so a purchase on
    // 3/1/1995 still has four payments ahead.
    CalcDate purchase, maturity;
    const char* shown;   // the unknown as its row shows it; "" when blanked
    const char* payment; // the three results in their rows' formats
    const char* payments;
    const char* accrued;
};

// clang-format off
const BondCase kBondCases[] = {
    // name                                     kind        unknown  par            coupon  price           yield  m   purchase            maturity             shown       payment      n       accrued
    {"corporate price: 80 x 17 / 360",          kCorporate, kPrice,  1000,          8,      0,              10,    2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "916.94",   "40.00",     "11",   "3.78"},
    {"Treasury price: 80 x 17 / 364",           kTreasury,  kPrice,  1000,          8,      0,              10,    2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "916.94",   "40.00",     "11",   "3.74"},
    {"corporate yield gives 10 back",           kCorporate, kYield,  1000,          8,      916.94,         0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "10.000",   "40.00",     "11",   "3.78"},
    {"Treasury yield gives 10 back",            kTreasury,  kYield,  1000,          8,      916.94,         0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "10.000",   "40.00",     "11",   "3.74"},
    {"Treasury: 182 of 184 days",               kTreasury,  kPrice,  1000,          8,      0,              8,     2,  Date(3, 1, 1995),   Date(8, 31, 1996),   "1000.00",  "40.00",     "4",    "39.57"},
    {"at par when coupon and yield agree",      kCorporate, kPrice,  1000,          6,      0,              6,     12, Date(1, 1, 1995),   Date(2, 28, 1997),   "1000.00",  "5.00",      "26",   "0.67"},
    {"quarterly yield",                         kCorporate, kYield,  5000,          7.5,    4800,           0,     4,  Date(1, 1, 1995),   Date(6, 15, 2000),   "8.416",    "93.75",     "22",   "17.71"},
    {"annual price",                            kCorporate, kPrice,  1000,          5,      0,              7,     1,  Date(1, 1, 1995),   Date(6, 15, 2000),   "904.67",   "50.00",     "6",    "27.78"},
    {"one coupon left",                         kCorporate, kPrice,  1000,          8,      0,              10,    2,  Date(1, 1, 1995),   Date(1, 3, 1995),    "990.48",   "40.00",     "1",    "40.44"},
    {"the whole calendar, monthly",             kCorporate, kYield,  1000,          8,      1000,           0,     12, Date(1, 1, 1900),   Date(12, 31, 2199),  "8.000",    "6.67",      "3600", "0.22"},
    {"a tiny coupon rate",                      kCorporate, kPrice,  1000,          0.001,  0,              5,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "762.19",   "0.01",      "11",   "0.00"},
    // The yield of a long bond bought far below par lies where the power
    // (1 + r)^n overflows; a wrong sign there would end the scan at about 261 %.
    {"300 years, monthly, at a price of 10",    kCorporate, kYield,  1000,          8,      10,             0,     12, Date(1, 1, 1900),   Date(12, 31, 2199),  "800.000",  "6.67",      "3600", "0.22"},
    // No positive yield, or none in the solver's range: the yield is blanked.
    {"price at the undiscounted total",         kCorporate, kYield,  1000,          8,      1440,           0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "",         "40.00",     "11",   "3.78"},
    {"price above the undiscounted total",      kCorporate, kYield,  1000,          8,      1500,           0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "",         "40.00",     "11",   "3.78"},
    {"price of 1: beyond the search",           kCorporate, kYield,  1000,          8,      1,              0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "",         "40.00",     "11",   "3.78"},
    {"price of 0.01",                           kTreasury,  kYield,  1000,          8,      0.01,           0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "",         "40.00",     "11",   "3.74"},
    {"the longest price",                       kCorporate, kYield,  1000,          8,      9999999999.99,  0,     2,  Date(1, 1, 1995),   Date(6, 15, 2000),   "",         "40.00",     "11",   "3.78"},
    {"a price beyond its row",                  kCorporate, kPrice,  9999999999.99, 8,      0,              0.001, 2,  Date(1, 1, 1900),   Date(12, 31, 2199),  "",         "400000000.00", "600", "2222222.22"},
};
// clang-format on

TEST(BondFormulas, PriceAndYieldOverBothKinds) {
    for (const BondCase& c : kBondCases) {
        // The values sit in one global array, so it is zeroed for each row; otherwise a result
        // left by the row before could pass for this row's own.
        std::fill(std::begin(ValueSlots), std::end(ValueSlots), 0.0);
        ValueSlots[0] = c.par;
        ValueSlots[1] = c.coupon;
        ValueSlots[2] = c.price;
        ValueSlots[3] = c.yield;
        // The coupons per year go in before the schedule is made, as BondCouponSchedule is handed
        // only the two dates. ComputeBond comes last, since the payment count and the accrued
        // interest rest on that schedule.
        ValueSlots[kCouponsPerYearSlot] = c.couponsPerYear;
        BondCouponSchedule(c.purchase, c.maturity);
        const double before[4] = {c.par, c.coupon, c.price, c.yield};
        ComputeBond(c.unknown, 0, c.kind);
        // Slots 2 and 3 hold the price and the yield, and kBondFields has them in the same places,
        // so one index serves for the value and its format.
        const int row = c.unknown == kPrice ? 2 : 3;
        // The unknown goes through ShownText and not FormatField because it may be blanked. The
        // raw value is added to the message, as an empty text would not tell why.
        EXPECT_EQ(ShownText(kBondFields[row], ValueSlots[row]), c.shown) << c.name << ": " << ValueSlots[row];
        // The three results are expected even where the unknown is blank: a price of 1500 has no
        // yield, but the payment is still 40.00 over 11 coupons.
        EXPECT_EQ(FormatField(kBondFields[6], ValueSlots[kPeriodicPaymentSlot]), c.payment) << c.name;
        EXPECT_EQ(FormatField(kBondFields[7], ValueSlots[kPaymentCountSlot]), c.payments) << c.name;
        EXPECT_EQ(FormatField(kBondFields[8], ValueSlots[kAccruedInterestSlot]), c.accrued) << c.name;
        for (int k = 0; k < 4; ++k) {
            if (k != row) {
                EXPECT_EQ(ValueSlots[k], before[k]) << c.name << ": element " << k << " changed";
            }
        }
    }
}

// An id other than the price or the yield must leave all four input slots as they were. The
// payment, 1000 x 8 % / 2 = 40, does not depend on the unknown and is set in any case.
TEST(BondFormulas, OtherIdsSolveNothing) {
    for (const int id : {int{kPar}, int{kCoupon}, int{kMaturity}, 0}) {
        const double before[4] = {1000, 8, 916.94, 10};
        std::copy(std::begin(before), std::end(before), ValueSlots);
        ValueSlots[kCouponsPerYearSlot] = 2;
        BondCouponSchedule(Date(1, 1, 1995), Date(6, 15, 2000));
        ComputeBond(id, 0, kCorporate);
        EXPECT_TRUE(std::equal(std::begin(before), std::end(before), ValueSlots)) << id;
        EXPECT_EQ(ValueSlots[kPeriodicPaymentSlot], 40.0) << id << ": the payment is set all the same";
    }
}

// Fixing the clock to 1/1/1995 keeps the purchase date of a new dialog, and with it the expected
// day counts, independent of the day of the run.
class BondDialog : public CalculatorTest {
protected:
    // Opens the bond of the kind through its menu item, with kToday as the
    // date of the clock until the test ends.
    void Open(int kind) {
        // This comes before the dialog opens, because the purchase field starts with today's date.
        // The clock is given a pointer, and kToday as a static member outlives each dialog and
        // test.
        SetDosDateForTesting(&kToday);
        OpenCalculator({"&Calculations", "&Bond", kind == kCorporate ? "&Corporate Bond" : "&Treasury Bond"});
    }
    // Null lifts the fixed date, so that later tests in the same program do not inherit it.
    void TearDown() override { SetDosDateForTesting(nullptr); }

    // The list's items and its selected item ("" when nothing is selected).
    std::vector<std::string> ListItems() {
        std::vector<std::string> items;
        const LRESULT count = SendDlgItemMessage(app.Dialog(), kList, LB_GETCOUNT, 0, 0);
        for (LRESULT k = 0; k < count; ++k) {
            items.push_back(Item(k));
        }
        return items;
    }
    std::string Selected() { return Item(SendDlgItemMessage(app.Dialog(), kList, LB_GETCURSEL, 0, 0)); }

    // As Tab would put it there. (Driver::Focus also selects a field's text,
    // a message a list would take for another.)
    void FocusList() {
        SetFocus(GetDlgItem(app.Dialog(), kList));
        app.Pump();
    }

    // The payment, the payment count and the accrued interest, in the order that the expected
    // lists below use.
    std::vector<std::string> Results() {
        return {app.Text(kPayment), app.Text(kPayments), app.Text(kAccrued)};
    }

    // The first example: 8 % semiannual from today (1/1/1995) to 6/15/2000,
    // price from a yield of 10 %.
    void FillFirstExampleForPrice() {
        // The button comes first: a new dialog has the yield as its unknown with the field
        // disabled, so 10 can be typed there only once the price is the unknown.
        app.Click(kPriceButton);
        Fill({{kCoupon, "8"}, {kMaturity, "6/15/2000"}, {kYield, "10"}});
    }

    static constexpr DosDate kToday = {1995, 1, 1};

private:
    // The buffer starts out empty, so an index without an item, such as the LB_ERR of a list with
    // no selection, gives "". LB_GETTEXT is told no buffer size, so an item must fit in 31
    // characters and its terminator; the longest here, "Semiannually", has 12.
    std::string Item(LRESULT index) {
        char text[32] = "";
        SendDlgItemMessage(app.Dialog(), kList, LB_GETTEXT, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(text));
        return text;
    }
};

using Texts = std::vector<std::string>;

// The state before any input: the yield is the unknown and its field is disabled, and only the par
// value and the purchase date have a start value. The starting results "0.0", "0" and "0.0" let
// later tests tell a refused calculation from one whose results were blanked.
TEST_F(BondDialog, TheCorporateBondOpensOnTheYieldWithToday) {
    Open(kCorporate);
    EXPECT_EQ(app.Caption(), "Corporate Bond");
    EXPECT_EQ(app.Text(kPurchase), "1/1/1995");
    EXPECT_EQ(app.Text(kMaturity), "");
    EXPECT_EQ(app.Text(kPar), "1000");
    for (int id : {kCoupon, kPrice, kYield}) {
        EXPECT_EQ(app.Text(id), "") << id;
    }
    EXPECT_TRUE(app.Checked(kYieldButton));
    EXPECT_FALSE(app.Checked(kPriceButton));
    EXPECT_FALSE(app.Enabled(kYield));
    EXPECT_TRUE(app.Enabled(kPrice));
    EXPECT_EQ(Results(), (Texts{"0.0", "0", "0.0"}));
    EXPECT_EQ(ListItems(), (Texts{"Monthly", "Quarterly", "Semiannually", "Annually"}));
    EXPECT_EQ(Selected(), "Semiannually");
    EXPECT_TRUE(app.Enabled(kList));
    EXPECT_EQ(app.FocusId(), kList) << "the first tab stop";
    EXPECT_EQ(app.AccessibleName(kList), "Interest is Paid:");
    EXPECT_EQ(app.AccessibleName(kPriceButton), "Unknown: Present Value ($):");
    EXPECT_EQ(app.AccessibleName(kYieldButton), "Unknown: Yield to Maturity (%):");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.TakeBeeps(), 0);
}

// The list is shown but disabled, so the focus starts on the par value. The accrued interest of
// 3.74, against 3.78 for the corporate bond, shows that the kind chosen in the menu reaches the
// computation.
TEST_F(BondDialog, TheTreasuryBondHasItsCaptionAndAFixedSemiannualList) {
    Open(kTreasury);
    EXPECT_EQ(app.Caption(), "Treasury Bond");
    EXPECT_EQ(app.Text(kPurchase), "1/1/1995");
    EXPECT_EQ(app.Text(kPar), "1000");
    EXPECT_EQ(ListItems(), (Texts{"Monthly", "Quarterly", "Semiannually", "Annually"}));
    EXPECT_EQ(Selected(), "Semiannually");
    EXPECT_FALSE(app.Enabled(kList));
    EXPECT_EQ(app.FocusId(), kPar) << "the disabled list is passed over";
    app.Click(kList);
    EXPECT_EQ(Selected(), "Semiannually") << "a disabled list takes no input";
    FillFirstExampleForPrice();
    app.Click(IDOK);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.Text(kPrice), "916.94");
    EXPECT_EQ(Results(), (Texts{"40.00", "11", "3.74"})) << "80 x 17 / 364";
    EXPECT_EQ(app.TakeBeeps(), 0);
}

// Solves the price, then makes the yield the unknown and solves back from the price on screen.
// That price is rounded to cents, yet the yield returns to 10.000 in its three decimals.
TEST_F(BondDialog, ThePriceFromTheYieldAndBackAgain) {
    for (const auto& [kind, accrued] : {std::pair{kCorporate, "3.78"}, std::pair{kTreasury, "3.74"}}) {
        Open(kind);
        FillFirstExampleForPrice();
        app.Click(IDOK);
        EXPECT_TRUE(Messages().empty()) << kind;
        EXPECT_EQ(app.Text(kPrice), "916.94") << kind;
        EXPECT_EQ(Results(), (Texts{"40.00", "11", accrued})) << kind;
        EXPECT_EQ(app.Text(kPar), "1000.00") << kind << ": known fields are rewritten in their formats";
        EXPECT_EQ(app.Text(kCoupon), "8.000") << kind;
        EXPECT_EQ(app.Text(kYield), "10.000") << kind;
        EXPECT_EQ(app.Text(kMaturity), "6/15/2000") << kind << ": the dates stay as typed";
        EXPECT_TRUE(app.Enabled(kPrice)) << kind << ": the unknown shows its result";
        EXPECT_EQ(app.FocusId(), kCoupon) << kind;

        // Switching empties and disables the new unknown's field, while the old unknown keeps its
        // result and becomes an input of the next calculation.
        app.Click(kYieldButton);
        EXPECT_EQ(app.Text(kPrice), "916.94") << kind << ": the price keeps its result";
        EXPECT_EQ(app.Text(kYield), "") << kind;
        EXPECT_FALSE(app.Enabled(kYield)) << kind;
        app.Click(IDOK);
        EXPECT_TRUE(Messages().empty()) << kind;
        EXPECT_EQ(app.Text(kYield), "10.000") << kind;
        EXPECT_EQ(Results(), (Texts{"40.00", "11", accrued})) << kind;
        EXPECT_EQ(app.TakeBeeps(), 0) << kind;
        // Closed here so that the next round opens its own dialog from the menu.
        app.Key(Qt::Key_Escape);
        EXPECT_FALSE(ActiveDialog) << kind;
    }
}

// Annual coupons pay 80 six times, with 80 x 200 / 360 = 44.44 accrued. Monthly ones pay 80 / 12 =
// 6.67, and five years and six months make 66 payments; the coupon before the purchase is again
// that of 12/15/1994, so the accrued interest returns to 3.78.
TEST_F(BondDialog, ChangingTheFrequencyWaitsForTheNextCalculate) {
    Open(kCorporate);
    FillFirstExampleForPrice();
    app.Click(IDOK);
    ASSERT_EQ(app.Text(kPrice), "916.94");
    FocusList();
    app.Key(Qt::Key_Down);
    EXPECT_EQ(Selected(), "Annually");
    EXPECT_EQ(app.Text(kPrice), "916.94") << "nothing recomputed";
    EXPECT_EQ(Results(), (Texts{"40.00", "11", "3.78"}));
    app.Click(IDOK);
    EXPECT_EQ(Results(), (Texts{"80.00", "6", "44.44"})) << "200 days since 6/15/1994";
    FocusList();
    app.Key(Qt::Key_Home);
    EXPECT_EQ(Selected(), "Monthly");
    app.Click(IDOK);
    EXPECT_EQ(Results(), (Texts{"6.67", "66", "3.78"}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BondDialog, TheDatesMustBeCompleteAndTwoDaysApart) {
    const struct {
        const char* name;
        // Null leaves the purchase date at today's 1/1/1995, from which the maturity dates of
        // those rows are counted.
        const char* purchase;
        const char* maturity;
        Boxes messages;
        // The focus lands on the date at fault: the purchase date when both are incomplete, the
        // maturity date when the two are too close or reversed.
        int focus;
    } cases[] = {
        {"no maturity date", nullptr, "", {{"Date not complete!", "Date Error"}}, kMaturity},
        {"a two-digit maturity year", nullptr, "6/15/00", {{"Date not complete!", "Date Error"}}, kMaturity},
        {"a two-digit purchase year",
         "1/1/95",
         "6/15/2000",
         {{"Date not complete!", "Date Error"}},
         kPurchase},
        {"both incomplete", "1/1", "6/15", {{"Date not complete!", "Date Error"}}, kPurchase},
        {"maturity on the purchase date",
         nullptr,
         "1/1/1995",
         {{"No time between dates!", "Date Error"}},
         kMaturity},
        {"maturity one day after",
         nullptr,
         "1/2/1995",
         {{"No time between dates!", "Date Error"}},
         kMaturity},
        {"maturity before purchase",
         nullptr,
         "12/15/1994",
         {{"No time between dates!", "Date Error"}},
         kMaturity},
        {"maturity two days after", nullptr, "1/3/1995", {}, kCoupon},
    };
    for (const auto& c : cases) {
        Open(kCorporate);
        // The coupon rate and the price are valid in each row, so that only the dates can stop the
        // calculation.
        Fill({{kCoupon, "8"}, {kPrice, "990"}, {kPurchase, c.purchase}, {kMaturity, c.maturity}});
        app.Click(IDOK);
        EXPECT_EQ(Messages(), c.messages) << c.name;
        EXPECT_EQ(app.FocusId(), c.focus) << c.name;
        // Two days are enough. A maturity on 1/3/1995 puts the coupon before it on 7/3/1994, 182
        // days before the purchase, and 80 x 182 / 360 = 40.44.
        if (c.messages.empty()) {
            EXPECT_EQ(Results(), (Texts{"40.00", "1", "40.44"})) << c.name << ": one payment";
        } else {
            // A refused calculation leaves the starting texts in place; it does not blank the
            // results as an unsolvable yield does.
            EXPECT_EQ(app.Text(kYield), "") << c.name << ": nothing computed";
            EXPECT_EQ(Results(), (Texts{"0.0", "0", "0.0"})) << c.name;
            EXPECT_FALSE(app.Enabled(kYield)) << c.name;
        }
        app.Key(Qt::Key_Escape);
    }
}

// The maturity date stays empty throughout, so a date error would appear if the dates were read
// first. Each click brings a single box, and the focus goes to the number at fault.
TEST_F(BondDialog, TheNumbersAreReadBeforeTheDates) {
    Open(kCorporate);
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Please enter data!", "Data Entry Error"}}));
    EXPECT_EQ(app.FocusId(), kCoupon);
    const struct {
        const char* name;
        FieldKeys entry;
        Boxes messages;
        int focus;
    } cases[] = {
        {"a coupon rate of 0", {kCoupon, "0"}, {{"Number is too small!", "Data Entry Error"}}, kCoupon},
        {"a price of 0", {kPrice, "0"}, {{"Number is too small!", "Data Entry Error"}}, kPrice},
        {"a price of 10^10", {kPrice, "10000000000"}, {{"Number is too large!", "Data Entry Error"}}, kPrice},
        {"a par value below 1", {kPar, "0.99"}, {{"Number is too small!", "Data Entry Error"}}, kPar},
    };
    for (const auto& c : cases) {
        // Valid numbers go in first and the row's bad one over them, so that the fault of the row
        // before is gone.
        Fill({{kCoupon, "8"}, {kPrice, "900"}, {kPar, "1000"}});
        Fill({c.entry});
        app.Click(IDOK);
        EXPECT_EQ(Messages(), c.messages) << c.name << ": before the missing maturity date";
        EXPECT_EQ(app.FocusId(), c.focus) << c.name;
    }
}

// With the price as the unknown the yield is an input, so a 0 is refused as a number out of range
// and not reported as an unknown beyond its limits.
TEST_F(BondDialog, AYieldOfZeroIsTooSmall) {
    Open(kTreasury);
    app.Click(kPriceButton);
    Fill({{kCoupon, "8"}, {kMaturity, "6/15/2000"}, {kYield, "0"}});
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Number is too small!", "Data Entry Error"}}));
    EXPECT_EQ(app.FocusId(), kYield);
}

// A price of 1440 equals all that the bond still pays, 1000 + 11 x 40, so only a yield of 0 would
// fit, and 2000 would need a negative one. At 1 and 0.01 the yield is beyond the search. The other
// results do not depend on the yield but are emptied with it, and a solvable price brings them
// back.
TEST_F(BondDialog, APriceWithNoYieldEmptiesTheYieldAndTheResults) {
    Open(kCorporate);
    FillFirstExampleForPrice();
    app.Click(IDOK);
    ASSERT_EQ(Results(), (Texts{"40.00", "11", "3.78"}));
    app.Click(kYieldButton);
    for (const char* price : {"1440", "2000", "1", "0.01"}) {
        app.Type(kPrice, price);
        app.Click(IDOK);
        // One box for each price: this relies on Messages() giving just the boxes since its last
        // call.
        EXPECT_EQ(Messages(), (Boxes{{"Unknown exceeds preset limits!", "Data Error"}})) << price;
        EXPECT_EQ(app.Text(kYield), "") << price;
        EXPECT_EQ(Results(), (Texts{"", "", ""})) << price;
    }
    app.Type(kPrice, "916.94");
    app.Click(IDOK);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.Text(kYield), "10.000");
    EXPECT_EQ(Results(), (Texts{"40.00", "11", "3.78"})) << "shown again";
}

TEST_F(BondDialog, AResultBeyondThePresetLimitsIsNotShown) {
    Open(kCorporate);
    FocusList();
    app.Key(Qt::Key_End);
    ASSERT_EQ(Selected(), "Annually");
    app.Click(kPriceButton);
    Fill({{kPar, "9999999999.99"},
          {kCoupon, "9999.999"},
          {kYield, "9999.999"},
          {kPurchase, "12/29/1995"},
          {kMaturity, "12/31/1995"}});
    app.Click(IDOK);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.Text(kPrice), "9999999999.99") << "at par: the yield is the coupon rate";
    EXPECT_EQ(Results(), (Texts{"999999899999.00", "1", ""})) << "363 days of interest exceed the limits";
}

// Dates are checked at each keystroke, and a refused character leaves the text before it in place.
// An x or an impossible month only beeps, while a day past the end of February brings a box.
TEST_F(BondDialog, DateFieldsAreParsedAsTheyAreTyped) {
    Open(kCorporate);
    app.Type(kMaturity, "6/15/2000x");
    EXPECT_EQ(app.Text(kMaturity), "6/15/2000");
    EXPECT_EQ(app.TakeBeeps(), 1);
    app.Type(kMaturity, "13");
    EXPECT_EQ(app.Text(kMaturity), "1") << "no month 13";
    EXPECT_EQ(app.TakeBeeps(), 1);
    // Whether February has 29 days is known only with the last digit of the year, so that digit is
    // the one refused.
    app.Type(kMaturity, "2/29/1999");
    EXPECT_EQ(Messages(), (Boxes{{"Only 28 days in February", "Data Entry"}}));
    EXPECT_EQ(app.Text(kMaturity), "2/29/199");
    app.Type(kPurchase, "1/1/1995");
    // Home and two steps right put the caret behind the first separator, so Backspace deletes the
    // slash and not a digit.
    app.Key(Qt::Key_Home);
    app.Key(Qt::Key_Right);
    app.Key(Qt::Key_Right);
    app.Key(Qt::Key_Backspace);
    EXPECT_EQ(app.Text(kPurchase), "") << "deleting a separator empties the date";
    // Only a lower bound, since the beeps were last taken before the February entry.
    EXPECT_GE(app.TakeBeeps(), 1);
    app.Type(kCoupon, "8a");
    EXPECT_EQ(app.Text(kCoupon), "8");
    EXPECT_EQ(app.TakeBeeps(), 1);
    EXPECT_TRUE(Messages().empty());
}

// The yield is missing because its field is disabled as the unknown. The list comes last because
// it has the focus at the start and is reached again when Tab wraps round.
TEST_F(BondDialog, TabFollowsTheTemplate) {
    Open(kCorporate);
    ExpectTabOrder({kPar, kCoupon, kMaturity, kPurchase, kPrice, IDOK, IDCANCEL, kList});
}

// The quarterly choice, the price as unknown and the typed fields must all go with the closed
// dialog. Solving again shows that the list and the computation agree: at 916.94 semiannual
// coupons yield 10.000, while quarterly ones would give about 9.98.
TEST_F(BondDialog, ANewDialogStartsAfresh) {
    Open(kCorporate);
    FocusList();
    app.Key(Qt::Key_Up);
    ASSERT_EQ(Selected(), "Quarterly");
    FillFirstExampleForPrice();
    app.Click(IDOK);
    app.CloseBox();
    EXPECT_FALSE(ActiveDialog);
    EXPECT_TRUE(app.MenuEnabled({"&Calculations", "&Bond", "&Treasury Bond"}));
    Open(kCorporate);
    EXPECT_EQ(Selected(), "Semiannually");
    EXPECT_EQ(app.Text(kMaturity), "");
    EXPECT_EQ(app.Text(kPrice), "");
    EXPECT_TRUE(app.Checked(kYieldButton));
    EXPECT_EQ(Results(), (Texts{"0.0", "0", "0.0"}));
    Fill({{kCoupon, "8"}, {kMaturity, "6/15/2000"}, {kPrice, "916.94"}});
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kYield), "10.000") << "semiannual again";
}

} // namespace
