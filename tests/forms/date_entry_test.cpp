// A date typed into a real entry field of a dialog, as the calculators handle
// their date fields.

#include "forms/dates.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/observe.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/start/application.h"
#include "tests/support/driver.h"

namespace {

std::string Describe(const CalcDate& date) {
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d %s", date.month, date.day, date.year,
                  date.complete == 1   ? "complete"
                  : date.complete == 0 ? "incomplete"
                                       : "complete flag?");
    return text;
}

// 29 February of a common year, typed into a real entry field of a dialog: the
// message box, its owner, the beep and the last digit taken back through the
// field. The field is handled as every calculator handles a date field.
constexpr int kDateField = 50;

// clang-format off
constexpr ControlTemplate kDateTestControls[] = {
    // id          class                style                   text x   y   cx  cy
    {kDateField,   ControlClass::Edit,  WS_BORDER | WS_TABSTOP, "",  10, 10, 60, 12},  // the date field
};
// clang-format on
constexpr DialogTemplate kDateTestDialog = {
    "DateTest", "Dates",          WS_POPUP | WS_CAPTION | WS_VISIBLE, {"Sans Serif", 8}, 0, 0, 100,
    40,         kDateTestControls};
constexpr const DialogTemplate* kDateTestDialogs[] = {&kDateTestDialog};

CalcDate FieldDate;

BOOL DateTestProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (static_cast<int>(wParam) != kDateField || HIWORD(lParam) != EN_UPDATE) {
            return FALSE;
        }
        {
            char text[kDateTextSize];
            GetDlgItemText(dialog, kDateField, text, sizeof text);
            switch (ParseDateEntry(text, FieldDate)) {
            case DateOutcome::Accept: break;
            case DateOutcome::RefuseKeystroke:
                MessageBeep(MB_ICONEXCLAMATION);
                SendDlgItemMessage(dialog, kDateField, WM_CHAR, 8, 0);
                break;
            case DateOutcome::StartOver:
                MessageBeep(MB_ICONEXCLAMATION);
                SetDlgItemText(dialog, kDateField, "");
                break;
            case DateOutcome::OnlyFebruary28:
                MessageBeep(MB_ICONEXCLAMATION);
                MessageBox(dialog, "Only 28 days in February", "Data Entry", MB_OK | MB_ICONEXCLAMATION);
                SendDlgItemMessage(dialog, kDateField, WM_CHAR, 8, 0);
                break;
            }
        }
        return TRUE;
    default: return FALSE;
    }
}

class February29Test : public ::testing::Test {
protected:
    void SetUp() override {
        SetModuleResources(kModuleResources);
        FieldDate = {};
        DateSeparatorCount = 0;
        dialog_ = CreateDialog(ProgramInstance(), "DateTest", HWND{}, DateTestProc);
        ASSERT_TRUE(dialog_);
        driver_.SetDialog(dialog_);
        driver_.Pump();
    }

    void TearDown() override {
        DestroyWindow(dialog_);
        driver_.Pump();
    }

    Driver driver_;
    HWND dialog_;
};

TEST_F(February29Test, CommonYearTakesTheLastDigitBack) {
    for (const char* keys : {"2/29/1995", "2/29/1900"}) {
        SCOPED_TRACE(keys);
        driver_.Type(kDateField, keys);
        const std::vector<MessageBoxRecord> boxes = driver_.TakeMessages();
        ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
        EXPECT_EQ(boxes[0].owner, dialog_);
        EXPECT_EQ(boxes[0].text, "Only 28 days in February");
        EXPECT_EQ(boxes[0].caption, "Data Entry");
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(driver_.Observed().beeps, std::vector<UINT>{MB_ICONEXCLAMATION});
        driver_.TakeBeeps();
        EXPECT_EQ(driver_.Text(kDateField), std::string(keys, std::strlen(keys) - 1));
        EXPECT_EQ(Describe(FieldDate), "2/29/0 incomplete");
    }
}

TEST_F(February29Test, LeapYearCompletesWithoutAMessage) {
    driver_.Type(kDateField, "2/29/1995");
    driver_.TakeMessages();
    driver_.TakeBeeps();
    driver_.TypeMore("6");
    EXPECT_TRUE(driver_.TakeMessages().empty());
    EXPECT_EQ(driver_.TakeBeeps(), 0);
    EXPECT_EQ(driver_.Text(kDateField), "2/29/1996");
    EXPECT_EQ(Describe(FieldDate), "2/29/1996 complete");
}

} // namespace

// This test program's resources: the one dialog above.
const ModuleResources kModuleResources = {kDateTestDialogs, {}, {}, {}, {}};
