/*
 * Turns the argument vector into a ToolOptions, driven by a table that pairs each option's name
 * with whether it needs a value and a function that stores it. ParseToolOptions walks the
 * arguments once, handing options to the table and gathering operands aside. Only after the walk
 * does CheckModeFits judge how operands and options suit the mode, so their order on the line does
 * not matter. Faults are not thrown: they travel as a sentence in the error field, which stays
 * empty for a good line.
 */
#include "cli/options.h"

#include <charconv>

namespace {

enum class Value : bool { None, Required };

// One row of the option table. take receives an empty string when value is None, and may set the
// error field if it dislikes what it is given.
struct Option {
    std::string_view name;
    Value value;
    void (*take)(ToolOptions& options, const std::string& value);
};

// Giving the same mode twice is allowed, and the later value then replaces the earlier one. With
// two different modes the error is set, yet mode still moves to the later, so the checks after the
// walk must not override an error already there.
void SetMode(ToolOptions& options, ToolMode mode) {
    if (options.mode != ToolMode::None && options.mode != mode && options.error.empty()) {
        options.error =
            "only one of --calculate, --export, --batch, --list, --help and --version may be given";
    }
    options.mode = mode;
}

void TakeFormat(ToolOptions& options, const std::string& value) {
    if (value == "text") {
        options.format = OutputFormat::Text;
    } else if (value == "csv") {
        options.format = OutputFormat::Csv;
    } else if (value == "json") {
        options.format = OutputFormat::Json;
    } else if (options.error.empty()) {
        options.error = "invalid format '" + value + "': it is one of text, csv and json";
    }
}

// True only when the whole text is a number above zero. from_chars skips no blanks and takes no
// plus sign, so " 5", "+5", "5px" and an empty text all fail, as does a number too large for int.
bool ReadPositive(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && out > 0;
}

// The picture's size: two whole numbers of pixels, "640x480".
void TakeSize(ToolOptions& options, const std::string& value) {
    // The error text below spells this limit out as 10000, so the two have to change together.
    constexpr int kLargest = 10000;
    const std::size_t x = value.find('x');
    // Split at the first x: in "640x480" it is at index 3, giving 640 and 480. In "640x480x2" the
    // second part is "480x2", which ReadPositive refuses because characters are left over.
    const bool read = x != std::string::npos &&
                      ReadPositive(std::string_view(value).substr(0, x), options.width) &&
                      ReadPositive(std::string_view(value).substr(x + 1), options.height);
    // Only the upper bound is tested here, as ReadPositive has already refused zero and negative
    // numbers.
    if ((!read || options.width > kLargest || options.height > kLargest) && options.error.empty()) {
        options.error = "invalid size '" + value + "': it is WIDTHxHEIGHT in pixels, each 1 to 10000";
    }
}

// clang-format off
constexpr Option kOptions[] = {
    {"--calculate", Value::Required, [](ToolOptions& o, const std::string& v) { SetMode(o, ToolMode::Calculate); o.file = v; }},
    {"--format",    Value::Required, TakeFormat},
    {"--export",    Value::Required, [](ToolOptions& o, const std::string& v) { SetMode(o, ToolMode::Export); o.file = v; }},
    {"--schedule",  Value::None,     [](ToolOptions& o, const std::string&) { o.schedule = true; }},
    {"--chart",     Value::Required, [](ToolOptions& o, const std::string& v) { o.chart = v; }},
    {"--size",      Value::Required, TakeSize},
    {"--batch",     Value::Required, [](ToolOptions& o, const std::string& v) { SetMode(o, ToolMode::Batch); o.calculatorKey = v; }},
    {"--list",      Value::None,     [](ToolOptions& o, const std::string&) { SetMode(o, ToolMode::List); }},
    {"--help",      Value::None,     [](ToolOptions& o, const std::string&) { SetMode(o, ToolMode::Help); }},
    {"--version",   Value::None,     [](ToolOptions& o, const std::string&) { SetMode(o, ToolMode::Version); }},
};
// clang-format on

constexpr std::string_view kNames[] = {"--calculate", "--format", "--export", "--schedule", "--chart",
                                       "--size",      "--batch",  "--list",   "--help",     "--version"};
// Compares the counts only, not the spelling. A new option needs a row in kOptions and the same
// name in kNames.
static_assert(std::size(kNames) == std::size(kOptions));

// Matches the full name only, so an abbreviation such as "--calc" is unknown. The pointer is into
// the constant table, and null means no such option.
const Option* FindOption(std::string_view name) {
    for (const Option& option : kOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// What each mode takes besides its options: the operands and the options
// that only it has.
void CheckModeFits(ToolOptions& options, const std::vector<std::string>& operands) {
    const ToolMode mode = options.mode;
    // Keeps an error that is already set, so the order of the checks below decides which message a
    // line with several faults gets.
    const auto refuse = [&options](std::string what) {
        if (options.error.empty()) {
            options.error = std::move(what);
        }
    };
    if (mode == ToolMode::None) {
        refuse("no action given: one of --calculate, --export, --batch, --list, --help, --version");
    }
    // The file of --calculate arrives as the option's value, not as an operand, so "--calculate a
    // b" is refused over the extra operand b.
    const bool takesOperand = mode == ToolMode::Export || mode == ToolMode::Batch || mode == ToolMode::List;
    if (operands.size() > (takesOperand ? 1U : 0U)) {
        refuse("extra operand '" + operands[takesOperand ? 1 : 0] + "'");
    }
    // One field serves two modes: the operand is the file to write for --export but the file to
    // read for --batch. This has to come before the check for a missing output below.
    if (!operands.empty() && takesOperand) {
        (mode == ToolMode::List ? options.calculatorKey : options.output) = operands[0];
    }
    if (mode != ToolMode::Export && mode != ToolMode::Batch && options.schedule) {
        refuse("--schedule goes with --export or --batch only");
    }
    // A width of 0 means that no --size was given, because TakeSize leaves an error for a zero
    // width.
    if (mode != ToolMode::Export && (!options.chart.empty() || options.width)) {
        refuse("--chart and --size go with --export only");
    }
    if (mode == ToolMode::Export && options.output.empty() && options.chart.empty()) {
        refuse("--export needs a file to write: OUT, or --chart PICTURE, or both");
    }
    if (options.width && options.chart.empty()) {
        refuse("--size is the size of the chart: it needs --chart");
    }
}

} // namespace

// The span refers to a constant array of static lifetime, so the caller may keep it.
std::span<const std::string_view> ToolOptionNames() {
    return kNames;
}

ToolOptions ParseToolOptions(int argc, const char* const* argv) {
    ToolOptions options;
    std::vector<std::string> operands;
    bool formatGiven = false;
    bool optionsEnd = false;
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string argument = argv[i];
        // A lone "-" counts as an operand, which lets --batch name standard input with it. After
        // "--" everything does, so a file called "-a.csv" can be given.
        if (optionsEnd || argument.size() < 2 || argument[0] != '-') {
            operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
            continue;
        }
        // Only the first equals sign splits: "--chart=a=b.png" gives the name "--chart" and the
        // value "a=b.png". Without one, substr takes the whole argument as the name.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const Option* option = FindOption(name);
        if (!option) {
            options.error = "unknown option '" + name + "'";
            break;
        }
        std::string value;
        if (option->value == Value::None && equals != std::string::npos) {
            options.error = "option '" + name + "' takes no value";
            break;
        }
        if (option->value == Value::Required) {
            if (equals != std::string::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < argc && argv[i + 1]) {
                // The next argument is taken whatever it looks like, even with a leading dash, and
                // the increment keeps the loop from reading it again.
                value = argv[++i];
            } else {
                options.error = "option '" + name + "' requires an argument";
                break;
            }
        }
        // Remembered apart because the format field starts as Text, so the field alone cannot tell
        // "--format text" from no option.
        formatGiven = formatGiven || name == "--format";
        option->take(options, value);
    }
    // Help and version leave before the checks below, which would otherwise refuse a stray operand
    // or option beside them.
    if (options.error.empty() && (options.mode == ToolMode::Help || options.mode == ToolMode::Version)) {
        return options;
    }
    // Tested ahead of the mode checks, so "--format csv" alone is answered with this message and
    // not with the one about a missing action.
    if (formatGiven && options.mode != ToolMode::Calculate && options.error.empty()) {
        options.error = "--format goes with --calculate only";
    }
    CheckModeFits(options, operands);
    return options;
}

std::string ToolUsage() {
    return "Usage: coinwise --calculate FILE [--format text|csv|json]\n"
           "  or:  coinwise --export FILE [OUT] [--schedule] [--chart PICTURE [--size WxH]]\n"
           "  or:  coinwise --batch KEY [IN.csv] [--schedule]\n"
           "  or:  coinwise --list [KEY]\n"
           "Try 'coinwise --help' for more information.\n";
}

// Written by hand and tied to kOptions by nothing, so a new option needs its lines here too. The
// literals are joined into one string, which is why each carries its own line break.
std::string ToolHelp() {
    return "Usage: coinwise [OPTION]... [FILE]\n"
           "Work out saved calculations and tables of them without a window, through the\n"
           "same calculators the program shows, with the same results and messages.\n"
           "Without these options, coinwise opens its window (and FILE, if given).\n"
           "\n"
           "  --calculate FILE     open the saved calculation FILE (.coinwise), press\n"
           "                       Calculate and write its results to standard output\n"
           "  --format FORMAT      how --calculate writes them: text (label<TAB>value\n"
           "                       lines, as Copy Results; the default), csv (as Export\n"
           "                       writes it) or json (field keys to the texts shown,\n"
           "                       and \"messages\")\n"
           "  --export FILE [OUT]  write what File > Export writes for FILE to OUT, a\n"
           "                       .csv, .txt or .pdf file by its extension\n"
           "  --schedule           of a calculator with a Schedule button: with --export,\n"
           "                       export its schedule; with --batch, write each row's\n"
           "                       schedule lines after the row's number, instead of\n"
           "                       its results\n"
           "  --chart PICTURE      with --export: write the chart to PICTURE, a .png or\n"
           "                       .svg file by its extension\n"
           "  --size WxH           the chart's picture WIDTH by HEIGHT pixels\n"
           "  --batch KEY [IN.csv] work out calculator KEY for each row of the CSV file\n"
           "                       IN (standard input when left out or '-'), whose\n"
           "                       header names KEY's fields; the unknown is named in a\n"
           "                       column 'unknown' or left empty; writes the same\n"
           "                       columns, every result and 'messages' as CSV\n"
           "  --list [KEY]         name every calculator's key and title, or the fields\n"
           "                       of calculator KEY, inputs and results, and the choices\n"
           "                       of each list\n"
           "  --help               show this help and end\n"
           "  --version            show the version and end\n"
           "\n"
           "Exit status: 0 when all went well, 1 when a calculation raised a message or a\n"
           "row failed, 2 for a usage error or a file that cannot be read or written.\n";
}
