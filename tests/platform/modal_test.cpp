// Modal dialogs: the owner is disabled while the dialog's own loop runs, the
// result of EndDialog comes back, the owner has the keyboard again afterwards,
// and a quit asked for meanwhile reaches the program's loop.

#include "platform/core/user.h"
#include "platform/testing/testing.h"
#include "tests/platform/test_dialog.h"
#include "tests/support/driver.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr UINT kStart = WM_USER + 100; // posted by the dialog to itself when it opens

enum class Ending { ByEndDialog, ByEscape, ByQuit };

// What the modal dialog is to do, and what it saw while it ran.
struct ModalScript {
    Ending ending = Ending::ByEndDialog;
    HWND owner;
    bool started = false;
    BOOL ownerEnabled = TRUE;
    BOOL cancelEnabled = FALSE;
};

ModalScript* Script = nullptr;

BOOL MODALPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: PostMessage(dialog, kStart, 0, 0); return TRUE;
    case kStart:
        Script->started = true;
        Script->ownerEnabled = IsWindowEnabled(Script->owner);
        Script->cancelEnabled = IsWindowEnabled(GetDlgItem(dialog, IDCANCEL));
        switch (Script->ending) {
        case Ending::ByEndDialog: EndDialog(dialog, 42); break;
        case Ending::ByQuit: PostQuitMessage(7); break;
        case Ending::ByEscape: {
            // Esc on the field, as the user presses it, once the loop waits.
            const HWND field = GetDlgItem(dialog, kField);
            SetFocus(field);
            QTimer::singleShot(10, qApp, [field] {
                if (QWidget* widget = WidgetForTesting(field)) {
                    QTest::keyClick(widget, Qt::Key_Escape);
                }
            });
            // A dialog that does not take the key is ended all the same, so
            // that the test fails rather than waits.
            QTimer::singleShot(1000, qApp, [dialog] {
                if (Script && Script->ending == Ending::ByEscape && IsWindow(dialog)) {
                    EndDialog(dialog, -2);
                }
            });
            break;
        }
        }
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
        }
        return TRUE;
    default: return FALSE;
    }
}

LRESULT OWNERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ModalTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetModuleResources(kModuleResources);
        WNDCLASS wc;
        wc.lpfnWndProc = OWNERPROC;
        wc.lpszClassName = "ModalTestOwner";
        RegisterClass(wc); // once per program; later calls find it taken
        owner = CreateWindow("ModalTestOwner", "Owner", 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, HWND{}, HMENU{}, HINSTANCE{1}, nullptr);
        ASSERT_TRUE(owner);
        ShowWindow(owner, SW_SHOW);
        driver.Pump();
        script.owner = owner;
        Script = &script;
    }
    void TearDown() override {
        Script = nullptr;
        DestroyWindow(owner);
        driver.Pump();
    }

    Driver driver;
    HWND owner;
    ModalScript script;
};

TEST_F(ModalTest, TheOwnerIsDisabledWhileItRunsAndHasTheFocusAfterwards) {
    for (Ending ending : {Ending::ByEndDialog, Ending::ByEscape}) {
        SCOPED_TRACE(ending == Ending::ByEndDialog ? "EndDialog" : "Esc");
        script = ModalScript{ending, owner};
        const int result = DialogBox(HINSTANCE{1}, "Test", owner, MODALPROC);
        EXPECT_TRUE(script.started) << "the dialog's loop did not run its posted message";
        EXPECT_EQ(script.ownerEnabled, FALSE);
        EXPECT_EQ(script.cancelEnabled, TRUE) << "disabling the owner disabled the dialog too";
        EXPECT_EQ(result, ending == Ending::ByEndDialog ? 42 : static_cast<int>(IDCANCEL));
        EXPECT_EQ(IsWindowEnabled(owner), TRUE);
        EXPECT_EQ(GetFocus(), owner);
        driver.Pump();
        EXPECT_EQ(GetFocus(), owner);
        EXPECT_FALSE(driver.QuitSeen());
    }
}

TEST_F(ModalTest, AnOwnerDisabledBeforeStaysDisabled) {
    EnableWindow(owner, FALSE);
    EXPECT_EQ(DialogBox(HINSTANCE{1}, "Test", owner, MODALPROC), 42);
    EXPECT_EQ(IsWindowEnabled(owner), FALSE);
    EXPECT_EQ(DialogBox(HINSTANCE{1}, "NoSuchTemplate", owner, MODALPROC), -1);
}

TEST_F(ModalTest, AQuitDuringTheDialogEndsItAndReachesTheOuterLoop) {
    script.ending = Ending::ByQuit;
    DialogBox(HINSTANCE{1}, "Test", owner, MODALPROC);
    EXPECT_TRUE(script.started);
    EXPECT_EQ(IsWindowEnabled(owner), TRUE);
    // The program's own loop: whatever else is waiting first, then the quit.
    MSG msg;
    while (PeekMessage(&msg, PM_NOREMOVE) && msg.message != WM_QUIT) {
        PeekMessage(&msg, PM_REMOVE);
        DispatchMessage(&msg);
    }
    ASSERT_EQ(msg.message, static_cast<UINT>(WM_QUIT)) << "the quit was lost in the dialog's loop";
    EXPECT_FALSE(GetMessage(&msg));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

} // namespace
