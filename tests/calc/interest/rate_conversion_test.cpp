// Interest rate conversion: nominal to effective and back for every
// compounding, the rates that have no counterpart, and the dialog as a user
// works it.

#include "calc/interest/rate_conversion.h"
#include "forms/forms.h"
#include "platform/core/user.h"
#include "resources/menu.h"
#include "resources/rate_conversion_ids.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace RateConversionControl;

struct ConversionCase {
    const char* name;
    int compounding; // row of kCompoundings
    double nominal;  // percent
    const char* effective;
    const char* periodic;
};

// The expected figures were worked out apart from the program, as
// e = (1 + r / m)^m - 1 in exact decimal arithmetic rounded to three places:
// 5.25 % quarterly is (1.013125)^4 = 1.0535427... so 5.354 %; monthly
// (1.004375)^12 = 1.0537818... so 5.378 %; daily (1 + 0.0525 / 365)^365 =
// 1.0539003... so 5.390 %; continuously e^0.0525 = 1.0539026... so 5.390 %.
// A negative rate: -10 % monthly is (1 - 0.1 / 12)^12 = 0.904464... so -9.554 %.
// clang-format off
const ConversionCase kConversions[] = {
    {"annually",              0, 5.25,  "5.250",   "5.250"},
    {"semiannually",          1, 5.25,  "5.319",   "2.625"},
    {"quarterly",             2, 5.25,  "5.354",   "1.312"},
    {"monthly",               3, 5.25,  "5.378",   "0.438"},
    {"semimonthly",           4, 5.25,  "5.384",   "0.219"},
    {"biweekly",              5, 5.25,  "5.385",   "0.202"},
    {"weekly",                6, 5.25,  "5.387",   "0.101"},
    {"daily",                 7, 5.25,  "5.390",   "0.014"},
    {"continuously",          8, 5.25,  "5.390",   ""},
    {"a rate of 0",           3, 0.0,   "0.000",   "0.000"},
    {"a negative rate",       3, -10.0, "-9.554",  "-0.833"},
    {"200 % continuously",    8, 200.0, "638.906", ""},
};
// clang-format on

void Convert(int unknown, int compounding, double nominal, double effective) {
    ValueSlots[0] = nominal;
    ValueSlots[1] = effective;
    ValueSlots[kCompoundingsSlot] = kCompoundings[compounding].perYear;
    ComputeRateConversion(unknown, 0, kCmdRateConversion);
}

std::string Shown(int row, double value) {
    return ShownText(kRateConversionFields[row], value);
}

TEST(RateConversionFormulas, NominalToEffectiveForEachCompounding) {
    for (const ConversionCase& c : kConversions) {
        Convert(kEffectiveRateField, c.compounding, c.nominal, 0.0);
        EXPECT_EQ(Shown(1, ValueSlots[1]), c.effective) << c.name;
        if (*c.periodic) {
            EXPECT_EQ(FormatField(kRateConversionFields[0], ValueSlots[kPeriodicRateSlot]), c.periodic)
                << c.name;
        }
    }
}

// The inverse gives back the nominal rate to the last bit of its three
// decimals, from the unrounded effective rate.
TEST(RateConversionFormulas, EffectiveToNominalIsTheInverse) {
    for (const ConversionCase& c : kConversions) {
        Convert(kEffectiveRateField, c.compounding, c.nominal, 0.0);
        const double effective = ValueSlots[1];
        Convert(kNominalRateField, c.compounding, 0.0, effective);
        EXPECT_NEAR(ValueSlots[0], c.nominal, 1e-9) << c.name;
    }
}

// The nominal rate a 5.354 % effective rate stands for: m ((1.05354)^(1/m) - 1),
// worked apart: quarterly 4 (1.05354^0.25 - 1) = 0.0525001... so 5.250 %;
// monthly 5.227 %; continuously ln(1.05354) = 0.052155... so 5.216 %.
TEST(RateConversionFormulas, EffectiveToNominalAsOffersQuoteIt) {
    const struct {
        int compounding;
        const char* nominal;
    } cases[] = {{0, "5.354"}, {2, "5.250"}, {3, "5.227"}, {7, "5.216"}, {8, "5.216"}};
    for (const auto& c : cases) {
        Convert(kNominalRateField, c.compounding, 0.0, 5.354);
        EXPECT_EQ(Shown(0, ValueSlots[0]), c.nominal) << kCompoundings[c.compounding].name;
    }
}

TEST(RateConversionFormulas, RatesWithNoCounterpartAreRefused) {
    const struct {
        const char* name;
        int unknown;
        double perYear, nominal, effective;
        int refused;
    } cases[] = {
        {"-400 % quarterly: 1 + r / m is 0", kEffectiveRateField, 4, -400.0, 0.0, kNominalRateField},
        {"below -m x 100 %", kEffectiveRateField, 12, -1300.0, 0.0, kNominalRateField},
        {"just above -m x 100 %", kEffectiveRateField, 4, -399.999, 0.0, 0},
        {"any rate continuously", kEffectiveRateField, 0, -999.999, 0.0, 0},
        {"an effective rate of -100 %", kNominalRateField, 12, 0.0, -100.0, kEffectiveRateField},
        {"an effective rate just above", kNominalRateField, 12, 0.0, -99.999, 0},
        {"the unknown's own value is not checked", kNominalRateField, 4, -900.0, 5.0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RefusedRate(c.unknown, c.perYear, c.nominal, c.effective), c.refused) << c.name;
    }
    // The computation never takes the root of a negative base.
    Convert(kEffectiveRateField, 2, -400.0, 0.0);
    EXPECT_EQ(Shown(1, ValueSlots[1]), "");
}

// Rates at the fields' limits end in a value the field cannot show, never in
// an overflow or no number at all.
TEST(RateConversionFormulas, RatesAtTheLimitsStayNumbers) {
    // Annual compounding gives the nominal rate itself, which the field holds.
    for (int compounding = 1; compounding < kCompoundingCount; ++compounding) {
        Convert(kEffectiveRateField, compounding, 9999.999, 0.0);
        EXPECT_FALSE(std::isnan(ValueSlots[1])) << compounding;
        EXPECT_EQ(Shown(1, ValueSlots[1]), "") << compounding;
        Convert(kNominalRateField, compounding, 0.0, 9999.999);
        EXPECT_FALSE(std::isnan(ValueSlots[0])) << compounding;
    }
}

class RateConversionDialog : public CalculatorTest {
protected:
    void SetUp() override { OpenCalculator({"&Calculations", "Interest &Rate Conversion"}); }

    int Compounding() {
        return static_cast<int>(SendDlgItemMessage(app.Dialog(), kCompoundingList, LB_GETCURSEL, 0, 0));
    }
    // The list gets the focus as a click gives it, then the arrows step to the row.
    void ChooseCompounding(int row) {
        SetFocus(GetDlgItem(app.Dialog(), kCompoundingList));
        app.Pump();
        while (Compounding() > row) {
            app.Key(Qt::Key_Up);
        }
        while (Compounding() < row) {
            app.Key(Qt::Key_Down);
        }
    }
};

TEST_F(RateConversionDialog, OpensMonthlyWithTheEffectiveRateUnknown) {
    EXPECT_EQ(app.Caption(), "Interest Rate Conversion");
    EXPECT_EQ(Compounding(), kDefaultCompounding);
    EXPECT_EQ(SendDlgItemMessage(app.Dialog(), kCompoundingList, LB_GETCOUNT, 0, 0), kCompoundingCount);
    EXPECT_TRUE(app.Checked(UnknownButtonOf(kEffectiveRateField)));
    EXPECT_FALSE(app.Enabled(kEffectiveRateField));
    EXPECT_TRUE(app.Enabled(kNominalRateField));
    EXPECT_EQ(app.AccessibleName(kCompoundingList), "Compounded:");
    EXPECT_EQ(app.AccessibleName(UnknownButtonOf(kNominalRateField)), "Unknown: Nominal Annual Rate (%):");
}

TEST_F(RateConversionDialog, CalculateGivesTheOtherRateAndThePeriodicRate) {
    ChooseCompounding(2);
    Fill({{kNominalRateField, "5.25"}});
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kEffectiveRateField), "5.354");
    EXPECT_EQ(app.Text(kNominalRateField), "5.250");
    EXPECT_EQ(app.Text(kPeriodicRateText), "1.312");
    EXPECT_TRUE(Messages().empty());

    // The other way: the nominal rate becomes the unknown.
    app.Click(UnknownButtonOf(kNominalRateField));
    EXPECT_EQ(app.Text(kEffectiveRateField), "5.354");
    Fill({{kEffectiveRateField, "6"}});
    ChooseCompounding(3);
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kNominalRateField), "5.841");
    EXPECT_EQ(app.Text(kPeriodicRateText), "0.487");

    ChooseCompounding(8);
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kNominalRateField), "5.827");
    EXPECT_EQ(app.Text(kPeriodicRateText), "") << "continuous compounding has no period";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RateConversionDialog, BadRatesAreRefusedWithTheCaretInTheirField) {
    const struct {
        const char* name;
        int unknown;
        int compounding;
        int field;
        const char* keys;
        const char* message;
    } cases[] = {
        {"empty", kEffectiveRateField, 3, kNominalRateField, "", "Please enter data!"},
        {"too long", kEffectiveRateField, 3, kNominalRateField, "12345678", "Number is too large!"},
        {"at -m x 100 %", kEffectiveRateField, 2, kNominalRateField, "-400",
         "Nominal Annual Rate is too small for its compounding!"},
        {"an effective rate of -100 %", kNominalRateField, 3, kEffectiveRateField, "-100",
         "Effective Annual Rate must be above -100%!"},
    };
    for (const auto& c : cases) {
        app.Click(IDCANCEL);
        OpenCalculator({"&Calculations", "Interest &Rate Conversion"});
        app.Click(UnknownButtonOf(c.unknown));
        ChooseCompounding(c.compounding);
        Fill({{c.field, c.keys}});
        app.Click(IDOK);
        const Boxes shown = Messages();
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0].first, c.message) << c.name;
        EXPECT_EQ(shown[0].second, "Data Entry Error") << c.name;
        EXPECT_EQ(app.FocusId(), c.field) << c.name;
        EXPECT_EQ(app.Text(kPeriodicRateText), "") << c.name;
    }
}

TEST_F(RateConversionDialog, AnEffectiveRateBeyondTheFieldIsBlankedWithTheLimitMessage) {
    Fill({{kNominalRateField, "9999"}});
    app.Click(IDOK);
    const Boxes shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Unknown exceeds preset limits!");
    EXPECT_EQ(app.Text(kEffectiveRateField), "");
    EXPECT_EQ(app.Text(kPeriodicRateText), "");
}

TEST_F(RateConversionDialog, F1OpensItsOwnTopic) {
    app.Focus(kNominalRateField);
    app.Key(Qt::Key_F1);
    const auto help = app.TakeHelpRequests();
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].data, static_cast<DWORD>(kCmdRateConversion));
}

} // namespace
