// Conversations between threads: atoms, shared blocks, and windows served by
// threads of their own, reached by sending, posting and broadcasting.

#include "platform/core/user.h"
#include "platform/dde/dde.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// The tests drive two windows, one served by the program's thread through LOCALPROC and one by a
// thread of its own through THREADPROC, with these private messages. A sent message comes back as
// a return value, while what happens on the other thread is told through the atomics below. Those
// outlive a single test, so a test that counts or looks resets them first.
constexpr UINT kAsk = WM_USER + 50;   // to the thread's window: answer wParam + 1
constexpr UINT kRelay = WM_USER + 51; // to the thread's window: send kAsk to the window in wParam
constexpr UINT kEcho = WM_USER + 52;  // to the thread's window: post kEchoed back to wParam
constexpr UINT kEchoed = WM_USER + 53;
constexpr UINT kStall = WM_USER + 54; // to the thread's window: answer much later
constexpr UINT kLook = WM_USER + 55;  // to the thread's window: have the window in wParam look for it
constexpr UINT kFind = WM_USER + 56;  // to the program's window: look for the thread's window

std::atomic<bool> FoundWhileStopping{false};
std::atomic<bool> LookedWhileStopping{false};

// Overwritten by each message THREADPROC gets, so it tells of the latest one only.
std::atomic<bool> ServedElsewhere{false};
std::atomic<int> Broadcasts{0};

LRESULT THREADPROC(HWND self, UINT message, WPARAM wParam, LPARAM lParam) {
    ServedElsewhere = !OnProgramThread();
    switch (message) {
    case kAsk: return static_cast<LRESULT>(wParam + 1);
    // The program's thread is still waiting for the answer to kRelay when this send goes back to
    // it, so it must serve sends while it waits, or both threads would wait on each other.
    // LOCALPROC doubles 41, giving 82.
    case kRelay: return SendMessage(HWND{static_cast<WORD>(wParam)}, kAsk, 41, 0);
    case kEcho: PostMessage(HWND{static_cast<WORD>(wParam)}, kEchoed, self.value, lParam); return 0;
    case kStall: std::this_thread::sleep_for(std::chrono::milliseconds(400)); return 1;
    case kLook:
        // Served by the program's thread only while it waits for this one to
        // end: the window is being destroyed by then.
        SendMessage(HWND{static_cast<WORD>(wParam)}, kFind, 0, 0);
        // The or keeps a hit made by either thread, so a later miss cannot hide it.
        FoundWhileStopping = FoundWhileStopping || FindWindow("TestService", nullptr);
        return 0;
    case WM_DDE_INITIATE: ++Broadcasts; return 0;
    default: return 0;
    }
}

LRESULT LOCALPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kAsk) {
        // Doubling, where THREADPROC adds one, shows which procedure answered; -1 shows the right
        // one running on the wrong thread.
        return OnProgramThread() ? static_cast<LRESULT>(wParam * 2) : -1;
    }
    if (message == WM_DDE_INITIATE) {
        ++Broadcasts;
        return 0;
    }
    if (message == kFind) {
        // Tells a lookup that found nothing from one that never ran.
        LookedWhileStopping = true;
        FoundWhileStopping = FoundWhileStopping || FindWindow("TestService", nullptr);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ThreadWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASS wc;
        wc.lpfnWndProc = LOCALPROC;
        wc.lpszClassName = "ThreadWindowTestLocal";
        RegisterClass(wc); // once per process; later calls find it taken
        local_ =
            CreateWindow("ThreadWindowTestLocal", "", 0, 0, 0, 10, 10, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        served_ = CreateThreadWindow("TestService", THREADPROC);
        ASSERT_TRUE(local_);
        ASSERT_TRUE(served_);
    }
    void TearDown() override {
        DestroyThreadWindow(served_);
        DestroyWindow(local_);
        // The limit is not tied to a window, so the 50 ms of the timeout test would otherwise
        // reach later tests.
        SetCrossThreadWaitForTesting(0);
    }
    HWND local_;
    HWND served_;
};

TEST_F(ThreadWindowTest, SendsRunOnTheWindowsOwnThreadAndSendsBackAreServed) {
    EXPECT_EQ(SendMessage(served_, kAsk, 6, 0), 7);
    EXPECT_TRUE(ServedElsewhere);
    EXPECT_EQ(SendMessage(served_, kRelay, local_.value, 0), 82)
        << "the program's window answered on its thread";
    EXPECT_EQ(FindWindow("testservice", nullptr), served_) << "found by its class";
    EXPECT_FALSE(FindWindow("NoSuchClass", nullptr));
}

TEST_F(ThreadWindowTest, PostsCrossBothWays) {
    ASSERT_EQ(PostMessage(served_, kEcho, local_.value, 1234), TRUE);
    MSG msg;
    bool echoed = false;
    // The echo arrives at a time of the other thread's choosing, so the queue is polled, for at
    // most 500 turns, and the test fails rather than hangs if nothing comes.
    for (int turn = 0; turn < 500 && !echoed; ++turn) {
        echoed = PeekMessage(&msg, local_, kEchoed, kEchoed, PM_REMOVE) == TRUE;
        if (!echoed) {
            WaitMessageFor(10);
        }
    }
    // Fatal, because msg holds nothing to compare unless the echo was taken.
    ASSERT_TRUE(echoed);
    EXPECT_EQ(msg.lParam, 1234);
    EXPECT_EQ(msg.wParam, served_.value);
}

TEST_F(ThreadWindowTest, ABroadcastReachesEveryTopLevelWindow) {
    Broadcasts = 0;
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, local_.value, 0);
    // One count from each window procedure. The broadcast is sent, not posted, so both have
    // answered by now.
    EXPECT_EQ(Broadcasts, 2);
}

TEST_F(ThreadWindowTest, AnAnswerThatDoesNotComeInTimeReadsAsNone) {
    // 50 ms is well short of the 400 ms that kStall sleeps, so the send gives up and reads 0
    // instead of the late answer 1.
    SetCrossThreadWaitForTesting(50);
    EXPECT_EQ(SendMessage(served_, kStall, 0, 0), 0);
}

TEST_F(ThreadWindowTest, AWindowBeingDestroyedIsNoLongerFound) {
    FoundWhileStopping = false;
    LookedWhileStopping = false;
    // Posted, so that this thread can go on to destroy the window while the other handles kLook. A
    // send would finish the lookup before the destruction began.
    ASSERT_EQ(PostMessage(served_, kLook, local_.value, 0), TRUE);
    DestroyThreadWindow(served_);
    // Without this, the next check would pass even if nobody had looked.
    EXPECT_TRUE(LookedWhileStopping);
    EXPECT_FALSE(FoundWhileStopping) << "found by its class while its thread was ending";
    EXPECT_FALSE(FindWindow("TestService", nullptr));
    EXPECT_FALSE(IsThreadWindow(served_));
    served_ = CreateThreadWindow("TestService", THREADPROC); // for TearDown
}

TEST(Atoms, CountUsesAndIgnoreCase) {
    const ATOM first = GlobalAddAtom("PROGMAN");
    ASSERT_NE(first, 0);
    EXPECT_EQ(GlobalAddAtom("progman"), first);
    char name[16];
    EXPECT_EQ(GlobalGetAtomName(first, name, sizeof name), 7U);
    EXPECT_STREQ(name, "PROGMAN");
    // Room for three characters and the terminator: "PRO".
    EXPECT_EQ(GlobalGetAtomName(first, name, 4), 3U) << "cut to the buffer";
    // Zero means success here and the atom itself means failure. The two adds above count as two
    // uses, so the name lasts until the second delete.
    EXPECT_EQ(GlobalDeleteAtom(first), 0);
    EXPECT_GT(GlobalGetAtomName(first, name, sizeof name), 0U) << "one use left";
    EXPECT_EQ(GlobalDeleteAtom(first), 0);
    EXPECT_EQ(GlobalGetAtomName(first, name, sizeof name), 0U);
    EXPECT_EQ(GlobalDeleteAtom(first), first) << "gone";
    EXPECT_EQ(GlobalAddAtom(""), 0);
    EXPECT_EQ(GlobalAddAtom(std::string(300, 'a').c_str()), 0);
}

TEST(SharedBlocks, CarryACommandUntilFreed) {
    const HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GHND, 16);
    ASSERT_TRUE(block);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[15], '\0');
    // Fifteen characters and the terminator fill the 16 bytes exactly; a longer command needs a
    // larger block.
    std::strcpy(bytes, "[CreateGroup()]");
    EXPECT_EQ(GlobalUnlock(block), FALSE) << "no lock left";
    EXPECT_EQ(GlobalSize(block), 16U);
    EXPECT_STREQ(static_cast<char*>(GlobalLock(block)), "[CreateGroup()]");
    // An empty handle means the block was freed, even with the lock of the line above still on it;
    // a failed free hands the handle back, as the last line checks.
    EXPECT_FALSE(GlobalFree(block));
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block);
}

} // namespace
