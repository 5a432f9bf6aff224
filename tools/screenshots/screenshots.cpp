// coinwise-screenshots DIR: writes main.png and one PNG per calculator dialog
// into DIR, drawn on the offscreen platform, for reviewing the look. DIR and
// its parents are made when missing.

#include "platform/application.h"
#include "platform/observe.h"
#include "platform/resources.h"
#include "platform/user.h"
#include "resources/menu.h"
#include "shell/shell.h"
#include "state/app_state.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct Shot {
    int command;
    const char* file;
};

// clang-format off
constexpr Shot kShots[] = {
    {kCmdSimpleInterest,   "simple.png"},
    {kCmdCompoundInterest, "compound.png"},
    {kCmdBankDiscount,     "bank_discount.png"},
    {kCmdAnnuityDue,       "annuity_due.png"},
    {kCmdOrdinaryAnnuity,  "ordinary_annuity.png"},
    {kCmdCashFlow,         "cash_flow.png"},
};
// clang-format on

void Drain() {
    MSG msg;
    while (PeekMessage(&msg, PM_REMOVE) && msg.message != WM_QUIT) {
        DispatchLoopMessage(msg);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory, error)) {
        std::fprintf(stderr, "%s: cannot make the directory %s: %s\n", argv[0], directory.c_str(),
                     error ? error.message().c_str() : "a file of that name is in the way");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string whyNot;
    if (!StartPlatform(argc, argv, &whyNot)) {
        std::fprintf(stderr, "%s\n", whyNot.c_str());
        return 1;
    }
    SetModuleResources(kModuleResources);
    if (!RegisterMainClass(ProgramInstance()) || !CreateMainWindow(ProgramInstance(), SW_SHOWNORMAL)) {
        std::fprintf(stderr, "cannot create the main window\n");
        return 1;
    }
    Drain();
    bool ok = SaveWindowImage(MainWindow, directory + "/main.png");
    for (const Shot& shot : kShots) {
        SendMessage(MainWindow, WM_COMMAND, static_cast<WPARAM>(shot.command), 0);
        Drain();
        ok = ActiveDialog && SaveWindowImage(ActiveDialog, directory + "/" + shot.file) && ok;
        if (ActiveDialog) {
            SendMessage(ActiveDialog, WM_CLOSE, 0, 0);
        }
        Drain();
    }
    std::printf("%s screenshots in %s\n", ok ? "wrote" : "could not write all", directory.c_str());
    return ok ? 0 : 1;
}
