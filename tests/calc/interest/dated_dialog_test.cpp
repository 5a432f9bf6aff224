/*
 * Fixes the clock's date before opening a dialog, because the start date is filled in on opening,
 * checks the state it opens in, and lifts the fixed date again after each test.
 */
#include "tests/calc/interest/dated_dialog_test.h"

void DatedDialogTest::OpenOnToday(const char* menuItem) {
    SetDosDateForTesting(&kToday);
    OpenCalculator({"&Calculations", menuItem});
}

void DatedDialogTest::TearDown() {
    SetDosDateForTesting(nullptr);
}

void DatedDialogTest::ExpectOpenedOnToday() {
    EXPECT_EQ(app.Text(kStart), "1/1/1996");
    EXPECT_EQ(app.Text(kEnd), "");
    EXPECT_EQ(app.Text(kDayBox), "   ");
    for (int id : {kDays, kRate, kPV, kFV, kInterest}) {
        EXPECT_EQ(app.Text(id), "") << id;
    }
    EXPECT_TRUE(app.Checked(UnknownButtonOf(kFV)));
    EXPECT_FALSE(app.Enabled(kFV));
    EXPECT_EQ(app.TakeBeeps(), 0);
}
