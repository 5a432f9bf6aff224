// The command line of coinwise's tool, read as GNU programs read theirs:
// long options, each value as the next argument or after '=', "--" ending
// the options, the operands in between or after them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ToolMode : unsigned char { None, Calculate, Export, Batch, List, Help, Version };
enum class OutputFormat : unsigned char { Text, Csv, Json };

struct ToolOptions {
    ToolMode mode = ToolMode::None;
    std::string file;          // --calculate FILE, --export FILE
    std::string calculatorKey; // --batch KEY, --list KEY
    std::string output;        // --export's OUT; --batch's IN ("" or "-": standard input)
    OutputFormat format = OutputFormat::Text;
    bool schedule = false; // --schedule
    std::string chart;     // --chart PICTURE
    int width = 0;         // --size WxH; 0: the window's own
    int height = 0;
    std::string error; // for a usage message; empty when the line is good
};

// Every option the tool takes, for main() to tell its command line from the
// program's.
std::span<const std::string_view> ToolOptionNames();

// Reads argv[1..argc-1]. The first fault found is the one said.
ToolOptions ParseToolOptions(int argc, const char* const* argv);

// What --help prints: the usage and every option, a line or two each.
std::string ToolHelp();
// The usage lines that follow a usage error.
std::string ToolUsage();
