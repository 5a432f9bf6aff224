// The programs' command line, read the way Unix programs read theirs: options
// first, "--" ending them, then at most one file. The toolkit has taken its own
// options (-platform, -display, ...) off it before it gets here.
#pragma once

#include <string>

struct CommandLine {
    bool noProgramManager = false; // --no-program-manager
    std::string helpFile;          // --help-file FILE: that file alone, in the help viewer
    std::string file;              // the file named, as given; empty when none
    std::string error;             // what is wrong with the line, for a usage message; empty when nothing
};

// Reads argv[1..argc-1]. An argument that starts with '-' (but "-" alone) is
// an option until "--"; one it does not know, an option without its argument
// and a second file are errors, and the first error found is the one said.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage line that follows an error: "Usage: NAME [OPTION]... [FILE]".
std::string UsageLine(const std::string& programName);
