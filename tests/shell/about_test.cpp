// The About box: its texts, the logo at every repaint, the keys that close it
// (OK and Enter, never Esc), and that opening it again and again leaves nothing.
//
// The box is modal: the command runs its own message loop, so each test acts
// from inside that loop, through a callback the loop runs as soon as it waits.

#include "platform/core/user.h"
#include "platform/testing/testing.h"
#include "resources/images.h"
#include "shell/shell.h"
#include "state/app_state.h"
#include "tests/support/app_driver.h"

#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <malloc.h>

namespace {

const std::vector<std::string> kAbout = {"&Help", "&About Coinwise..."};

// The open About box, found by its caption among the program's windows.
HWND AboutBox() {
    for (WORD value = 1; value != 0; ++value) {
        const HWND window{value};
        char caption[64] = "";
        if (IsWindow(window) && IsWindowVisible(window) &&
            GetWindowText(window, caption, sizeof caption) > 0 &&
            std::strcmp(caption, "About Coinwise") == 0) {
            return window;
        }
    }
    return HWND{};
}

// What the box's own loop does with what is waiting, as it would at its next
// turns, until the box has ended (its loop then finds the rest).
void RunBoxLoop(HWND box) {
    MSG msg;
    while (IsWindowVisible(box) && PeekMessage(&msg, PM_REMOVE)) {
        if (!IsDialogMessage(box, &msg)) {
            DispatchMessage(&msg);
        }
    }
}

// Runs `inside` with the box once the box's loop waits for input (the menu's
// own turn of the loop comes first), then ends a box still open, so that a
// test fails instead of hanging.
void WhenBoxWaits(const std::function<void(HWND box)>& inside, bool* ran, int turnsLeft = 1000) {
    QTimer::singleShot(0, qApp, [inside, ran, turnsLeft] {
        const HWND box = AboutBox();
        if (!box) {
            if (turnsLeft > 0) {
                WhenBoxWaits(inside, ran, turnsLeft - 1);
            }
            return;
        }
        *ran = true;
        inside(box);
        if (IsWindow(box) && IsWindowVisible(box)) {
            ADD_FAILURE() << "the box is still open";
            EndDialog(box, 0);
        }
    });
}

// Chooses About and runs `inside` while the box is open.
void WithAboutBox(AppDriver& app, const std::function<void(HWND box)>& inside) {
    bool ran = false;
    WhenBoxWaits(inside, &ran);
    ASSERT_TRUE(app.Choose(kAbout));
    EXPECT_TRUE(ran) << "the About box did not open";
}

void PressKey(HWND box, Qt::Key key) {
    // To the control with the focus, as the keyboard sends it.
    QTest::keyClick(WidgetForTesting(GetFocus()), key);
    RunBoxLoop(box);
}

// Whether the box's client area shows the logo's pixels at the logo's place.
testing::AssertionResult ShowsLogo(HWND box) {
    const QImage shown = WidgetForTesting(box)->grab().toImage();
    int wrong = 0;
    for (std::size_t row = 0; row < kLogoBitmap.rows.size(); ++row) {
        const char* letters = kLogoBitmap.rows[row];
        for (int column = 0; letters[column] != '\0'; ++column) {
            const QColor expected = letters[column] == '#' ? Qt::black : Qt::white;
            wrong += shown.pixelColor(107 + column, 32 + static_cast<int>(row)) == expected ? 0 : 1;
        }
    }
    if (wrong > 0) {
        return testing::AssertionFailure() << wrong << " pixels of the logo are wrong";
    }
    return testing::AssertionSuccess();
}

TEST(AboutBox, ShowsItsTextsAndTheLogoAtEveryRepaint) {
    AppDriver app;
    const LiveHandles before = CountLiveHandles();
    WithAboutBox(app, [&](HWND box) {
        EXPECT_FALSE(IsWindowEnabled(MainWindow)) << "the box is modal";
        Driver look;
        look.SetDialog(box);
        EXPECT_EQ(look.Text(IDOK), "OK");
        EXPECT_EQ(look.FocusId(), IDOK);
        EXPECT_TRUE(ShowsLogo(box)) << "first paint";
        // Covered and uncovered: painted afresh, from the one bitmap loaded.
        EXPECT_TRUE(ShowsLogo(box)) << "repaint";
        EXPECT_EQ(CountLiveHandles().bitmaps, before.bitmaps + 1);
        EXPECT_EQ(CountLiveHandles().deviceContexts, before.deviceContexts) << "no context outlives a paint";
        PressKey(box, Qt::Key_Return);
    });
    EXPECT_TRUE(IsWindowEnabled(MainWindow));
    EXPECT_EQ(GetFocus(), MainWindow);
    EXPECT_EQ(CountLiveHandles(), before);
    EXPECT_TRUE(app.MenuEnabled({"&Calculations", "&Compound Interest"}));
}

TEST(AboutBox, EscAndTheCloseRequestLeaveItOpenOkClosesIt) {
    AppDriver app;
    WithAboutBox(app, [&](HWND box) {
        PressKey(box, Qt::Key_Escape);
        EXPECT_TRUE(IsWindowVisible(box)) << "Esc closed the box";
        WidgetForTesting(box)->close(); // Alt+F4 or a window manager's close
        RunBoxLoop(box);
        EXPECT_TRUE(IsWindowVisible(box)) << "the close request closed the box";
        QWidget* ok = WidgetForTesting(GetDlgItem(box, IDOK));
        QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
        RunBoxLoop(box);
    });
    EXPECT_TRUE(IsWindowEnabled(MainWindow));
}

// The bytes the allocator has handed out and not had back.
std::size_t BytesInUse() {
    return mallinfo2().uordblks;
}

TEST(AboutBox, OpenedAndClosedManyTimesLeavesNothingBehind) {
    AppDriver app;
    const auto cycle = [&app] {
        WithAboutBox(app, [](HWND box) {
            WidgetForTesting(box)->grab(); // a paint: the logo is loaded
            SendMessage(box, WM_COMMAND, IDOK, 0);
        });
        app.Pump();
    };
    // The toolkit's caches fill over the first openings and then stay.
    for (int i = 0; i < 100; ++i) {
        cycle();
    }
    const LiveHandles handles = CountLiveHandles();
    const std::size_t bytes = BytesInUse();
    for (int i = 0; i < 300; ++i) {
        cycle();
    }
    EXPECT_EQ(CountLiveHandles(), handles);
    const std::size_t after = BytesInUse();
    EXPECT_LT(after > bytes ? after - bytes : 0, 64u * 1024u) << "before " << bytes << ", after " << after;
}

} // namespace
