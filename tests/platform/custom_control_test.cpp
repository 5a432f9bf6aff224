// A window of the program's own class inside a dialog: the messages its
// procedure hears (creation, size, painting only in WM_PAINT, focus, keys
// the dialog leaves to it, the mouse, destruction), its own values, and what
// assistive technology reads of it and of a live value line beside it.

#include "platform/core/user.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/testing/testing.h"
#include "tests/platform/small_picture.h"
#include "tests/platform/test_dialog.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Records what a window of a program-defined class is sent, and compares it with what the tests
// provoke. PictureProc appends each message to one global list before acting on it; the fixture
// registers the class, resets the globals and opens the dialog that holds the picture. A typical
// test clears the list, sends input or changes the window, pumps the loop and then reads the list.
// The last tests turn from messages to pixels and to the accessibility objects Qt offers for the
// widgets.
struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// All windows of the class share this list and an entry does not say which window it came from, so
// a test clears it just before the step it wants to observe.
std::vector<Heard> Messages;
// The answer to WM_GETDLGCODE. It is read each time the dialog asks, so a test can change it while
// the window exists.
LRESULT DialogCode = DLGC_WANTARROWS;
bool PaintContextGiven = false; // BeginPaint gave a context inside the last WM_PAINT
// Filled in while WM_DESTROY is handled, because the window's values can no longer be read through
// its handle afterwards.
LONG_PTR UserDataAtDestroy = 0;
void (*PaintHook)(HDC dc) = nullptr; // what WM_PAINT draws, besides a white corner

LRESULT PictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Messages.push_back({message, wParam, lParam});
    switch (message) {
    case WM_GETDLGCODE: return DialogCode;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        PaintContextGiven = static_cast<bool>(dc);
        const RECT corner{0, 0, 40, 24};
        FillRect(dc, &corner, GetStockBrush(WHITE_BRUSH));
        if (PaintHook) {
            PaintHook(dc);
        }
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_DESTROY: UserDataAtDestroy = GetWindowLongPtr(hwnd, GWLP_USERDATA); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class CustomControlTest : public TestDialogTest {
protected:
    const char* TemplateName() const override { return "Picture"; }
    void SetUp() override {
        // A class name can be registered once per process, while SetUp runs for every test. The
        // static keeps the first result, so later tests check it without registering again.
        static const bool registered = [] {
            WNDCLASS wc;
            wc.lpfnWndProc = PictureProc;
            // Room for two 4-byte values, at indexes 0 and 4.
            wc.cbWndExtra = 8;
            wc.lpszClassName = "TestPicture";
            return RegisterClass(wc) != FALSE;
        }();
        ASSERT_TRUE(registered);
        // The globals outlive a test, so they are reset before the base class opens the dialog.
        // Otherwise a hook or dialog code left by an earlier test would apply to the new window,
        // and clearing later would drop its creation messages.
        Messages.clear();
        DialogCode = DLGC_WANTARROWS;
        PaintHook = nullptr;
        TestDialogTest::SetUp();
        picture = GetDlgItem(dialog, kPicture);
        ASSERT_TRUE(picture);
    }
    // The messages heard since the last call, WM_GETDLGCODE left out.
    std::vector<UINT> Take() {
        std::vector<UINT> heard;
        for (const Heard& one : Messages) {
            if (one.message != WM_GETDLGCODE) {
                heard.push_back(one.message);
            }
        }
        Messages.clear();
        return heard;
    }
    // Counts since the list was last cleared, not since the window was created.
    int Count(UINT message) const {
        int count = 0;
        for (const Heard& one : Messages) {
            count += one.message == message ? 1 : 0;
        }
        return count;
    }
    std::vector<WPARAM> KeysHeard() const {
        std::vector<WPARAM> keys;
        for (const Heard& one : Messages) {
            if (one.message == WM_KEYDOWN) {
                keys.push_back(one.wParam);
            }
        }
        return keys;
    }
    QWidget* Widget() const { return WidgetForTesting(picture); }

    HWND picture;
};

TEST_F(CustomControlTest, ItIsCreatedSizedAndPaintedOnlyInWmPaintOncePerInvalidation) {
    RECT client;
    ASSERT_TRUE(GetClientRect(picture, &client));
    EXPECT_GT(client.right, 0);
    // Drops what creation and the first showing sent, so that the counts below belong to the move
    // alone.
    Messages.clear();
    MoveWindow(picture, 0, 0, 150, 90, TRUE);
    driver.Pump();
    ASSERT_GE(Count(WM_SIZE), 1);
    const auto size =
        std::find_if(Messages.begin(), Messages.end(), [](const Heard& h) { return h.message == WM_SIZE; });
    // WM_SIZE packs the client width in the low word and the height in the high word.
    EXPECT_EQ(LOWORD(size->lParam), 150);
    EXPECT_EQ(HIWORD(size->lParam), 90);
    EXPECT_EQ(Count(WM_PAINT), 1) << "a move and resize repaints it once";
    EXPECT_TRUE(PaintContextGiven);

    Messages.clear();
    PAINTSTRUCT outside;
    EXPECT_FALSE(BeginPaint(picture, &outside)) << "no drawing outside WM_PAINT";
    // Three requests before the loop runs are merged into a single WM_PAINT.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(InvalidateRect(picture, nullptr, TRUE));
    }
    EXPECT_EQ(Count(WM_PAINT), 0) << "painting waits for the loop";
    driver.Pump();
    EXPECT_EQ(Count(WM_PAINT), 1);
    // A null window is refused here, whereas Win32 would take it to mean all windows.
    EXPECT_FALSE(InvalidateRect(HWND{}, nullptr, TRUE));
}

TEST_F(CustomControlTest, WmCreateComesFirstAndWmDestroyLastWithTheValuesStillThere) {
    // A dialog of its own, so that its whole life is heard.
    Messages.clear();
    const HWND other = CreateDialog(HINSTANCE{1}, "Picture", HWND{}, TESTPROC);
    ASSERT_TRUE(other);
    driver.Pump();
    const HWND mine = GetDlgItem(other, kPicture);
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.front().message, static_cast<UINT>(WM_CREATE));
    EXPECT_GE(Count(WM_SIZE), 1) << "it hears its size as it is shown";
    int local = 0;
    // The call returns the previous value, 0 for a new window. The address of a local serves as a
    // recognisable nonzero value and is not dereferenced.
    EXPECT_EQ(SetWindowLongPtr(mine, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&local)), 0);
    // With the list cleared here, its last entry after the pump shows that nothing follows
    // WM_DESTROY.
    Messages.clear();
    DestroyWindow(other);
    driver.Pump();
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().message, static_cast<UINT>(WM_DESTROY));
    EXPECT_EQ(UserDataAtDestroy, reinterpret_cast<LONG_PTR>(&local));
    EXPECT_EQ(GetWindowLongPtr(mine, GWLP_USERDATA), 0) << "the handle names nothing once it is gone";
}

TEST_F(CustomControlTest, ItKeepsItsClassesExtraBytesAndAPointer) {
    struct Case {
        int index;
        bool kept;
    };
    // A value takes 4 bytes and must lie wholly within the 8 extra ones. Index 4 covers bytes 4 to
    // 7 and fits; index 6 would need bytes 6 to 9, 8 starts past the end, and -4 lies before the
    // start.
    for (const Case& c : {Case{0, true}, Case{4, true}, Case{8, false}, Case{-4, false}, Case{6, false}}) {
        // Both a first write and a refused one return 0, so reading the value back is what tells
        // them apart.
        EXPECT_EQ(SetWindowLong(picture, c.index, 1234), 0) << c.index;
        EXPECT_EQ(GetWindowLong(picture, c.index), c.kept ? 1234 : 0) << c.index;
    }
    EXPECT_EQ(SetWindowLong(picture, 0, -7), 1234) << "the value before comes back";
    EXPECT_EQ(GetWindowLong(picture, 0), -7);
    // This also shows that the refused write at index 6 left bytes 6 and 7 alone, which belong to
    // this value.
    EXPECT_EQ(GetWindowLong(picture, 4), 1234) << "each index keeps its own";
    int target = 0;
    const auto pointer = reinterpret_cast<LONG_PTR>(&target);
    SetWindowLongPtr(picture, GWLP_USERDATA, pointer);
    EXPECT_EQ(GetWindowLongPtr(picture, GWLP_USERDATA), pointer);
    EXPECT_EQ(GetWindowLongPtr(GetDlgItem(dialog, kField), GWLP_USERDATA), 0) << "every window has its own";
}

TEST_F(CustomControlTest, TabBringsTheFocusAndTheArrowsHomeAndEndReachIt) {
    driver.Focus(kField);
    // Cleared after the field has the focus, so the single WM_SETFOCUS counted below comes from
    // Tab.
    Messages.clear();
    driver.Key(Qt::Key_Tab);
    EXPECT_EQ(driver.FocusId(), kPicture);
    EXPECT_EQ(Count(WM_SETFOCUS), 1);
    for (int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End}) {
        driver.Key(key);
    }
    // The whole list is compared, so each key must arrive once and in order, and the Tab that
    // brought the focus must not appear as a key.
    EXPECT_EQ(KeysHeard(), (std::vector<WPARAM>{VK_RIGHT, VK_LEFT, VK_DOWN, VK_UP, VK_HOME, VK_END}));
    EXPECT_EQ(driver.FocusId(), kPicture);

    // Enter and Esc stay the dialog's, and Tab moves on.
    Messages.clear();
    driver.Key(Qt::Key_Return);
    driver.Key(Qt::Key_Escape);
    EXPECT_TRUE(KeysHeard().empty());
    // Enter and Esc reach the dialog procedure as the commands IDOK and IDCANCEL. The dialog stays
    // open after both, which lets the next Tab move on to the OK button.
    ASSERT_EQ(log.commands.size(), 2u);
    EXPECT_EQ(log.commands[0].id, IDOK);
    EXPECT_EQ(log.commands[1].id, IDCANCEL);
    driver.Key(Qt::Key_Tab);
    EXPECT_EQ(driver.FocusId(), IDOK);
    EXPECT_EQ(Count(WM_KILLFOCUS), 1);
    EXPECT_TRUE(KeysHeard().empty());
}

TEST_F(CustomControlTest, WithoutDlgcWantArrowsTheDialogKeepsTheArrows) {
    DialogCode = 0;
    driver.Focus(kField);
    driver.Key(Qt::Key_Tab);
    ASSERT_EQ(driver.FocusId(), kPicture);
    Messages.clear();
    driver.Key(Qt::Key_Right);
    driver.Key(Qt::Key_Home);
    // Right is missing from the list, and since Home was heard after it, the picture still had the
    // focus.
    EXPECT_EQ(KeysHeard(), (std::vector<WPARAM>{VK_HOME})) << "Home and End are always its own";
}

TEST_F(CustomControlTest, TheMouseMovesAreToldInClientPixelsAndAClickBringsTheFocus) {
    // The focus starts elsewhere, so that finding it on the picture later is the work of the
    // click.
    driver.Focus(kField);
    Messages.clear();
    QTest::mouseMove(Widget(), QPoint(7, 5));
    driver.Pump();
    QTest::mouseClick(Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 11));
    driver.Pump();
    EXPECT_EQ(driver.FocusId(), kPicture);
    std::vector<std::pair<UINT, std::pair<int, int>>> mouse;
    for (const Heard& one : Messages) {
        if (one.message == WM_MOUSEMOVE || one.message == WM_LBUTTONDOWN) {
            // Mouse messages carry x in the low word and y in the high word, so the point (7, 5)
            // reads back as 7 and 5.
            mouse.push_back({one.message, {LOWORD(one.lParam), HIWORD(one.lParam)}});
        }
    }
    ASSERT_FALSE(mouse.empty());
    // The click may bring further moves before the button goes down, so just the first and last
    // entries are compared.
    EXPECT_EQ(mouse.front(), (std::pair<UINT, std::pair<int, int>>{WM_MOUSEMOVE, {7, 5}}));
    EXPECT_EQ(mouse.back(), (std::pair<UINT, std::pair<int, int>>{WM_LBUTTONDOWN, {20, 11}}));
}

// Run at scale 1 with the other tests and again with QT_SCALE_FACTOR=2
// (tests/platform/CMakeLists.txt): a logical unit covers scale x scale device
// pixels, every one of them as the unit's colour.
TEST_F(CustomControlTest, AtAnyScreenScaleTheWindowDrawsCrispAndAPngHasTheScreensPixels) {
    PaintHook = DrawSmallPicture;
    // The window was already painted without the hook, so it has to be invalidated for the small
    // picture to appear.
    InvalidateRect(picture, nullptr, TRUE);
    driver.Pump();
    const int scale = static_cast<int>(Widget()->devicePixelRatioF());
    ASSERT_GE(scale, 1);
    // The cast above drops any fraction. A ratio of 1.5 would become 1 and fail here, before
    // pixels are compared at a wrong scale.
    ASSERT_EQ(Widget()->devicePixelRatioF(), scale) << "a whole scale";
    ExpectSmallPicture(ShownPixelsForTesting(picture), scale);

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The drive letter points at the temporary directory, so the file written as G:\WINDOW.PNG can
    // be read back by Qt from its real path.
    MapDrive('G', root.path().toStdString());
    // The size is given in logical units, and the window passed along supplies the scale: 40 by 24
    // at scale 2 gives a file of 80 by 48 pixels.
    const HDC dc = CreatePictureDC("G:\\WINDOW.PNG", PictureFormat::Png, 40, 24, picture, "");
    ASSERT_TRUE(dc);
    DrawSmallPicture(dc);
    // The file is read back only after the context is closed, when the picture is complete.
    ASSERT_TRUE(ClosePictureDC(dc, nullptr, 0));
    UnmapDrive('G');
    // In this format a pixel is one 32-bit word, which is what lets a scan line be read as
    // std::uint32_t below.
    const QImage read = QImage(root.path() + "/WINDOW.PNG").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(read.size(), QSize(40 * scale, 24 * scale));
    ShownPixels png{read.width(), read.height(), {}};
    for (int y = 0; y < read.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(read.constScanLine(y));
        // Copies exactly one image width per scan line, so the rows follow each other without
        // gaps, as ExpectSmallPicture receives them for the window too.
        png.pixels.insert(png.pixels.end(), row, row + read.width());
    }
    ExpectSmallPicture(png, scale);
}

TEST_F(CustomControlTest, AScreenReaderReadsAPictureWithItsNameAndDescription) {
    SetAccessibleName(picture, "Loan Chart");
    SetAccessibleDescription(picture, "Remaining principal falls from 10000.00 to 0.00.");
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(Widget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->role(), QAccessible::Graphic); // AT-SPI's "image"
    EXPECT_EQ(shown->text(QAccessible::Name).toStdString(), "Loan Chart");
    EXPECT_EQ(shown->text(QAccessible::Description).toStdString(),
              "Remaining principal falls from 10000.00 to 0.00.");
}

TEST_F(CustomControlTest, ALiveValueLineIsReadByWhatItShowsNow) {
    const HWND line = GetDlgItem(dialog, kValueLine);
    // The interface is fetched once, before the text changes, so the checks below show that it
    // reads the current text rather than a copy from when it was made.
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(WidgetForTesting(line));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->role(), QAccessible::StaticText);
    SetWindowText(line, "Payment 1, 2/15/95");
    EXPECT_EQ(shown->text(QAccessible::Name).toStdString(), "Payment 1, 2/15/95");
    // Named otherwise, it still reads its text, which is what changes.
    SetAccessibleName(line, "Values");
    SetWindowText(line, "Payment 2, 3/15/95");
    EXPECT_EQ(shown->text(QAccessible::Name).toStdString(), "Payment 2, 3/15/95");
}

// The focused picture is what a screen reader listens to, and it speaks what
// takes the focus: each new value line shown while the picture has the focus
// is a new point of the picture, named by the line, which takes the focus as
// the current item of a list does. The picture keeps its own name and
// description. (That the focus is told is heard on the desktop's bus, in
// tests/e2e.)
TEST_F(CustomControlTest, EachNewValueLineIsAFocusedPointOfThePicture) {
    SetAccessibleDescription(picture, "Remaining principal falls from 10000.00 to 0.00.");
    const HWND line = GetDlgItem(dialog, kValueLine);
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(Widget());
    driver.Focus(kField);
    SetWindowText(line, "Payment 1, 2/15/95");
    // The order matters: the line changes while the field has the focus, and that change must
    // leave the picture without children.
    EXPECT_EQ(shown->childCount(), 0) << "a line shown while the picture lacks the focus is not its point";
    driver.Focus(kPicture);
    ASSERT_EQ(driver.FocusId(), kPicture);
    std::vector<QAccessible::Id> points;
    for (const char* values : {"Payment 2, 3/15/95", "Payment 3, 4/15/95"}) {
        SetWindowText(line, values);
        // The count stays 1 on the second turn too, so a new point takes the place of the earlier
        // one instead of adding to it.
        ASSERT_EQ(shown->childCount(), 1) << values;
        QAccessibleInterface* point = shown->child(0);
        ASSERT_NE(point, nullptr) << values;
        EXPECT_EQ(point->text(QAccessible::Name).toStdString(), values);
        EXPECT_EQ(point->role(), QAccessible::StaticText) << values;
        EXPECT_TRUE(point->state().focusable) << values;
        // The link must hold both ways: the point names the picture as its parent, and the picture
        // finds the point at index 0.
        EXPECT_EQ(point->parent()->object(), Widget()) << values;
        EXPECT_EQ(shown->indexOfChild(point), 0) << values;
        // The id is kept instead of the pointer because the next value line replaces this point.
        // Two different ids show that the second line made a new object and did not rename the
        // first.
        points.push_back(QAccessible::uniqueId(point));
    }
    EXPECT_NE(points[0], points[1]) << "focus coming to what has it is no news";
    EXPECT_EQ(shown->text(QAccessible::Description).toStdString(),
              "Remaining principal falls from 10000.00 to 0.00.");
}

} // namespace
