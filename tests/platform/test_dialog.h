// The platform tests' dialog: its control ids, a procedure that records every
// command and can be told how to answer entry-field updates, and the fixture
// that opens it.
#pragma once

#include "platform/types.h"
#include "tests/support/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

enum TestControl : int {
    kFirstRadio = 20,
    kSecondRadio = 21,
    kThirdRadio = 22,
    kOtherRadio = 23,
    kField = 30,
    kSecondField = 31,
    kFieldLabel = 230,
    kOtherButton = 40,
    // The "Lists" dialog: a field, a list box under its label, a list that
    // does not notify, and the same buttons.
    kList = 32,
    kListLabel = 232,
    kQuietList = 33,
    // The "Editors" dialog: a field, multi-line fields (lines typed one per
    // period under a label; a schedule-like page with both scroll bars; one
    // that leaves Enter to the dialog), and the same buttons.
    kLines = 34,
    kLinesLabel = 234,
    kPage = 35,
    kPlainLines = 36,
    // The "Picture" dialog: a field, a window of the tests' own class
    // "TestPicture" (a tab stop), a live value line, and OK and Cancel.
    kPicture = 37,
    kValueLine = 38,
    // The "Results" dialog: a field under its label, a result under its
    // caption, a static text with no caption, and OK.
    kResult = 39,
    kResultCaption = 239,
    kNote = 41,
};

struct CommandRecord {
    int id;
    WORD notification;
    std::string text;  // the field's text when it notified
    HWND dialog;       // the dialog told
    LRESULT selection; // a list box's selection when it notified (LB_GETCURSEL)
};

struct TestDialogLog {
    std::vector<CommandRecord> commands;
    std::function<void(HWND dialog, int id)> onUpdate;  // runs on EN_UPDATE
    std::function<void(HWND dialog, int id)> onClicked; // runs on BN_CLICKED
    bool initialFocus = true;
};

// The log that the open test dialog writes to.
extern TestDialogLog* CurrentLog;

BOOL TESTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the test dialog, with its log empty of what the opening sent, and
// destroys it after the test.
class TestDialogTest : public ::testing::Test {
protected:
    // The template the fixture opens.
    virtual const char* TemplateName() const { return "Test"; }
    void SetUp() override;
    void TearDown() override;

    TestDialogLog log;
    Driver driver;
    HWND dialog;
};
