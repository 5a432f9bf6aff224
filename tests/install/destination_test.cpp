// The destination: the path check as a table, and the main flow driven like a
// user through the dialog, its checks and its messages.

#include "install/install.h"
#include "platform/core/user.h"
#include "platform/dde/progman.h"
#include "platform/kernel/dos.h"
#include "platform/kernel/instance.h"
#include "platform/start/application.h"
#include "tests/install/install_fixture.h"
#include "tests/support/compressed_files.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

using Messages = std::vector<MessageBoxRecord>;

constexpr UINT kWarning = MB_OK | MB_ICONEXCLAMATION;

class DestinationTest : public InstallTest {};

// The result is 0 for an acceptable path, otherwise the place of the first character that fails,
// counted from 1. In C:\COIN, tab, WISE the root takes places 1 to 3 and COIN takes 4 to 7, so the
// tab gives 8. An empty path fails at 1, where its drive letter would be.
TEST_F(DestinationTest, CheckDestinationPathNamesTheFirstFailingCharacter) {
    struct Case {
        const char* path;
        int result;
    } const cases[] = {
        {"C:\\COINWISE", 0},
        {"D:\\APPS\\", 0},
        {"C:\\", 0},
        {"C:", 0}, // one or two characters that pass are accepted
        {"C", 0},
        {"", 1},
        {"Q:\\COINWISE", 1}, // no such drive
        {"c:\\COINWISE", 1}, // drives are capitals: the field makes them so
        {"\x01:\\X", 1},     // unprintable at once
        {"CX\\COINWISE", 2},
        {"C:COINWISE", 3},
        {"C:/COINWISE", 3},
        {"C:\\COIN\tWISE", 8},
        {"C:\\COIN\xE9WISE", 8}, // outside 7-bit ASCII
        {"C:\\COIN\x7FWISE", 8}, // DEL, a control character
        {"C:\\COINWISE\x7F", 12},
        {"C:\\MY APPS (1)", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckDestinationPath(c.path), c.result) << '"' << c.path << '"';
    }
    // The root's 3 characters and 62 more make 65, the most the dialog's field takes, so what can
    // be typed is not refused for its length.
    const std::string longest = "C:\\" + std::string(62, 'A');
    EXPECT_EQ(CheckDestinationPath(longest.c_str()), 0);
}

// The folder is the module's path up to and including its last backslash, and it may have 65
// characters. Root, 61 letters and a backslash make 3 + 61 + 1 = 65 and pass; one letter more
// makes 66 and is refused, however short the module's own name is.
TEST_F(DestinationTest, TheDiskMustBeInAFolderSourceDirHolds) {
    const std::string longest = "S:\\" + std::string(61, 'D') + "\\"; // 65 characters and a terminator
    struct Case {
        std::string module;
        const char* sourceDir; // nullptr: refused
    } const cases[] = {
        {"S:\\install", "S:\\"},
        {longest + "install", longest.c_str()},
        {"S:\\" + std::string(62, 'D') + "\\install", nullptr},
        {"S:\\" + std::string(70, 'D') + "\\" + std::string(8, 'D') + "\\install", nullptr},
    };
    for (const Case& c : cases) {
        // A known value beforehand shows that a refusal leaves SourceDir as it was, neither cut
        // short nor half written.
        std::strcpy(SourceDir, "unchanged");
        Driver driver;
        EXPECT_EQ(SetSourceDir(c.module.c_str()), c.sourceDir != nullptr) << c.module;
        EXPECT_STREQ(SourceDir, c.sourceDir ? c.sourceDir : "unchanged") << c.module;
        const Messages expected =
            c.sourceDir ? Messages{}
                        : Messages{{HWND{},
                                    "Cannot read the installation files from a directory longer than 65 "
                                    "characters. Copy them to a shorter path and run Install again...",
                                    "File Error", kWarning}};
        EXPECT_EQ(Describe(driver.TakeMessages()), Describe(expected)) << c.module;
    }
}

TEST_F(DestinationTest, TheDefaultDestinationIsInstalledAndGroupedInOneGo) {
    ASSERT_TRUE(StartProgramManager());
    Driver driver;
    User user(driver);
    // The step is only stored here. It runs inside RunInstallation, from the user's timer, once
    // the destination dialog is visible and one of its controls has the focus.
    user.Then([](Driver& d) {
        EXPECT_EQ(d.Text(105), "C:\\COINWISE");
        EXPECT_EQ(d.Caption(), "Coinwise");
        EXPECT_EQ(d.FocusId(), 105);
        EXPECT_EQ(d.AccessibleName(105), "Copy to:");
        d.Click(IDOK);
    });
    RunInstallation(HINSTANCE{1});
    EXPECT_EQ(Describe(driver.TakeMessages()),
              Describe({{HWND{}, "Installation is complete", "Coinwise", MB_OK}}));
    EXPECT_EQ(Installed(), (std::vector<std::string>{"coinwise.exe", "coinwise.hlp", "readme.txt"}));
    // The disk holds the program and the help file compressed, each in a different format, and the
    // read-me plain. The installed bytes have to be the expanded ones in every case.
    EXPECT_EQ(compressed::Read(Native("drive_c/COINWISE/coinwise.exe")), kProgram);
    EXPECT_EQ(compressed::Read(Native("drive_c/COINWISE/coinwise.hlp")), kHelp);
    EXPECT_EQ(compressed::Read(Native("drive_c/COINWISE/readme.txt")), kReadMe);
    EXPECT_STREQ(DestDir, "C:\\COINWISE\\");
}

TEST_F(DestinationTest, AnExistingDirectoryGoesStraightToCopying) {
    ASSERT_TRUE(QDir(QString::fromStdString(Native("drive_d"))).mkpath("APPS"));
    ASSERT_TRUE(StartProgramManager());
    Driver driver;
    User user(driver);
    user.Then([](Driver& d) {
        d.Type(105, "d:\\apps\\");
        EXPECT_EQ(d.Text(105), "D:\\APPS\\") << "typed letters become capitals";
        d.Click(IDOK);
    });
    RunInstallation(HINSTANCE{1});
    EXPECT_EQ(Describe(driver.TakeMessages()),
              Describe({{HWND{}, "Installation is complete", "Coinwise", MB_OK}}));
    EXPECT_EQ(Installed("drive_d/APPS"),
              (std::vector<std::string>{"coinwise.exe", "coinwise.hlp", "readme.txt"}));
    EXPECT_STREQ(DestDir, "D:\\APPS\\") << "one trailing backslash dropped, then one appended";
}

TEST_F(DestinationTest, PathMistakesAreToldAndTheDialogStays) {
    struct Case {
        const char* typed;
        const char* text; // nullptr: the beep alone
    } const cases[] = {
        {"", "Drive incorrect"},
        {"Q:\\COINWISE", "Drive incorrect"},
        {"CX\\COINWISE", "Missing ':'"},
        {"C:COINWISE", "Missing '\\'"},
    };
    Driver driver;
    User user(driver);
    // One step goes through all the cases because the same dialog stays up throughout. A refusal
    // that closed it and put up another would call for a second step, which is not given, and User
    // would report a failure.
    user.Then([&](Driver& d) {
        for (const Case& c : cases) {
            // The field starts with the default destination, so the empty case has to be reached
            // by hand: a typed letter replaces the text and Backspace removes the letter.
            if (*c.typed) {
                d.Type(105, c.typed);
            } else {
                d.Type(105, "X");
                d.Key(Qt::Key_Backspace);
            }
            d.Click(IDOK);
            EXPECT_EQ(Describe(d.TakeMessages()), Describe({{HWND{}, c.text, "Data Entry", kWarning}}))
                << c.typed;
            EXPECT_EQ(d.TakeBeeps(), 1) << c.typed;
            EXPECT_EQ(d.FocusId(), 105) << c.typed;
            EXPECT_TRUE(IsWindowVisible(d.Dialog())) << c.typed;
        }
        d.Click(IDCANCEL);
    });
    RunInstallation(HINSTANCE{1});
    EXPECT_TRUE(driver.TakeMessages().empty()) << "Cancel ends it without a word";
    EXPECT_TRUE(Installed().empty());
}

TEST_F(DestinationTest, TheFieldTakesSixtyFiveCharacters) {
    Driver driver;
    User user(driver);
    user.Then([](Driver& d) {
        d.Type(105, "C:\\" + std::string(70, 'A'));
        EXPECT_EQ(d.Text(105), "C:\\" + std::string(62, 'A'));
        d.Click(IDCANCEL);
    });
    RunInstallation(HINSTANCE{1});
    EXPECT_EQ(user.DestinationDialogsSeen(), 1);
}

TEST_F(DestinationTest, TheLongestDestinationIsInstalledAndGrouped) {
    // 65 characters, with a blank, a comma and parentheses for the commands
    // to keep inside their arguments.
    const std::string folder = "MY APPS, (ALL)" + std::string(48, 'X');
    const std::string path = "C:\\" + folder;
    // 3 for the root, 14 for the words and signs and 48 for the X's. The check stops the test if
    // an edited name moves it off the limit.
    ASSERT_EQ(path.size(), 65U);
    ASSERT_TRUE(StartProgramManager());
    Driver driver;
    User user(driver);
    user.Then(Enter(path));
    RunInstallation(HINSTANCE{1});
    EXPECT_EQ(Describe(driver.TakeMessages()),
              Describe({{HWND{}, "Installation is complete", "Coinwise", MB_OK}}));
    EXPECT_EQ(Installed("drive_c/" + folder),
              (std::vector<std::string>{"coinwise.exe", "coinwise.hlp", "readme.txt"}));
    EXPECT_EQ(QDir(QString::fromStdString(Native("data/applications"))).entryList(QDir::Files).size(), 3);
}

TEST_F(DestinationTest, ADestinationProgramManagerCannotTakeIsToldBeforeAnythingIsCopied) {
    // Each quote doubles in the commands: the help item's would pass 128
    // characters.
    const std::string path = "C:\\" + std::string(50, '"');
    // Program Manager is running, so the refusal can only come from the length. The path has 53
    // characters and fits the field, but the help item's command would need 9 for "[AddItem(", 2
    // for the enclosing quotes, 116 for the file's path with its 50 quotes doubled, and 16 for the
    // comma, the title and ")]": 143 in all.
    ASSERT_TRUE(StartProgramManager());
    Driver driver;
    User user(driver);
    user.Then(Enter(path)).Then([&](Driver& d) {
        EXPECT_EQ(d.Text(105), path);
        d.Click(IDCANCEL);
    });
    RunInstallation(HINSTANCE{1});
    EXPECT_EQ(Describe(driver.TakeMessages()),
              Describe({{HWND{},
                         "Directory " + path + " is too long for Program Manager. Select another directory..",
                         "Drive", kWarning}}));
    // The length is checked before the directory is made, so a refused destination leaves no
    // folder behind.
    EXPECT_FALSE(QDir(QString::fromStdString(Native("drive_c/" + std::string(50, '"')))).exists());
}

TEST_F(DestinationTest, AMissingParentIsToldWithThePathAndTheDialogComesBackWithIt) {
    Driver driver;
    User user(driver);
    // NO does not exist, and the installer makes only the last folder of a path, so SUCH has
    // nowhere to go.
    user.Then(Enter("C:\\NO\\SUCH")).Then([](Driver& d) {
        EXPECT_EQ(d.Text(105), "C:\\NO\\SUCH");
        d.Click(IDCANCEL);
    });
    RunInstallation(HINSTANCE{1});
    EXPECT_EQ(Describe(driver.TakeMessages()),
              Describe({{HWND{}, "Cannot create directory C:\\NO\\SUCH. Select another drive..", "Drive",
                         kWarning}}));
    EXPECT_FALSE(QDir(QString::fromStdString(Native("drive_c/NO"))).exists());
}

TEST_F(DestinationTest, ADriveWithTooLittleRoomIsToldAndAnotherMayBeChosen) {
    // The last three numbers multiply to the free bytes: 149 * 2 * 512 = 152576, 1 KB short of
    // what is required.
    const DiskFree almost{0, 149, 2, 512}; // 149 KB
    SetDiskFreeForTesting('C', &almost);
    Driver driver;
    User user(driver);
    user.Then(PressOk()).Then([](Driver& d) {
        // 150 * 2 * 512 = 153600 bytes, so the limit itself is enough.
        const DiskFree enough{0, 150, 2, 512}; // 150 KB passes
        SetDiskFreeForTesting('C', &enough);
        d.Click(IDOK);
    });
    user.OnCopy(PressCancel()); // the first answer, Yes, stops the copy
    RunInstallation(HINSTANCE{1});
    // Cancelling the copy asks a question of its own, so the list may hold more than the space
    // warning and only its first entry is compared.
    const Messages messages = driver.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(Describe({messages[0]}),
              Describe({{HWND{}, "Not enough space on 'C' Drive. Select another drive..", "Drive Space",
                         kWarning}}));
    EXPECT_EQ(user.DestinationDialogsSeen(), 2);
}

TEST_F(DestinationTest, TheRoomIsMeasuredOnTheFileSystemThatWillHoldTheFiles) {
    // A folder of the drive that is another file system, one with no room at
    // all, while the drive's own has plenty.
    ASSERT_EQ(::symlink("/proc", Native("drive_c/MOUNTED").c_str()), 0);
    // No figures are set for C here, so the room is really measured. COINWISE does not exist yet
    // under the link, so the measure has to come from the folder that will hold it. Making a
    // folder in /proc would fail with a different message, so this one also shows that the room is
    // checked first.
    Driver driver;
    User user(driver);
    user.Then(Enter("C:\\MOUNTED\\COINWISE")).Then(PressCancel());
    RunInstallation(HINSTANCE{1});
    EXPECT_EQ(Describe(driver.TakeMessages()),
              Describe({{HWND{}, "Not enough space on 'C' Drive. Select another drive..", "Drive Space",
                         kWarning}}));
}

TEST_F(DestinationTest, ABigDrivePasses) {
    // 131072 * 64 * 512 is 2 to the power 17 + 6 + 9 = 32. Kept in 32 bits it would wrap to 0, and
    // a drive with plenty of room would be taken for a full one.
    const DiskFree big{0, 131072, 64, 512}; // 4 GB: 0 in a 32-bit product
    SetDiskFreeForTesting('C', &big);
    Driver driver;
    User user(driver);
    user.Then(PressOk());
    RunInstallation(HINSTANCE{1}); // no Program Manager: the group fails
    const Messages messages = driver.TakeMessages();
    // Exactly one message, and it belongs to the step after copying, so the space check let the
    // drive through.
    ASSERT_EQ(messages.size(), 1U) << Describe(messages);
    EXPECT_EQ(messages[0].caption, "Install Error");
    EXPECT_EQ(Installed().size(), 3U);
}

TEST_F(DestinationTest, WithoutProgramManagerTheInstallErrorFollowsTheCopy) {
    Driver driver;
    User user(driver);
    user.Then(PressOk());
    RunInstallation(HINSTANCE{1});
    EXPECT_EQ(
        Describe(driver.TakeMessages()),
        Describe({{HWND{},
                   "Problem adding application(s) to Windows Program Manager.. Check system disks and run "
                   "Install again...",
                   "Install Error", kWarning}}));
}

TEST_F(DestinationTest, AFileMissingFromTheDiskIsAFileErrorAndEarlierFilesStay) {
    // The files are copied in the order program, help, read-me. With the second gone, the first is
    // already in place and the third is never reached.
    ASSERT_EQ(std::remove(Native("disk/coinwise.hlp").c_str()), 0);
    ASSERT_TRUE(StartProgramManager());
    Driver driver;
    User user(driver);
    user.Then(PressOk());
    RunInstallation(HINSTANCE{1});
    EXPECT_EQ(
        Describe(driver.TakeMessages()),
        Describe({{HWND{},
                   "An error has occurred during File copying. Check system disks and run Install again...",
                   "File Error", kWarning}}));
    EXPECT_EQ(Installed(), std::vector<std::string>{"coinwise.exe"});
    // Program Manager is running, so this folder would be there had the group been asked for.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Native("data/applications"))))
        << "no group after a failure";
}

TEST_F(DestinationTest, BothDialogsAreCentredAThirdOfTheWayDown) {
    Driver driver;
    User user(driver);
    // Shared by both dialogs. A failed ASSERT leaves only the lambda, so the step still presses
    // its button and the installation can end.
    auto centred = [](Driver& d) {
        RECT rect;
        ASSERT_TRUE(GetWindowRect(d.Dialog(), &rect));
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        // Placed before it is shown, when the desktop's frame is not known
        // yet: within the frame's few pixels.
        EXPECT_NEAR(rect.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, 4);
        // A third of the free height goes above the dialog: 240 high on a screen of 600 leaves
        // 360, so its top is at 120, where true centring would give 180.
        EXPECT_NEAR(rect.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 3, 4);
        EXPECT_EQ(d.Caption(), "Coinwise");
    };
    user.Then([&](Driver& d) {
        centred(d);
        d.Click(IDOK);
    });
    user.OnCopy([&](Driver& d) {
        centred(d);
        d.Click(IDCANCEL);
    });
    RunInstallation(HINSTANCE{1});
}

TEST_F(DestinationTest, ASecondCopyDoesNothingVisible) {
    const std::string lock = Native("runtime/coinwise-install.lock");
    const int other = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    // An flock belongs to the opened file, not to the process, so this descriptor shuts out the
    // one WinMain opens although both are in the same process.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0); // the copy already running
    Driver driver;
    User user(driver);
    EXPECT_EQ(WinMain(HINSTANCE{1}, HINSTANCE{}, "", SW_SHOWNORMAL), 0);
    EXPECT_EQ(WinMain(HINSTANCE{1}, HINSTANCE{1}, "", SW_SHOWNORMAL), 0);
    ::close(other);
    EXPECT_EQ(user.DestinationDialogsSeen(), 0);
    EXPECT_TRUE(driver.TakeMessages().empty());
}

TEST_F(DestinationTest, TheLockIsLetGoWhenTheInstallerEnds) {
    // The class DDEClient is registered already, so WinMain ends early,
    // holding the lock until then.
    EXPECT_EQ(WinMain(HINSTANCE{1}, HINSTANCE{}, "", SW_SHOWNORMAL), 0);
    const int next = ::open(Native("runtime/coinwise-install.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(next, 0);
    // The lock is asked for without waiting, so success means that WinMain's own descriptor no
    // longer holds it.
    EXPECT_EQ(::flock(next, LOCK_EX | LOCK_NB), 0) << "the next run may start";
    ::close(next);
}

} // namespace
