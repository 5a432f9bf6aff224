// Reading the known fields and writing every row back under the preset limits,
// on a small dialog of four entry fields and their unknown buttons.

#include "forms/forms.h"
#include "platform/core/observe.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "tests/support/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Runs the form engine on a live dialog and checks the values read, the texts written, the boxes,
// the beeps and the focus. Numbers pass through the global ValueSlots, one slot per table row:
// ReadFields fills them from the edit fields, and ComputeAndShow runs the computation that the
// table given to UseCalculators has for the command, then writes the rows back. SwitchUnknown
// moves the blank field. A test sets its inputs before the call, then takes what the driver
// gathered.
constexpr int kCommand = 600;

// clang-format off
constexpr FieldSpec kFields[] = {
    // id  minimum   length  class  format
    {10,   1.0,      4,      1,     "%-.0f"},  // a count
    {11,   0.001,    8,      2,     "%-.3f"},  // a rate
    {12,   0.01,     13,     5,     "%-.2f"},  // an amount
    {13,   -1.0E13,  20,     5,     "%-.2f"},  // a wide signed amount
};
// clang-format on
constexpr int kRows = 4;

// What the computation leaves in ValueSlots, row by row.
double Planned[kRows];
// A table computation is a plain function with no room for test data, so the results come through
// Planned, which a test must set before ComputeAndShow. The three arguments play no part.
void PlannedComputation(int, int, int) {
    std::copy(std::begin(Planned), std::end(Planned), ValueSlots);
}
// A command whose row has no computation.
constexpr int kCommandWithoutComputation = 601;

// clang-format off
constexpr CalculatorEntry kCalculators[] = {
    // command                     template  procedure  computation         help context  printout        key      fields  names
    {kCommand,                   nullptr,  nullptr,   PlannedComputation, 0,            kPrintsNothing, "form",  {},     {}},
    {kCommandWithoutComputation, nullptr,  nullptr,   nullptr,            0,            kPrintsNothing, "none",  {},     {}},
};
// clang-format on

// What a computation sees of the cursor and the mouse while it runs.
struct WhileComputing {
    bool ran = false;
    bool waitCursor = false;
    HWND capture{};
};
WhileComputing Seen;
void WatchingComputation(int, int, int) {
    Seen = {true, IsWaitCursorShown(), CaptureWindow()};
    ValueSlots[0] = 1.0E12; // out of the limits, so that a box follows
}
// The engine's table with just the watching computation.
constexpr CalculatorEntry kWatchingCalculators[] = {
    {kCommand, nullptr, nullptr, WatchingComputation, 0, kPrintsNothing, "watching", {}, {}}};

BOOL FORMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        LimitFieldTexts(dialog, kFields, kRows);
        return TRUE;
    }
    // The notification code is in the high word of lParam and the control id is all of wParam, the
    // 16-bit Windows layout; Win32 packs the code above the id in wParam.
    if (message == WM_COMMAND && HIWORD(lParam) == EN_UPDATE) {
        FilterField(dialog, kFields, kRows, static_cast<int>(wParam));
        return TRUE;
    }
    return FALSE;
}

using C = ControlClass;
constexpr DWORD kEntry = WS_BORDER | WS_GROUP | WS_TABSTOP;
// The ids repeat those of kFields, which Fill and the row loops use to find the controls. There
// are no button controls: SwitchUnknown is simply handed the ids 20 and 21.
constexpr ControlTemplate kControls[] = {
    {10, C::Edit, kEntry, "", 40, 4, 40, 12},
    {11, C::Edit, kEntry, "", 40, 20, 40, 12},
    {12, C::Edit, kEntry, "", 40, 36, 60, 12},
    {13, C::Edit, kEntry, "", 40, 52, 80, 12},
};
constexpr DialogTemplate kFormTemplate = {
    "Form", "Form", WS_POPUP | WS_VISIBLE | WS_CAPTION, {"MS Sans Serif", 8}, 0, 0, 130, 70, kControls};
constexpr const DialogTemplate* kDialogs[] = {&kFormTemplate};
constexpr ModuleResources kResources = {kDialogs, {}, {}, {}, {}};

using Boxes = std::vector<std::pair<std::string, std::string>>;

// The fixture and its dialog are new for every test, but Planned, Seen and ValueSlots are globals
// and carry over, so a test sets the ones it depends on.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetModuleResources(kResources);
        // Put back for every test, since one of them installs kWatchingCalculators.
        UseCalculators(kCalculators);
        dialog = CreateDialog(HINSTANCE{1}, "Form", HWND{}, FORMPROC);
        ASSERT_TRUE(dialog);
        driver.SetDialog(dialog);
        driver.Pump();
    }
    void TearDown() override {
        DestroyWindow(dialog);
        driver.Pump();
    }
    // Takes the boxes out of the driver, so that in a loop each case sees just its own. The owner
    // check cannot be an ASSERT, which needs a function returning void.
    Boxes Messages() {
        Boxes shown;
        for (const MessageBoxRecord& box : driver.TakeMessages()) {
            EXPECT_EQ(box.owner, dialog);
            shown.emplace_back(box.text, box.caption);
        }
        return shown;
    }
    void Fill(const char* count, const char* rate, const char* amount, const char* wide) {
        const char* texts[] = {count, rate, amount, wide};
        for (int k = 0; k < kRows; ++k) {
            SetDlgItemText(dialog, kFields[k].id, texts[k]);
        }
    }

    Driver driver;
    HWND dialog;
};

TEST_F(EngineTest, ReadsEveryKnownFieldAndSkipsTheUnknown) {
    // Field 12 is the unknown and is left blank. Were it read, the blank would be refused with a
    // box, as the next test shows for the rate.
    ValueSlots[2] = 77.0;
    Fill("12", "1e1", "", "-5.25");
    EXPECT_EQ(ReadFields(dialog, kFields, kRows, 12), 0);
    EXPECT_EQ(ValueSlots[0], 12.0);
    EXPECT_EQ(ValueSlots[1], 10.0);
    EXPECT_EQ(ValueSlots[2], 77.0) << "the unknown keeps its last value";
    EXPECT_EQ(ValueSlots[3], -5.25);
    EXPECT_TRUE(Messages().empty());
}

// The bad row gets the focus, one beep and one box. With 1e8 the format %-.3f gives 100000000.000,
// 13 characters for a length of 8. For the count of 0, slot 0 goes from the 3 of the case before
// to 0, so a value is stored before its minimum is checked.
TEST_F(EngineTest, StopsAtTheFirstBadFieldHavingStoredTheOnesBefore) {
    struct Case {
        const char* name;
        const char *count, *rate, *amount;
        double storedBefore; // ValueSlots[0] after the read
        int focus;
        const char* message;
    } const cases[] = {
        {"empty rate", "3", "", "5", 3.0, 11, "Please enter data!"},
        {"count below its minimum", "0", "1", "5", 0.0, 10, "Number is too small!"},
        {"rate of zero", "3", "0", "5", 3.0, 11, "Number is too small!"},
        {"a rate too long once formatted", "3", "1e8", "5", 3.0, 11, "Number is too large!"},
        {"an exponent beyond a double", "3", "1e999", "5", 3.0, 11, "Number is too large!"},
    };
    for (const Case& c : cases) {
        Fill(c.count, c.rate, c.amount, "1");
        ValueSlots[2] = -1.0;
        // No row has the id 99, so none is skipped as the unknown.
        EXPECT_EQ(ReadFields(dialog, kFields, kRows, 99), 1) << c.name;
        EXPECT_EQ(Messages(), (Boxes{{c.message, "Data Entry Error"}})) << c.name;
        EXPECT_EQ(driver.TakeBeeps(), 1) << c.name;
        EXPECT_EQ(ValueSlots[0], c.storedBefore) << c.name;
        EXPECT_EQ(ValueSlots[2], -1.0) << c.name << ": rows behind the bad one are not read";
        EXPECT_EQ(driver.FocusId(), c.focus) << c.name;
    }
}

// The wide row's own minimum of -1.0E13 lies below the preset lower limit, so -1.0E12 tests that
// limit alone; its text of 17 characters fits the length of 20.
TEST_F(EngineTest, WritesEveryRowBackInItsFormat) {
    Planned[0] = 8;
    Planned[1] = 8;
    Planned[2] = 1234.565;
    Planned[3] = -1.0E12; // the lower limit itself is inside
    // Success is 1 here, while ReadFields reports it as 0.
    EXPECT_EQ(ComputeAndShow(dialog, kFields, kRows, 12, 0, kCommand), 1);
    EXPECT_EQ(driver.Text(10), "8");
    EXPECT_EQ(driver.Text(11), "8.000");
    EXPECT_EQ(driver.Text(12), "1234.57");
    EXPECT_EQ(driver.Text(13), "-1000000000000.00");
    EXPECT_TRUE(Messages().empty());
}

// A row's own minimum and length apply besides the preset limits: 1.0E10 as %-.2f is
// 10000000000.00, 14 characters where 13 are allowed. NaN compares false with every bound, so
// tests for too small and too large alone would let it pass. Field 12 is the unknown, hence its
// different wording.
TEST_F(EngineTest, BlanksEachRowOutsideItsLimitsWithItsOwnMessage) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double planned[kRows];
        Boxes expected;
        const char* texts[kRows];
    } const cases[] = {
        {"the upper limit itself",
         {1, 1, 1, 1.0E12},
         {{"Number exceeds preset limits!", "Data Error"}},
         {"1", "1.000", "1.00", ""}},
        {"below the lower limit",
         {1, 1, 1, -1.0000001E12},
         {{"Number exceeds preset limits!", "Data Error"}},
         {"1", "1.000", "1.00", ""}},
        {"NaN in the unknown",
         {1, 1, nan, 1},
         {{"Unknown exceeds preset limits!", "Data Error"}},
         {"1", "1.000", "", "1.00"}},
        {"too long for its row",
         {1, 1, 1.0E10, 1},
         {{"Unknown exceeds preset limits!", "Data Error"}},
         {"1", "1.000", "", "1.00"}},
        {"below its minimum",
         {0.4, 1, 1, 1},
         {{"Number exceeds preset limits!", "Data Error"}},
         {"", "1.000", "1.00", "1.00"}},
        {"one box per failing row, in order",
         {0, 1, 2.0E12, -2.0E12},
         {{"Number exceeds preset limits!", "Data Error"},
          {"Unknown exceeds preset limits!", "Data Error"},
          {"Number exceeds preset limits!", "Data Error"}},
         {"", "1.000", "", ""}},
    };
    for (const Case& c : cases) {
        std::copy(std::begin(c.planned), std::end(c.planned), Planned);
        EXPECT_EQ(ComputeAndShow(dialog, kFields, kRows, 12, 0, kCommand), 0) << c.name;
        EXPECT_EQ(Messages(), c.expected) << c.name;
        EXPECT_EQ(driver.TakeBeeps(), static_cast<int>(c.expected.size())) << c.name;
        for (int k = 0; k < kRows; ++k) {
            EXPECT_EQ(driver.Text(kFields[k].id), c.texts[k]) << c.name << ", row " << k;
        }
    }
}

// The hourglass and the capture hold the user off for exactly the computation:
// both are there inside it, and both are gone before the first box and after
// the rows are written back.
TEST_F(EngineTest, TheHourglassAndTheCaptureLastAsLongAsTheComputation) {
    UseCalculators(kWatchingCalculators);
    Seen = {};
    std::vector<WhileComputing> atBoxes;
    // The hook runs while the box is up, which lets the test look between the end of the
    // computation and the return of ComputeAndShow.
    driver.Observed().onMessageBox = [&atBoxes](const MessageBoxRecord&) {
        atBoxes.push_back({true, IsWaitCursorShown(), CaptureWindow()});
    };
    ASSERT_FALSE(IsWaitCursorShown());
    ASSERT_FALSE(CaptureWindow());
    // The watching computation writes slot 0 alone; values left in the others by an earlier test
    // could add boxes of their own.
    ValueSlots[1] = ValueSlots[2] = ValueSlots[3] = 1.0;

    EXPECT_EQ(ComputeAndShow(dialog, kFields, kRows, 12, 0, kCommand), 0);
    EXPECT_TRUE(Seen.ran);
    EXPECT_TRUE(Seen.waitCursor);
    EXPECT_EQ(Seen.capture, dialog);
    ASSERT_EQ(atBoxes.size(), 1u);
    EXPECT_FALSE(atBoxes[0].waitCursor);
    EXPECT_FALSE(atBoxes[0].capture);
    EXPECT_FALSE(IsWaitCursorShown());
    EXPECT_FALSE(CaptureWindow());
    EXPECT_EQ(Messages(), (Boxes{{"Number exceeds preset limits!", "Data Error"}}));
}

TEST_F(EngineTest, ACommandWithoutAComputationIsAnErrorAndWritesNothingBack) {
    // 601 has a row with a null computation and 999 has no row at all; both must end alike.
    for (const int command : {kCommandWithoutComputation, 999}) {
        Fill("2", "3", "4", "5");
        // The slots differ from the texts, so a write-back would show: field 10 would turn from 2
        // to 20.
        ValueSlots[0] = 20;
        ValueSlots[1] = 30;
        ValueSlots[2] = 40;
        ValueSlots[3] = 50;
        std::size_t beepsBeforeBox = 0;
        driver.Observed().onMessageBox = [&](const MessageBoxRecord&) {
            beepsBeforeBox = driver.Observed().beeps.size();
        };
        EXPECT_EQ(ComputeAndShow(dialog, kFields, kRows, 12, 0, command), 0) << command;
        // The hook refers to beepsBeforeBox, which ends with this pass of the loop, so it is
        // removed first.
        driver.Observed().onMessageBox = nullptr;
        const std::vector<MessageBoxRecord> boxes = driver.TakeMessages();
        ASSERT_EQ(boxes.size(), 1u) << command << ": " << Describe(boxes);
        EXPECT_EQ(boxes[0].text, "This calculation is not available!");
        EXPECT_EQ(boxes[0].caption, "Data Error");
        EXPECT_EQ(boxes[0].owner, dialog);
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(beepsBeforeBox, 1u) << command << ": the beep comes first";
        EXPECT_EQ(driver.TakeBeeps(), 1) << command;
        EXPECT_FALSE(IsWaitCursorShown()) << command;
        for (int k = 0; k < kRows; ++k) {
            EXPECT_EQ(driver.Text(kFields[k].id), std::to_string(k + 2)) << command << ", row " << k;
        }
    }
}

// Button 21 belongs to field 11 and button 20 to field 10. Choosing 11 blanks it and saves its
// 2.5; choosing 10 next gives 2.5 back to field 11 and saves 5. The caller keeps the returned id
// and the saved text and passes both to the next call.
TEST_F(EngineTest, SwitchingTheUnknownTradesTextsWithTheSavedOne) {
    char saved[kSavedTextSize] = "";
    Fill("5", "2.5", "", "7");
    EnableWindow(GetDlgItem(dialog, 12), FALSE);
    int unknown = SwitchUnknown(dialog, 21, kFields, kRows, 12, saved);
    EXPECT_EQ(unknown, 11);
    EXPECT_STREQ(saved, "2.5");
    EXPECT_EQ(driver.Text(11), "");
    EXPECT_FALSE(driver.Enabled(11));
    EXPECT_TRUE(driver.Enabled(12));
    // Swapping here would replace the saved 2.5 with the blank text of field 11.
    unknown = SwitchUnknown(dialog, 21, kFields, kRows, unknown, saved);
    EXPECT_EQ(unknown, 11) << "the current unknown's button changes nothing";
    EXPECT_STREQ(saved, "2.5");
    unknown = SwitchUnknown(dialog, 20, kFields, kRows, unknown, saved);
    EXPECT_EQ(driver.Text(11), "2.5");
    EXPECT_STREQ(saved, "5");
}

} // namespace
