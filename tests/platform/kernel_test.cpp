// The drive table between DOS paths and this machine's files.

#include "platform/kernel/kernel.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DriveTable, MapsBothWays) {
    // Nothing here creates this folder: a mapping needs none, and names that are not found on disk
    // keep the case they were given.
    MapDrive('D', "/srv/data");
    struct Case {
        const char* dos;
        const char* native;
    } const cases[] = {
        {"D:\\", "/srv/data"},
        {"D:\\REPORTS\\MAY.TXT", "/srv/data/REPORTS/MAY.TXT"},
        {"d:\\a\\..\\..\\b", "/srv/data/b"}, // never above the drive's root
        {"Z:\\usr\\bin", "/usr/bin"},
    };
    // In the third case the first ".." undoes "a", the second stays at the root, and "b" follows
    // from there.
    for (const Case& c : cases) {
        EXPECT_EQ(DosPathToNative(c.dos), c.native) << c.dos;
    }
    // This path lies under the roots of both D and Z, and the nearer root wins.
    EXPECT_EQ(NativePathToDos("/srv/data/REPORTS/MAY.TXT"), "D:\\REPORTS\\MAY.TXT");
    EXPECT_EQ(NativePathToDos("/usr/bin/env"), "Z:\\usr\\bin\\env") << "the root drive takes the rest";
    // A backslash in a name would be read back as a separator: no DOS path.
    for (const char* native : {"/srv/data/a\\b.coinwise", "/srv/data/plan\\x/b.coinwise", "/tmp/\\"}) {
        EXPECT_EQ(NativePathToDos(native), "") << native;
    }
    // The drive table outlives the test, so each test removes what it mapped.
    UnmapDrive('D');
    EXPECT_EQ(DosPathToNative("D:\\x"), "");
    EXPECT_EQ(DosPathToNative("no drive"), "");
}

TEST(DriveTable, NamesAreFoundWhateverTheirCase) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    ASSERT_TRUE(QDir(directory.path()).mkpath("Apps/Coinwise"));
    MapDrive('E', directory.path().toStdString());
    // The answer has the spelling found on disk, not the capitals asked for.
    EXPECT_EQ(DosPathToNative("E:\\APPS\\COINWISE"), directory.path().toStdString() + "/Apps/Coinwise");
    UnmapDrive('E');
}

TEST(ModuleFileName, IsADosPathTruncatedToTheBuffer) {
    char buffer[128];
    const int length = GetModuleFileName(HINSTANCE{1}, buffer, sizeof buffer);
    ASSERT_GT(length, 3);
    EXPECT_EQ(buffer[1], ':');
    EXPECT_EQ(buffer[2], '\\');
    char tiny[4];
    // Four bytes take three characters and the terminator; the result counts the characters
    // copied, not the full length.
    EXPECT_EQ(GetModuleFileName(HINSTANCE{1}, tiny, sizeof tiny), 3);
    EXPECT_EQ(std::string(tiny), std::string(buffer, 3));
}

} // namespace
