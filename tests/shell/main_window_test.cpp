// The main window: its menu, the greying while a calculator is open, help,
// and Exit.

#include "platform/core/user.h"
#include "platform/help/help.h"
#include "platform/testing/testing.h"
#include "resources/menu.h"
#include "shell/shell.h"
#include "state/app_state.h"
#include "tests/support/app_driver.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace {

// Both paths double as probes: kCompound tells whether a calculator can be opened, kPrint whether
// Print is offered. The texts keep their ampersands, as the menu items themselves do.
const std::vector<std::string> kCompound = {"&Calculations", "&Compound Interest"};
const std::vector<std::string> kPrint = {"&File", "&Print..."};

TEST(MainWindow, OpensWithEveryMenuEnabledButPrint) {
    AppDriver app;
    char title[64];
    GetWindowText(MainWindow, title, sizeof title);
    EXPECT_STREQ(title, "Coinwise");
    EXPECT_TRUE(app.MenuEnabled(kCompound));
    EXPECT_TRUE(app.MenuEnabled({"&Help", "&About Coinwise..."}));
    EXPECT_FALSE(app.MenuEnabled(kPrint));
    EXPECT_TRUE(app.MenuEnabled({"&File", "E&xit"}));
}

TEST(MainWindow, AnOpenCalculatorGreysCalculationsAndOffersPrint) {
    AppDriver app;
    ASSERT_TRUE(app.Choose(kCompound));
    EXPECT_TRUE(ActiveDialog);
    EXPECT_EQ(ActiveCommand, kCmdCompoundInterest);
    EXPECT_FALSE(app.MenuEnabled(kCompound));
    // Simple Interest is not the calculator that is open, so a refusal here shows that the greying
    // covers more than the item just chosen.
    EXPECT_FALSE(app.Choose({"&Calculations", "&Simple Interest"})) << "no second calculator";
    EXPECT_TRUE(app.MenuEnabled(kPrint));
    EXPECT_TRUE(app.MenuEnabled({"&Help", "&Contents"}));

    app.Click(IDCANCEL);
    EXPECT_FALSE(ActiveDialog);
    // ActiveCommand keeps its last value, so it cannot tell whether a calculator is open;
    // ActiveDialog does that.
    EXPECT_EQ(ActiveCommand, kCmdCompoundInterest) << "kept after the dialog closes";
    EXPECT_TRUE(app.MenuEnabled(kCompound));
    EXPECT_FALSE(app.MenuEnabled(kPrint));
}

// The menu bar sits on the window's top edge, in the button colour over a dark
// line along its bottom, and the client area starts right below it, as the
// classic style draws a main window.
TEST(MainWindow, TheMenuBarIsSetOffFromTheClientAreaByADarkLine) {
    AppDriver app;
    QWidget* frame = WidgetForTesting(MainWindow);
    const QMenuBar* bar = frame->findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(bar->width(), frame->width());
    RECT client{};
    GetClientRect(MainWindow, &client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. With a
    // frame 300 high and a bar 20 high, bottom must be 280.
    EXPECT_EQ(client.right, frame->width());
    EXPECT_EQ(client.bottom, frame->height() - bar->height());

    const QImage picture = frame->grab().toImage();
    // Rows count from 0: in a bar 20 high the dark line is row 19, and row 20 is the first of the
    // client area.
    const int line = bar->height() - 1;
    const QRect lastTitle = bar->actionGeometry(bar->actions().back());
    const QColor dark = bar->palette().dark().color();
    // Sampled at the left edge, under the last title and at the right edge, so a line that breaks
    // below a title or stops short of the frame fails.
    for (const int x : {0, lastTitle.center().x(), frame->width() - 1}) {
        EXPECT_EQ(picture.pixelColor(x, line), dark) << "x " << x;
        EXPECT_NE(picture.pixelColor(x, line + 1), dark) << "the client area starts below, x " << x;
    }
    // One row above the line and at the far right, past the last title, where only the bar's own
    // background shows.
    EXPECT_EQ(picture.pixelColor(frame->width() - 1, line - 1), bar->palette().button().color())
        << "the empty part of the bar";
}

// The menu greys once a calculator is open, but commands already posted
// still arrive; they must not open a second dialog.
// Windows that an earlier test left open (a help viewer) are not counted.
TEST(MainWindow, TwoPostedCalculationsCommandsOpenOneDialog) {
    AppDriver app;
    // Gives the visible top-level widgets as a set ordered by address; the pointers serve only for
    // comparison.
    const auto shown = [] {
        std::set<const QWidget*> windows;
        for (const QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) {
                windows.insert(widget);
            }
        }
        return windows;
    };
    const std::set<const QWidget*> before = shown();
    // Posting only queues, so all three commands are waiting before the first one opens its
    // dialog. The third names another calculator, so ActiveCommand would show it if a refused
    // command still overwrote the value.
    PostMessage(MainWindow, WM_COMMAND, kCmdCompoundInterest, 0);
    PostMessage(MainWindow, WM_COMMAND, kCmdCompoundInterest, 0);
    PostMessage(MainWindow, WM_COMMAND, kCmdSimpleInterest, 0);
    app.Pump();
    ASSERT_TRUE(ActiveDialog);
    EXPECT_EQ(ActiveCommand, kCmdCompoundInterest);
    std::vector<const QWidget*> opened;
    // set_difference needs both ranges sorted the same way, which the two sets ensure; what
    // remains is the windows opened since the first snapshot.
    std::ranges::set_difference(shown(), before, std::back_inserter(opened));
    EXPECT_EQ(opened.size(), 1u) << "one calculator";
    // The dialog came from a posted command and not through Choose, so the driver must be told
    // which dialog the click is for.
    app.SetDialog(ActiveDialog);
    app.Click(IDCANCEL);
    EXPECT_FALSE(ActiveDialog);
    EXPECT_TRUE(app.MenuEnabled(kCompound));
}

TEST(MainWindow, EveryCalculationsCommandOpensItsCalculator) {
    const std::vector<std::vector<std::string>> paths = {
        {"&Calculations", "&Simple Interest"},
        {"&Calculations", "&Bank Discount"},
        {"&Calculations", "&Compound Interest"},
        {"&Calculations", "&Annuity", "&Annuity Due (Save)"},
        {"&Calculations", "&Annuity", "&Ordinary Annuity (Loan)"},
        {"&Calculations", "&Bond", "&Corporate Bond"},
        {"&Calculations", "&Bond", "&Treasury Bond"},
        {"&Calculations", "Certificate of &Deposit"},
        {"&Calculations", "Discounted Cash &Flow"},
        {"&Calculations", "&Loan Amortization"},
    };
    // One program runs through all the paths, so each calculator must close and enable the menu
    // again before the next Choose can succeed.
    AppDriver app;
    for (const std::vector<std::string>& path : paths) {
        ASSERT_TRUE(app.Choose(path)) << path.back();
        EXPECT_TRUE(ActiveDialog) << path.back();
        EXPECT_FALSE(app.MenuEnabled(kCompound)) << path.back();
        // Sent, not posted, so the dialog has handled the close request when the call returns;
        // Pump then deals with whatever that left in the queue.
        SendMessage(ActiveDialog, WM_CLOSE, 0, 0);
        app.Pump();
        EXPECT_FALSE(ActiveDialog) << path.back();
    }
    EXPECT_TRUE(app.TakeMessages().empty());
}

TEST(MainWindow, HelpCommandsAskTheViewerForTheirTopics) {
    AppDriver app;
    ASSERT_TRUE(app.Choose({"&Help", "&Contents"}));
    ASSERT_TRUE(app.Choose({"&Help", "&Keyboard"}));
    ASSERT_TRUE(app.Choose({"&Help", "Using &Help"}));
    const auto requests = app.TakeHelpRequests();
    // Stops the test here unless there are three requests, since the lines below index them.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].file, std::string(HelpPath));
    EXPECT_TRUE(requests[0].file.ends_with("\\coinwise.hlp")) << requests[0].file;
    EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_CONTENTS));
    EXPECT_EQ(requests[1].command, static_cast<UINT>(HELP_CONTEXT));
    // With HELP_CONTEXT the data carries the topic's number, so Keyboard must ask for topic 1000.
    EXPECT_EQ(requests[1].data, 1000u);
    EXPECT_EQ(requests[2].file, "WINHELP.HLP");
    EXPECT_TRUE(app.TakeMessages().empty())
        << "the help file beside the program opens: " << Describe(app.TakeMessages());
    // The viewers opened here would outlive the test, as they outlive no
    // program: it quits them as it ends.
    for (const auto& request : requests) {
        // The quit goes out under each request's own file name, because Contents and Using Help
        // name different files. The loop runs over a local copy of the requests.
        WinHelp(MainWindow, request.file.c_str(), HELP_QUIT, 0);
    }
}

TEST(MainWindow, F1WithNoCalculatorOpenShowsTheHelpContents) {
    AppDriver app;
    QTest::keyClick(WidgetForTesting(MainWindow), Qt::Key_F1);
    app.Pump();
    const auto requests = app.TakeHelpRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file, std::string(HelpPath));
    EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_CONTENTS));
}

TEST(MainWindow, ExitWithACalculatorOpenClosesBothAndEnds) {
    AppDriver app;
    ASSERT_TRUE(app.Choose(kCompound));
    // Copied before Exit because closing a calculator clears ActiveDialog; the old handle is
    // needed to ask whether that window is gone.
    const HWND dialog = ActiveDialog;
    ASSERT_TRUE(app.Choose({"&File", "E&xit"}));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(IsWindow(MainWindow));
    EXPECT_TRUE(app.QuitSeen());
    EXPECT_EQ(app.ExitCode(), 0);
    const auto requests = app.TakeHelpRequests();
    // back() on an empty vector is undefined, so this check has to be fatal.
    ASSERT_FALSE(requests.empty());
    // No help was opened in this test, yet the last request must be the quit: Exit sends it
    // regardless.
    EXPECT_EQ(requests.back().command, static_cast<UINT>(HELP_QUIT));
}

} // namespace
