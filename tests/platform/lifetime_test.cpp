// Objects behind handles live until they are destroyed, and no longer: menus,
// icons, brushes, and the windows of a dialog opened and closed many times.

#include "platform/core/observe.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/dde/dde.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/lz.h"
#include "platform/testing/testing.h"
#include "tests/platform/test_dialog.h"

#include <gtest/gtest.h>

#include <malloc.h>

namespace {

// Everything is left to the default handling, so the frame's menu is freed without any help from
// the window's own code.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class LifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetModuleResources(kModuleResources);
        // Deletions still waiting from an earlier test are finished first; otherwise they would
        // lower the count later and could hide a leak.
        driver.Pump();
        before = CountLiveHandles();
    }
    Driver driver;
    LiveHandles before;
};

TEST_F(LifetimeTest, MenusIconsAndBrushesAreFreedByTheirDestroyCalls) {
    const HMENU menu = LoadMenu(HINSTANCE{1}, "TestMenu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(CountLiveHandles().menus, before.menus + 2) << "the bar and its drop-down";
    const HICON icon = LoadIcon(HINSTANCE{1}, "TestIcon");
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(icon);
    ASSERT_TRUE(brush);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_TRUE(DeleteObject(brush));
    // The whole record is compared, so an object of any other counted kind left behind would show
    // as well.
    EXPECT_EQ(CountLiveHandles(), before);
    // A handle destroyed once names nothing: destroying it again is refused.
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(GetSubMenu(menu, 0));
}

TEST_F(LifetimeTest, BitmapsAndMemoryContextsAreFreedByTheirDestroyCalls) {
    const HBITMAP bitmap = LoadBitmap(HINSTANCE{1}, "TestBitmap");
    ASSERT_TRUE(bitmap);
    EXPECT_FALSE(LoadBitmap(HINSTANCE{1}, "NoSuchBitmap"));
    BITMAP size;
    // GetObject returns the number of bytes it filled in, here the whole record.
    ASSERT_EQ(GetObject(bitmap, sizeof size, &size), static_cast<int>(sizeof size));
    EXPECT_EQ(size.bmWidth, 3);
    EXPECT_EQ(size.bmHeight, 2);
    EXPECT_EQ(size.bmBitsPixel, 1) << "a two-colour picture is a one-bit bitmap";
    const HDC memory = CreateCompatibleDC(HDC{});
    ASSERT_TRUE(memory);
    // SelectObject returns what was selected before. The first call has nothing to return and the
    // second returns the bitmap itself.
    EXPECT_FALSE(SelectObject(memory, bitmap)) << "nothing was selected before";
    EXPECT_EQ(SelectObject(memory, bitmap), bitmap);
    EXPECT_EQ(CountLiveHandles().bitmaps, before.bitmaps + 1);
    EXPECT_EQ(CountLiveHandles().deviceContexts, before.deviceContexts + 1);
    // A bitmap deleted while selected goes; the context then draws nothing.
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(GetObject(bitmap, sizeof size, &size));
    // The bitmap went first, while it was still selected, so the context must be freed without
    // touching it.
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_EQ(CountLiveHandles(), before);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteDC(memory));
    // Outside a paint there is nothing to paint on.
    PAINTSTRUCT paint;
    EXPECT_FALSE(BeginPaint(HWND{1}, &paint));
}

TEST_F(LifetimeTest, AFramesMenuGoesWithTheFrame) {
    // A window class stays registered for the whole process. The static flag keeps a repeated run
    // of this test from registering the name twice.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc;
        wc.lpfnWndProc = FrameProc;
        wc.lpszClassName = "LifetimeFrame";
        wc.lpszMenuName = "TestMenu";
        registered = RegisterClass(wc) != FALSE;
    }
    ASSERT_TRUE(registered);
    const HWND frame =
        CreateWindow("LifetimeFrame", "Frame", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, HWND{}, HMENU{}, HINSTANCE{1}, nullptr);
    ASSERT_TRUE(frame);
    // The frame was created with no menu handle, so this menu comes from the class's lpszMenuName
    // and the frame owns it.
    const HMENU menu = GetMenu(frame);
    EXPECT_TRUE(GetSubMenu(menu, 0));
    EXPECT_TRUE(DestroyWindow(frame));
    driver.Pump();
    EXPECT_FALSE(DestroyMenu(menu)) << "already destroyed with its frame";
    EXPECT_EQ(CountLiveHandles(), before);
}

// The bytes the allocator has handed out and not had back.
std::size_t BytesInUse() {
    // mallinfo2 counts in size_t, where the older mallinfo has int fields that wrap on a large
    // heap.
    return mallinfo2().uordblks;
}

TEST_F(LifetimeTest, ADialogOpenedAndClosedAThousandTimesLeavesNothingBehind) {
    // The ASSERT returns from the lambda only, so the loops carry on after a failure. Events are
    // run after the text is set, so that the dialog really does its work, and again after it is
    // destroyed, so that deferred deletions happen within the same cycle.
    const auto cycle = [this] {
        const HWND dialog = CreateDialog(HINSTANCE{1}, "Test", HWND{}, TESTPROC);
        ASSERT_TRUE(dialog);
        driver.SetDialog(dialog);
        SetDlgItemText(dialog, kField, "123");
        driver.Pump();
        DestroyWindow(dialog);
        driver.Pump();
    };
    // The toolkit keeps caches (fonts, styles) that fill over the first few
    // hundred dialogs and then stay.
    for (int i = 0; i < 200; ++i) {
        cycle();
    }
    // The counts are taken after the warm-up. The handles are later compared both with these and
    // with the ones from SetUp, so a leak during the warm-up is caught too.
    const LiveHandles handles = CountLiveHandles();
    const std::size_t bytes = BytesInUse();
    for (int i = 0; i < 1000; ++i) {
        cycle();
    }
    EXPECT_EQ(CountLiveHandles(), handles);
    EXPECT_EQ(CountLiveHandles(), before);
    // Leaking as little as 64 bytes a cycle (a fraction of any one widget or
    // record) would break this bound.
    const std::size_t after = BytesInUse();
    // The sizes are unsigned: if the heap had shrunk, a plain subtraction would wrap to a huge
    // number and fail the check, so that case counts as 0.
    EXPECT_LT(after > bytes ? after - bytes : 0, 64u * 1024u) << "before " << bytes << ", after " << after;
}

TEST_F(LifetimeTest, ListBoxesGoWithTheirDialog) {
    for (int i = 0; i < 100; ++i) {
        const HWND dialog = CreateDialog(HINSTANCE{1}, "Lists", HWND{}, TESTPROC);
        ASSERT_TRUE(dialog);
        for (const char* item : {"Monthly", "Quarterly"}) {
            SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        SendDlgItemMessage(dialog, kList, LB_SETCURSEL, 1, 0);
        // The handle is taken while the list exists, to be tried once its dialog is gone. A live
        // list would answer 2 to the count below.
        const HWND list = GetDlgItem(dialog, kList);
        DestroyWindow(dialog);
        driver.Pump();
        EXPECT_FALSE(IsWindow(list));
        EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0) << "a stale handle answers nothing";
    }
    EXPECT_EQ(CountLiveHandles(), before);
}

TEST_F(LifetimeTest, MultiLineFieldsGoWithTheirDialog) {
    for (int i = 0; i < 100; ++i) {
        const HWND dialog = CreateDialog(HINSTANCE{1}, "Editors", HWND{}, TESTPROC);
        ASSERT_TRUE(dialog);
        SetDlgItemText(dialog, kPage, "1 2\r\n3 4\r\n");
        const HWND page = GetDlgItem(dialog, kPage);
        DestroyWindow(dialog);
        driver.Pump();
        EXPECT_FALSE(IsWindow(page));
        // A live edit field has at least one line even when it is empty, so 0 can only mean that
        // no field answered.
        EXPECT_EQ(SendMessage(page, EM_GETLINECOUNT, 0, 0), 0) << "a stale handle answers nothing";
    }
    EXPECT_EQ(CountLiveHandles(), before);
}

// The test sends this window no messages; it needs a procedure only to be created.
LRESULT ServedProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

TEST_F(LifetimeTest, ThreadWindowsBlocksAndLzHandlesGoWithTheirDestroyCalls) {
    const HWND served = CreateThreadWindow("LifetimeService", ServedProc);
    ASSERT_TRUE(served);
    EXPECT_EQ(CountLiveHandles().windows, before.windows + 1);
    DestroyThreadWindow(served);
    EXPECT_EQ(CountLiveHandles(), before);
    EXPECT_FALSE(IsWindow(served));
    EXPECT_FALSE(IsThreadWindow(served));
    // The class name is released with the window, so a search by name no longer finds it either.
    EXPECT_FALSE(FindWindow("LifetimeService", nullptr));
    DestroyThreadWindow(served); // a second time: nothing

    const HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, 8);
    // GlobalFree returns null when it has freed the block and the handle itself when it could not,
    // so a false result is the success here.
    EXPECT_FALSE(GlobalFree(block));
    EXPECT_EQ(GlobalFree(block), block) << "freed once";

    LZStart();
    OFSTRUCT record;
    // Z is the drive of this machine's root folder, and this file is there for every running
    // process, so the test need not create one.
    const int handle = LZOpenFile("Z:\\proc\\self\\status", &record, OF_READ);
    ASSERT_GT(handle, 0);
    LZClose(handle);
    // Copying is used as the probe: a closed handle must be refused, not taken for a file still
    // open.
    EXPECT_EQ(CopyLZFile(handle, handle), LZERROR_BADINHANDLE) << "closed";
    LZClose(handle); // a second time: nothing
    LZDone();
}

} // namespace
