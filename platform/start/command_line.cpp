/*
 * Turns the argument list into a CommandLine in one pass from left to right. ParseCommandLine
 * sorts each argument into option, option value or file, looks options up in kOptions and lets the
 * entry's `take` function store the result. A mistake is neither thrown nor printed but left as
 * text in `error`, which also ends the pass, so a caller has to check that field before it trusts
 * the others.
 */
#include "platform/start/command_line.h"

#include <string_view>

namespace {

// One option: its name, and whether the argument after it is its value.
struct Option {
    std::string_view name;
    bool takesValue;
    void (*take)(CommandLine& line, const char* value);
};

constexpr Option kOptions[] = {
    {"--no-program-manager", false, [](CommandLine& line, const char*) { line.noProgramManager = true; }},
    {"--help-file", true, [](CommandLine& line, const char* value) { line.helpFile = value; }},
};

const Option* FindOption(std::string_view name) {
    // Names are compared whole, so "--help-file=x" or a shortened "--help" finds nothing and ends
    // up as an unknown option.
    for (const Option& option : kOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

bool IsOption(std::string_view argument) {
    return argument.size() > 1 && argument.front() == '-';
}

// A second file is refused rather than passed over: the user would think it open.
void TakeFile(CommandLine& line, const char* argument) {
    if (!line.file.empty()) {
        line.error = "only one file can be opened at a time: extra operand '" + std::string(argument) + "'";
        return;
    }
    line.file = argument;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    bool options = true;
    for (int i = 1; i < argc && line.error.empty(); ++i) {
        const std::string_view argument = argv[i] ? argv[i] : "";
        if (options && argument == "--") {
            options = false;
            continue;
        }
        if (!options || !IsOption(argument)) {
            TakeFile(line, argv[i]);
            continue;
        }
        const Option* option = FindOption(argument);
        if (!option) {
            line.error = "unknown option '" + std::string(argument) + "'";
        } else if (!option->takesValue) {
            option->take(line, nullptr);
        } else if (i + 1 < argc && argv[i + 1]) {
            // The next argument is the value whatever it looks like, even "--", and the increment
            // keeps the loop from reading it again as an option or a file.
            option->take(line, argv[++i]);
        } else {
            line.error = "option '" + std::string(argument) + "' requires an argument";
        }
    }
    return line;
}

std::string UsageLine(const std::string& programName) {
    return "Usage: " + programName + " [OPTION]... [--] [FILE]";
}
