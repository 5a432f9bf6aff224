// Where the program looks for its help file.

#include "shell/shell.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BuildHelpPath, PutsTheHelpFileBesideTheProgram) {
    // With its 12 letters, coinwise.hlp brings this directory to 127 characters, 128 with the
    // terminating zero. One more A makes 129, and that case expects the directory followed by "?"
    // in place of the file name.
    const std::string dir115 = "C:\\" + std::string(111, 'A') + "\\"; // 115 characters with its backslash
    const std::string dir116 = "C:\\" + std::string(112, 'A') + "\\";
    struct Case {
        const char* name;
        std::string module;
        std::string expected;
    } const cases[] = {
        {"ordinary", "C:\\APPS\\COINWISE.EXE", "C:\\APPS\\coinwise.hlp"},
        {"root", "C:\\COINWISE.EXE", "C:\\coinwise.hlp"},
        {"drive only", "A:COINWISE.EXE", "A:coinwise.hlp"},
        {"longest that fits", dir115 + "COINWISE.EXE", dir115 + "coinwise.hlp"},
        {"one too long", dir116 + "COINWISE.EXE", dir116 + "?"},
        {"no separator", "COINWISE.EXE", "COINWISE.EXEcoinwise.hlp"},
    };
    for (const Case& c : cases) {
        char buffer[kHelpPathSize];
        BuildHelpPathFrom(c.module.c_str(), buffer);
        EXPECT_EQ(std::string(buffer), c.expected) << c.name;
    }
}

} // namespace
