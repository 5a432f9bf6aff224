// Copying the disk: each file shown as it is copied, compressed files
// expanded under the names their headers record, failures and Cancel.

#include "install/install.h"
#include "platform/core/user.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/lz.h"
#include "tests/install/install_fixture.h"
#include "tests/support/compressed_files.h"

#include <QDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Copies a small installation disk into a destination folder with CopyFiles and checks the result
// code, the files left there and the dialog on the way. PutOnDisk changes the source, the global
// DestDir names the destination, and Installed lists what arrived. The files are copied in the
// order of this list, so a failure or a Cancel leaves the ones before it. Callbacks that run
// whenever the copy serves its message queue play the user.
const std::vector<std::string> kAllFiles = {"coinwise.exe", "coinwise.hlp", "readme.txt"};

class CopyTest : public InstallTest {
protected:
    void SetUp() override {
        InstallTest::SetUp();
        ASSERT_TRUE(QDir(QString::fromStdString(Native("drive_c"))).mkpath("COINWISE"));
        std::strcpy(DestDir, "C:\\COINWISE\\");
    }
};

TEST_F(CopyTest, EveryFileIsShownAndExpanded) {
    Driver driver;
    std::vector<std::string> shown;
    // What the copy dialog names whenever the queue is served: before each
    // file, the one before it.
    User user(driver);
    user.OnCopy([&](Driver& d) { shown.push_back(d.Text(106)); });
    EXPECT_EQ(CopyFiles(), kCopied);
    // The queue is served once before each of the three files and not after the last, so
    // readme.txt is never seen.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "coinwise.exe", "coinwise.hlp"}));
    EXPECT_EQ(Installed(), kAllFiles);
    EXPECT_EQ(compressed::Read(Native("drive_c/COINWISE/coinwise.exe")), kProgram);
    EXPECT_EQ(compressed::Read(Native("drive_c/COINWISE/coinwise.hlp")), kHelp);
    EXPECT_EQ(compressed::Read(Native("drive_c/COINWISE/readme.txt")), kReadMe);
    EXPECT_EQ(::access(Native("drive_c/COINWISE/coinwise.exe").c_str(), X_OK), 0) << "the program may be run";
    EXPECT_FALSE(IsWindow(GetParent(GetFocus()))) << "the copy dialog is gone";
    EXPECT_TRUE(driver.TakeMessages().empty());
}

// The name in the header wins over the one on the disk: readme.txt arrives as notes.txt. A
// recorded name of two dots is not used, and that file keeps its disk name.
TEST_F(CopyTest, AFileLandsUnderTheNameItsHeaderRecords) {
    PutOnDisk("readme.txt", compressed::Kwaj(kReadMe, "notes", "txt"));
    PutOnDisk("coinwise.hlp", compressed::Kwaj(kHelp, "..", "hlp")); // no way out of the destination
    EXPECT_EQ(CopyFiles(), kCopied);
    EXPECT_EQ(Installed(), (std::vector<std::string>{"coinwise.exe", "coinwise.hlp", "notes.txt"}));
    EXPECT_EQ(compressed::Read(Native("drive_c/COINWISE/notes.txt")), kReadMe);
    // The parent of the destination, where two dots would lead, must hold no file.
    EXPECT_EQ(QDir(QString::fromStdString(Native("drive_c"))).entryList(QDir::Files), QStringList{});
}

// Each case breaks a different file in the copy order, so the list left shows that the copy stops
// there and does not go on to the rest. Twelve bytes end inside the 14-byte SZDD header; the
// 120-byte cut falls in the data behind it.
TEST_F(CopyTest, AMissingOrDamagedFileFailsAndEarlierFilesStay) {
    struct Case {
        const char* what;
        const char* file;
        std::string bytes; // empty: the file is missing
        std::vector<std::string> left;
    } const cases[] = {
        {"missing", "readme.txt", "", {"coinwise.exe", "coinwise.hlp"}},
        {"cut short",
         "coinwise.hlp",
         compressed::Szdd(std::string(200, 'h')).substr(0, 120),
         {"coinwise.exe"}},
        {"header cut short", "coinwise.exe", compressed::Szdd(kProgram).substr(0, 12), {}},
    };
    for (const Case& c : cases) {
        // Destination and disk are rebuilt for each case; files left from the one before would
        // blur what this copy did.
        QDir(QString::fromStdString(Native("drive_c/COINWISE"))).removeRecursively();
        ASSERT_TRUE(QDir(QString::fromStdString(Native("drive_c"))).mkpath("COINWISE"));
        PutOnDisk("coinwise.exe", compressed::Szdd(kProgram));
        PutOnDisk("coinwise.hlp", compressed::Kwaj(kHelp));
        PutOnDisk("readme.txt", kReadMe);
        ::unlink(Native(std::string("disk/") + c.file).c_str());
        if (!c.bytes.empty()) {
            PutOnDisk(c.file, c.bytes);
        }
        EXPECT_EQ(CopyFiles(), kCopyFailed) << c.what;
        EXPECT_EQ(Installed(), c.left) << c.what << ": nothing half-written stays";
    }
}

// A file cannot replace a folder of the same name, so readme.txt fails after the other two are in
// place. The flush failure strikes at the first file, and so nothing is left.
TEST_F(CopyTest, AFileThatCannotBePutInPlaceFailsTheCopy) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<std::string> left;
    } const cases[] = {
        {"a folder named readme.txt in the destination",
         [this] {
             ASSERT_TRUE(QDir(QString::fromStdString(Native("drive_c/COINWISE"))).mkpath("readme.txt"));
         },
         {"coinwise.exe", "coinwise.hlp"}},
        {"a full disk found when the program is flushed", [] { FailNextFlushForTesting(); }, {}},
    };
    for (const Case& c : cases) {
        QDir(QString::fromStdString(Native("drive_c/COINWISE"))).removeRecursively();
        ASSERT_TRUE(QDir(QString::fromStdString(Native("drive_c"))).mkpath("COINWISE"));
        // After the rebuild, because the first case puts its folder inside the destination.
        c.arrange();
        EXPECT_EQ(CopyFiles(), kCopyFailed) << c.what;
        EXPECT_EQ(Installed(), c.left) << c.what;
    }
}

// The icon is optional: absent or damaged, it leaves the result at kCopied, unlike the three main
// files. It gets no turn of the queue and no name in the dialog.
TEST_F(CopyTest, TheIconIsCopiedWhenTheDiskHasItAndNotMissedWhenNot) {
    const std::string picture = "\x89PNG\r\n\x1a\n" + std::string(100, 'p');
    struct Case {
        const char* what;
        std::string bytes; // empty: not on the disk
        std::vector<std::string> installed;
    } const cases[] = {
        {"whole", compressed::Szdd(picture), {"coinwise.exe", "coinwise.hlp", "coinwise.png", "readme.txt"}},
        {"not on the disk", "", kAllFiles},
        {"cut short", compressed::Szdd(picture).substr(0, 60), kAllFiles},
    };
    for (const Case& c : cases) {
        QDir(QString::fromStdString(Native("drive_c/COINWISE"))).removeRecursively();
        ASSERT_TRUE(QDir(QString::fromStdString(Native("drive_c"))).mkpath("COINWISE"));
        ::unlink(Native("disk/coinwise.png").c_str());
        if (!c.bytes.empty()) {
            PutOnDisk("coinwise.png", c.bytes);
        }
        Driver driver;
        std::vector<std::string> shown;
        User user(driver);
        user.OnCopy([&](Driver& d) { shown.push_back(d.Text(106)); });
        EXPECT_EQ(CopyFiles(), kCopied) << c.what;
        EXPECT_EQ(shown, (std::vector<std::string>{"", "coinwise.exe", "coinwise.hlp"}))
            << c.what << ": the copy dialog is served as before";
        EXPECT_EQ(Installed(), c.installed) << c.what << ": nothing half-written stays";
        if (c.installed.size() > kAllFiles.size()) {
            EXPECT_EQ(compressed::Read(Native("drive_c/COINWISE/coinwise.png")), picture);
        }
    }
}

TEST_F(CopyTest, CancelBeforeTheLastFileLeavesTheIconUncopied) {
    PutOnDisk("coinwise.png", compressed::Szdd("\x89PNG\r\n\x1a\n"));
    Driver driver; // answers Yes
    User user(driver);
    // coinwise.hlp is on show when the queue is served before readme.txt, so Cancel falls between
    // the two, and the two files already in place are kept.
    user.OnCopy([](Driver& d) {
        if (d.Text(106) == "coinwise.hlp") {
            d.Click(IDCANCEL);
        }
    });
    EXPECT_EQ(CopyFiles(), kCopyCancelled);
    EXPECT_EQ(Installed(), (std::vector<std::string>{"coinwise.exe", "coinwise.hlp"}))
        << "Cancel before the read-me stops before the icon too";
}

// Without a single byte there is no header to read; that does not count as damage, and the file is
// created empty.
TEST_F(CopyTest, AnEmptyFileOnTheDiskIsCopiedEmpty) {
    PutOnDisk("readme.txt", "");
    EXPECT_EQ(CopyFiles(), kCopied);
    EXPECT_EQ(Installed(), kAllFiles);
    EXPECT_EQ(compressed::Read(Native("drive_c/COINWISE/readme.txt")), "");
}

TEST_F(CopyTest, AReadOnlyDestinationFails) {
    // Permissions do not bind the superuser; the system's own folder does.
    const std::string folder = ::geteuid() == 0 ? std::string("/sys") : Native("drive_d");
    if (::geteuid() != 0) {
        // Mode 0555 lets the folder be listed and entered but not written.
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    }
    MapDrive('D', folder);
    std::strcpy(DestDir, "D:\\");
    EXPECT_EQ(CopyFiles(), kCopyFailed);
    ::chmod(Native("drive_d").c_str(), 0755);
    EXPECT_TRUE(Installed("drive_d").empty());
}

TEST_F(CopyTest, CancelAsksAndNoGoesOn) {
    Driver driver;
    driver.Observed().answer = [](const MessageBoxRecord&) { return static_cast<int>(IDNO); };
    User user(driver);
    int asked = 0;
    // Cancel is clicked at the first turn alone; clicking at every turn would bring up a box each
    // time.
    user.OnCopy([&](Driver& d) {
        if (asked++ == 0) {
            d.Click(IDCANCEL);
        }
    });
    EXPECT_EQ(CopyFiles(), kCopied);
    const auto messages = driver.TakeMessages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].text, "Installation is not complete! Are you sure you want to quit?");
    EXPECT_EQ(messages[0].caption, "Coinwise");
    EXPECT_EQ(messages[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(messages[0].owner) << "owned by the copy dialog";
    EXPECT_EQ(Installed(), kAllFiles);
    EXPECT_EQ(CancelRequested, 0);
}

// The first turn comes before the first file, so nothing is installed. The callback would click at
// a later turn too, so the single message shows there was none.
TEST_F(CopyTest, CancelWithYesStopsBeforeTheNextFile) {
    Driver driver; // answers Yes
    User user(driver);
    user.OnCopy([](Driver& d) { d.Click(IDCANCEL); });
    EXPECT_EQ(CopyFiles(), kCopyCancelled);
    EXPECT_EQ(driver.TakeMessages().size(), 1U);
    EXPECT_TRUE(Installed().empty());
    EXPECT_EQ(CancelRequested, 1);
}

} // namespace
