// The programs' command line: the options, "--", the one file, and what is
// refused with a usage message.

#include "platform/start/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs a table of argument lists through ParseCommandLine and compares the error text, the file
// and the two option values that come back. Each row holds the arguments as typed after the
// program's name together with what they should give, and one loop turns every row into an argv
// and checks it. The usage line does not depend on the rows, so it is checked once after them.
struct Case {
    const char* name;
    std::vector<const char*> arguments; // after the program's name
    std::string file;
    std::string error; // empty: none
    // The rows that expect neither option leave these last two members out and get false and an
    // empty path.
    bool noProgramManager = false;
    std::string helpFile = {};
};

TEST(CommandLine, OptionsAreNeverTakenForFiles) {
    // clang-format off
    const Case cases[] = {
        {"nothing",                {},                                     "",             ""},
        {"a file",                 {"plan.coinwise"},                      "plan.coinwise", ""},
        {"an unknown option",      {"--help"},                             "",             "unknown option '--help'"},
        {"a short one",            {"-x"},                                 "",             "unknown option '-x'"},
        {"after a file",           {"plan.coinwise", "--verbose"},         "plan.coinwise", "unknown option '--verbose'"},
        {"-- ends the options",    {"--", "-x"},                           "-x",           ""},
        {"-- once only",           {"--", "--"},                           "--",           ""},
        {"- alone is a name",      {"-"},                                  "-",            ""},
        {"a second file",          {"a.coinwise", "b.coinwise"},           "a.coinwise",
         "only one file can be opened at a time: extra operand 'b.coinwise'"},
        {"a second after --",      {"a.coinwise", "--", "-b"},             "a.coinwise",
         "only one file can be opened at a time: extra operand '-b'"},
        {"the platform's option",  {"--no-program-manager", "plan.coinwise"}, "plan.coinwise", "", true},
        {"help file",              {"--help-file", "/x/coinwise.hlp"},     "",             "", false, "/x/coinwise.hlp"},
        {"help file without one",  {"--help-file"},                        "",             "option '--help-file' requires an argument"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The name goes in front, as in a real argv: the row {"--", "-x"} is passed as "coinwise",
        // "--", "-x" with a count of 3. No null pointer follows the last argument.
        std::vector<const char*> argv = {"coinwise"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.error, c.error) << c.name;
        // After a refusal the file is not compared, so the file named in a row such as "after a
        // file" is not checked.
        if (c.error.empty()) {
            EXPECT_EQ(line.file, c.file) << c.name;
        }
        EXPECT_EQ(line.noProgramManager, c.noProgramManager) << c.name;
        EXPECT_EQ(line.helpFile, c.helpFile) << c.name;
    }
    EXPECT_EQ(UsageLine("coinwise"), "Usage: coinwise [OPTION]... [--] [FILE]");
}

} // namespace
