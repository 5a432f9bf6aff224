// Accelerators: a key of the table becomes the frame's command from a
// dialog's field or the frame itself, after its popup could grey the item; a
// greyed item's key is used up and sends nothing; other keys go on as before.

#include "platform/core/user.h"
#include "platform/testing/testing.h"
#include "tests/platform/test_dialog.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives a frame window and a dialog together through a loop that offers each message to the
// accelerator table before the dialog sees it. The table turns a matching key into messages for
// the frame, and FrameProc notes them in the FrameLog that Log points to. The fixture sets Log
// before the frame exists and clears it after the frame is gone. The key test then presses one key
// per row, on the field or the frame, and compares the log and the field's text with the row.
struct FrameLog {
    std::vector<int> commands;
    int popupsInitialised = 0;
    bool greyOpen = false;
};
// FrameProc writes through this without a null check, so it must point at a live log whenever a
// command or popup message can reach the frame.
FrameLog* Log = nullptr;
HWND Frame;
HACCEL Keys;

LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: Log->commands.push_back(static_cast<int>(wParam)); return 0;
    case WM_INITMENUPOPUP:
        ++Log->popupsInitialised;
        // The item is set both ways on each opening, so a grey state left by one case cannot carry
        // over into the next.
        EnableMenuItem(HMENU{static_cast<WORD>(wParam)}, 101,
                       MF_BYCOMMAND | (Log->greyOpen ? MF_GRAYED : MF_ENABLED));
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The program's loop: the accelerators first, then the dialog.
void LoopBody(MSG& msg) {
    // A true result also covers a greyed item, whose key is used up without a command. Going on
    // from here would hand the same key to the field as well.
    if (TranslateAccelerator(Frame, Keys, &msg)) {
        return;
    }
    // IsDialogMessage needs the dialog, while a key message names the control with the focus, so
    // its parent is passed. A window without a parent is passed itself.
    if (CurrentLog && IsDialogMessage(GetParent(msg.hwnd) ? GetParent(msg.hwnd) : msg.hwnd, &msg)) {
        return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

class AcceleratorTest : public TestDialogTest {
protected:
    void SetUp() override {
        TestDialogTest::SetUp();
        // SetUp runs for each test, but a static local is initialised once per process, so the
        // class is registered once and its result is asserted each time.
        static const bool registered = [] {
            WNDCLASS wc;
            wc.lpfnWndProc = FrameProc;
            wc.lpszClassName = "AcceleratorFrame";
            wc.lpszMenuName = "TestMenu";
            return RegisterClass(wc) != FALSE;
        }();
        ASSERT_TRUE(registered);
        Log = &frameLog;
        Frame = CreateWindow("AcceleratorFrame", "Frame", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, HWND{}, HMENU{}, HINSTANCE{1}, nullptr);
        ASSERT_TRUE(Frame);
        ShowWindow(Frame, SW_SHOW);
        Keys = LoadAccelerators(HINSTANCE{1}, "TestKeys");
        ASSERT_TRUE(Keys);
        driver.SetLoopBody(LoopBody);
    }
    void TearDown() override {
        // The frame is destroyed and the queue drained while Log still points at frameLog.
        // Clearing Log first would let a late command be written through null.
        DestroyWindow(Frame);
        driver.Pump();
        Log = nullptr;
        TestDialogTest::TearDown();
    }
    FrameLog frameLog;
};

TEST_F(AcceleratorTest, LoadingFindsTheTableByName) {
    EXPECT_EQ(LoadAccelerators(HINSTANCE{1}, "TestKeys"), Keys) << "the same table";
    EXPECT_FALSE(LoadAccelerators(HINSTANCE{1}, "NoSuchKeys"));
    EXPECT_FALSE(LoadAccelerators(HINSTANCE{1}, nullptr));
}

TEST_F(AcceleratorTest, AKeyOfTheTableBecomesTheFramesCommand) {
    struct Case {
        const char* name;
        bool onFrame; // else in the dialog's field
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool greyOpen;
        std::vector<int> commands;
        int popupsInitialised;
    } const cases[] = {
        {"Ctrl+O in a field", false, Qt::Key_O, Qt::ControlModifier, false, {101}, 1},
        {"Ctrl+O on the frame", true, Qt::Key_O, Qt::ControlModifier, false, {101}, 1},
        {"Ctrl+O with Open greyed", false, Qt::Key_O, Qt::ControlModifier, true, {}, 1},
        {"Ctrl+O greyed, on the frame", true, Qt::Key_O, Qt::ControlModifier, true, {}, 1},
        {"an item of the bar opens no popup", false, Qt::Key_H, Qt::ControlModifier, false, {103}, 0},
        {"Ctrl+Shift+O is another key",
         false,
         Qt::Key_O,
         Qt::ControlModifier | Qt::ShiftModifier,
         false,
         {},
         0},
        {"O alone is another key", true, Qt::Key_O, Qt::NoModifier, false, {}, 0},
        {"Ctrl+C stays the field's", false, Qt::Key_C, Qt::ControlModifier, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a fresh value keeps frameLog's address, so Log stays valid. The grey flag must
        // be set before the key is pressed, because FrameProc reads it while the popup is being
        // initialised.
        frameLog = FrameLog{};
        frameLog.greyOpen = c.greyOpen;
        driver.Type(kField, "12");
        QTest::keyClick(c.onFrame ? WidgetForTesting(Frame) : WidgetForTesting(GetDlgItem(dialog, kField)),
                        c.key, c.modifiers);
        driver.Pump();
        EXPECT_EQ(frameLog.commands, c.commands);
        // This count tells apart two kinds of silence: Ctrl+O with Open greyed sends no command
        // but initialises one popup, while Ctrl+Shift+O matches nothing and initialises none.
        EXPECT_EQ(frameLog.popupsInitialised, c.popupsInitialised);
        EXPECT_EQ(driver.Text(kField), "12") << "a key used up reaches no field";
        EXPECT_EQ(driver.TakeBeeps(), 0);
    }
}

} // namespace
