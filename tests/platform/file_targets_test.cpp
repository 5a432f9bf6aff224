// Where a whole file is written: through symbolic links to the file they
// name, under any name the folder takes, and what killed writers left behind.

#include "platform/kernel/kernel.h"
#include "platform/kernel/temporaries.h"
#include "platform/kernel/whole_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class FileTargetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath("plans"));
        ASSERT_TRUE(QDir(root_.path()).mkpath("elsewhere"));
        MapDrive('G', root_.path().toStdString());
    }
    void TearDown() override {
        ObserveFileWriteStepsForTesting(nullptr);
        UnmapDrive('G');
    }
    std::string Native(const std::string& relative) const {
        return root_.path().toStdString() + "/" + relative;
    }
    void Put(const std::string& relative, const char* text) const {
        QFile file(QString::fromStdString(Native(relative)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative;
        file.write(text);
    }
    std::string Contents(const std::string& relative) const {
        QFile file(QString::fromStdString(Native(relative)));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<none>");
    }
    QStringList Names(const char* relative) const {
        return QDir(QString::fromStdString(Native(relative)))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    }
    static bool Write(const std::string& dosPath, const char* text, std::string* why = nullptr) {
        char reason[128] = "";
        const bool written =
            WriteFileReplacing(dosPath.c_str(), text, std::strlen(text), reason, sizeof reason);
        if (why) {
            *why = reason;
        }
        return written;
    }
    QTemporaryDir root_;
};

// A save through a link writes the file the link names, in its folder, with
// its permissions, and the link stays a link, as a desktop editor saves.
TEST_F(FileTargetsTest, ASaveThroughASymbolicLinkWritesTheFileItNames) {
    struct Case {
        const char* name;
        const char* links[2][2]; // {link, what it holds}, made in order
        const char* written;     // the file that gets the new text
        QStringList targetFolder;
    } const cases[] = {
        {"a link beside its file",
         {{"plans/plan.coinwise", "real.coinwise"}, {}},
         "plans/real.coinwise",
         {"plan.coinwise", "real.coinwise"}},
        {"a link to another folder",
         {{"plans/plan.coinwise", "../elsewhere/real.coinwise"}, {}},
         "elsewhere/real.coinwise",
         {"real.coinwise"}},
        {"a chain of two links",
         {{"plans/plan.coinwise", "middle"}, {"plans/middle", "../elsewhere/real.coinwise"}},
         "elsewhere/real.coinwise",
         {"real.coinwise"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* folder : {"plans", "elsewhere"}) {
            for (const QString& name : Names(folder)) {
                ASSERT_TRUE(QFile::remove(QString::fromStdString(Native(folder)) + "/" + name));
            }
        }
        Put(c.written, "the old plan");
        ::chmod(Native(c.written).c_str(), 0604);
        for (const auto& link : c.links) {
            if (link[0]) {
                ASSERT_EQ(::symlink(link[1], Native(link[0]).c_str()), 0);
            }
        }
        std::string reason;
        ASSERT_TRUE(Write("G:\\plans\\plan.coinwise", "the new plan", &reason)) << reason;
        EXPECT_EQ(Contents(c.written), "the new plan");
        struct stat info {};
        ASSERT_EQ(::lstat(Native("plans/plan.coinwise").c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
        ASSERT_EQ(::stat(Native(c.written).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0604U) << "the file keeps its permissions";
        const std::string folder = std::string(c.written).substr(0, std::string(c.written).find('/'));
        EXPECT_EQ(Names(folder.c_str()), c.targetFolder) << "no temporary left";
    }
}

TEST_F(FileTargetsTest, ALinkToAFileNotThereYetMakesItAndALoopIsRefused) {
    ASSERT_EQ(::symlink("../elsewhere/new.coinwise", Native("plans/plan.coinwise").c_str()), 0);
    ASSERT_TRUE(Write("G:\\plans\\plan.coinwise", "made"));
    EXPECT_EQ(Contents("elsewhere/new.coinwise"), "made");
    EXPECT_EQ(Names("plans"), QStringList{"plan.coinwise"});

    ASSERT_EQ(::symlink("loop.b", Native("plans/loop.a").c_str()), 0);
    ASSERT_EQ(::symlink("loop.a", Native("plans/loop.b").c_str()), 0);
    std::string reason;
    EXPECT_FALSE(Write("G:\\plans\\loop.a", "lost", &reason));
    EXPECT_EQ(reason, "Too many levels of symbolic links");
    EXPECT_EQ(Names("plans"), (QStringList{"loop.a", "loop.b", "plan.coinwise"}));
}

// A writer killed half way leaves its temporary; the next write of that file
// removes this user's own, and no other file: not another file's, not one of
// another length, not a link, not another user's, not one a writer still
// holds (locked while it writes).
TEST_F(FileTargetsTest, TheNextWriteRemovesTheTemporariesAKilledWriterLeft) {
    Put("plans/plan.coinwise", "the old plan");
    const char* const stale[] = {".plan.coinwise.a1B2c3", ".plan.coinwise.Zz9900"};
    const char* const kept[] = {".plan.coinwise.a1B2c", ".plan.coinwise.a1B2c3d", ".plan.coinwise.keep!!",
                                ".other.coinwise.a1B2c3", "plan.coinwise.a1B2c3"};
    for (const char* name : stale) {
        Put(std::string("plans/") + name, "stale");
    }
    for (const char* name : kept) {
        Put(std::string("plans/") + name, "kept");
    }
    Put("plans/.plan.coinwise.other1", "another user's");
    ASSERT_EQ(::chown(Native("plans/.plan.coinwise.other1").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::symlink("plan.coinwise", Native("plans/.plan.coinwise.link01").c_str()), 0);
    Put("plans/.plan.coinwise.live01", "being written");
    const int live = ::open(Native("plans/.plan.coinwise.live01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    ASSERT_TRUE(Write("G:\\plans\\plan.coinwise", "the new plan"));
    ::close(live);
    QStringList expected{".plan.coinwise.link01", ".plan.coinwise.live01", ".plan.coinwise.other1",
                         "plan.coinwise"};
    for (const char* name : kept) {
        expected << name;
    }
    expected.sort();
    EXPECT_EQ(Names("plans"), expected);
    EXPECT_EQ(Contents("plans/plan.coinwise"), "the new plan");
}

// The temporary's name fits wherever the file's name does: a name as long as
// the folder takes can be saved, and its temporaries are still its own.
TEST_F(FileTargetsTest, AnyNameTheFolderTakesCanBeWritten) {
    const std::string accented = "\xc3\xa9"; // two bytes of UTF-8
    struct Case {
        const char* name;
        std::string file;
    } const cases[] = {
        {"short", "plan.coinwise"},
        {"the longest that keeps the whole name in its temporary's", std::string(247, 'a')},
        {"one more", std::string(248, 'a')},
        {"254 characters", std::string(245, 'b') + ".coinwise"},
        {"the longest the folder takes", std::string(255, 'c')},
        {"a character the cut would split", std::string(237, 'd') + accented + std::string(16, 'd')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dosPath = "G:\\plans\\" + c.file;
        const std::string stem = TemporaryStem(c.file, 255);
        EXPECT_LE(stem.size() + 6, 255U);
        EXPECT_EQ(QString::fromUtf8(stem.c_str()).toUtf8().toStdString(), stem) << "still whole UTF-8";
        Put("plans/" + stem + "Stale1", "left by a killed writer");
        std::string reason;
        ASSERT_TRUE(Write(dosPath, "written", &reason)) << reason;
        EXPECT_EQ(Contents("plans/" + c.file), "written");
        EXPECT_EQ(Names("plans"), QStringList{QString::fromStdString(c.file)})
            << "the stale temporary is gone";
        ASSERT_TRUE(QFile::remove(QString::fromStdString(Native("plans/" + c.file))));
    }
    EXPECT_NE(TemporaryStem(std::string(250, 'e') + "1", 255),
              TemporaryStem(std::string(250, 'e') + "2", 255))
        << "two long names alike at the start have temporaries of their own";
}

// SIGTERM or SIGINT half way through a write removes the temporary before
// the program ends; the old file stays as it was.
TEST_F(FileTargetsTest, ASignalThatEndsTheProgramRemovesTheTemporary) {
    GTEST_FLAG_SET(death_test_style, "fast"); // the child writes where this test looks
    for (const int signal : {SIGTERM, SIGINT}) {
        Put("plans/plan.coinwise", "the old plan");
        static int ending;
        ending = signal;
        EXPECT_EXIT(
            {
                ObserveFileWriteStepsForTesting([](FileWriteStep step) {
                    if (step == FileWriteStep::Flush) {
                        std::raise(ending);
                    }
                });
                Write("G:\\plans\\plan.coinwise", "half written");
                std::_Exit(1);
            },
            ::testing::KilledBySignal(signal), "")
            << signal;
        EXPECT_EQ(Names("plans"), QStringList{"plan.coinwise"}) << signal;
        EXPECT_EQ(Contents("plans/plan.coinwise"), "the old plan");
    }
}

} // namespace
