// Simple interest: the formulas, and the dialog as a user works it, with the
// dates that supply the number of days and the end date that Calculate works out.

#include "calc/interest/simple.h"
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

// The year basis buttons; the controls both dated dialogs have come with the fixture.
enum BasisButton : int {
    // The exact basis takes 365 days to the year, in leap years too, and the bankers' rule 360. 90
    // days at 8 % on 1000 therefore earn 19.73 on the first and 20.00 on the second.
    kExact = DatedControl::kExactBasisButton,
    kBankersRule = DatedControl::kBankersRuleButton
};

struct FormulaCase {
    const char* name;
    double days, rate, pv, fv, basis;
    int unknown;
    const char* shown; // the unknown as its row formats it; "" when outside its row's limits
};

// clang-format off
const FormulaCase kFormulaCases[] = {
    {"future value, exact",           90,     8,     1000,    0,       365, kFV,   "1019.73"},
    {"future value, bankers' rule",   90,     8,     1000,    0,       360, kFV,   "1020.00"},
    {"future value over a leap year", 366,    8,     1000,    0,       365, kFV,   "1080.22"},
    {"present value",                 90,     8,     0,       1020,    360, kPV,   "1000.00"},
    {"annual rate",                   90,     0,     1000,    1020,    360, kRate, "8.000"},
    {"number of days",                0,      8,     1000,    1020,    360, kDays, "90"},
    {"days rounded to a whole day",   0,      8,     1000,    1020,    365, kDays, "91"},
    {"rate with FV equal to PV",      90,     0,     1000,    1000,    365, kRate, ""},
    {"days with FV below PV",         0,      8,     1000,    999,     365, kDays, ""},
    {"days too many for the field",   0,      0.001, 100,     1000,    365, kDays, ""},
    {"future value of 14 digits",     3650,   100,   1e9,     0,       365, kFV,   ""},
    {"future value beyond the limit", 999999, 99999, 1e9,     0,       365, kFV,   ""},
};
// clang-format on

TEST(SimpleFormulas, SolveEachUnknown) {
    for (const FormulaCase& c : kFormulaCases) {
        ValueSlots[0] = c.days;
        ValueSlots[1] = c.rate;
        ValueSlots[2] = c.pv;
        ValueSlots[3] = c.fv;
        // The days in the year go to slot 6, apart from the four rows in slots 0 to 3. They also
        // decide whether a day count comes out whole: interest of 20 at 8 % on 1000 takes 90 days
        // at 360, but 91.25 at 365, which is rounded to 91.
        ValueSlots[6] = c.basis;
        ComputeSimpleInterest(c.unknown, 0, kCmdSimpleInterest);
        const int row = c.unknown - kDays;
        EXPECT_EQ(ShownText(kSimpleFields[row], ValueSlots[row]), c.shown)
            << c.name << ": " << ValueSlots[row];
    }
}

TEST(SimpleFormulas, AnUnsolvableRateOrDayCountIsZero) {
    for (int unknown : {kRate, kDays}) {
        // Equal present and future values leave no interest, so either unknown has to come out as
        // 0. The two slots start from 90 and 8, so a 0 found there was written by the formula.
        const double before[4] = {90, 8, 1000, 1000};
        std::copy(std::begin(before), std::end(before), ValueSlots);
        ValueSlots[6] = 365;
        ComputeSimpleInterest(unknown, 0, kCmdSimpleInterest);
        EXPECT_EQ(ValueSlots[unknown - kDays], 0.0) << unknown;
    }
}

TEST(SimpleFormulas, OnlyTheUnknownChangesAndOtherIdsChangeNothing) {
    const double before[7] = {90, 8, 1000, 1020, 0, 0, 360};
    std::copy(std::begin(before), std::end(before), ValueSlots);
    // kStart is a control of the dialog but no row that can be solved for, so it has to be ignored
    // just as 99 is.
    ComputeSimpleInterest(kStart, 0, kCmdSimpleInterest);
    ComputeSimpleInterest(99, 0, kCmdSimpleInterest);
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), ValueSlots));
    ComputeSimpleInterest(kFV, 0, kCmdSimpleInterest);
    EXPECT_TRUE(std::equal(std::begin(before), std::begin(before) + 3, ValueSlots));
    EXPECT_EQ(ValueSlots[6], 360.0);
}

// The clock stands at 1/1/1996 in these tests, so the start date is already complete when a test
// begins and an end date alone is enough to give the days.
class SimpleDialog : public DatedDialogTest {
protected:
    void SetUp() override { OpenOnToday("&Simple Interest"); }
};

TEST_F(SimpleDialog, OpensWithTodayAsStartDateAndFutureValueUnknown) {
    EXPECT_EQ(app.Caption(), "Exact Simple Interest");
    ExpectOpenedOnToday();
    EXPECT_TRUE(app.Checked(kExact));
    EXPECT_FALSE(app.Checked(kBankersRule));
    EXPECT_FALSE(app.Checked(UnknownButtonOf(kDays)));
    EXPECT_TRUE(app.Enabled(kDays));
    EXPECT_EQ(app.FocusId(), kExact);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SimpleDialog, TwoCompleteDatesGiveTheDaysAndTheWeekday) {
    // The start date itself is not counted: 30 days left of January, 29 of February and the first
    // of March make 60.
    app.Type(kEnd, "3/1/1996");
    EXPECT_EQ(app.Text(kDays), "60") << "1996 is a leap year";
    EXPECT_EQ(app.Text(kDayBox), "Fri");
    app.Key(Qt::Key_Backspace);
    EXPECT_EQ(app.Text(kEnd), "3/1/199");
    EXPECT_EQ(app.Text(kDays), "") << "an incomplete end date empties the days at once";
    EXPECT_EQ(app.Text(kDayBox), "   ");
    EXPECT_EQ(app.TakeBeeps(), 0);
}

TEST_F(SimpleDialog, AnIncompleteStartDateEmptiesDaysTypedByHand) {
    app.Type(kEnd, "3/1/1996");
    // The days are typed after the end date, because completing a date writes the day count and
    // would replace the 90.
    app.Type(kDays, "90");
    app.Focus(kStart);
    // Focusing the field selects its text, so End is needed to drop the selection; the backspace
    // then takes only the last digit of the year.
    app.Key(Qt::Key_End);
    app.Key(Qt::Key_Backspace);
    EXPECT_EQ(app.Text(kStart), "1/1/199");
    EXPECT_EQ(app.Text(kDays), "");
    EXPECT_EQ(app.Text(kDayBox), "Fri") << "the end date is still complete";
}

TEST_F(SimpleDialog, DateFieldsRefuseWhatNoDateCanHold) {
    // left is the text that remains, and days is what the day field shows for it. The 3 of 13 is
    // refused because no month goes beyond 12; the 1 that stays is no complete date and gives no
    // days.
    struct Case {
        const char* name;
        const char* keys;
        const char* left;
        const char* days;
        int beeps;
    } const cases[] = {
        {"a letter", "3/1/1996x", "3/1/1996", "60", 1},
        {"a month of 13", "13", "1", "", 1},
        {"a digit behind a whole date", "12/31/19967", "12/31/1996", "365", 1},
        {"letters behind a whole date", "12/31/1996ab", "12/31/1996", "365", 2},
    };
    for (const Case& c : cases) {
        app.Type(kEnd, c.keys);
        EXPECT_EQ(app.Text(kEnd), c.left) << c.name;
        EXPECT_EQ(app.Text(kDays), c.days) << c.name;
        EXPECT_EQ(app.TakeBeeps(), c.beeps) << c.name;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SimpleDialog, DeletingASeparatorEmptiesTheDate) {
    app.Type(kEnd, "3/1/1996");
    // Four backspaces take the year and leave 3/1/. The fifth takes the separator, which empties
    // the whole date and gives the one beep.
    for (int i = 0; i < 5; ++i) {
        app.Key(Qt::Key_Backspace);
    }
    EXPECT_EQ(app.Text(kEnd), "");
    EXPECT_EQ(app.Text(kDays), "");
    EXPECT_EQ(app.Text(kDayBox), "   ");
    EXPECT_EQ(app.TakeBeeps(), 1);
}

// The message, then the 5 taken back from the start date itself: while the box
// is up it holds the keyboard, so the focus is elsewhere when the backspace goes.
TEST_F(SimpleDialog, TwentyNinthOfFebruaryInACommonYearLosesItsLastDigit) {
    // The hook moves the focus to the rate while the message is up. A backspace sent to whatever
    // has the focus would then miss the start date and leave 2/29/1995 standing.
    app.Observed().onMessageBox = [this](const MessageBoxRecord&) {
        SetFocus(GetDlgItem(app.Dialog(), kRate));
    };
    app.Type(kStart, "2/29/1995");
    EXPECT_EQ(Messages(), (Boxes{{"Only 28 days in February", "Data Entry"}}));
    EXPECT_EQ(app.TakeBeeps(), 1);
    EXPECT_EQ(app.Text(kStart), "2/29/199");
    EXPECT_EQ(app.Text(kRate), "");

    app.Type(kEnd, "3/1/1995");
    EXPECT_EQ(app.Text(kDays), "") << "the start date is not complete";
    app.Focus(kStart);
    app.Key(Qt::Key_End);
    // The added 6 completes 2/29/1996, a date that exists. The end date 3/1/1995 lies 365 days
    // before it, and the negative count is shown without a message until Calculate reads it.
    app.TypeMore("6");
    EXPECT_EQ(app.Text(kDays), "-365") << "2/29/1996 is";
    EXPECT_EQ(app.Text(kDayBox), "Wed");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.TakeBeeps(), 0);
}

// One separator count serves every date field: after the start date's two
// separators, a digit typed at the end of the end date's "3/1" looks like a
// deleted separator.
TEST_F(SimpleDialog, TheSeparatorCountIsSharedBetweenTheDateFields) {
    app.Type(kEnd, "3/1");
    app.Type(kStart, "1/1/1996");
    app.Focus(kEnd);
    app.Key(Qt::Key_End);
    app.TypeMore("5");
    EXPECT_EQ(app.Text(kEnd), "");
    EXPECT_EQ(app.TakeBeeps(), 1);
    app.TypeMore("3/15/1996");
    EXPECT_EQ(app.Text(kEnd), "3/15/1996") << "typed again, the date is taken";
    EXPECT_EQ(app.TakeBeeps(), 0);
    EXPECT_TRUE(Messages().empty());
}

// What is typed or pasted over a selection replaces it whole: the separators
// it held were not deleted, so the new text is read from its first character.
TEST_F(SimpleDialog, TypingOverASelectionStartsTheDateAfresh) {
    struct Case {
        const char* name;
        int from, to; // the selection in "4/3"; -1 to the end
        const char* keys;
        bool paste;
        const char* shown;
        int beeps;
        Boxes boxes;
    } const cases[] = {
        {"a date over the whole text", 0, -1, "5/1/1996", false, "5/1/1996", 0, {}},
        {"29 February of a common year",
         0,
         -1,
         "2/29/1995",
         false,
         "2/29/199",
         1,
         {{"Only 28 days in February", "Data Entry"}}},
        {"a digit over the day and its separator", 1, -1, "5", false, "4", 1, {}}, // month 45 is refused
        {"a month pasted over the whole text", 0, -1, "12", true, "12", 0, {}},
    };
    for (const Case& c : cases) {
        app.Type(kEnd, "4/3");
        app.Focus(kEnd);
        // The selection is set after the focus, which by itself selects the whole text. PasteMore
        // and TypeMore then enter text at the selection, whereas Type would start the field
        // afresh.
        SendDlgItemMessage(app.Dialog(), kEnd, EM_SETSEL, static_cast<WPARAM>(c.from), c.to);
        if (c.paste) {
            app.PasteMore(c.keys);
        } else {
            app.TypeMore(c.keys);
        }
        EXPECT_EQ(app.Text(kEnd), c.shown) << c.name;
        EXPECT_EQ(app.TakeBeeps(), c.beeps) << c.name;
        EXPECT_EQ(Messages(), c.boxes) << c.name;
    }
    app.Type(kEnd, "4/3");
    app.Focus(kEnd);
    // Here /3 is deleted with nothing put in its place. The 4 left over lacks the separator that
    // was counted before, so the field is emptied with a beep.
    SendDlgItemMessage(app.Dialog(), kEnd, EM_SETSEL, 1, -1);
    app.Key(Qt::Key_Backspace);
    EXPECT_EQ(app.Text(kEnd), "") << "a selection deleted with its separator still empties the date";
    EXPECT_EQ(app.TakeBeeps(), 1);
}

TEST_F(SimpleDialog, TheBasisButtonsChangeTheCaptionAndTheNextCalculate) {
    Fill({{kDays, "90"}, {kRate, "8"}, {kPV, "1000"}});
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kFV), "1019.73");
    EXPECT_EQ(app.Text(kInterest), "19.73");
    app.Click(kBankersRule);
    EXPECT_EQ(app.Caption(), "Bankers' Rule Simple Interest");
    EXPECT_TRUE(app.Checked(kBankersRule));
    EXPECT_FALSE(app.Checked(kExact));
    EXPECT_EQ(app.Text(kFV), "1019.73") << "choosing a basis recalculates nothing";
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kFV), "1020.00");
    EXPECT_EQ(app.Text(kInterest), "20.00");
    app.Click(kExact);
    EXPECT_EQ(app.Caption(), "Exact Simple Interest");
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kFV), "1019.73");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SimpleDialog, CalculateWorksOutTheEndDate) {
    // 366 days from 1/1/1996 span the whole leap year and end on 1/1/1997. The interest is 80 *
    // 366 / 365, or 80.22, because the exact basis stays at 365.
    Fill({{kDays, "366"}, {kRate, "8"}, {kPV, "1000"}});
    app.Key(Qt::Key_Return);
    EXPECT_EQ(app.Text(kFV), "1080.22");
    EXPECT_EQ(app.Text(kInterest), "80.22");
    EXPECT_EQ(app.Text(kEnd), "1/1/1997");
    EXPECT_EQ(app.Text(kDayBox), "Wed");
    EXPECT_EQ(app.Text(kDays), "366");
    EXPECT_EQ(app.Text(kRate), "8.000");
    EXPECT_TRUE(app.Enabled(kFV));
    EXPECT_EQ(app.FocusId(), kStart);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.TakeBeeps(), 0);
}

TEST_F(SimpleDialog, NoEndDateAfter2199) {
    // 31 days from 12/1/2199 lead to 1/1/2200, one day past the last date allowed, while 30 days
    // just reach 12/31/2199. The failure concerns the end date alone, so the figures already
    // worked out are kept.
    app.Type(kStart, "12/1/2199");
    Fill({{kDays, "31"}, {kRate, "8"}, {kPV, "1000"}});
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Cannot calculate End Date!", "Data Entry"}}));
    EXPECT_EQ(app.TakeBeeps(), 1);
    EXPECT_EQ(app.Text(kFV), "1006.79") << "the results stay shown";
    EXPECT_EQ(app.Text(kInterest), "6.79");
    EXPECT_EQ(app.Text(kEnd), "");
    EXPECT_EQ(app.Text(kDayBox), "   ");
    EXPECT_EQ(app.Text(kDays), "31") << "the days are written back";

    app.Type(kDays, "30");
    app.Click(IDOK);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.Text(kEnd), "12/31/2199");
    EXPECT_EQ(app.Text(kDayBox), "Tue");
    EXPECT_EQ(app.Text(kDays), "30");
}

TEST_F(SimpleDialog, DatesInTheWrongOrderAreTooFewDays) {
    struct Case {
        const char* end;
        const char* days;
    } const cases[] = {{"12/1/1995", "-31"}, {"1/1/1996", "0"}};
    // The rate and the present value are valid, so the message can only come from the days, which
    // are -31 for the earlier end date and 0 when both dates are the same.
    Fill({{kRate, "8"}, {kPV, "1000"}});
    for (const Case& c : cases) {
        app.Type(kEnd, c.end);
        EXPECT_EQ(app.Text(kDays), c.days) << c.end;
        app.Click(IDOK);
        EXPECT_EQ(Messages(), (Boxes{{"Number is too small!", "Data Entry Error"}})) << c.end;
        EXPECT_EQ(app.FocusId(), kDays) << c.end;
        EXPECT_EQ(app.Text(kFV), "") << c.end << ": nothing computed";
        EXPECT_EQ(app.Text(kEnd), c.end) << c.end;
    }
}

TEST_F(SimpleDialog, AnUnknownOutsideTheLimitsTakesTheInterestAndEndDateWithIt) {
    Fill({{kDays, "90"}, {kRate, "8"}, {kPV, "1000"}});
    app.Click(IDOK);
    // These texts have to be there first, or finding the fields empty after the failure would
    // prove nothing.
    ASSERT_EQ(app.Text(kEnd), "3/31/1996");
    ASSERT_EQ(app.Text(kInterest), "19.73");
    app.Click(UnknownButtonOf(kRate));
    EXPECT_EQ(app.Text(kFV), "1019.73") << "the old unknown gets its result back";
    // The future value stays at 1019.73, below the new present value, so the rate would have to be
    // negative, which its row does not accept.
    app.Type(kPV, "2000");
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Unknown exceeds preset limits!", "Data Error"}}));
    EXPECT_EQ(app.Text(kRate), "");
    EXPECT_EQ(app.Text(kInterest), "");
    EXPECT_EQ(app.Text(kEnd), "");
    EXPECT_EQ(app.Text(kDayBox), "   ");
    // An incomplete end date empties the days, so clearing it must not be the last step: the known
    // days have to stand in their field afterwards.
    EXPECT_EQ(app.Text(kDays), "90") << "the known days are written back";
    EXPECT_EQ(app.Text(kPV), "2000.00");
    EXPECT_EQ(app.FocusId(), kStart);
}

TEST_F(SimpleDialog, FailedDaysAsTheUnknownStayEmpty) {
    app.Click(UnknownButtonOf(kDays));
    // The dates put 60 into the disabled field. Equal present and future values then solve to 0
    // days, and neither that 0 nor the old 60 may be left standing.
    app.Type(kEnd, "3/1/1996");
    Fill({{kRate, "8"}, {kPV, "1000"}, {kFV, "1000"}});
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Unknown exceeds preset limits!", "Data Error"}}));
    EXPECT_EQ(app.Text(kDays), "");
    EXPECT_EQ(app.Text(kEnd), "");
}

TEST_F(SimpleDialog, TheDatesFillTheDaysAsTheUnknownAndCalculateOverwritesThem) {
    app.Click(UnknownButtonOf(kDays));
    EXPECT_FALSE(app.Enabled(kDays));
    app.Type(kEnd, "3/1/1996");
    EXPECT_EQ(app.Text(kDays), "60") << "the disabled unknown is filled too";
    // Moving the unknown gives the days their saved text back, so the 60 must have been written
    // there as well as into the field.
    app.Click(UnknownButtonOf(kFV));
    EXPECT_EQ(app.Text(kDays), "60") << "and so is its saved text";
    EXPECT_TRUE(app.Enabled(kDays));

    app.Click(UnknownButtonOf(kDays));
    Fill({{kRate, "8"}, {kPV, "1000"}, {kFV, "1019.90"}});
    app.Click(IDOK);
    // 19.90 / 80 * 365 is 90.79. The end date follows from the rounded 91 and moves from 3/1 to
    // 4/1, while the interest stays the difference of the two values; worked out from 91 days it
    // would be 19.95.
    EXPECT_EQ(app.Text(kDays), "91") << "90.79, solved from the other three fields and rounded";
    EXPECT_EQ(app.Text(kEnd), "4/1/1996");
    EXPECT_EQ(app.Text(kDayBox), "Mon");
    EXPECT_EQ(app.Text(kInterest), "19.90");
    app.Click(UnknownButtonOf(kFV));
    EXPECT_EQ(app.Text(kDays), "91");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SimpleDialog, WithoutACompleteStartDateTheEndDateStays) {
    // The focus selects the whole date, so one backspace empties it. With no start date to count
    // from, Calculate uses the 90 days as typed and leaves the end date alone, even though the two
    // do not match.
    app.Focus(kStart);
    app.Key(Qt::Key_Backspace);
    ASSERT_EQ(app.Text(kStart), "");
    app.Type(kEnd, "3/1/1996");
    Fill({{kDays, "90"}, {kRate, "8"}, {kPV, "1000"}});
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kFV), "1019.73");
    EXPECT_EQ(app.Text(kInterest), "19.73");
    EXPECT_EQ(app.Text(kEnd), "3/1/1996");
    EXPECT_EQ(app.Text(kDays), "90");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SimpleDialog, TabFollowsTheTemplate) {
    // The list starts behind the checked basis button, which has the focus on opening, and comes
    // back to it. The disabled future value and the unchecked basis button are no stops.
    ExpectTabOrder({kStart, kEnd, kDays, kRate, kPV, 1, 2, kExact});
}

TEST_F(SimpleDialog, ANewDialogStartsAfresh) {
    app.Click(kBankersRule);
    app.Type(kEnd, "3/1/1996");
    app.Key(Qt::Key_Escape);
    EXPECT_FALSE(ActiveDialog);
    // The clock is still fixed when the dialog is opened again. Had the bankers' rule survived the
    // closing, the future value below would be 1020.00.
    ASSERT_TRUE(app.Choose({"&Calculations", "&Simple Interest"}));
    EXPECT_EQ(app.Caption(), "Exact Simple Interest");
    EXPECT_TRUE(app.Checked(kExact));
    EXPECT_EQ(app.Text(kEnd), "");
    EXPECT_EQ(app.Text(kDays), "");
    Fill({{kDays, "90"}, {kRate, "8"}, {kPV, "1000"}});
    app.Click(IDOK);
    EXPECT_EQ(app.Text(kFV), "1019.73") << "back on 365 days a year";
    app.CloseBox();
    EXPECT_FALSE(ActiveDialog);
    EXPECT_TRUE(app.MenuEnabled({"&Calculations", "&Simple Interest"}));
}

} // namespace
