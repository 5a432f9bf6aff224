// The help viewer: opening a file by its DOS path, topics by context, and the
// reports of a file or topic it cannot show.

#include "platform/core/user.h"
#include "platform/help/help.h"
#include "platform/kernel/kernel.h"
#include "platform/testing/testing.h"
#include "tests/platform/test_dialog.h"
#include "tests/support/driver.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh folder as drive H with one help file in it. The file has topics 1 and
// 1000 only, which is why the tests use 4242 as a topic that does not exist.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(directory.isValid());
        MapDrive('H', directory.path().toStdString());
        QFile file(directory.path() + "/sample.hlp");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The braces hold a link: the words shown, then the number of its topic. The signs <, >
        // and & in topic 1000 are there to catch a viewer that takes text for markup. The file is
        // flushed and closed when SetUp returns.
        file.write("COINWISE-HLP 1\n@title Sample Help\n@topic 1 Contents\nSee {the keys|1000}.\n"
                   "@topic 1000 Keyboard\n- Tab moves on.\n- Esc cancels <now> & then.\n");
    }
    void TearDown() override {
        // A test may have left either help file open, so both are told to quit. The events are
        // then run so that the closing is done before the drive goes away.
        WinHelp(HWND{}, "H:\\SAMPLE.HLP", HELP_QUIT, 0);
        WinHelp(HWND{}, "WINHELP.HLP", HELP_QUIT, 0);
        driver.Pump();
        UnmapDrive('H');
    }
    // The text of the open viewer's topic, or "" when no viewer shows one.
    static std::string ShownText() {
        // The list of top-level windows also holds hidden ones, and a viewer that was closed may
        // linger there, so being visible is part of the test. The text browser inside is what
        // marks a window as a viewer.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* browser = window->findChild<QTextBrowser*>(); browser && window->isVisible()) {
                return browser->toPlainText().toStdString();
            }
        }
        return "";
    }

    QTemporaryDir directory;
    Driver driver;
};

TEST_F(HelpTest, ShowsTheContentsAndTopicsByContext) {
    // The file on disk is sample.hlp in small letters, so this also relies on the drive's lookup
    // whatever the case.
    EXPECT_TRUE(WinHelp(HWND{}, "H:\\SAMPLE.HLP", HELP_CONTENTS, 0));
    EXPECT_NE(ShownText().find("See the keys."), std::string::npos) << ShownText();
    EXPECT_TRUE(WinHelp(HWND{}, "H:\\SAMPLE.HLP", HELP_CONTEXT, 1000));
    // Had the topic been inserted as markup, "<now>" would have been taken for a tag and would be
    // missing from the plain text.
    EXPECT_NE(ShownText().find("Esc cancels <now> & then."), std::string::npos) << "text, not markup";
    EXPECT_TRUE(driver.TakeMessages().empty());
}

TEST_F(HelpTest, AMissingFileIsReportedAndNothingElseHappens) {
    EXPECT_FALSE(WinHelp(HWND{}, "H:\\NOPE.HLP", HELP_CONTENTS, 0));
    // Each of the two failed calls puts up one box, which makes the count of two below. A topic
    // number does not help when the file itself cannot be opened.
    EXPECT_FALSE(WinHelp(HWND{}, "?", HELP_CONTEXT, 1000));
    const auto boxes = driver.TakeMessages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Cannot open the help file H:\\NOPE.HLP.");
    EXPECT_EQ(ShownText(), "");
}

TEST_F(HelpTest, ItsBoxesAreOwnedByTheWindowThatAskedForHelp) {
    SetModuleResources(kModuleResources);
    const HWND owner = CreateDialog(HINSTANCE{1}, "Test", HWND{}, TESTPROC);
    ASSERT_TRUE(owner);
    EXPECT_FALSE(WinHelp(owner, "H:\\NOPE.HLP", HELP_CONTENTS, 0));
    // An unknown topic still counts as success, because the contents are shown instead; the
    // failure above has no viewer to show. Both calls put up a box, and the boxes are read back in
    // that order.
    EXPECT_TRUE(WinHelp(owner, "H:\\SAMPLE.HLP", HELP_CONTEXT, 4242));
    const auto boxes = driver.TakeMessages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Cannot open the help file H:\\NOPE.HLP.");
    EXPECT_EQ(boxes[0].owner, owner);
    EXPECT_EQ(boxes[1].owner, owner);
    DestroyWindow(owner);
}

// The box runs a loop of its own, in which the viewer may be asked to close.
TEST_F(HelpTest, AViewerClosedWhileItsBoxIsUpIsNotUsed) {
    ASSERT_TRUE(WinHelp(HWND{}, "H:\\SAMPLE.HLP", HELP_CONTENTS, 0));
    // The hook runs while the box for topic 4242 is up, so the viewer is closed from inside the
    // very WinHelp call that is using it.
    driver.Observed().onMessageBox = [](const MessageBoxRecord&) {
        WinHelp(HWND{}, "H:\\SAMPLE.HLP", HELP_QUIT, 0);
    };
    // The result is FALSE because there is no viewer left to show the contents in, unlike the same
    // call without the hook.
    EXPECT_FALSE(WinHelp(HWND{}, "H:\\SAMPLE.HLP", HELP_CONTEXT, 4242));
    // The hook is taken off so that it cannot close the viewer that is opened again below.
    driver.Observed().onMessageBox = nullptr;
    driver.Pump();
    EXPECT_EQ(driver.TakeMessages().size(), 1u);
    EXPECT_EQ(ShownText(), "");
    EXPECT_TRUE(WinHelp(HWND{}, "H:\\SAMPLE.HLP", HELP_CONTEXT, 1000)) << "it opens again afterwards";
    EXPECT_NE(ShownText().find("Keyboard"), std::string::npos);
}

TEST_F(HelpTest, AnUnknownTopicIsReportedAndTheContentsShown) {
    EXPECT_TRUE(WinHelp(HWND{}, "H:\\SAMPLE.HLP", HELP_CONTEXT, 4242));
    EXPECT_EQ(driver.TakeMessages().size(), 1u);
    // "Contents" is the title of topic 1, which the viewer falls back to.
    EXPECT_NE(ShownText().find("Contents"), std::string::npos);
}

TEST_F(HelpTest, ANonHelpFileIsRefused) {
    QFile file(directory.path() + "/notes.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just some text\n");
    // The file must be closed by hand here: the object is still alive when WinHelp reads the file,
    // and its text could still be in the buffer.
    file.close();
    EXPECT_FALSE(WinHelp(HWND{}, "H:\\NOTES.TXT", HELP_CONTENTS, 0));
    EXPECT_EQ(driver.TakeMessages().size(), 1u);
}

// The shown viewer, or nullptr.
QWidget* Viewer() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->findChild<QTextBrowser*>() && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

TEST_F(HelpTest, EscClosesTheViewer) {
    ASSERT_TRUE(WinHelp(HWND{}, "H:\\SAMPLE.HLP", HELP_CONTENTS, 0));
    QWidget* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    // The key goes to the text browser inside the window, not to the window itself, so the browser
    // must not keep Esc for itself.
    QTest::keyClick(viewer->findChild<QTextBrowser*>(), Qt::Key_Escape);
    driver.Pump();
    EXPECT_EQ(Viewer(), nullptr);
}

// However near the screen's edge its owner is, a viewer opens wholly on the
// owner's screen.
TEST_F(HelpTest, TheViewerOpensWhollyOnItsOwnersScreen) {
    SetModuleResources(kModuleResources);
    const HWND owner = CreateDialog(HINSTANCE{1}, "Test", HWND{}, TESTPROC);
    ASSERT_TRUE(owner);
    QWidget* ownerWidget = WidgetForTesting(owner);
    const QRect screen = ownerWidget->screen()->availableGeometry();
    // The owner's corner is put 20 pixels from the screen's bottom right, where a viewer placed
    // beside it would run off the screen, and then near the top left for the opposite edges.
    const QPoint corners[] = {screen.bottomRight() - QPoint(20, 20), screen.topLeft() + QPoint(5, 5)};
    for (const QPoint corner : corners) {
        ownerWidget->move(corner);
        ASSERT_TRUE(WinHelp(owner, "H:\\SAMPLE.HLP", HELP_CONTENTS, 0));
        QWidget* viewer = Viewer();
        ASSERT_NE(viewer, nullptr);
        // frameGeometry includes the title bar and borders, so these must be on the screen too.
        EXPECT_TRUE(screen.contains(viewer->frameGeometry()))
            << "owner at " << corner.x() << "," << corner.y() << ": viewer at " << viewer->x() << ","
            << viewer->y();
        // The viewer is closed so that the second corner gets one that is placed anew, not the one
        // left from the first.
        WinHelp(owner, "H:\\SAMPLE.HLP", HELP_QUIT, 0);
        driver.Pump();
    }
    DestroyWindow(owner);
}

TEST_F(HelpTest, UsingHelpIsTheViewersOwn) {
    // The name has no drive and no such file is in the test's folder, yet no box reports it
    // missing: the text comes with the viewer.
    EXPECT_TRUE(WinHelp(HWND{}, "WINHELP.HLP", HELP_CONTENTS, 0));
    EXPECT_NE(ShownText().find("Using Help"), std::string::npos);
    EXPECT_TRUE(driver.TakeMessages().empty());
}

} // namespace
