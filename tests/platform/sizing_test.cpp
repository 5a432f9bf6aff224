// Dialogs the user can resize: WM_SIZE after the dialog is made and at each
// change, controls moved to fit, the client area; and a dialog disabled as a
// whole, which takes no input until it is enabled again.

#include "platform/core/user.h"
#include "platform/testing/testing.h"
#include "tests/platform/test_dialog.h"
#include "tests/support/driver.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One WM_SIZE as SIZEPROC received it. The defaulted equality lets a test compare kind, width,
// height and order of arrival in a single EXPECT_EQ.
struct SizeRecord {
    WPARAM kind;
    int width;
    int height;
    bool initialised; // WM_INITDIALOG had come
    friend bool operator==(const SizeRecord&, const SizeRecord&) = default;
};

// Points at the running fixture's vector and owns nothing. SIZEPROC is a plain function with no
// object to hold its state, so the fixture lends it these two globals.
std::vector<SizeRecord>* Sizes = nullptr;
bool Initialised = false;

// Keeps its page over the whole client area, as a window showing one text does.
BOOL SIZEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: Initialised = true; return TRUE;
    case WM_SIZE:
        // Only the recording depends on a fixture; the page is moved whether or not a vector is
        // set.
        if (Sizes) {
            Sizes->push_back({wParam, LOWORD(lParam), HIWORD(lParam), Initialised});
        }
        // The low word of lParam is the client width and the high word its height, so 500 by 320
        // puts the page at (0, 0, 500, 320).
        MoveWindow(GetDlgItem(dialog, kPage), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return FALSE;
    default: return FALSE;
    }
}

class SizableDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetModuleResources(kModuleResources);
        // Both globals are set before CreateDialog, since creation already sends messages to
        // SIZEPROC; set later, they would miss the first size or wipe out the initialised flag.
        Sizes = &sizes;
        Initialised = false;
        dialog = CreateDialog(HINSTANCE{1}, "Sizable", HWND{}, SIZEPROC);
        ASSERT_TRUE(dialog);
        driver.SetDialog(dialog);
        driver.Pump();
    }
    void TearDown() override {
        DestroyWindow(dialog);
        driver.Pump();
        // Cleared only after the dialog is destroyed and the queue pumped, so a late WM_SIZE never
        // meets a vector that is gone.
        Sizes = nullptr;
    }
    QWidget* Window() const { return WidgetForTesting(dialog); }
    QRect PageGeometry() const { return WidgetForTesting(GetDlgItem(dialog, kPage))->geometry(); }

    Driver driver;
    std::vector<SizeRecord> sizes;
    HWND dialog;
};

TEST_F(SizableDialogTest, ItHearsItsSizeOnceItIsMade) {
    ASSERT_EQ(sizes.size(), 1u) << "showing it is no change";
    const QSize client = Window()->size();
    EXPECT_EQ(sizes[0], (SizeRecord{SIZE_RESTORED, client.width(), client.height(), true}));
    EXPECT_NE(Window()->minimumSize(), Window()->maximumSize()) << "not fixed";
    EXPECT_TRUE(Window()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Window()->windowType(), Qt::Window) << "a window manager offers a dialog no maximize";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Window())->role(), QAccessible::Dialog);
    // Starts with four values that are all wrong, so the zeros below show that GetClientRect wrote
    // left and top too.
    RECT rect{1, 2, 3, 4};
    EXPECT_TRUE(GetClientRect(dialog, &rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, client.width());
    EXPECT_EQ(rect.bottom, client.height());
}

TEST_F(SizableDialogTest, EachResizeIsToldAndTheControlFollows) {
    Window()->resize(500, 320);
    driver.Pump();
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), (SizeRecord{SIZE_RESTORED, 500, 320, true}));
    EXPECT_EQ(PageGeometry(), QRect(0, 0, 500, 320));
    RECT rect;
    GetClientRect(dialog, &rect);
    EXPECT_EQ(rect.right, 500);
    EXPECT_EQ(rect.bottom, 320);
    // Compared as a count, because a repeated record would equal the last one and sizes.back()
    // could not reveal it.
    const std::size_t told = sizes.size();
    Window()->resize(500, 320);
    driver.Pump();
    EXPECT_EQ(sizes.size(), told) << "the same size is not told again";
    Window()->resize(200, 100);
    driver.Pump();
    EXPECT_EQ(sizes.back(), (SizeRecord{SIZE_RESTORED, 200, 100, true}));
    EXPECT_EQ(PageGeometry(), QRect(0, 0, 200, 100));
}

TEST_F(SizableDialogTest, MaximizingAndRestoringAreTold) {
    Window()->showMaximized();
    driver.Pump();
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().kind, SIZE_MAXIMIZED);
    EXPECT_EQ(QSize(sizes.back().width, sizes.back().height), Window()->size());
    EXPECT_EQ(PageGeometry().size(), Window()->size());
    Window()->showNormal();
    driver.Pump();
    EXPECT_EQ(sizes.back().kind, SIZE_RESTORED);
}

using FixedDialogTest = TestDialogTest;

TEST_F(FixedDialogTest, ADialogWithoutASizingBorderKeepsItsSize) {
    QWidget* window = WidgetForTesting(dialog);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(FixedDialogTest, MoveWindowPlacesAControlInItsDialog) {
    const HWND field = GetDlgItem(dialog, kField);
    EXPECT_TRUE(MoveWindow(field, 3, 4, 50, 20, TRUE));
    EXPECT_EQ(WidgetForTesting(field)->geometry(), QRect(3, 4, 50, 20));
    RECT rect;
    EXPECT_TRUE(GetClientRect(field, &rect));
    EXPECT_EQ(rect.right, 50);
    EXPECT_EQ(rect.bottom, 20);
    // The rectangle still holds 50 by 20 from the field, so a right edge of 0 after the failed
    // GetClientRect shows that a null window clears it.
    EXPECT_FALSE(MoveWindow(HWND{}, 0, 0, 1, 1, FALSE));
    EXPECT_FALSE(GetClientRect(HWND{}, &rect));
    EXPECT_EQ(rect.right, 0);
    EXPECT_FALSE(GetClientRect(field, nullptr));
}

TEST_F(FixedDialogTest, ADisabledDialogTakesNoInputUntilEnabled) {
    // OK is disabled on its own before the dialog is, so that enabling the dialog later can show
    // the two states are kept apart.
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    driver.Focus(kField);
    // EnableWindow returns whether the window was disabled before the call: FALSE here, and TRUE
    // when the dialog is enabled again below.
    EXPECT_FALSE(EnableWindow(dialog, FALSE));
    EXPECT_FALSE(IsWindowEnabled(dialog));
    EXPECT_FALSE(driver.Enabled(kField)) << "greyed with it";
    driver.Click(kOtherButton);
    driver.Click(kSecondRadio);
    QWidget* window = WidgetForTesting(dialog);
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab, Qt::Key_5}) {
        // Each key goes straight to the window and to the field, so the test does not depend on
        // which widget has the focus. Only Key_5 carries text, being the one that would type
        // something; the others would cancel, press the default button or move the focus.
        for (QWidget* target : {window, WidgetForTesting(GetDlgItem(dialog, kField))}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                            key == Qt::Key_5 ? QStringLiteral("5") : QString());
            QApplication::sendEvent(target, &press);
        }
        driver.Pump();
    }
    driver.CloseBox();
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_TRUE(log.commands.empty()) << "no command of any kind";
    EXPECT_EQ(driver.Text(kField), "");
    EXPECT_FALSE(driver.Checked(kSecondRadio));

    EXPECT_TRUE(EnableWindow(dialog, TRUE));
    EXPECT_TRUE(driver.Enabled(kField));
    EXPECT_FALSE(driver.Enabled(IDOK)) << "a control disabled on its own stays so";
    // Given the dialog itself, SetFocus passes the focus on to the control that had it before the
    // disabling, here kField.
    SetFocus(dialog);
    EXPECT_EQ(driver.FocusId(), kField) << "the focus is back where it was";
    driver.TypeMore("5");
    EXPECT_EQ(driver.Text(kField), "5");
    driver.Click(kOtherButton);
    ASSERT_FALSE(log.commands.empty());
    EXPECT_EQ(log.commands.back().id, kOtherButton);
}

TEST_F(FixedDialogTest, SetFocusOnADialogFallsBackToItsFirstTabStop) {
    driver.Focus(kSecondField);
    EnableWindow(dialog, FALSE);
    // Disabled while the dialog is, so the control that last had the focus cannot take it back.
    // The focus then goes to kFirstRadio, the first control in the template with WS_TABSTOP.
    EnableWindow(GetDlgItem(dialog, kSecondField), FALSE);
    EnableWindow(dialog, TRUE);
    SetFocus(dialog);
    EXPECT_EQ(driver.FocusId(), kFirstRadio);
}

} // namespace
