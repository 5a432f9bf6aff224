// What the tests of the simple interest and the bank discount dialogs share:
// the controls both dialogs have, a dialog opened on a fixed today, and the
// state both open in.
#pragma once

#include "platform/kernel/kernel.h"
#include "resources/dated_ids.h"
#include "tests/support/calculator_test.h"

enum DatedTestControl : int {
    kStart = DatedControl::kStartDateField,
    kEnd = DatedControl::kEndDateField,
    kDays = DatedControl::kDaysField,
    kRate = DatedControl::kRateField,
    kPV = DatedControl::kPresentValueField,
    kFV = DatedControl::kFutureValueField,
    kInterest = DatedControl::kInterestText,
    kDayBox = DatedControl::kDayBox,
};

class DatedDialogTest : public CalculatorTest {
protected:
    // Opens the calculator through its item in the Calculations menu, with
    // kToday as the date of the clock until the test ends.
    void OpenOnToday(const char* menuItem);
    void TearDown() override;

    // What both dialogs open with: today as the start date, no end date and
    // three spaces in the day box, the numeric fields and the interest empty,
    // the future value the unknown (its button checked, its field disabled),
    // and no beep.
    void ExpectOpenedOnToday();

    static constexpr DosDate kToday = {1996, 1, 1}; // a Monday
};
