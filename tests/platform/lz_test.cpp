// Copying with expansion: plain and compressed sources, the names their
// headers record, and copies that fail without leaving a file behind.

#include "platform/kernel/kernel.h"
#include "platform/kernel/lz.h"
#include "tests/support/compressed_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// These tests write source files into a temporary host folder mapped as drive F, then open, copy
// and close them through the LZ calls under their drive paths. Results are read back through host
// paths, so a copy is judged by what is really on the disk. Nearly every test goes through Copy,
// which opens the source, creates the destination, copies once and closes both. The listing of
// DEST is the second check: a finished copy leaves just its file, and a failed or interrupted one
// leaves nothing.
const std::string kText = "Coinwise reads its help file from beside itself.\n";

class LzTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, but TearDown still runs. The folders must exist
    // before the first open, because creating a file does not create its folder.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath("DISK"));
        ASSERT_TRUE(QDir(root_.path()).mkpath("DEST"));
        MapDrive('F', root_.path().toStdString());
        LZStart();
    }
    // The drive is unmapped while the folder still exists; root_ deletes it later, when the
    // fixture is destroyed.
    void TearDown() override {
        LZDone();
        UnmapDrive('F');
    }
    // Gives the host path of something under the root, going round the drive mapping, so that
    // setup and checks don't depend on the calls being tested.
    std::string Native(const std::string& relative) const {
        return root_.path().toStdString() + "/" + relative;
    }
    void Put(const std::string& name, const std::string& bytes) const {
        compressed::Write(Native("DISK/" + name), bytes);
    }
    // Asks for the name by drive path and expects 1, the success result. The buffer must hold the
    // whole path and its terminator.
    std::string Expanded(const std::string& name) const {
        char buffer[80];
        EXPECT_EQ(GetExpandedName(("F:\\DISK\\" + name).c_str(), buffer, sizeof buffer), 1);
        return buffer;
    }
    // Copies DISK\name to DEST\target; the result of CopyLZFile, or the failing open.
    long Copy(const std::string& name, const std::string& target, long (*copy)(int, int) = CopyLZFile) const {
        OFSTRUCT record;
        const int from = LZOpenFile(("F:\\DISK\\" + name).c_str(), &record, OF_READ);
        // Errors are negative, so a failing open can be returned in place of a byte count and
        // compared with the LZERROR values.
        if (from < 0) {
            return from;
        }
        const int to = LZOpenFile(("F:\\DEST\\" + target).c_str(), &record, OF_CREATE);
        if (to < 0) {
            // The source is already open here and must be closed on this way out too.
            LZClose(from);
            return to;
        }
        // The result is kept before the handles are closed. Both are closed even when the copy
        // failed, so that a destination still unfinished is discarded.
        const long copied = copy(from, to);
        LZClose(from);
        LZClose(to);
        return copied;
    }
    // Hidden files are listed because the temporary files start with a dot. Folders are left out,
    // so a folder standing in a file's place does not count as a leftover.
    QStringList DestinationFiles() const {
        return QDir(QString::fromStdString(Native("DEST")))
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir root_;
};

TEST_F(LzTest, PlainAndCompressedFilesCopyToTheSameText) {
    struct Case {
        const char* what;
        std::string bytes;
    } const cases[] = {
        {"plain", kText},
        {"SZDD", compressed::Szdd(kText)},
        {"KWAJ", compressed::Kwaj(kText)},
        {"empty plain", ""},
    };
    for (const Case& c : cases) {
        // The four sources go through both functions, eight copies in all. From the second on,
        // readme.txt already exists in DEST, so replacing an older copy is tested as well.
        for (const auto copy : {CopyLZFile, LZCopy}) {
            Put("readme.txt", c.bytes);
            const std::string expected = c.bytes.empty() ? "" : kText;
            // The result counts expanded bytes: 49 for the text whether it was stored plain or
            // compressed, and 0 for the empty file.
            EXPECT_EQ(Copy("readme.txt", "readme.txt", copy), static_cast<long>(expected.size())) << c.what;
            EXPECT_EQ(compressed::Read(Native("DEST/readme.txt")), expected) << c.what;
            EXPECT_EQ(DestinationFiles(), QStringList{"readme.txt"}) << c.what << ": no temporary file left";
        }
    }
}

TEST_F(LzTest, ADestinationThatCannotBeFinishedFailsTheCopy) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    } const cases[] = {
        {"a folder in the file's place",
         [this] { ASSERT_TRUE(QDir(QString::fromStdString(Native("DEST"))).mkpath("readme.txt")); }},
        {"a flush that fails, as on a full disk", [] { FailNextFlushForTesting(); }},
    };
    for (const Case& c : cases) {
        // The first case leaves a folder named readme.txt behind, which would make the next case
        // fail for the wrong reason, so DEST is built afresh.
        QDir(QString::fromStdString(Native("DEST"))).removeRecursively();
        ASSERT_TRUE(QDir(root_.path()).mkpath("DEST"));
        for (const std::string& bytes : {kText, compressed::Szdd(kText)}) {
            Put("readme.txt", bytes);
            // Arranged again before each copy, since the flush failure is asked for one flush at a
            // time. Making the folder a second time does no harm, as mkpath succeeds on one that
            // exists.
            c.arrange();
            EXPECT_EQ(Copy("readme.txt", "readme.txt"), LZERROR_WRITE) << c.what;
            EXPECT_TRUE(DestinationFiles().isEmpty())
                << c.what << ": " << DestinationFiles().join(", ").toStdString();
        }
    }
}

TEST_F(LzTest, ADestinationTakesOneCopy) {
    Put("readme.txt", kText);
    OFSTRUCT record;
    const int from = LZOpenFile("F:\\DISK\\readme.txt", &record, OF_READ);
    const int to = LZOpenFile("F:\\DEST\\readme.txt", &record, OF_CREATE);
    ASSERT_GT(from, 0);
    ASSERT_GT(to, 0);
    EXPECT_EQ(CopyLZFile(from, to), static_cast<long>(kText.size()));
    // The source handle is still open, so the error has to name the destination.
    EXPECT_EQ(CopyLZFile(from, to), LZERROR_BADOUTHANDLE) << "it is closed and in place";
    LZClose(from);
    LZClose(to);
    // Read after both handles are closed: closing the spent destination must not remove the
    // finished file.
    EXPECT_EQ(compressed::Read(Native("DEST/readme.txt")), kText);
    const int unused = LZOpenFile("F:\\DEST\\notes.txt", &record, OF_CREATE);
    ASSERT_GT(unused, 0);
    LZClose(unused);
    EXPECT_EQ(DestinationFiles(), QStringList{"readme.txt"}) << "a destination never copied leaves nothing";
}

TEST_F(LzTest, TemporaryFilesOfAKilledCopyAreRemovedWhenTheNameIsNextCreated) {
    // A temporary is a dot, the destination's name, another dot and six characters. The first two
    // fit and must go. The others each miss by one thing: four characters, seven characters,
    // another file's name, no leading dot.
    for (const char* name :
         {".readme.txt.a1B2c3", ".readme.txt.Zz9900", // left by killed copies
          ".readme.txt.keep", ".readme.txt.a1B2c3d", ".notes.txt.a1B2c3", "readme.txt.a1B2c3"}) {
        compressed::Write(Native("DEST/") + name, "stale");
    }
    // "Folder" has six letters, so this name fits the pattern; it must survive because it is a
    // directory.
    ASSERT_TRUE(QDir(QString::fromStdString(Native("DEST"))).mkpath(".readme.txt.Folder"));
    Put("readme.txt", kText);
    EXPECT_EQ(Copy("readme.txt", "readme.txt"), static_cast<long>(kText.size()));
    EXPECT_EQ(DestinationFiles(), (QStringList{".notes.txt.a1B2c3", ".readme.txt.a1B2c3d", ".readme.txt.keep",
                                               "readme.txt", "readme.txt.a1B2c3"}))
        << "only this name's temporaries go";
    EXPECT_TRUE(QDir(QString::fromStdString(Native("DEST/.readme.txt.Folder"))).exists());
}

TEST_F(LzTest, ASignalThatEndsTheProgramRemovesTheFileBeingWritten) {
    GTEST_FLAG_SET(death_test_style, "fast"); // the child writes where this test looks
    for (const int signal : {SIGTERM, SIGINT}) {
        Put("coinwise.exe", compressed::Szdd(kText));
        // The statement runs in a child process, which raises the signal only once exactly one
        // file, hidden ones included, is in DEST. Otherwise it exits with 1 and the test fails, so
        // an empty folder afterwards means the file was removed, not that it was never made.
        EXPECT_EXIT(
            {
                OFSTRUCT record;
                const int to = LZOpenFile("F:\\DEST\\coinwise.exe", &record, OF_CREATE);
                if (to > 0 && QDir(QString::fromStdString(Native("DEST")))
                                      .entryList(QDir::Files | QDir::Hidden)
                                      .size() == 1) {
                    std::raise(signal);
                }
                std::_Exit(1);
            },
            ::testing::KilledBySignal(signal), "")
            << signal;
        EXPECT_TRUE(DestinationFiles().isEmpty())
            << signal << ": " << DestinationFiles().join(", ").toStdString();
    }
}

TEST_F(LzTest, TheRecordedNameIsUsedOnlyWhenItIsAPlainFileName) {
    struct Case {
        std::string bytes;
        const char* expanded;
    } const cases[] = {
        {kText, "F:\\DISK\\readme.txt"},                                  // plain: its own name
        {compressed::Szdd(kText), "F:\\DISK\\readme.txt"},                // nothing recorded
        {compressed::Szdd(kText, 'x'), "F:\\DISK\\readme.txx"},           // the last character
        {compressed::Kwaj(kText, "notes", "txt"), "F:\\DISK\\notes.txt"}, // a whole name
        {compressed::Kwaj(kText, "notes"), "F:\\DISK\\notes"},
        // Names that would lead elsewhere keep the disk's name.
        {compressed::Szdd(kText, '\\'), "F:\\DISK\\readme.txt"},
        {compressed::Szdd(kText, '/'), "F:\\DISK\\readme.txt"},
        {compressed::Kwaj(kText, ".."), "F:\\DISK\\readme.txt"},
        {compressed::Kwaj(kText, "..", "\\x"), "F:\\DISK\\readme.txt"},
        {compressed::Kwaj(kText, "a/b"), "F:\\DISK\\readme.txt"},
        {compressed::Kwaj(kText, "C:x"), "F:\\DISK\\readme.txt"},
        {compressed::Kwaj(kText, "/etc"), "F:\\DISK\\readme.txt"},
    };
    for (const Case& c : cases) {
        Put("readme.txt", c.bytes);
        EXPECT_EQ(Expanded("readme.txt"), c.expanded);
    }
    // Buffers of exactly the sizes around the name, on the heap, where the
    // address sanitizer sees a byte written past their end.
    Put("readme.txt", compressed::Kwaj(kText, "notes", "txt"));
    const std::string expanded = "F:\\DISK\\notes.txt";
    // The expanded path has 17 characters, so the sizes are 16, 17 and 18, and only 18 leaves room
    // for the terminator.
    for (const std::size_t size : {expanded.size() - 1, expanded.size(), expanded.size() + 1}) {
        const auto buffer = std::make_unique<char[]>(size);
        const int result = GetExpandedName("F:\\DISK\\readme.txt", buffer.get(), static_cast<int>(size));
        if (size > expanded.size()) {
            EXPECT_EQ(result, 1) << size;
            EXPECT_EQ(std::string(buffer.get()), expanded) << size;
        } else {
            EXPECT_LT(result, 0) << size << ": no room for the terminator";
            // A refused call must leave an empty string, not the start of a name that a caller
            // might use.
            EXPECT_EQ(buffer[0], '\0') << size;
        }
    }
}

TEST_F(LzTest, ADamagedSourceFailsAndLeavesNothingUnderTheRealName) {
    const std::string whole = compressed::Szdd(kText);
    struct Case {
        const char* what;
        std::string bytes;
    } const cases[] = {
        {"data cut short", whole.substr(0, whole.size() - 10)},
        {"header cut short", whole.substr(0, 11)},
        {"KWAJ cut short", compressed::Kwaj(kText).substr(0, 30)},
        {"KWAJ cut inside its header", compressed::Kwaj(kText).substr(0, 11)},
        {"KWAJ cut inside its name", compressed::Kwaj(kText, "notes", "txt").substr(0, 21)},
        {"KWAJ of an unknown method",
         [] {
             std::string bytes = compressed::Kwaj(kText);
             // Byte 8, just after the signature, belongs to the method field. The rest of the file
             // stays whole, so the method alone must cause the failure.
             bytes[8] = 9;
             return bytes;
         }()},
    };
    for (const Case& c : cases) {
        Put("coinwise.hlp", c.bytes);
        // Any negative result will do, because the damage may be noticed when the source is opened
        // or only while it is copied.
        EXPECT_LT(Copy("coinwise.hlp", "coinwise.hlp"), 0) << c.what;
        EXPECT_TRUE(DestinationFiles().isEmpty())
            << c.what << ": " << DestinationFiles().join(", ").toStdString();
    }
}

TEST_F(LzTest, MissingSourcesAndUncreatableDestinationsAreErrors) {
    OFSTRUCT record;
    EXPECT_EQ(LZOpenFile("F:\\DISK\\absent.txt", &record, OF_READ), LZERROR_BADINHANDLE);
    // 2 is the DOS code for a file not found.
    EXPECT_EQ(record.nErrCode, 2);
    EXPECT_EQ(LZOpenFile("F:\\DISK", &record, OF_READ), LZERROR_BADINHANDLE) << "a folder is no file";
    EXPECT_EQ(LZOpenFile("Q:\\x.txt", &record, OF_READ), LZERROR_BADINHANDLE) << "no such drive";
    EXPECT_EQ(LZOpenFile("F:\\NOWHERE\\x.txt", &record, OF_CREATE), LZERROR_BADOUTHANDLE);
    // Neither number is an open handle, and the source is the one reported.
    EXPECT_EQ(CopyLZFile(999, 998), LZERROR_BADINHANDLE);
    Put("readme.txt", kText);
    const int from = LZOpenFile("F:\\DISK\\readme.txt", &record, OF_READ);
    ASSERT_GT(from, 0);
    // Here the handle is good as a source, so the error moves to the destination.
    EXPECT_EQ(CopyLZFile(from, from), LZERROR_BADOUTHANDLE) << "a source is no destination";
    LZClose(from);
}

TEST_F(LzTest, AProgramCopiedMayBeRun) {
    Put("coinwise.exe", compressed::Szdd("#!/bin/sh\n"));
    Put("readme.txt", kText);
    EXPECT_GT(Copy("coinwise.exe", "coinwise.exe"), 0);
    EXPECT_GE(Copy("readme.txt", "readme.txt"), 0);
    // Asks the system whether this user may execute the file; the text file below must lack the
    // owner's execute bit.
    EXPECT_EQ(::access(Native("DEST/coinwise.exe").c_str(), X_OK), 0);
    EXPECT_EQ(QFileInfo(QString::fromStdString(Native("DEST/readme.txt"))).permissions() & QFile::ExeOwner,
              0);
}

} // namespace
