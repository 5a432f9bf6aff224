// Whole files written by replacing them and read in one piece.

#include "platform/kernel/kernel.h"
#include "platform/kernel/whole_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Permission checks as an ordinary user makes them, for this thread, while it
// lives: the tests may run as root, for whom no folder is read-only.
class AsOrdinaryUser {
public:
    // setfsuid changes the id used for file access by the calling thread only and returns the
    // previous one. Root's previous id is 0, so -1 can stand for "nothing was switched" when the
    // tests already run as an ordinary user.
    AsOrdinaryUser() : previous_(::geteuid() == 0 ? ::setfsuid(65534) : -1) {}
    ~AsOrdinaryUser() {
        if (previous_ >= 0) {
            ::setfsuid(static_cast<uid_t>(previous_));
        }
    }
    // A copy's destructor would give root's access back while the original still lives.
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    // The id to go back to, or -1 to leave things alone; 0 is a real value here, hence the test
    // for >= 0.
    int previous_;
};

// The steps of the writes seen, in order.
std::vector<FileWriteStep> Steps;
// Handed to ObserveFileWriteStepsForTesting; the test that uses it has to empty Steps before each
// write it examines.
void RecordStep(FileWriteStep step) {
    Steps.push_back(step);
}

// Gives each test a fresh temporary folder mapped as drive G, so that "G:\\a.txt" and
// Native("a.txt") name the same file: one for the code under test, the other for checking behind
// its back.
class FilesTest : public ::testing::Test {
protected:
    // QTemporaryDir makes its folder for the owner alone. The mode 0755 lets AsOrdinaryUser pass
    // through it, so a refusal comes from the file or folder a test has made read-only and not
    // from the root.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ::chmod(root_.path().toLocal8Bit().constData(), 0755);
        MapDrive('G', root_.path().toStdString());
    }
    void TearDown() override {
        // Disarms a failure that a test set but did not use up, which would otherwise hit a write
        // of the next test.
        FailNextFileWriteForTesting(0);
        UnmapDrive('G');
    }
    std::string Native(const char* relative) const { return (root_.path() + "/" + relative).toStdString(); }
    // WriteOnly truncates an existing file in place, so its permissions stay. A failed open ends
    // only this helper, not the test that called it.
    void Put(const char* relative, const char* text) const {
        QFile file(QString::fromStdString(Native(relative)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    std::string Contents(const char* relative) const {
        QFile file(QString::fromStdString(Native(relative)));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<none>");
    }
    // Every name in the folder, hidden ones too: a temporary left behind shows.
    QStringList Names(const char* relative = "") const {
        // Sorting by name makes the list comparable with a fixed one; capitals come before small
        // letters, as in "Loan.coinwise", "loan.coinwise".
        return QDir(QString::fromStdString(Native(relative)))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QTemporaryDir root_;
};

TEST_F(FilesTest, ReplacesTheFileAndKeepsItsPermissions) {
    Put("loan.coinwise", "old text");
    ::chmod(Native("loan.coinwise").c_str(), 0640);
    char reason[64] = "untouched";
    // Both kinds of line end are in the text, so any translation of them during the write would
    // show.
    const std::string text = "format=1\r\nnew text\n";
    ASSERT_TRUE(WriteFileReplacing("G:\\loan.coinwise", text.data(), text.size(), reason, sizeof reason))
        << reason;
    EXPECT_EQ(Contents("loan.coinwise"), text);
    EXPECT_EQ(Names(), QStringList{"loan.coinwise"});
    struct stat info {};
    ASSERT_EQ(::stat(Native("loan.coinwise").c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions set above to compare.
    EXPECT_EQ(info.st_mode & 0777, 0640U);

    ASSERT_TRUE(WriteFileReplacing("G:\\new.txt", "", 0, reason, sizeof reason)) << reason;
    EXPECT_EQ(Contents("new.txt"), "");
}

// The folders are found whatever their case, as DOS paths are; the file's own
// name is the one given, so a file that differs from it only in case is
// another file and stays as it was.
TEST_F(FilesTest, WritesTheNameAsGivenBesideAnotherCase) {
    struct Case {
        const char* name;
        const char* dosPath;
        QStringList names;   // in the folder afterwards
        const char* written; // the file that holds the new text
    } const cases[] = {
        {"the exact name is replaced", "G:\\PLAN\\loan.coinwise", {"loan.coinwise"}, "Plan/loan.coinwise"},
        {"only another case: a new file beside it",
         "G:\\PLAN\\Loan.coinwise",
         {"Loan.coinwise", "loan.coinwise"},
         "Plan/Loan.coinwise"},
        {"another case throughout",
         "G:\\plan\\LOAN.COINWISE",
         {"LOAN.COINWISE", "loan.coinwise"},
         "Plan/LOAN.COINWISE"},
        {"through a folder's dots",
         "G:\\plan\\x\\..\\Loan.coinwise",
         {"Loan.coinwise", "loan.coinwise"},
         "Plan/Loan.coinwise"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(root_.path()).mkpath("Plan"));
        // The cases share one folder, so what the previous one wrote has to go before the names
        // are compared.
        for (const QString& name : Names("Plan")) {
            ASSERT_TRUE(QFile::remove(QString::fromStdString(Native("Plan/")) + name));
        }
        Put("Plan/loan.coinwise", "the other plan");
        char reason[64] = "";
        ASSERT_TRUE(WriteFileReplacing(c.dosPath, "new", 3, reason, sizeof reason)) << reason;
        EXPECT_EQ(Names("Plan"), c.names);
        EXPECT_EQ(Contents(c.written), "new");
        // With a single name the old file itself was replaced and holds "new"; only with two names
        // is there a neighbour that must be unchanged.
        if (c.names.size() > 1) {
            EXPECT_EQ(Contents("Plan/loan.coinwise"), "the other plan");
        }
        // A second folder here would mean that "PLAN" or "plan" had been created instead of
        // finding "Plan".
        EXPECT_EQ(Names(), QStringList{"Plan"});
    }
    // The last case left two names that differ only in case. Removing one leaves a single match
    // for the read below, so its result is certain.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(Native("Plan/Loan.coinwise"))));
    std::string data;
    char reason[64] = "";
    ASSERT_TRUE(ReadWholeFile("G:\\PLAN\\LoAn.CoInWiSe", 100, data, reason, sizeof reason)) << reason;
    EXPECT_EQ(data, "the other plan") << "reading still finds a name whatever its case";
}

// Each failure says why, leaves the old file as it was and no temporary file.
TEST_F(FilesTest, AFailureKeepsTheOldFileAndLeavesNothingBehind) {
    // What loses its write permission for the case; anything but Nothing also makes the write run
    // as an ordinary user.
    enum class ReadOnly { Nothing, Folder, File };
    struct Case {
        const char* name;
        const char* dosPath;
        int injected; // the errno of the step, 0: none
        FileWriteStep step;
        ReadOnly readOnly;
        const char* reason;
    } const cases[] = {
        {"a full disk", "G:\\plan\\loan.coinwise", ENOSPC, FileWriteStep::Write, ReadOnly::Nothing,
         "No space left on device"},
        {"an I/O error", "G:\\plan\\loan.coinwise", EIO, FileWriteStep::Write, ReadOnly::Nothing,
         "Input/output error"},
        {"the flush before the rename fails", "G:\\plan\\loan.coinwise", EIO, FileWriteStep::Flush,
         ReadOnly::Nothing, "Input/output error"},
        {"a read-only folder", "G:\\plan\\loan.coinwise", 0, FileWriteStep::Write, ReadOnly::Folder,
         "Permission denied"},
        {"a read-only file in a folder that could replace it", "G:\\plan\\loan.coinwise", 0,
         FileWriteStep::Write, ReadOnly::File, "Permission denied"},
        {"a folder in the way", "G:\\plan\\folder", 0, FileWriteStep::Write, ReadOnly::Nothing,
         "Is a directory"},
        {"a folder that is gone", "G:\\gone\\loan.coinwise", 0, FileWriteStep::Write, ReadOnly::Nothing,
         "No such file or directory"},
        {"no such drive", "Q:\\loan.coinwise", 0, FileWriteStep::Write, ReadOnly::Nothing,
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(root_.path()).mkpath("plan/folder"));
        ::chmod(Native("plan/loan.coinwise").c_str(), 0644);
        // Put opens the file for writing, so the 0444 left by the read-only file case must be
        // undone first. In the first round there is no file yet and that chmod simply fails.
        Put("plan/loan.coinwise", "the old plan");
        Put("plan/folder/inside", "kept");
        ::chmod(Native("plan").c_str(), c.readOnly == ReadOnly::Folder ? 0555 : 0755);
        ::chmod(Native("plan/loan.coinwise").c_str(), c.readOnly == ReadOnly::File ? 0444 : 0644);
        FailNextFileWriteForTesting(c.injected, c.step);
        Steps.clear();
        ObserveFileWriteStepsForTesting(RecordStep);
        char reason[64] = "";
        const std::string text(100000, 'x'); // more than one write's worth
        {
            // The optional lets the switch of user depend on the case, and the block ends it
            // before the modes are changed back, which the ordinary user could not do to root's
            // files.
            std::optional<AsOrdinaryUser> user;
            if (c.readOnly != ReadOnly::Nothing) {
                user.emplace();
            }
            EXPECT_FALSE(WriteFileReplacing(c.dosPath, text.data(), text.size(), reason, sizeof reason));
        }
        // The observer and the folder's mode are reset before the checks, because a failing ASSERT
        // leaves the test at once and a 0555 folder could not be emptied by an ordinary user.
        ObserveFileWriteStepsForTesting(nullptr);
        ::chmod(Native("plan").c_str(), 0755);
        EXPECT_STREQ(reason, c.reason);
        if (c.step == FileWriteStep::Flush) {
            ASSERT_FALSE(Steps.empty());
            EXPECT_EQ(Steps.back(), FileWriteStep::Flush) << "everything was written; the flush failed";
            // At least one step came before the flush, so the failure struck after writing had
            // begun.
            EXPECT_GT(Steps.size(), 1U);
        }
        EXPECT_EQ(Contents("plan/loan.coinwise"), "the old plan");
        EXPECT_EQ(Contents("plan/folder/inside"), "kept");
        EXPECT_EQ(Names("plan"), (QStringList{"folder", "loan.coinwise"}));
        // The case of the missing folder must not create "gone" on its way to failing.
        EXPECT_EQ(Names(), QStringList{"plan"});
    }
}

TEST_F(FilesTest, AReasonIsCutToItsBuffer) {
    FailNextFileWriteForTesting(ENOSPC);
    // Six bytes hold five characters and the terminator, so "No space left on device" becomes "No
    // sp". The x's would show if nothing were written.
    char reason[6] = "xxxxx";
    EXPECT_FALSE(WriteFileReplacing("G:\\a.txt", "a", 1, reason, sizeof reason));
    EXPECT_STREQ(reason, "No sp");
    // The same write now succeeds, and a caller that wants no reason may pass a null buffer of
    // size 0.
    EXPECT_TRUE(WriteFileReplacing("G:\\a.txt", "a", 1, nullptr, 0)) << "the failure happens once";
}

TEST_F(FilesTest, ReadsAWholeFileWithinItsBound) {
    Put("five.txt", "12345");
    ASSERT_TRUE(QDir(root_.path()).mkdir("folder"));
    // A plain open of a FIFO for reading waits for a writer, so a reader that did not refuse it
    // would hang the test.
    ASSERT_EQ(::mkfifo(Native("pipe").c_str(), 0600), 0) << "no writer ever opens it";
    struct Case {
        const char* name;
        const char* dosPath;
        // The bound is inclusive: the 5 bytes of five.txt pass with 5 and fail with 4.
        std::size_t maxSize;
        bool read;
        const char* expected; // the data, or the reason
    } const cases[] = {
        {"within", "G:\\FIVE.TXT", 6, true, "12345"},
        {"exactly the bound", "G:\\five.txt", 5, true, "12345"},
        {"one byte too large", "G:\\five.txt", 4, false, "The file is too large."},
        {"missing", "G:\\six.txt", 10, false, "No such file or directory"},
        {"a folder", "G:\\folder", 10, false, "Is a directory"},
        {"a FIFO, refused at once", "G:\\PIPE", 10, false, "Not a regular file"},
        {"no such drive", "Q:\\five.txt", 10, false, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old content shows that a failed read empties the string instead of leaving it as it was.
        std::string data = "stale";
        char reason[64] = "";
        EXPECT_EQ(ReadWholeFile(c.dosPath, c.maxSize, data, reason, sizeof reason), c.read ? TRUE : FALSE);
        EXPECT_EQ(c.read ? data : std::string(reason), c.expected);
        if (!c.read) {
            EXPECT_EQ(data, "");
        }
    }
}

TEST_F(FilesTest, AFileWhoseSizeIsNotKnownAheadIsStillBounded) {
    std::string data;
    char reason[64] = "";
    // Files under /proc report a size of 0, so a check of the size beforehand would let this one
    // through; the bound has to hold for the bytes actually read. One line of maps is already
    // longer than 16 bytes.
    MapDrive('P', "/proc");
    EXPECT_FALSE(ReadWholeFile("P:\\self\\maps", 16, data, reason, sizeof reason));
    // TearDown unmaps only G, so this drive is removed here.
    UnmapDrive('P');
    EXPECT_STREQ(reason, "The file is too large.");
}

TEST_F(FilesTest, DosPathOfAPathOfThisMachine) {
    char dos[128] = "";
    // Neither "plan" nor the file exists in the fresh folder, so the ".." is resolved from the
    // text of the path alone.
    ASSERT_TRUE(DosPathOf(Native("plan/../loan.coinwise").c_str(), dos, sizeof dos));
    EXPECT_STREQ(dos, "G:\\loan.coinwise");
    // "G:\\loan.coinwise" has 16 characters, so 17 bytes are just enough and 16 are refused.
    const std::size_t exact = std::strlen(dos) + 1;
    EXPECT_TRUE(DosPathOf(Native("loan.coinwise").c_str(), dos, exact));
    EXPECT_FALSE(DosPathOf(Native("loan.coinwise").c_str(), dos, exact - 1)) << "no room for the terminator";
    EXPECT_FALSE(DosPathOf("", dos, sizeof dos));
}

} // namespace
