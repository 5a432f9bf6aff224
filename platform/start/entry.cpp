// The process entry: bring up the platform, then run the program's WinMain.
//
// Two options belong to the platform rather than the program and are taken
// off the command line first:
//   --no-program-manager   run without the Program Manager service (progman.h),
//                          as on a desktop that has none;
//   --help-file FILE       show the help file FILE (a path of this machine) in
//                          the help viewer, alone, instead of the program, as
//                          the desktop's menu does for a help item.
// One other argument, a file of this machine (as a file manager passes it),
// reaches WinMain as its DOS path. An option it does not know, or a second
// file, is a usage error, said on standard error with exit status 2, as Unix
// programs say theirs; "--" ends the options, for a file whose name starts
// with '-'. The desktop entry passes one file a process (%f), so a second
// file comes only from a command typed or scripted, where the error is read.
//
// A program with a command-line tool (application.h, HeadlessEntry) takes its
// options before any of this, off screen.

#include "platform/core/commdlg.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/dde/progman.h"
#include "platform/help/help.h"
#include "platform/kernel/kernel.h"
#include "platform/start/application.h"
#include "platform/start/command_line.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

int ShowHelpFileAlone(const char* nativePath) {
    const std::string dosPath = NativePathToDos(nativePath);
    WinHelp(HWND{}, dosPath.c_str(), HELP_CONTENTS, 0);
    bool shown = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        shown = shown || widget->isVisible();
    }
    if (!shown) {
        return 1;
    }
    qApp->setQuitOnLastWindowClosed(true);
    return QApplication::exec();
}

// The DOS path of a file named on the command line, relative to the folder
// the program started in; empty when no drive maps it.
std::string CommandLineFile(const char* argument) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(argument, error);
    return error ? std::string() : NativePathToDos(absolute.lexically_normal().string());
}

// The last part of a path: the program's own name from argv[0]. Written out
// rather than taken from std::filesystem::path, which every start would then
// page in for this alone.
std::string FileNameOf(const char* path) {
    const std::string_view whole = path ? path : "";
    const std::size_t slash = whole.rfind('/');
    return std::string(slash == std::string_view::npos ? whole : whole.substr(slash + 1));
}

// A file named on the command line that has no DOS path (a name holding a
// backslash, or a place no drive maps) is refused with a box, in the
// program's own name, and the program starts without it.
void RefuseCommandLineFile(const char* program, const char* argument) {
    const std::string name = FileNameOf(program);
    const std::string text = std::string("This file name cannot be used: ") + argument;
    std::fprintf(stderr, "%s: %s\n", name.c_str(), text.c_str());
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(HWND{}, QString::fromLocal8Bit(text.c_str()).toLatin1().constData(), name.c_str(),
               MB_OK | MB_ICONEXCLAMATION);
}

// Whether an argument before "--" is one of the headless options, alone or
// with "=VALUE".
bool AsksForHeadless(const HeadlessEntry& headless, int argc, char** argv) {
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            return false;
        }
        for (const std::string_view option : headless.options) {
            if (argument.substr(0, argument.find('=')) == option) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // A program's command-line tool needs no display: it runs off screen,
    // whether or not one is there.
    if (const HeadlessEntry* headless = ProgramHeadlessEntry();
        headless && AsksForHeadless(*headless, argc, argv)) {
        StartPlatformOffScreen(argc, argv);
        SetModuleResources(kModuleResources);
        return headless->main(argc, argv);
    }
    std::string whyNot;
    if (!StartPlatform(argc, argv, &whyNot)) {
        std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "program", whyNot.c_str());
        return 1;
    }
    SetModuleResources(kModuleResources);
    const CommandLine line = ParseCommandLine(argc, argv);
    const std::string name = FileNameOf(argc > 0 && argv[0] ? argv[0] : "program");
    if (!line.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s\n", name.c_str(), line.error.c_str(), UsageLine(name).c_str());
        return 2;
    }
    if (line.noProgramManager) {
        DisableProgramManager();
    }
    if (!line.helpFile.empty()) {
        return ShowHelpFileAlone(line.helpFile.c_str());
    }
    std::string commandLine;
    if (!line.file.empty()) {
        commandLine = CommandLineFile(line.file.c_str());
        if (commandLine.empty()) {
            RefuseCommandLineFile(argv[0], line.file.c_str());
        }
    }
    // Each process is its own instance here; none shares a previous one's classes.
    const int status = WinMain(ProgramInstance(), HINSTANCE{}, commandLine.c_str(), SW_SHOWNORMAL);
    ReleaseFileDialog();
    return status;
}
