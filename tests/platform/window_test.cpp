// Calls common to every window: text reads into a caller's buffer, the order
// of posted messages, and handles of windows that are gone.

#include "platform/core/user.h"
#include "platform/testing/testing.h"
#include "tests/platform/test_dialog.h"
#include "tests/support/driver.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using WindowTest = TestDialogTest;

// Each row goes through both GetDlgItemText and GetWindowText on the same field, so the two calls
// must agree on the count they return, and the buffer is checked after both have run.
TEST_F(WindowTest, TextReadsKeepToAnyCountAndBuffer) {
    SetDlgItemText(dialog, kField, "12345");
    struct Case {
        const char* name;
        // The count includes the terminator, so at most count - 1 characters are copied: 3 gives
        // "12" and returns 2, while 6 is the smallest count that takes all of "12345".
        int count;
        bool nullBuffer;
        int copied;
        const char* text; // what the buffer holds; nullptr: left untouched
    };
    // The INT_MAX row claims far more room than the 16 bytes there are. It holds only while a read
    // writes just the text and its terminator, six bytes here, and never pads up to the count.
    const Case cases[] = {
        {"zero", 0, false, 0, nullptr},
        {"negative", -1, false, 0, nullptr},
        {"most negative", INT_MIN, false, 0, nullptr},
        {"room for the terminator only", 1, false, 0, ""},
        {"cut", 3, false, 2, "12"},
        {"exact", 6, false, 5, "12345"},
        {"more than the text", 16, false, 5, "12345"},
        {"huge", INT_MAX, false, 5, "12345"},
        {"null buffer", 16, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[16];
        // The fill makes stray writes visible. After the "cut" row the buffer holds '1', '2', a
        // terminator and then '#' at index 3, which is the byte checked below.
        std::memset(buffer, '#', sizeof buffer);
        char* target = c.nullBuffer ? nullptr : buffer;
        EXPECT_EQ(GetDlgItemText(dialog, kField, target, c.count), c.copied);
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, kField), target, c.count), c.copied);
        if (c.text) {
            EXPECT_STREQ(buffer, c.text);
            EXPECT_EQ(buffer[std::strlen(c.text) + 1], '#') << "written past the terminator";
        } else {
            EXPECT_EQ(buffer[0], '#') << "the buffer was touched";
        }
    }
    // A control that is not there, and a count that is no count, on the caption.
    char buffer[8] = "old";
    // A missing control empties the buffer, unlike a count of zero or less, which leaves it as it
    // was.
    EXPECT_EQ(GetDlgItemText(dialog, 999, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetWindowText(dialog, buffer, -5), 0);
    // Five is the exact fit for "Test" and its terminator.
    EXPECT_EQ(GetWindowText(dialog, buffer, 5), 4);
    EXPECT_STREQ(buffer, "Test");
}

TEST_F(WindowTest, PostedMessagesArriveInTheOrderPostedAcrossWindows) {
    const HWND other = CreateDialog(HINSTANCE{1}, "Test", HWND{}, TESTPROC);
    ASSERT_TRUE(other);
    driver.Pump();
    // Drops what was logged while the windows were set up, so the log size can be compared with
    // the number of posts.
    log.commands.clear();
    // The targets alternate and also repeat. Delivery window by window would give 1000, 1003, 1005
    // before 1001 and so fail.
    const HWND targets[] = {dialog, other, other, dialog, other, dialog};
    for (int n = 0; n < static_cast<int>(std::size(targets)); ++n) {
        // The command id doubles as the sequence number, which ties each logged command to its
        // place in the posting order.
        ASSERT_TRUE(PostMessage(targets[n], WM_COMMAND, static_cast<WPARAM>(1000 + n), 0));
    }
    driver.Pump();
    ASSERT_EQ(log.commands.size(), std::size(targets));
    for (int n = 0; n < static_cast<int>(std::size(targets)); ++n) {
        EXPECT_EQ(log.commands[n].id, 1000 + n);
        EXPECT_EQ(log.commands[n].dialog, targets[n]);
    }
    DestroyWindow(other);
}

TEST_F(WindowTest, AHandleOfAWindowThatIsGoneNamesNothing) {
    const HWND gone = CreateDialog(HINSTANCE{1}, "Test", HWND{}, TESTPROC);
    ASSERT_TRUE(gone);
    // Taken while the dialog still exists, because GetDlgItem on the destroyed dialog returns a
    // null handle.
    const HWND goneField = GetDlgItem(gone, kField);
    SetFocus(goneField);
    // Left in the queue on purpose: the test calls no Pump before DestroyWindow, so the message is
    // still pending when its window goes.
    ASSERT_TRUE(PostMessage(gone, WM_COMMAND, 4321, 0));
    ASSERT_TRUE(DestroyWindow(gone));
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_FALSE(IsWindow(goneField));
    EXPECT_NE(GetFocus(), goneField);

    // A window made now does not get a handle that was just freed, so what was
    // meant for the old one cannot reach it.
    const HWND fresh = CreateDialog(HINSTANCE{1}, "Test", HWND{}, TESTPROC);
    ASSERT_TRUE(fresh);
    // Id 0 stands for the dialog itself. The controls are compared as well, since a freed handle
    // could come back as either a window or a control.
    for (int id : {0, int{kFirstRadio}, int{kField}, int{kSecondField}, int{IDOK}, int{IDCANCEL}}) {
        const HWND handle = id ? GetDlgItem(fresh, id) : fresh;
        EXPECT_NE(handle, gone) << id;
        EXPECT_NE(handle, goneField) << id;
    }
    log.commands.clear();
    driver.Pump();
    for (const CommandRecord& command : log.commands) {
        EXPECT_NE(command.id, 4321) << "the posted message reached another window";
    }

    // Every call on the old handles is harmless and reports nothing.
    char buffer[8] = "old";
    EXPECT_EQ(GetWindowText(goneField, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetWindowTextLength(goneField), 0);
    SetWindowText(goneField, "x");
    SetDlgItemText(gone, kField, "x");
    EXPECT_EQ(SendMessage(goneField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), 0);
    EXPECT_FALSE(PostMessage(gone, WM_COMMAND, IDOK, 0));
    EXPECT_FALSE(GetDlgItem(gone, kField));
    EXPECT_FALSE(GetParent(goneField));
    EXPECT_EQ(GetDlgCtrlID(goneField), 0);
    EXPECT_FALSE(EnableWindow(goneField, FALSE));
    EXPECT_FALSE(IsWindowEnabled(goneField));
    EXPECT_FALSE(ShowWindow(gone, SW_SHOW));
    EXPECT_FALSE(IsWindowVisible(gone));
    CheckRadioButton(gone, kFirstRadio, kThirdRadio, kSecondRadio);
    EXPECT_EQ(IsDlgButtonChecked(gone, kSecondRadio), 0u);
    EXPECT_FALSE(GetNextDlgTabItem(gone, HWND{}, FALSE));
    // Compared with the focus just before the call, so the check does not depend on which window
    // holds it.
    const HWND focus = GetFocus();
    SetFocus(goneField);
    EXPECT_EQ(GetFocus(), focus);
    MSG msg;
    msg.hwnd = goneField;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    // Enter aimed at the old field must be claimed neither by the destroyed dialog nor by the live
    // one, which does not own that field.
    EXPECT_FALSE(IsDialogMessage(gone, &msg));
    EXPECT_FALSE(IsDialogMessage(dialog, &msg));
    EndDialog(gone, IDOK);
    EXPECT_FALSE(DestroyWindow(gone));
    // The calls above, EndDialog and the second DestroyWindow among them, must not have hit a
    // living window instead.
    EXPECT_TRUE(IsWindow(fresh));
    EXPECT_TRUE(IsWindow(dialog));
    DestroyWindow(fresh);
}

} // namespace

namespace {

// The toolkit makes the window active, as a click on it or the window
// manager does, without the program's SetFocus.
void Activate(Driver& driver, HWND window) {
    QWidget* widget = WidgetForTesting(window);
    ASSERT_NE(widget, nullptr);
    // Activation is only a request to the window system, so the events are pumped before the
    // result is checked. A failed ASSERT here leaves this helper but not the test that called it.
    widget->activateWindow();
    driver.Pump();
    ASSERT_TRUE(widget->isActiveWindow());
}

} // namespace

TEST_F(WindowTest, TheLastActivePopupIsTheOwnedWindowActivatedLast) {
    EXPECT_EQ(GetLastActivePopup(dialog), dialog) << "it owns nothing yet";
    // The third argument is the owner: the first two belong to the dialog, the stranger to nobody.
    const HWND first = CreateDialog(HINSTANCE{1}, "Test", dialog, TESTPROC);
    const HWND second = CreateDialog(HINSTANCE{1}, "Test", dialog, TESTPROC);
    const HWND stranger = CreateDialog(HINSTANCE{1}, "Test", HWND{}, TESTPROC);
    ASSERT_TRUE(first && second && stranger);
    driver.Pump();

    struct Step {
        HWND activated;
        HWND last;
        const char* what;
    };
    // The steps build on each other and cannot be reordered: the owner and the stranger rows
    // expect the first window only because the row before them activated it.
    const Step steps[] = {
        {first, first, "the first owned window"},
        {second, second, "the second"},
        {first, first, "the first again"},
        {dialog, first, "the owner itself changes nothing"},
        {stranger, first, "a window the owner does not own changes nothing"},
        {second, second, "back to the second"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Activate(driver, step.activated);
        EXPECT_EQ(GetLastActivePopup(dialog), step.last);
    }
    // The dialog's answer is the second window at this point, so the result depends on the window
    // asked about, not on one shared last popup.
    EXPECT_EQ(GetLastActivePopup(first), first) << "the first owns nothing";

    // A window owned through an owned one counts for both owners.
    const HWND inner = CreateDialog(HINSTANCE{1}, "Test", first, TESTPROC);
    ASSERT_TRUE(inner);
    Activate(driver, inner);
    EXPECT_EQ(GetLastActivePopup(dialog), inner);
    EXPECT_EQ(GetLastActivePopup(first), inner);

    // Once the last active one is gone, the one active before it that is
    // still open, and at last the owner.
    DestroyWindow(inner);
    driver.Pump();
    // The owned windows were activated in the order first, second, first, second, inner, so
    // closing them from the latest backwards uncovers the second, then the first, then the owner.
    EXPECT_EQ(GetLastActivePopup(dialog), second);
    DestroyWindow(second);
    driver.Pump();
    EXPECT_EQ(GetLastActivePopup(dialog), first);
    DestroyWindow(first);
    driver.Pump();
    EXPECT_EQ(GetLastActivePopup(dialog), dialog);
    DestroyWindow(stranger);
    // A destroyed owner gives a null handle, whereas a living one without popups gives itself.
    EXPECT_FALSE(GetLastActivePopup(first)) << "an owner that is gone";
    EXPECT_FALSE(GetLastActivePopup(HWND{}));
}
