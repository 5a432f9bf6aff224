// What every test program's main() promises: a message box no test expected is
// a failure naming it, answered at once, and a driver hands the watching back
// to whoever had it.

#include "platform/core/observe.h"
#include "platform/core/user.h"
#include "tests/support/driver.h"
#include "tests/support/test_main.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(UnexpectedBox, FailsTheTestNamingTextAndCaption) {
    EXPECT_NONFATAL_FAILURE(MessageBox(HWND{}, "Number is too large!", "Data Entry Error", MB_OK),
                            "unexpected message box \"Number is too large!\" (Data Entry Error)");
}

// Answered at once with its first button; the test goes on instead of waiting
// for a click that never comes.
TEST(UnexpectedBox, IsAnsweredAtOnceWithItsFirstButton) {
    ::testing::TestPartResultArray failures;
    int ok = 0;
    int yes = 0;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        ok = MessageBox(HWND{}, "First", "One", MB_OK | MB_ICONEXCLAMATION);
        yes = MessageBox(HWND{}, "Second", "Two", MB_YESNO);
    }
    EXPECT_EQ(ok, IDOK);
    EXPECT_EQ(yes, IDYES);
    ASSERT_EQ(failures.size(), 2);
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
    EXPECT_NE(std::string(failures.GetTestPartResult(1).message()).find("\"Second\" (Two)"),
              std::string::npos);
}

// Drivers nest, each putting back the observer it found; after the last one an
// unexpected box fails again rather than being shown for real.
TEST(DriverObserver, PutsBackTheObserverItFound) {
    ASSERT_EQ(GetObserver(), UnexpectedBoxObserver());
    {
        Driver outer;
        EXPECT_EQ(GetObserver(), &outer.Observed());
        {
            Driver inner;
            EXPECT_EQ(GetObserver(), &inner.Observed());
        }
        EXPECT_EQ(GetObserver(), &outer.Observed());
        EXPECT_EQ(MessageBox(HWND{}, "Expected", "Here", MB_OK), IDOK);
        EXPECT_EQ(outer.TakeMessages().size(), 1u);
    }
    EXPECT_EQ(GetObserver(), UnexpectedBoxObserver());
    EXPECT_NONFATAL_FAILURE(MessageBox(HWND{}, "After", "Driver", MB_OK), "\"After\" (Driver)");
}

} // namespace
