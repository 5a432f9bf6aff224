// The clipboard: text handed over in a memory block reaches the desktop's
// clipboard with the desktop's line ends, and only while it is open.

#include "platform/core/user.h"
#include "platform/kernel/kernel.h"
#include "platform/testing/testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A block holding the text and its terminator, as a program makes one.
HGLOBAL TextBlock(const std::string& text) {
    // The extra byte is for the terminator that c_str() supplies, so an empty text still makes a
    // block of one byte. The caller owns the block until the clipboard accepts it.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

TEST(ClipboardTest, TextReachesTheDesktopWithItsLineEnds) {
    // Only the pair \r\n is turned into \n. In "a\rb\r\n" the first \r has no \n after it and
    // stays, which gives "a\rb\n".
    struct Case {
        const char* name;
        std::string text;
        std::string desktop;
    } const cases[] = {
        {"rows of tab-separated values", "Item\tValue\r\nPresent Value\t1000.00\r\n",
         "Item\tValue\nPresent Value\t1000.00\n"},
        {"UTF-8 stays as it is", "Z\xC3\xBCrich\t\xE2\x82\xAC", "Z\xC3\xBCrich\t\xE2\x82\xAC"},
        {"a lone carriage return is kept", "a\rb\r\n", "a\rb\n"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted before the block is made. The test never frees the block itself, so the count
        // can return to this value only if the clipboard calls released it.
        const std::size_t blocksBefore = CountLiveHandles().globalBlocks;
        const HGLOBAL block = TextBlock(c.text);
        ASSERT_TRUE(OpenClipboard(HWND{}));
        EXPECT_TRUE(EmptyClipboard());
        EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
        EXPECT_TRUE(CloseClipboard());
        EXPECT_EQ(ClipboardTextForTesting(), c.desktop);
        EXPECT_EQ(CountLiveHandles().globalBlocks, blocksBefore) << "the clipboard took the block";
    }
}

TEST(ClipboardTest, TheTextEndsAtTheBlocksEndWithoutATerminator) {
    // The block is exactly three bytes with no terminator, so the block's size has to bound the
    // reading.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(block), "abc", 3);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    CloseClipboard();
    EXPECT_EQ(ClipboardTextForTesting(), "abc");
}

TEST(ClipboardTest, NothingIsTakenUnlessTheClipboardIsOpenAndTheDataText) {
    ASSERT_TRUE(OpenClipboard(HWND{}));
    // This text is the marker for the rest of the test: each refused call below must leave it in
    // place, as the last look at the desktop's text confirms.
    SetClipboardData(CF_TEXT, TextBlock("before"));
    EXPECT_FALSE(OpenClipboard(HWND{})) << "it is open already";
    const HGLOBAL bitmap = TextBlock("a bitmap");
    EXPECT_EQ(SetClipboardData(2, bitmap), HANDLE{}) << "only text";
    GlobalFree(bitmap);
    EXPECT_EQ(SetClipboardData(CF_TEXT, HGLOBAL{}), HANDLE{});
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());

    const HGLOBAL closed = TextBlock("after");
    EXPECT_EQ(SetClipboardData(CF_TEXT, closed), HANDLE{});
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(ClipboardTextForTesting(), "before");
    // GlobalFree returns null on success, so this also shows that the refused block was still a
    // live one.
    EXPECT_EQ(GlobalFree(closed), HGLOBAL{}) << "a block refused stays the caller's";
}

} // namespace
