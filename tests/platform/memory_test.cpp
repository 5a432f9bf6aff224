// Memory blocks: their bytes, locks and sizes, their lifetimes in the handle
// tables, and allocations that a test makes fail.

#include "platform/kernel/kernel.h"
#include "platform/testing/testing.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The tests allocate, lock, resize-check and free global and local blocks, and compare the count
// of live handles with the one taken before each test. That comparison runs in TearDown, so a test
// that leaks a block fails even if its own checks passed. Forced allocation failures are shared
// state outside the fixture, and are cancelled there too.
class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override { before = CountLiveHandles(); }
    void TearDown() override {
        // Cancels failures a test asked for but did not use up, for instance because an assertion
        // ended it early; they would otherwise hit the next test.
        FailNextAllocations(0, 0);
        EXPECT_EQ(CountLiveHandles(), before) << "every block freed";
    }
    LiveHandles before;
};

TEST_F(MemoryTest, AZeroFilledGlobalBlockLocksToItsBytes) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 65400);
    ASSERT_TRUE(block);
    EXPECT_EQ(CountLiveHandles().globalBlocks, before.globalBlocks + 1);
    EXPECT_EQ(GlobalSize(block), 65400u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (DWORD i = 0; i < 65400; ++i) {
        ASSERT_EQ(bytes[i], 0) << i;
    }
    std::memset(bytes, 'x', 65400);
    // This second lock returns the same address and raises the count to 2. The unlocks below then
    // give true with 1 left, false at 0, and false again with nothing to undo.
    EXPECT_EQ(GlobalLock(block), bytes) << "a block does not move";
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block)) << "no lock to take back";
    EXPECT_EQ(GlobalFree(block), HGLOBAL{});
}

TEST_F(MemoryTest, LocalBlocksAreATableOfTheirOwn) {
    const HLOCAL first = LocalAlloc(LHND, 16);
    const HLOCAL second = LocalAlloc(LMEM_FIXED, 0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(CountLiveHandles().localBlocks, before.localBlocks + 2);
    // The global count must not move when local blocks are made.
    EXPECT_EQ(CountLiveHandles().globalBlocks, before.globalBlocks);
    auto* values = static_cast<double*>(LocalLock(first));
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values[0], 0.0);
    EXPECT_EQ(values[1], 0.0);
    EXPECT_NE(LocalLock(second), nullptr) << "a block of no bytes still locks";
    EXPECT_EQ(LocalSize(second), 0u);
    // Locked once, so this unlock takes the count to 0 and returns false, which is not a failure.
    EXPECT_FALSE(LocalUnlock(first));
    EXPECT_EQ(LocalFree(first), HLOCAL{});
    EXPECT_EQ(LocalFree(second), HLOCAL{});
}

TEST_F(MemoryTest, AFreedHandleNamesNothing) {
    const HGLOBAL global = GlobalAlloc(GHND, 8);
    const HLOCAL local = LocalAlloc(LHND, 8);
    GlobalLock(global);
    EXPECT_EQ(GlobalFree(global), HGLOBAL{}) << "freed although locked";
    EXPECT_EQ(LocalFree(local), HLOCAL{});
    EXPECT_EQ(GlobalLock(global), nullptr);
    EXPECT_FALSE(GlobalUnlock(global));
    EXPECT_EQ(GlobalSize(global), 0u);
    // Free returns a null handle on success and the handle itself on refusal.
    EXPECT_EQ(GlobalFree(global), global) << "a second free is refused";
    EXPECT_EQ(LocalLock(local), nullptr);
    EXPECT_EQ(LocalFree(local), local);
    EXPECT_EQ(LocalFree(HLOCAL{}), HLOCAL{}) << "no handle: nothing to refuse";
    EXPECT_EQ(GlobalLock(HGLOBAL{}), nullptr);
}

TEST_F(MemoryTest, AThousandAllocationsAndFreesLeaveTheTablesAsTheyWere) {
    // Each round frees what it took, the local blocks in reverse order. A leak in any round shows
    // in the final count.
    for (int i = 0; i < 1000; ++i) {
        const HGLOBAL global = GlobalAlloc(GHND, 65400);
        const HLOCAL in = LocalAlloc(LHND, 800);
        const HLOCAL out = LocalAlloc(LHND, 800);
        ASSERT_TRUE(global && in && out) << i;
        ASSERT_NE(GlobalLock(global), nullptr);
        GlobalUnlock(global);
        ASSERT_EQ(GlobalFree(global), HGLOBAL{});
        ASSERT_EQ(LocalFree(out), HLOCAL{});
        ASSERT_EQ(LocalFree(in), HLOCAL{});
    }
    EXPECT_EQ(CountLiveHandles(), before);
}

TEST_F(MemoryTest, ATestCanMakeTheNextAllocationsFail) {
    // Lets one allocation through and fails the two after it, counting both kinds together: local
    // succeeds, local fails, global fails, and the fourth succeeds.
    FailNextAllocations(1, 2);
    const HLOCAL first = LocalAlloc(LHND, 8);
    EXPECT_TRUE(first) << "the one let through";
    EXPECT_FALSE(LocalAlloc(LHND, 8));
    EXPECT_FALSE(GlobalAlloc(GHND, 8)) << "global and local alike";
    const HGLOBAL after = GlobalAlloc(GHND, 8);
    EXPECT_TRUE(after) << "then memory is back";
    LocalFree(first);
    GlobalFree(after);
    FailNextAllocations(0, 5);
    // Replaces the five failures just requested before any is used, so the next allocation must
    // work.
    FailNextAllocations(0, 0);
    const HGLOBAL again = GlobalAlloc(GHND, 8);
    EXPECT_TRUE(again) << "ended at once";
    GlobalFree(again);
}

} // namespace
