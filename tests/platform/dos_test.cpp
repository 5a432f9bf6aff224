// The disk services over the drive table, and the single-running-copy lock.

#include "platform/kernel/dos.h"
#include "platform/kernel/instance.h"
#include "platform/kernel/kernel.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Drive G stands for a fresh temporary folder, so the tests can call the disk services with DOS
// paths and check the results against the real folder. The drive table and the fixed free-space
// figures outlive a test, which is why TearDown clears them. The lock tests further down do
// without this fixture: they redirect the lock's folder and play the second process with a file
// opened on their own.
class DosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops before the mapping, so G never points at a folder that could not be made.
        ASSERT_TRUE(root_.isValid());
        MapDrive('G', root_.path().toStdString());
    }
    void TearDown() override {
        UnmapDrive('G');
        SetDiskFreeForTesting('G', nullptr);
    }
    // Deletes the folder when the fixture is destroyed, after TearDown has unmapped the drive.
    QTemporaryDir root_;
};

TEST_F(DosTest, OnlyMappedLettersAreDrives) {
    // Counts from 0, so G is 6 and the valid range is 0 to 25; -1 and 26 lie just outside it.
    EXPECT_EQ(GetDriveType('G' - 'A'), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType('Q' - 'A'), DRIVE_UNKNOWN);
    EXPECT_EQ(GetDriveType(-1), DRIVE_UNKNOWN);
    EXPECT_EQ(GetDriveType(26), DRIVE_UNKNOWN);
    DiskFree free;
    // Counts from 1 instead: 'A' is 65, so subtracting 64 makes Q 17.
    EXPECT_EQ(GetDiskFree('Q' - 64, &free), -1);
    EXPECT_EQ(GetDiskFree(0, &free), -1) << "drive numbers count from 1";
}

TEST_F(DosTest, FreeSpaceIsCountedPastFourGigabytes) {
    struct Case {
        DiskFree free;
        // The product of the last three figures, as in 150 * 2 * 512 = 153600; the first takes no
        // part.
        std::uint64_t bytes;
    } const cases[] = {
        {{0, 131072, 64, 512}, 4294967296ULL},         // exactly 4 GB: a 32-bit product is 0
        {{0, 4000000000U, 8, 512}, 16384000000000ULL}, // 16 TB
        {{0, 150, 2, 512}, 153600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FreeBytes(c.free), c.bytes);
    }
    DiskFree measured;
    ASSERT_EQ(GetDiskFree('G' - 64, &measured), 0) << "the real folder's drive";
    EXPECT_GT(measured.bytesPerSector, 0U);
    EXPECT_GT(measured.sectorsPerCluster, 0U);
    const DiskFree fixed{0, 10, 1, 512};
    // The small letter names the same drive. From here on G reports 10 * 1 * 512 = 5120 bytes,
    // whatever the real disk has.
    SetDiskFreeForTesting('g', &fixed);
    ASSERT_EQ(GetDiskFree('G' - 64, &measured), 0);
    EXPECT_EQ(FreeBytes(measured), 5120U);
}

TEST_F(DosTest, APathIsMeasuredOnTheFileSystemOfItsDeepestFolder) {
    // /proc is a file system of its own, with no room at all.
    ASSERT_EQ(::symlink("/proc", (root_.path().toStdString() + "/PROC").c_str()), 0);
    ASSERT_TRUE(QDir(root_.path()).mkpath("APPS"));
    struct Case {
        const char* path;
        bool roomy; // measured on the temporary folder's file system
    } const cases[] = {
        {"G:\\", true},
        {"G:\\APPS", true},
        {"G:\\NEW\\DEEPER", true}, // not there yet: the drive's root holds it
        {"G:\\PROC", false},
        {"G:\\PROC\\NEW\\DEEPER", false},
    };
    for (const Case& c : cases) {
        DiskFree free;
        ASSERT_EQ(GetDiskFreeOfPath(c.path, &free), 0) << c.path;
        // Only zero or not zero is compared, since the real amount differs between machines. The
        // link leads to /proc, so a path below it must read 0 even where its last folders do not
        // exist.
        EXPECT_EQ(FreeBytes(free) > 0, c.roomy) << c.path;
    }
    DiskFree free;
    EXPECT_EQ(GetDiskFreeOfPath("Q:\\APPS", &free), -1) << "no such drive";
    const DiskFree fixed{0, 10, 1, 512};
    SetDiskFreeForTesting('G', &fixed);
    // The same path measured 0 above, so 5120 can only come from the fixed figure.
    ASSERT_EQ(GetDiskFreeOfPath("G:\\PROC", &free), 0);
    EXPECT_EQ(FreeBytes(free), 5120U) << "a test's figure stands for the whole drive";
}

TEST_F(DosTest, DriveZIsTheWholeFileSystem) {
    MapDrive('Z', "/"); // as the platform maps it
    EXPECT_EQ(GetDriveType('Z' - 'A'), DRIVE_FIXED);
    EXPECT_EQ(DosPathToNative("Z:\\"), "/");
    // The names come back as the disk spells them, and the link itself is kept rather than
    // followed.
    EXPECT_EQ(DosPathToNative("Z:\\PROC\\SELF"), "/proc/self") << "names found whatever their case";
    EXPECT_EQ(DosPathToNative("Z:\\..\\proc"), "/proc") << "never above the root";
    EXPECT_EQ(NativePathToDos("/proc/self"), "Z:\\proc\\self");
    // Both G and Z hold this path; G's folder is the longer match, so the result is not a Z path.
    EXPECT_EQ(NativePathToDos(root_.path().toStdString() + "/APPS"), "G:\\APPS")
        << "the longest mapping wins";
    EXPECT_EQ(ChangeDirectory("Z:\\"), 0);
    EXPECT_EQ(MakeDirectory("Z:\\"), -1);
    DiskFree free;
    EXPECT_EQ(GetDiskFree('Z' - 64, &free), 0);
    // The last folder does not exist, so its parent /proc is measured.
    EXPECT_EQ(GetDiskFreeOfPath("Z:\\proc\\new", &free), 0);
    EXPECT_EQ(FreeBytes(free), 0U) << "measured on /proc";
}

TEST_F(DosTest, DirectoriesAreChangedToAndMadeOneLevelAtATime) {
    EXPECT_EQ(ChangeDirectory("G:\\APPS"), -1);
    // Only the last level is ever made, so APPS has to come first.
    EXPECT_EQ(MakeDirectory("G:\\APPS\\COINWISE"), -1) << "its parent is missing";
    EXPECT_EQ(MakeDirectory("G:\\APPS"), 0);
    EXPECT_EQ(MakeDirectory("G:\\APPS"), -1) << "already there";
    EXPECT_EQ(ChangeDirectory("G:\\APPS"), 0);
    EXPECT_STREQ(CurrentDirectory(), "G:\\APPS");
    EXPECT_TRUE(QDir(root_.path() + "/APPS").exists());
    EXPECT_EQ(MakeDirectory("Q:\\APPS"), -1);
    EXPECT_EQ(MakeDirectory("G:\\"), -1) << "a drive's root is there already";
}

TEST_F(DosTest, ADriveWhoseFolderIsNotThereYetIsMadeOnFirstUse) {
    const std::string fresh = root_.path().toStdString() + "/not/yet";
    MapDrive('H', fresh);
    DiskFree free;
    // Neither "not" nor "yet" exists before this, and the drive still answers.
    EXPECT_EQ(GetDiskFree('H' - 64, &free), 0);
    EXPECT_GT(FreeBytes(free), 0U);
    EXPECT_EQ(MakeDirectory("H:\\COINWISE"), 0);
    EXPECT_TRUE(QDir(QString::fromStdString(fresh + "/COINWISE")).exists());
    // TearDown unmaps G only.
    UnmapDrive('H');
}

TEST_F(DosTest, FilesOpenReadWriteAndClose) {
    OFSTRUCT record;
    const HFILE written = OpenFile("G:\\NOTE.TXT", &record, OF_CREATE | OF_WRITE);
    ASSERT_NE(written, HFILE_ERROR);
    // The record keeps the full DOS path, not the native one.
    EXPECT_STREQ(record.szPathName, "G:\\NOTE.TXT");
    EXPECT_EQ(WriteFile(written, "abc", 3), 3);
    EXPECT_EQ(CloseFile(written), TRUE);
    // OF_EXIST only asks whether the file is there and leaves nothing open to close.
    EXPECT_NE(OpenFile("G:\\note.txt", &record, OF_EXIST), HFILE_ERROR) << "names match whatever their case";
    const HFILE read = OpenFile("G:\\NOTE.TXT", &record, OF_READ);
    char buffer[8] = {};
    // Returns the three bytes there are, not the eight asked for. The zeroed buffer supplies the
    // terminator that the file lacks.
    EXPECT_EQ(ReadFile(read, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(CloseFile(read), TRUE);
    EXPECT_EQ(OpenFile("G:\\ABSENT.TXT", &record, OF_READ), HFILE_ERROR);
    // A missing file gives 2 and an unmapped drive gives 3 below, so a caller can tell them apart.
    EXPECT_EQ(record.nErrCode, 2);
    EXPECT_EQ(OpenFile("Q:\\X.TXT", &record, OF_READ), HFILE_ERROR);
    EXPECT_EQ(record.nErrCode, 3);
    EXPECT_EQ(CloseFile(HFILE_ERROR), FALSE);
    EXPECT_EQ(CloseFile(read), FALSE) << "closed already";
}

TEST_F(DosTest, OpenFileRefusesADirectoryAndEmptiesAFileItCreatesAgain) {
    ASSERT_TRUE(QDir(root_.path()).mkpath("FOLDER"));
    OFSTRUCT record;
    for (const UINT style :
         std::initializer_list<UINT>{OF_READ, OF_WRITE, OF_READWRITE, OF_CREATE | OF_WRITE, OF_EXIST}) {
        // Cleared each time, so that the 5 must come from this very call.
        record.nErrCode = 0;
        EXPECT_EQ(OpenFile("G:\\FOLDER", &record, style), HFILE_ERROR) << style;
        EXPECT_EQ(record.nErrCode, 5) << style;
    }
    const HFILE first = OpenFile("G:\\NOTE.TXT", &record, OF_CREATE | OF_WRITE);
    EXPECT_EQ(WriteFile(first, "a longer text", 13), 13);
    CloseFile(first);
    for (const UINT style : std::initializer_list<UINT>{OF_CREATE | OF_WRITE, OF_CREATE | OF_READWRITE}) {
        const HFILE again = OpenFile("G:\\NOTE.TXT", &record, style);
        ASSERT_NE(again, HFILE_ERROR) << style;
        EXPECT_EQ(WriteFile(again, "ab", 2), 2) << style;
        CloseFile(again);
        const HFILE read = OpenFile("G:\\NOTE.TXT", &record, OF_READ);
        char buffer[16] = {};
        // Creating again has to empty the file. Writing "ab" over the old 13 bytes without that
        // would leave "ablonger text".
        EXPECT_EQ(ReadFile(read, buffer, sizeof buffer), 2) << style << ": the old text is gone";
        EXPECT_STREQ(buffer, "ab") << style;
        CloseFile(read);
    }
}

TEST(SingleInstance, ASecondCopyIsKeptOut) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    // Copied, because changing the environment may invalidate the pointer from getenv.
    const std::string saved = before ? before : "";
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);

    // Another process's lock, as an open file of its own holds it.
    const std::string path = runtime.path().toStdString() + "/lock-test.lock";
    const int other = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    // A flock belongs to the open file, not to the process, so a second open here conflicts just
    // as another program's would. LOCK_NB makes a conflict fail at once instead of waiting.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(ClaimSingleInstance("lock-test"), FALSE);
    ::close(other); // that process ends
    EXPECT_EQ(ClaimSingleInstance("lock-test"), TRUE);
    EXPECT_EQ(ClaimSingleInstance("lock-test"), TRUE) << "this process holds it already";
    const int third = ::open(path.c_str(), O_RDWR);
    // A nonzero result means the lock was refused, so the claim above is a real flock on this
    // path.
    EXPECT_NE(::flock(third, LOCK_EX | LOCK_NB), 0) << "held for others to see";
    ::close(third);
    ReleaseSingleInstance("lock-test");

    // An empty saved text could also mean an empty variable, so the pointer decides whether to
    // restore or to unset.
    if (before) {
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

TEST(SingleInstance, TheFolderUnderTmpIsUsedOnlyWhenItIsPrivate) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string root = tmp.path().toStdString();
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = before ? before : "";
    // With the variable set, the folders given to SetLockFoldersForTesting below would not be put
    // to use.
    unsetenv("XDG_RUNTIME_DIR");
    ASSERT_EQ(::mkdir((root + "/private").c_str(), 0700), 0);
    struct Case {
        const char* what;
        std::function<void(const std::string&)> arrange; // given the folder
        // Whether the lock is expected in the folder. The claim itself succeeds either way.
        bool used;
    } const cases[] = {
        {"not there yet: made private", [](const std::string&) {}, true},
        {"made private already", [](const std::string& f) { ::mkdir(f.c_str(), 0700); }, true},
        {"open to others",
         [](const std::string& f) {
             ::mkdir(f.c_str(), 0700);
             ::chmod(f.c_str(), 0777);
         },
         false},
        {"a link to a private folder",
         [&](const std::string& f) { ASSERT_EQ(::symlink((root + "/private").c_str(), f.c_str()), 0); },
         false},
        {"a file", [](const std::string& f) { ::close(::open(f.c_str(), O_CREAT | O_WRONLY, 0600)); }, false},
        {"another user's",
         [](const std::string& f) {
             ::mkdir(f.c_str(), 0700);
             // Without superuser rights the folder stays this user's own and private, so the case
             // then expects it to be used.
             if (::geteuid() == 0) {
                 EXPECT_EQ(::chown(f.c_str(), 65534, 65534), 0);
             }
         },
         ::geteuid() != 0}, // only the superuser can give a folder away
    };
    int run = 0;
    for (const Case& c : cases) {
        // A new name for each case, so that no folder or lock is left over from the one before.
        const std::string folder = root + "/runtime-" + std::to_string(run++);
        c.arrange(folder);
        // The first folder does not exist, which leaves the second, arranged one as the choice.
        SetLockFoldersForTesting((root + "/no-such-run-user").c_str(), folder.c_str());
        ::testing::internal::CaptureStderr();
        // A folder that is turned down costs the lock and brings a message on stderr, but does not
        // keep the program from starting.
        EXPECT_EQ(ClaimSingleInstance("lock-test"), TRUE) << c.what;
        const std::string said = ::testing::internal::GetCapturedStderr();
        const std::string lock = folder + "/lock-test.lock";
        // Opened without O_CREAT, so the probe cannot make the file it looks for. O_NOFOLLOW
        // concerns the last name only: a linked folder is still followed, and a lock made through
        // the link would be seen.
        const int other = ::open(lock.c_str(), O_RDWR | O_NOFOLLOW);
        if (c.used) {
            EXPECT_EQ(said, "") << c.what;
            ASSERT_GE(other, 0) << c.what;
            EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << c.what << ": held";
        } else {
            EXPECT_NE(said.find(folder + " is not a folder of this user's alone"), std::string::npos)
                << c.what << ": " << said;
            EXPECT_LT(other, 0) << c.what << ": no lock made there";
        }
        if (other >= 0) {
            ::close(other);
        }
        // The claim is remembered by the process, so it must be given up before the next case can
        // try its own folder.
        ReleaseSingleInstance("lock-test");
    }
    SetLockFoldersForTesting(nullptr, nullptr);
    // If the variable was not set before, it is already unset and nothing has to be put back.
    if (before) {
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    }
}

} // namespace
