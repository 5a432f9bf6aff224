// Certificate of deposit: the computations of both CD types, after the term
// step, and the dialog as a user works it.

#include "calc/interest/certificate_of_deposit.h"
#include "forms/dates.h"
#include "forms/forms.h"
#include "platform/core/user.h"
#include "platform/help/help.h"
#include "platform/kernel/kernel.h"
#include "resources/certificate_ids.h"
#include "resources/menu.h"
#include "shell/shell.h"
#include "state/app_state.h"
#include "tests/calc/interest/certificate_values.h"
#include "tests/support/calculator_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks certificates of deposit in two ways: by calling the computation directly, with inputs and
// answers in the shared ValueSlots array, and by driving the dialog with keys and clicks and
// reading the texts it then shows. The direct tests fill the slots, run CertificateTermStep and
// only then ComputeCertificateOfDeposit, because the second works from what the first leaves in
// the slots. The dialog tests share a fixture that fixes today's date before it opens the
// calculator from the menu, so each starts from the same defaults. Answers are compared as text,
// which covers rounding and format as well as arithmetic.
enum Field : int {
    kTerm = CertificateControl::kTermField,
    kIssue = CertificateControl::kIssueDateField,
    kRate = CertificateControl::kRateField,
    kPV = CertificateControl::kPresentValueField,
    kFV = CertificateControl::kFutureValueField
};
// Controls that are clicked or read, not filled with a value. The unknown buttons and the period
// label are derived from the id of the control they belong to, so they follow it if that id
// changes.
enum Control : int {
    kCompound = CertificateControl::kCompoundButton,
    kSimple = CertificateControl::kSimpleButton,
    kPeriodList = CertificateControl::kPeriodList,
    kInterest = CertificateControl::kInterestText,
    kYield = CertificateControl::kYieldText,
    kMaturity = CertificateControl::kMaturityText,
    kPVButton = UnknownButtonOf(CertificateControl::kPresentValueField),
    kFVButton = UnknownButtonOf(CertificateControl::kFutureValueField),
    kUnitList = CertificateControl::kTermUnitList,
    kPeriodLabel = LabelOf(CertificateControl::kPeriodList),
};

// The term step and the computation as Calculate runs them, shown as the
// dialog shows them.
struct CalculateCase {
    const char* name;
    int cdType;
    CalcDate issue;
    double term;
    int unit;
    // The number of compounding periods in a year: 12 is monthly, 4 quarterly, 2 semiannually, 1
    // annually. Simple CDs need it too, because the term step works out the compound growth for
    // both types and its guard then applies to both.
    double periodsPerYear;
    // The value being solved for is given as 0 and is overwritten by the computation.
    double rate, pv, fv;
    int unknown;
    const char* shown; // the unknown in its row's format; "" when outside its row's limits
    // A nullptr here or in yield skips that check; the cases whose unknown is outside its limits
    // use it.
    const char* interest;
    const char* yield;
};

// clang-format off
const CalculateCase kCalculateCases[] = {
    {"compound future value",            kCompoundCd, DateOf(1, 1, 1996),  12,   kMonths, 4,  6,     1000,  0,       kFV, "1061.36",  "61.36",  "6.136"},
    {"simple future value",              kSimpleCd,   DateOf(1, 1, 1996),  12,   kMonths, 4,  6,     1000,  0,       kFV, "1060.00",  "60.00",  "6.000"},
    {"rounded down, not to the nearest", kCompoundCd, DateOf(6, 15, 1996), 1,    kYears,  1,  5,     10000, 0,       kFV, "10505.43", "505.43", "5.000"},
    {"compound present value",           kCompoundCd, DateOf(1, 1, 1996),  12,   kMonths, 4,  6,     0,     1061.36, kPV, "999.99",   "61.37",  "6.136"},
    {"simple present value",             kSimpleCd,   DateOf(1, 1, 1996),  12,   kMonths, 4,  6,     0,     1060,    kPV, "1000.00",  "60.00",  "6.000"},
    {"simple, over a common issue year", kSimpleCd,   DateOf(1, 1, 1997),  90,   kDays,   4,  8,     1000,  0,       kFV, "1019.73",  "19.73",  "8.000"},
    {"monthly yield",                    kCompoundCd, DateOf(1, 1, 1997),  3,    kMonths, 12, 6,     1000,  0,       kFV, "1014.86",  "14.86",  "6.168"},
    {"3600 months at 0.001",             kCompoundCd, DateOf(1, 1, 1996),  3600, kMonths, 4,  0.001, 1000,  0,       kFV, "1003.00",  "3.00",   "0.001"},
    {"3601 months, compound",            kCompoundCd, DateOf(1, 1, 1996),  3601, kMonths, 4,  0.001, 1000,  0,       kFV, "",         nullptr,  nullptr},
    {"3601 months, compound PV",         kCompoundCd, DateOf(1, 1, 1996),  3601, kMonths, 4,  0.001, 0,     1000,    kPV, "",         nullptr,  nullptr},
    {"3601 months, simple",              kSimpleCd,   DateOf(1, 1, 1996),  3601, kMonths, 4,  0.001, 1000,  0,       kFV, "",         nullptr,  nullptr},
    {"3601 months, simple PV",           kSimpleCd,   DateOf(1, 1, 1996),  3601, kMonths, 4,  0.001, 0,     1000,    kPV, "",         nullptr,  nullptr},
    {"simple, growth beyond the limit",  kSimpleCd,   DateOf(1, 1, 1996),  600,  kMonths, 12, 60,    1000,  0,       kFV, "",         nullptr,  nullptr},
    {"a future value of 14 digits",      kCompoundCd, DateOf(1, 1, 1996),  12,   kYears,  1,  100,   1e7,   0,       kFV, "",         nullptr,  nullptr},
};
// clang-format on

TEST(CertificateComputation, SolvesEachUnknownUnderBothTypes) {
    // A compound future value is cut to the cent: 10000 at 5 percent over 199 of 366 days and then
    // 166 of 365 grows to about 10505.437 and must show 10505.43. A simple one goes to the
    // nearest: 1000 * 0.08 * 90 / 365 is 19.726 and shows as 19.73.
    for (const CalculateCase& c : kCalculateCases) {
        SetTerm(c.term, c.unit, c.periodsPerYear, c.rate);
        ValueSlots[2] = c.pv;
        ValueSlots[3] = c.fv;
        // Simple interest divides the days of the term by the days of the issue year. Twelve
        // months from 1/1/1996 are 366 days over 366, so 6 percent on 1000 gives exactly 60.00.
        ValueSlots[kIssueYearDaysSlot] = 365.0 + IsLeapYear(c.issue.year);
        CalcDate maturity;
        // Has to come before the computation, which would otherwise use the growth and days of the
        // previous case. For 3601 months it leaves the mark for a term beyond the limit, and the
        // unknown then shows as an empty text.
        CertificateTermStep(c.issue, maturity);
        ComputeCertificateOfDeposit(c.unknown, c.cdType, kCmdCertificateOfDeposit);
        // The value slots and the field table share these row numbers: 1 is the rate, 2 the
        // present value, 3 the future value.
        const int row = c.unknown == kPV ? 2 : 3;
        EXPECT_EQ(ShownText(kCertificateFields[row], ValueSlots[row]), c.shown)
            << c.name << ": " << ValueSlots[row];
        if (c.interest) {
            // Interest is an amount of money, so it borrows the format of the unknown's row.
            EXPECT_EQ(FormatField(kCertificateFields[row], ValueSlots[kInterestSlot]), c.interest) << c.name;
        }
        if (c.yield) {
            // The yield is a percentage and takes the rate row's format, with three decimals.
            EXPECT_EQ(FormatField(kCertificateFields[1], ValueSlots[kYieldSlot]), c.yield) << c.name;
        }
    }
}

TEST(CertificateComputation, TheYieldOfACompoundCdIsTheEffectiveAnnualRate) {
    struct Case {
        double periodsPerYear;
        const char* yield;
    } const cases[] = {{12, "6.168"}, {4, "6.136"}, {2, "6.090"}, {1, "6.000"}};
    for (const Case& c : cases) {
        for (const double term : {1.0, 36.0}) {
            SetTerm(term, kMonths, c.periodsPerYear, 6);
            ValueSlots[2] = 1000;
            CalcDate maturity;
            CertificateTermStep(DateOf(3, 7, 1994), maturity);
            ComputeCertificateOfDeposit(kFV, kCompoundCd, kCmdCertificateOfDeposit);
            EXPECT_EQ(FormatField(kCertificateFields[1], ValueSlots[kYieldSlot]), c.yield)
                << c.periodsPerYear << " a year over " << term << " months";
        }
    }
}

TEST(CertificateComputation, OnlyTheUnknownAndTheResultsChange) {
    SetTerm(12, kMonths, 4, 6);
    ValueSlots[2] = 1000;
    // Not the answer for these inputs, which is 1061.36, so a stray write to the future value
    // would be noticed.
    ValueSlots[3] = 2000;
    CalcDate maturity;
    CertificateTermStep(DateOf(1, 1, 1996), maturity);
    double before[kValueSlotCount];
    // The copy is taken after the term step, so that only what the computation itself writes
    // counts as a change.
    std::copy(std::begin(ValueSlots), std::end(ValueSlots), before);
    // The term, the issue date and the rate cannot be solved for, and 99 stands for an id that is
    // no unknown at all; each must leave every slot as it was. The int{} conversions give the list
    // a single element type, which a braced list in a range for needs.
    for (const int id : {int{kTerm}, int{kIssue}, int{kRate}, 99}) {
        ComputeCertificateOfDeposit(id, kCompoundCd, kCmdCertificateOfDeposit);
        ComputeCertificateOfDeposit(id, kSimpleCd, kCmdCertificateOfDeposit);
        EXPECT_TRUE(std::equal(std::begin(before), std::end(before), ValueSlots)) << id;
    }
    ComputeCertificateOfDeposit(kFV, kCompoundCd, kCmdCertificateOfDeposit);
    // Element 3 is the future value being solved, and 7 and 8 are left out as well because the
    // results may change. The inputs, such as the present value in 2, have to survive.
    for (const int k : {0, 1, 2, 4, 5, 6, 9, 10}) {
        EXPECT_EQ(ValueSlots[k], before[k]) << "element " << k;
    }
}

// Gives each test a newly opened calculator on a fixed day. Typing and clicking go through app,
// while the list helpers here send list box messages or move the focus themselves.
class CertificateDialog : public CalculatorTest {
protected:
    void SetUp() override {
        // Must precede the opening of the dialog, which puts today's date into the issue field at
        // that moment.
        SetDosDateForTesting(&kToday);
        OpenCalculator({"&Calculations", "Certificate of &Deposit"});
    }
    // Drops the fixed date, so that it does not carry over into the tests that run afterwards.
    void TearDown() override { SetDosDateForTesting(nullptr); }

    // The item a one-line list shows selected, or "" with none.
    std::string Selected(int id) {
        const LRESULT index = SendDlgItemMessage(app.Dialog(), id, LB_GETCURSEL, 0, 0);
        // LB_GETCURSEL answers LB_ERR, a negative number, when nothing is selected.
        if (index < 0) {
            return "";
        }
        // LB_GETTEXT is not told the size of the buffer, so this has to hold the longest item with
        // its terminator; "Semiannually" takes 13 characters. It starts empty, so a failed call
        // returns an empty text.
        char text[32] = "";
        SendDlgItemMessage(app.Dialog(), id, LB_GETTEXT, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(text));
        return text;
    }

    // The three results below the fields.
    void ExpectResults(const char* interest, const char* yield, const char* maturity, const char* name = "") {
        EXPECT_EQ(app.Text(kInterest), interest) << name;
        EXPECT_EQ(app.Text(kYield), yield) << name;
        EXPECT_EQ(app.Text(kMaturity), maturity) << name;
    }

    // Gives the list the focus, as a click or Tab would. Not through the
    // driver's Focus, which selects an entry field's text with EM_SETSEL: to a
    // list box that message is LB_ADDSTRING.
    void FocusList(int id) {
        SetFocus(GetDlgItem(app.Dialog(), id));
        // Lets the focus change be handled before the first key is sent.
        app.Pump();
    }

    // Presses a key in the list as often as asked.
    void ChooseInList(int id, int qtKey, int presses = 1) {
        // With 0 presses the list only takes the focus and keeps its selection, which the table of
        // period and unit cases relies on.
        FocusList(id);
        for (int k = 0; k < presses; ++k) {
            app.Key(qtKey);
        }
    }

    // Static, so the pointer given to SetDosDateForTesting stays valid for as long as the test
    // runs. The year is a leap year, which the day counts behind the expected amounts depend on.
    static constexpr DosDate kToday = {1996, 1, 1};
};

TEST_F(CertificateDialog, OpensOnCompoundInterestQuarterlyOverMonthsFromToday) {
    EXPECT_EQ(app.Caption(), "Certificate of Deposit (CD)");
    EXPECT_EQ(app.Text(kIssue), "1/1/1996");
    EXPECT_EQ(Selected(kPeriodList), "Quarterly");
    EXPECT_EQ(Selected(kUnitList), "Months");
    EXPECT_TRUE(app.Checked(kCompound));
    EXPECT_FALSE(app.Checked(kSimple));
    EXPECT_TRUE(app.Checked(kFVButton));
    EXPECT_FALSE(app.Checked(kPVButton));
    // The future value is the unknown at first, and the field of the unknown takes no typing.
    EXPECT_FALSE(app.Enabled(kFV));
    EXPECT_TRUE(app.Enabled(kPV));
    EXPECT_TRUE(app.Enabled(kPeriodList));
    EXPECT_TRUE(app.Enabled(kPeriodLabel));
    for (int id : {kTerm, kRate, kPV, kFV}) {
        EXPECT_EQ(app.Text(id), "") << id;
    }
    // Zeros mean that nothing has been calculated yet. After a result beyond the limits the same
    // texts are blank instead.
    ExpectResults("0.0", "0.0", "");
    EXPECT_EQ(app.FocusId(), kPeriodList);
    EXPECT_EQ(ValueSlots[kPeriodsPerYearSlot], 4.0);
    EXPECT_EQ(ValueSlots[kTermUnitSlot], 1.0);
    // Still 365 although the date shown lies in a leap year: the slot gets the issue year's real
    // length when Calculate runs.
    EXPECT_EQ(ValueSlots[kIssueYearDaysSlot], 365.0);
    EXPECT_EQ(app.TakeBeeps(), 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CertificateDialog, ListsAndButtonsAreNamedForScreenReaders) {
    EXPECT_EQ(app.AccessibleName(kPeriodList), "Compounding Period is:");
    EXPECT_EQ(app.AccessibleName(kUnitList), "CD term unit");
    EXPECT_EQ(app.AccessibleName(kPVButton), "Unknown: Present Value ($):");
    EXPECT_EQ(app.AccessibleName(kFVButton), "Unknown: Future Value ($):");
    EXPECT_EQ(app.AccessibleName(kTerm), "CD Term in Months");
}

// The term field is named with the unit the list shows, as it reads across the row.
TEST_F(CertificateDialog, TheTermFieldIsNamedWithTheChosenUnit) {
    struct Step {
        int qtKey;
        const char* name;
    } const steps[] = {
        {Qt::Key_Up, "CD Term in Days"},
        {Qt::Key_End, "CD Term in Years"},
        {Qt::Key_Up, "CD Term in Months"},
    };
    // The steps build on each other: Up from Months gives Days, End goes to Years, and Up from
    // there returns to Months. The name has to change with every selection, not just when the
    // dialog opens.
    for (const Step& step : steps) {
        ChooseInList(kUnitList, step.qtKey);
        EXPECT_EQ(app.AccessibleName(kTerm), step.name);
    }
}

TEST_F(CertificateDialog, CalculatesTheFutureValueAndTheResults) {
    Fill({{kTerm, "12"}, {kRate, "6"}, {kPV, "1000"}});
    // Return in a field calculates, just as a click on IDOK does.
    app.Key(Qt::Key_Return);
    EXPECT_EQ(app.Text(kFV), "1061.36");
    ExpectResults("61.36", "6.136", "1/1/1997");
    EXPECT_EQ(app.Text(kTerm), "12");
    // The known values are written back in their rows' formats, so "6" becomes "6.000" and "1000"
    // becomes "1000.00", while the term stays a whole number.
    EXPECT_EQ(app.Text(kRate), "6.000");
    EXPECT_EQ(app.Text(kPV), "1000.00");
    EXPECT_TRUE(app.Enabled(kFV)) << "the result stays enabled";
    EXPECT_EQ(app.FocusId(), kTerm);
    EXPECT_EQ(ValueSlots[kIssueYearDaysSlot], 366.0) << "1996 is a leap year";
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.TakeBeeps(), 0);
}

TEST_F(CertificateDialog, ThePresentValueAsTheUnknown) {
    // Choosing the other unknown swaps which of the two value fields can be typed in, so it has to
    // come before the future value is filled.
    app.Click(kPVButton);
    EXPECT_FALSE(app.Enabled(kPV));
    EXPECT_TRUE(app.Enabled(kFV));
    Fill({{kTerm, "12"}, {kRate, "6"}, {kFV, "1061.36"}});
    app.Click(IDOK);
    // The growth is about 1.0613666, and 1061.36 divided by it is 999.994. The cent lost when the
    // future value was cut is why this does not return to 1000.00.
    EXPECT_EQ(app.Text(kPV), "999.99");
    ExpectResults("61.37", "6.136", "1/1/1997");
    app.Click(kFVButton);
    EXPECT_EQ(app.Text(kPV), "999.99") << "the result became the saved text";
    // The future value becomes the unknown again, so its typed text is cleared and its field
    // disabled.
    EXPECT_EQ(app.Text(kFV), "");
    EXPECT_FALSE(app.Enabled(kFV));
}

TEST_F(CertificateDialog, SimpleInterestGreysTheCompoundingPeriod) {
    Fill({{kTerm, "12"}, {kRate, "6"}, {kPV, "1000"}});
    app.Click(IDOK);
    // Changing the type touches only the choice and the period controls; the old answer stays
    // until the next Calculate.
    app.Click(kSimple);
    EXPECT_TRUE(app.Checked(kSimple));
    EXPECT_FALSE(app.Checked(kCompound));
    EXPECT_FALSE(app.Enabled(kPeriodList));
    EXPECT_FALSE(app.Enabled(kPeriodLabel));
    EXPECT_EQ(app.Text(kFV), "1061.36") << "choosing a type recalculates nothing";
    // The greyed list keeps its selection, so going back to compound interest calculates with
    // quarterly periods again.
    EXPECT_EQ(Selected(kPeriodList), "Quarterly");
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kFV), "1060.00");
    ExpectResults("60.00", "6.000", "1/1/1997");
    app.Click(kCompound);
    EXPECT_TRUE(app.Enabled(kPeriodList));
    EXPECT_TRUE(app.Enabled(kPeriodLabel));
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kFV), "1061.36");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CertificateDialog, TheListsChooseTheCompoundingPeriodAndTheTermUnit) {
    struct Case {
        const char* name;
        int periodPresses; // Up from "Quarterly" when negative, Down when positive
        int unitPresses;   // likewise from "Months"
        const char *period, *unit, *issue, *term, *rate, *pv;
        const char *fv, *interest, *yield, *maturity;
    } const cases[] = {
        // clang-format off
        // name                       period unit  period          unit      issue        term  rate pv       fv          interest  yield    maturity
        {"monthly across February",   -1,    0,    "Monthly",      "Months", "1/1/1997",  "3",  "6", "1000",  "1014.86",  "14.86",  "6.168", "4/1/1997"},
        {"90 days",                   0,     -1,   "Quarterly",    "Days",   "1/15/1996", "90", "6", "1000",  "1014.78",  "14.78",  "6.136", "4/14/1996"},
        {"a year, annually",          2,     1,    "Annually",     "Years",  "6/15/1996", "1",  "5", "10000", "10505.43", "505.43", "5.000", "6/15/1997"},
        {"semiannually",              1,     0,    "Semiannually", "Months", "1/31/1996", "1",  "6", "1000",  "1004.75",  "4.75",   "6.090", "2/29/1996"},
        // clang-format on
    };
    for (const Case& c : cases) {
        // Each case closes the dialog before it, SetUp's own for the first one, so that the lists
        // are back at Quarterly and Months, from where the key presses are counted. Down twice
        // from Quarterly passes Semiannually and ends at Annually.
        app.Click(IDCANCEL);
        OpenCalculator({"&Calculations", "Certificate of &Deposit"});
        ChooseInList(kPeriodList, c.periodPresses < 0 ? Qt::Key_Up : Qt::Key_Down, std::abs(c.periodPresses));
        ChooseInList(kUnitList, c.unitPresses < 0 ? Qt::Key_Up : Qt::Key_Down, std::abs(c.unitPresses));
        EXPECT_EQ(Selected(kPeriodList), c.period) << c.name;
        EXPECT_EQ(Selected(kUnitList), c.unit) << c.name;
        // The issue date replaces today's. For 90 days from 1/15/1996 the quarter ends on 3/31, so
        // interest runs for 76 days and then for 14 on the grown sum: 1.012459 * 1.002295 is
        // 1.014783, or 1014.78 on 1000.
        Fill({{kTerm, c.term}, {kIssue, c.issue}, {kRate, c.rate}, {kPV, c.pv}});
        app.Click(IDOK);
        EXPECT_EQ(app.Text(kFV), c.fv) << c.name;
        ExpectResults(c.interest, c.yield, c.maturity, c.name);
        EXPECT_TRUE(Messages().empty()) << c.name;
    }
}

// The slots are checked along with the texts, since the computation reads the slots: Monthly to
// Annually store 12, 4, 2 and 1 periods, and Days, Months and Years store 0, 1 and 2.
TEST_F(CertificateDialog, HomeAndEndReachTheEndsOfTheLists) {
    ChooseInList(kPeriodList, Qt::Key_End);
    EXPECT_EQ(Selected(kPeriodList), "Annually");
    EXPECT_EQ(ValueSlots[kPeriodsPerYearSlot], 1.0);
    app.Key(Qt::Key_Down);
    EXPECT_EQ(Selected(kPeriodList), "Annually") << "the last item stays";
    app.Key(Qt::Key_Home);
    EXPECT_EQ(ValueSlots[kPeriodsPerYearSlot], 12.0);
    ChooseInList(kUnitList, Qt::Key_End);
    EXPECT_EQ(ValueSlots[kTermUnitSlot], 2.0);
    app.Key(Qt::Key_Home);
    EXPECT_EQ(Selected(kUnitList), "Days");
    EXPECT_EQ(ValueSlots[kTermUnitSlot], 0.0);
}

TEST_F(CertificateDialog, AnIncompleteIssueDateIsNotCalculated) {
    Fill({{kTerm, "12"}, {kIssue, "1/15/199"}, {kRate, "6"}, {kPV, "1000"}});
    app.Click(IDOK);
    // The boxes are compared with their captions. Only those since the last such check are listed,
    // so each check stands for one action.
    EXPECT_EQ(Messages(), (Boxes{{"Date not complete!", "Date Error"}}));
    EXPECT_EQ(app.TakeBeeps(), 1);
    // The focus moves to the field at fault, so the user can go on typing there.
    EXPECT_EQ(app.FocusId(), kIssue);
    EXPECT_EQ(app.Text(kFV), "");
    EXPECT_FALSE(app.Enabled(kFV));
    ExpectResults("0.0", "0.0", "");
    app.Focus(kIssue);
    // Focus selects the whole text, and typing would then replace it. End drops the selection, so
    // the "6" completes "1/15/199" to 1/15/1996.
    app.Key(Qt::Key_End);
    app.TypeMore("6");
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kFV), "1061.40");
    ExpectResults("61.40", "6.136", "1/15/1997");
}

// A key that cannot lead to a valid date is refused with one beep and no message box: after "1" a
// "3" would make month 13, so the "1" stays alone. Dashes and spaces pass as separators, and the
// text keeps them as typed.
TEST_F(CertificateDialog, TheIssueDateIsCheckedAsItIsTyped) {
    struct Case {
        const char* name;
        const char* keys;
        const char* left;
        int beeps;
    } const cases[] = {
        {"a letter", "3/1/1996x", "3/1/1996", 1},
        {"a month of 13", "13", "1", 1},
        {"a year beginning 22", "1/1/22", "1/1/2", 1},
        {"a digit behind a whole date", "12/31/19967", "12/31/1996", 1},
        {"dashes and spaces", "12-31 2199", "12-31 2199", 0},
    };
    for (const Case& c : cases) {
        app.Type(kIssue, c.keys);
        EXPECT_EQ(app.Text(kIssue), c.left) << c.name;
        EXPECT_EQ(app.TakeBeeps(), c.beeps) << c.name;
    }
    EXPECT_TRUE(Messages().empty());
    app.Focus(kIssue);
    app.Key(Qt::Key_End);
    // Four presses remove the year from "12-31 2199" and the fifth meets the space in front of it.
    // That clears the whole date, "12-31" included, with a single beep.
    for (int i = 0; i < 5; ++i) {
        app.Key(Qt::Key_Backspace);
    }
    EXPECT_EQ(app.Text(kIssue), "") << "deleting a separator empties the date";
    EXPECT_EQ(app.TakeBeeps(), 1);
}

// Whether 2/29 exists is known only once the year is whole, so the check comes with the last
// digit. Taking back just that digit lets the user correct the year without retyping the day and
// month.
TEST_F(CertificateDialog, TwentyNinthOfFebruaryInACommonYearLosesItsLastDigit) {
    app.Type(kIssue, "2/29/1995");
    EXPECT_EQ(Messages(), (Boxes{{"Only 28 days in February", "Data Entry"}}));
    EXPECT_EQ(app.TakeBeeps(), 1);
    EXPECT_EQ(app.Text(kIssue), "2/29/199");
    Fill({{kTerm, "12"}, {kRate, "6"}, {kPV, "1000"}});
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Date not complete!", "Date Error"}}));
    app.Focus(kIssue);
    app.Key(Qt::Key_End);
    app.TypeMore("6");
    EXPECT_EQ(app.Text(kIssue), "2/29/1996");
    app.Click(IDOK);
    // The next 2/29 is not within a year, so the maturity falls back to the last day of February
    // 1997.
    ExpectResults("61.27", "6.136", "2/28/1997");
    EXPECT_TRUE(Messages().empty());
}

// Fields are read in the order term, rate, present value. Each case has one bad field with good
// ones before it, so the message and the focus show where reading stopped.
TEST_F(CertificateDialog, ReadingStopsAtTheFirstBadFieldWithItsMessage) {
    struct Case {
        const char* name;
        const char *term, *rate, *pv;
        int focus;
        const char* message;
    } const cases[] = {
        {"no term", "", "6", "1000", kTerm, "Please enter data!"},
        {"a term of 0", "0", "6", "1000", kTerm, "Number is too small!"},
        {"a negative term", "-5", "6", "1000", kTerm, "Number is too small!"},
        {"a rate of 0", "12", "0", "1000", kRate, "Number is too small!"},
        {"a rate too long for its field", "12", "1e10", "1000", kRate, "Number is too large!"},
        {"a rate beyond a double", "12", "1e999", "1000", kRate, "Number is too large!"},
        {"no present value", "12", "6", "", kPV, "Please enter data!"},
        {"a present value of 0", "12", "6", "0.00", kPV, "Number is too small!"},
    };
    for (const Case& c : cases) {
        for (const auto& [id, keys] :
             {std::pair{kTerm, c.term}, std::pair{kRate, c.rate}, std::pair{kPV, c.pv}}) {
            // Delete clears what the previous case left, so that an empty text in the table really
            // gives an empty field.
            app.Focus(id);
            app.Key(Qt::Key_Delete); // the whole text was selected
            app.TypeMore(keys);
        }
        app.Click(IDOK);
        EXPECT_EQ(Messages(), (Boxes{{c.message, "Data Entry Error"}})) << c.name;
        // Reading stops here, before the unknown is touched, so the results keep their opening
        // zeros.
        EXPECT_EQ(app.FocusId(), c.focus) << c.name;
        EXPECT_EQ(app.TakeBeeps(), 1) << c.name;
        EXPECT_EQ(app.Text(kFV), "") << c.name << ": nothing computed";
        ExpectResults("0.0", "0.0", "", c.name);
    }
}

TEST_F(CertificateDialog, TheTermFieldTakesSixDigits) {
    app.Type(kTerm, "1234567");
    EXPECT_EQ(app.Text(kTerm), "123456");
}

// The types differ by a cent over 300 years. Simple interest divides all 109573 days by the 366 of
// the issue year, which is 299.38 years and 2.99 on 1000; compound growth measures each stretch
// against its own year and reaches 3.00.
TEST_F(CertificateDialog, TheLongestTermAndOneMonthMore) {
    struct Case {
        int type;
        const char* fv;
    } const cases[] = {{kCompound, "1003.00"}, {kSimple, "1002.99"}};
    for (const auto& [type, fv] : cases) {
        app.Click(type);
        Fill({{kTerm, "3600"}, {kRate, "0.001"}, {kPV, "1000"}});
        app.Click(IDOK);
        EXPECT_TRUE(Messages().empty()) << type;
        EXPECT_EQ(app.Text(kFV), fv) << type;
        // A typed year cannot go beyond 2199, but a computed maturity can.
        EXPECT_EQ(app.Text(kMaturity), "1/1/2296") << type << ": past 2199, as worked out";

        // Only the term is typed anew; the rate and present value are still those of the
        // calculation before.
        app.Type(kTerm, "3601");
        app.Click(IDOK);
        EXPECT_EQ(Messages(), (Boxes{{"Unknown exceeds preset limits!", "Data Error"}})) << type;
        EXPECT_EQ(app.Text(kFV), "") << type;
        // Beyond the limits all three results are blank. The zeros of a new dialog do not come
        // back.
        ExpectResults("", "", "", "3601 months");
        EXPECT_EQ(app.Text(kTerm), "3601") << type << ": the known rows are written back";
        EXPECT_EQ(app.Text(kRate), "0.001") << type;
    }
}

TEST_F(CertificateDialog, TheEarliestAndLatestIssueDates) {
    struct Case {
        const char* name;
        int unitPresses; // Up from "Months" when negative, Down when positive
        const char *issue, *term, *rate, *fv, *maturity;
    } const cases[] = {
        {"a day from the first day", -1, "1/1/1900", "1", "6", "1000.16", "1/2/1900"},
        {"300 years from the last day", 1, "12/31/2199", "300", "0.001", "1003.00", "12/31/2499"},
    };
    // Covers both ends of the years that can be typed. One day at 6 percent in 1900, a common
    // year, earns 1000 * 0.06 / 365, or 0.16.
    for (const Case& c : cases) {
        app.Click(IDCANCEL);
        OpenCalculator({"&Calculations", "Certificate of &Deposit"});
        ChooseInList(kUnitList, c.unitPresses < 0 ? Qt::Key_Up : Qt::Key_Down);
        Fill({{kTerm, c.term}, {kIssue, c.issue}, {kRate, c.rate}, {kPV, "1000"}});
        app.Click(IDOK);
        EXPECT_TRUE(Messages().empty()) << c.name;
        EXPECT_EQ(app.Text(kFV), c.fv) << c.name;
        EXPECT_EQ(app.Text(kMaturity), c.maturity) << c.name;
    }
}

// Days are turned into months at 30.42 each, so 109512 days are exactly 3600 months and one more
// day is too many; 301 years are 3612 months. The tiny rate keeps the growth near 1, so it is the
// length alone that trips the guard.
TEST_F(CertificateDialog, TermsBeyondTheLimitInEveryUnit) {
    struct Case {
        const char* name;
        int unitPresses;
        const char* term;
    } const cases[] = {
        {"109513 days", -1, "109513"},
        {"the most days the field takes", -1, "999999"},
        {"301 years", 1, "301"},
        {"the most years the field takes", 1, "999999"},
    };
    for (const Case& c : cases) {
        app.Click(IDCANCEL);
        OpenCalculator({"&Calculations", "Certificate of &Deposit"});
        ChooseInList(kUnitList, c.unitPresses < 0 ? Qt::Key_Up : Qt::Key_Down);
        Fill({{kTerm, c.term}, {kRate, "0.001"}, {kPV, "1000"}});
        app.Click(IDOK);
        EXPECT_EQ(Messages(), (Boxes{{"Unknown exceeds preset limits!", "Data Error"}})) << c.name;
        ExpectResults("", "", "", c.name);
    }
}

// Two different limits end in the same message. 9999999999.99 already fills 13 characters, so a
// year at 6 percent makes it too wide for its row, while 50 years at 60 percent quarterly grow
// about 1.4E12 fold and trip the guard in the term step.
TEST_F(CertificateDialog, ValuesTooLargeToShow) {
    struct Case {
        const char* name;
        const char *term, *rate, *pv;
    } const cases[] = {
        {"the largest deposit grows past 13 characters", "12", "6", "9999999999.99"},
        {"growth of 1.0E12 or more", "600", "60", "1000"},
        {"the highest rate for 300 years", "3600", "9999.999", "1000"},
    };
    for (const Case& c : cases) {
        Fill({{kTerm, c.term}, {kRate, c.rate}, {kPV, c.pv}});
        app.Click(IDOK);
        EXPECT_EQ(Messages(), (Boxes{{"Unknown exceeds preset limits!", "Data Error"}})) << c.name;
        EXPECT_EQ(app.Text(kFV), "") << c.name;
        ExpectResults("", "", "", c.name);
    }
    app.Click(kPVButton);
    // The rate is still 9999.999 from the last case. A present value is divided by the growth and
    // so could not be too wide; it must be refused because of the term.
    Fill({{kTerm, "3601"}, {kFV, "1000"}});
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Unknown exceeds preset limits!", "Data Error"}})) << "PV after the guard";
    EXPECT_EQ(app.Text(kPV), "");
    Fill({{kTerm, "12"}, {kRate, "6"}});
    app.Click(IDOK);
    // The future value is still 1000, and 1000 / 1.0613666 is 942.18.
    EXPECT_EQ(app.Text(kPV), "942.18") << "a good term brings the results back";
    EXPECT_EQ(app.Text(kMaturity), "1/1/1997");
}

TEST_F(CertificateDialog, TabFollowsTheTemplateAndEscapeCancels) {
    // The future value is missing because a disabled field is passed over, and the two CD types
    // share one stop.
    ExpectTabOrder({kUnitList, kTerm, kIssue, kRate, kPV, IDOK, IDCANCEL, kCompound, kPeriodList});
    app.Key(Qt::Key_Escape);
    EXPECT_FALSE(ActiveDialog);
    // The menu item has to be available again once the dialog is gone.
    EXPECT_TRUE(app.MenuEnabled({"&Calculations", "Certificate of &Deposit"}));
}

// Tab stops at the CD type as at every other group of choices; the arrow keys
// choose within it, as a click does.
TEST_F(CertificateDialog, TheCdTypeIsChosenFromTheKeyboard) {
    // The focus starts on the compounding period, the last stop in the order, so one step back
    // reaches the CD type.
    app.Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(app.FocusId(), kCompound);
    app.Key(Qt::Key_Down);
    EXPECT_EQ(app.FocusId(), kSimple);
    EXPECT_TRUE(app.Checked(kSimple));
    EXPECT_FALSE(app.Checked(kCompound));
    EXPECT_FALSE(app.Enabled(kPeriodList));
    app.Key(Qt::Key_Tab);
    EXPECT_EQ(app.FocusId(), kUnitList) << "the greyed compounding period is passed";
    app.Key(Qt::Key_Tab, Qt::ShiftModifier);
    // Stepping back lands on compound interest although simple is the checked type; moving there
    // with Tab does not choose it, so Space is needed.
    EXPECT_EQ(app.FocusId(), kCompound);
    app.Key(Qt::Key_Space);
    EXPECT_TRUE(app.Checked(kCompound));
    EXPECT_TRUE(app.Enabled(kPeriodList));
}

// Changes both lists, the type, the unknown and two fields before closing, so anything kept from
// one dialog to the next would show. The slots are checked too, because they are shared and
// outlive the dialog.
TEST_F(CertificateDialog, ANewDialogStartsAfresh) {
    ChooseInList(kPeriodList, Qt::Key_Up);
    ChooseInList(kUnitList, Qt::Key_Down);
    app.Click(kSimple);
    app.Click(kPVButton);
    Fill({{kTerm, "2"}, {kIssue, "3/7/1994"}});
    app.CloseBox();
    EXPECT_FALSE(ActiveDialog);
    OpenCalculator({"&Calculations", "Certificate of &Deposit"});
    EXPECT_EQ(Selected(kPeriodList), "Quarterly");
    EXPECT_EQ(Selected(kUnitList), "Months");
    EXPECT_TRUE(app.Checked(kCompound));
    EXPECT_TRUE(app.Enabled(kPeriodList));
    EXPECT_TRUE(app.Checked(kFVButton));
    EXPECT_EQ(app.Text(kIssue), "1/1/1996");
    EXPECT_EQ(app.Text(kTerm), "");
    EXPECT_EQ(ValueSlots[kPeriodsPerYearSlot], 4.0);
    EXPECT_EQ(ValueSlots[kTermUnitSlot], 1.0);
    Fill({{kTerm, "12"}, {kRate, "6"}, {kPV, "1000"}});
    app.Click(IDOK);
    // A leftover simple type would give 1060.00 here.
    EXPECT_EQ(app.Text(kFV), "1061.36") << "compound, quarterly, over months again";
}

TEST_F(CertificateDialog, F1OpensTheCalculatorsHelpTopic) {
    app.Focus(kTerm);
    app.Key(Qt::Key_F1);
    const auto requests = app.TakeHelpRequests();
    // An ASSERT, because the next lines read the first request and must not run on an empty list.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(requests[0].data, 507u);
}

TEST_F(CertificateDialog, F2MakesTheFocusedValueTheUnknown) {
    app.Type(kPV, "1000");
    app.Key(Qt::Key_F2);
    EXPECT_TRUE(app.Checked(kPVButton));
    EXPECT_FALSE(app.Enabled(kPV));
    EXPECT_TRUE(app.Enabled(kFV));
    // On these fields F2 must neither change the unknown chosen above nor move the focus.
    for (const int id : {int{kTerm}, int{kIssue}, int{kRate}}) {
        app.Focus(id);
        app.Key(Qt::Key_F2);
        EXPECT_TRUE(app.Checked(kPVButton)) << id << " is never the unknown";
        EXPECT_EQ(app.FocusId(), id);
    }
}

} // namespace
