// The Program Manager service: its window procedure runs on the service's own
// thread and writes the desktop's menu files there.

#include "platform/dde/progman.h"
#include "platform/core/user.h"
#include "platform/dde/dde.h"
#include "platform/kernel/kernel.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns DDE command strings into freedesktop menu files. The window procedure answers a client's
// initiate, then takes each execute message's block through text, command and arguments to the
// writers of the group and item files, and posts back whether all of it succeeded. A group must be
// created before items can be added, because the group's id names the item files and ties them to
// its menu. The conversation state is touched on the service's thread alone and so has no lock,
// while starting and stopping work on the window handle from outside.
constexpr const char* kService = "PROGMAN";
constexpr const char* kVendor = "progman";

HWND Service;
bool Disabled = false;

// State of the service's thread only.
HWND Client;
// Set only once both files of a group are written, so a failed CreateGroup leaves the earlier
// group in force. The end of a conversation does not clear it.
std::string GroupId;

std::string Home() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

std::string BaseFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // A relative or empty value counts as unset, as the XDG base directory rules ask.
    if (value && *value == '/') {
        return value;
    }
    return Home() + fallback;
}

bool MakePath(const std::string& path) {
    // The search starts at 1 so that the leading slash gives no empty part. For "/a/b" it makes
    // "/a", then finds no more slashes, makes the whole "/a/b" and returns. Folders that exist
    // already are passed over.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

// Written under a temporary name and renamed, so that the menu never reads
// half a file.
bool WriteMenuFile(const std::string& folder, const std::string& name, const std::string& text) {
    if (!MakePath(folder)) {
        return false;
    }
    const std::string path = folder + "/" + name;
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system and replaces an older file in a single step.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing before the test brings out write errors, such as a full disk, that would
        // otherwise show only when the stream closes. The enclosing block closes the file before
        // the rename.
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// A file-name-safe, lower-case form of a title.
std::string IdOf(const std::string& title) {
    std::string id;
    for (char c : title) {
        const auto code = static_cast<unsigned char>(c);
        // Bytes from 0x80 up count as separators, and a run of separators gives one hyphen: "My
        // Tools (2)" becomes "my-tools-2". Titles that differ only in case or punctuation share an
        // id, and a title with no ASCII letter or digit becomes "item".
        if (std::isalnum(code) && code < 0x80) {
            id += static_cast<char>(std::tolower(code));
        } else if (!id.empty() && id.back() != '-') {
            id += '-';
        }
    }
    while (!id.empty() && id.back() == '-') {
        id.pop_back();
    }
    return id.empty() ? "item" : id;
}

// A string value of a desktop entry: backslashes and control characters escaped.
std::string EntryString(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string XmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// One argument of an Exec line: quoted when it holds a reserved character,
// with '"', '`', '$' and '\' escaped inside the quotes; '%' doubled, as field
// codes begin with it.
std::string ExecArgument(const std::string& argument) {
    static const std::string kReserved = " \t\n\"'\\><~|&;$*?#()`";
    // An empty argument needs quotes too, or it would vanish from the line. A '%' alone does not
    // call for them: "50%" becomes 50%% bare, while "50% off" becomes "50%% off" inside quotes.
    const bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
    std::string out = quote ? "\"" : "";
    for (char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            out += '\\';
        }
        out += c == '%' ? std::string("%%") : std::string(1, c);
    }
    return quote ? out + "\"" : out;
}

bool EndsWith(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length &&
           std::equal(text.end() - static_cast<long>(length), text.end(), suffix,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The program beside a help file, whose viewer opens it.
std::string ProgramBeside(const std::string& nativePath) {
    // Without a slash, rfind gives npos and adding 1 wraps to 0, which leaves the folder empty and
    // the program name relative.
    const std::string folder = nativePath.substr(0, nativePath.rfind('/') + 1);
    const std::string program = folder + "coinwise.exe";
    return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
}

// The folders of the desktop's icon theme, most personal first, as the icon
// theme's lookup reads them.
std::vector<std::string> IconThemeFolders() {
    std::vector<std::string> folders = {BaseFolder("XDG_DATA_HOME", "/.local/share") + "/icons/hicolor"};
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::istringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
    for (std::string folder; std::getline(list, folder, ':');) {
        if (!folder.empty() && folder[0] == '/') {
            folders.push_back(folder + "/icons/hicolor");
        }
    }
    return folders;
}

// Whether the desktop's icon theme has an application icon of that name, at
// any size.
bool ThemeHasIcon(const std::string& name) {
    for (const std::string& folder : IconThemeFolders()) {
        std::error_code error;
        // The error-code forms keep a missing or unreadable folder from throwing; the loop ends
        // and the next folder is tried. Each entry is taken as a size folder, as in
        // hicolor/48x48/apps/NAME.png.
        for (std::filesystem::directory_iterator size(folder, error), end; !error && size != end;
             size.increment(error)) {
            for (const char* extension : {".png", ".svg"}) {
                if (::access((size->path().string() + "/apps/" + name + extension).c_str(), R_OK) == 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

// A program's icon: the picture NAME.png beside its file NAME.exe, by its
// path, since the menu entry and that picture are the installed copy's own and
// go with it; else the icon theme's NAME when a package has put it there; else
// none.
std::string ProgramIcon(const std::string& program) {
    const std::size_t slash = program.rfind('/');
    const std::size_t dot = program.rfind('.');
    // The dot counts only after the last slash, so "/opt/v1.2/tool" keeps its whole path as the
    // stem. "/opt/app/coin.exe" gives the stem "/opt/app/coin", the picture "/opt/app/coin.png"
    // and the theme name "coin".
    const std::string stem =
        program.substr(0, dot != std::string::npos && dot > slash ? dot : program.size());
    const std::string picture = stem + ".png";
    if (::access(picture.c_str(), R_OK) == 0) {
        return picture;
    }
    const std::string name = stem.substr(slash + 1);
    return !name.empty() && ThemeHasIcon(name) ? name : std::string();
}

// The program runs behind env when its path holds a '%': GLib looks for the
// first word of the line as it stands, "%%" and all, and refuses an entry
// whose program it does not find; env is on the PATH, and the "%%" it is then
// given becomes '%' before it runs.
std::string JoinExec(std::vector<std::string> arguments) {
    if (!arguments.empty() && arguments[0].find('%') != std::string::npos) {
        arguments.insert(arguments.begin(), "env");
    }
    std::string line;
    for (const std::string& argument : arguments) {
        line += (line.empty() ? "" : " ") + ExecArgument(argument);
    }
    // String escaping comes after the quoting, because a reader undoes the two in the opposite
    // order. One backslash in an argument is thus doubled by the quoting and doubled again here,
    // making four in the file.
    return EntryString(line);
}

// The command's arguments: split at commas outside double quotes; a quoted
// argument loses its quotes, and a doubled quote inside it stands for one.
std::vector<std::string> SplitArguments(const std::string& text) {
    // Starting with one element means that empty text gives one empty argument, so callers test
    // the first argument for emptiness. The text "a,""b""",c gives two arguments: a,"b" and c.
    // Spaces around commas are kept.
    std::vector<std::string> arguments(1);
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                arguments.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            arguments.emplace_back();
        } else {
            arguments.back() += c;
        }
    }
    return arguments;
}

bool CreateGroup(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty()) {
        return false;
    }
    const std::string& name = arguments[0];
    // The id links the pieces: it names both files, and the menu's category X-id is the one
    // AddItem writes into its entries. "My Tools" gives progman-my-tools.
    const std::string id = std::string(kVendor) + "-" + IdOf(name);
    const std::string data = BaseFolder("XDG_DATA_HOME", "/.local/share");
    const std::string config = BaseFolder("XDG_CONFIG_HOME", "/.config");
    const std::string directory = "[Desktop Entry]\nType=Directory\nName=" + EntryString(name) + "\n";
    const std::string menu = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                             "<Menu>\n"
                             "  <Name>Applications</Name>\n"
                             "  <Menu>\n"
                             "    <Name>" +
                             XmlText(name) +
                             "</Name>\n"
                             "    <Directory>" +
                             id +
                             ".directory</Directory>\n"
                             "    <Include>\n"
                             "      <Category>X-" +
                             id +
                             "</Category>\n"
                             "    </Include>\n"
                             "  </Menu>\n"
                             "</Menu>\n";
    // The directory file goes first, so the menu never refers to one that has not been written.
    if (!WriteMenuFile(data + "/desktop-directories", id + ".directory", directory) ||
        !WriteMenuFile(config + "/menus/applications-merged", id + ".menu", menu)) {
        return false;
    }
    GroupId = id;
    return true;
}

bool AddItem(const std::vector<std::string>& arguments) {
    // Refused until a group exists. The title may be left out, but a third argument fails the
    // command.
    if (GroupId.empty() || arguments.empty() || arguments.size() > 2 || arguments[0].empty()) {
        return false;
    }
    const std::string native = DosPathToNative(arguments[0]);
    if (native.empty()) {
        return false;
    }
    std::string title = arguments.size() > 1 ? arguments[1] : std::string();
    if (title.empty()) {
        title = native.substr(native.rfind('/') + 1);
    }
    const std::string icon = IconFor(native);
    const std::string entry =
        "[Desktop Entry]\nType=Application\nName=" + EntryString(title) + "\nExec=" + ExecLineFor(native) +
        (icon.empty() ? "" : "\nIcon=" + EntryString(icon)) + "\nCategories=X-" + GroupId + ";\n";
    const std::string data = BaseFolder("XDG_DATA_HOME", "/.local/share");
    // The name comes from group and title, so adding the same title to a group again replaces its
    // entry.
    return WriteMenuFile(data + "/applications", GroupId + "-" + IdOf(title) + ".desktop", entry);
}

bool RunCommand(const std::string& name, const std::vector<std::string>& arguments) {
    if (name == "CreateGroup") {
        return CreateGroup(arguments);
    }
    if (name == "AddItem") {
        return AddItem(arguments);
    }
    // An unknown command counts as a failure, which makes Execute stop there. Names are matched
    // with regard to case.
    return false;
}

// "[Name(arguments)]" one after another; every one must be carried out.
bool Execute(const std::string& commands) {
    // Commands run as they are parsed, so those before a bad one stay carried out although the
    // result is false. Text with no command in it is also false.
    std::size_t at = 0;
    bool any = false;
    while (at < commands.size()) {
        if (commands[at] == ' ') {
            ++at;
            continue;
        }
        if (commands[at] != '[') {
            return false;
        }
        const std::size_t open = commands.find('(', at);
        if (open == std::string::npos) {
            return false;
        }
        // The closing ")]" outside quotes.
        bool quoted = false;
        std::size_t close = std::string::npos;
        for (std::size_t i = open + 1; i < commands.size(); ++i) {
            if (commands[i] == '"') {
                quoted = !quoted;
            } else if (!quoted && commands[i] == ')' && i + 1 < commands.size() && commands[i + 1] == ']') {
                close = i;
                break;
            }
        }
        if (close == std::string::npos) {
            return false;
        }
        const std::string name = commands.substr(at + 1, open - at - 1);
        if (!RunCommand(name, SplitArguments(commands.substr(open + 1, close - open - 1)))) {
            return false;
        }
        any = true;
        // Steps over ")]". In "[CreateGroup(Tools)]" the '(' is at 12 and the close at 18, so the
        // next command would begin at 20, here the end of the text.
        at = close + 2;
    }
    return any;
}

std::string BlockText(HGLOBAL block) {
    const auto* text = static_cast<const char*>(GlobalLock(block));
    const std::size_t size = GlobalSize(block);
    // The block's size bounds the search for the terminator, so a command without one is not read
    // past its end. A block that cannot be locked gives empty text, which Execute refuses. The
    // copy is made before the unlock, while the pointer still holds.
    std::string command = text ? std::string(text, strnlen(text, size)) : std::string();
    GlobalUnlock(block);
    return command;
}

bool NamesService(ATOM atom) {
    char name[16] = {};
    // Atom 0 is the wildcard of a client that asks for any service or topic. The buffer may cut a
    // longer name to 15 characters, which still cannot equal the service's seven.
    return atom == 0 || (GlobalGetAtomName(atom, name, sizeof name) > 0 && strcasecmp(name, kService) == 0);
}

LRESULT PROGMANPROC(HWND self, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DDE_INITIATE:
        // Application and topic must both fit; otherwise there is no answer, which tells the
        // client that this service is not the one.
        if (NamesService(LOWORD(lParam)) && NamesService(HIWORD(lParam))) {
            Client = HWND{static_cast<WORD>(wParam)};
            // Sent, not posted, so that the client has the answer before its own initiate send
            // returns. Both adds give the same atom and count two uses, one for each half of
            // lParam.
            SendMessage(Client, WM_DDE_ACK, self.value,
                        MAKELPARAM(GlobalAddAtom(kService), GlobalAddAtom(kService)));
        }
        return 0;
    case WM_DDE_EXECUTE: {
        const HWND from{static_cast<WORD>(wParam)};
        const bool done = Execute(BlockText(HGLOBAL{HIWORD(lParam)}));
        // The reply goes to the sender named in the message, not to Client, and carries the
        // block's handle back so that the sender can tell which command it answers.
        PostMessage(from, WM_DDE_ACK, self.value, MAKELPARAM(done ? DDE_ACCEPTED : 0, HIWORD(lParam)));
        return 0;
    }
    case WM_DDE_TERMINATE: {
        const HWND from{static_cast<WORD>(wParam)};
        PostMessage(from, WM_DDE_TERMINATE, self.value, 0);
        // A later initiate may have put another client here, and that one must stay.
        if (from == Client) {
            Client = HWND{};
        }
        return 0;
    }
    default: return 0;
    }
}

} // namespace

std::string ExecLineFor(const std::string& nativePath) {
    if (EndsWith(nativePath, ".exe") || EndsWith(nativePath, ".com")) {
        return JoinExec({nativePath});
    }
    if (EndsWith(nativePath, ".hlp")) {
        // A help file with no viewer beside it falls through to xdg-open below.
        const std::string program = ProgramBeside(nativePath);
        if (!program.empty()) {
            return JoinExec({program, "--help-file", nativePath});
        }
    }
    return JoinExec({"xdg-open", nativePath});
}

std::string IconFor(const std::string& nativePath) {
    // These cases follow those of ExecLineFor, so that the icon belongs to the program that the
    // entry runs; change both together.
    if (EndsWith(nativePath, ".exe") || EndsWith(nativePath, ".com")) {
        return ProgramIcon(nativePath);
    }
    if (EndsWith(nativePath, ".hlp")) {
        const std::string program = ProgramBeside(nativePath);
        return program.empty() ? std::string() : ProgramIcon(program);
    }
    return EndsWith(nativePath, ".txt") ? "text-x-generic" : std::string();
}

BOOL StartProgramManager() {
    if (Disabled) {
        return FALSE;
    }
    if (!Service) {
        // The handle guards against a second service. A failed creation leaves it empty, so a
        // later call tries again.
        Service = CreateThreadWindow(kService, PROGMANPROC);
    }
    return Service ? TRUE : FALSE;
}

void StopProgramManager() {
    if (Service) {
        DestroyThreadWindow(Service);
        // Cleared so that a later start makes a new window and a second stop does nothing.
        Service = HWND{};
    }
}

void DisableProgramManager() {
    // Stops later starts only; a service already running goes on, so this must come before
    // StartProgramManager.
    Disabled = true;
}
