// coinwise-screenshots DIR: writes main.png, one PNG per calculator dialog
// (named by its key in the registry), the schedule, the About and printing
// boxes and the installer's two dialogs into DIR, drawn on the offscreen
// platform, for reviewing the look. DIR and its parents are made when missing.

#include "calc/annuity/schedule.h"
#include "calc/calculators.h"
#include "install/install.h"
#include "platform/core/observe.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/start/application.h"
#include "print/print.h"
#include "resources/install_dialogs.h"
#include "resources/menu.h"
#include "shell/shell.h"
#include "state/app_state.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

void Drain() {
    MSG msg;
    while (PeekMessage(&msg, PM_REMOVE) && msg.message != WM_QUIT) {
        DispatchLoopMessage(msg);
    }
}

// The schedule window over the loan dialog, for a small loan as a Calculate
// would leave it.
bool ShootSchedule(const std::string& path) {
    SendMessage(MainWindow, WM_COMMAND, kCmdLoanAmortization, 0);
    Drain();
    ScheduleData loan;
    std::snprintf(loan.preparedFor, sizeof loan.preparedFor, "%s", "Sample Borrower");
    loan.month = 11;
    loan.day = 30;
    loan.year = 94;
    loan.frequency = 0;
    loan.payments = 14;
    loan.annualRate = 12.0;
    loan.principal = 1000.0;
    loan.balloon = 200.0;
    loan.perYear = 12;
    loan.payment = 63.5209373357411;
    OpenScheduleWindow(MainWindow, loan);
    Drain();
    const bool ok = ActiveCommand == kCmdSchedule && ActiveDialog && SaveWindowImage(ActiveDialog, path);
    while (ActiveDialog) {
        SendMessage(ActiveDialog, WM_CLOSE, 0, 0);
        Drain();
    }
    return ok;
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
    // Each calculator of the registry, named by its key.
    for (const CalculatorEntry& calculator : kCalculators) {
        if (!IsBuilt(calculator)) {
            continue;
        }
        SendMessage(MainWindow, WM_COMMAND, static_cast<WPARAM>(calculator.command), 0);
        Drain();
        ok = ActiveDialog && SaveWindowImage(ActiveDialog, directory + "/" + calculator.key + ".png") && ok;
        if (ActiveDialog) {
            SendMessage(ActiveDialog, WM_CLOSE, 0, 0);
        }
        Drain();
    }
    ok = ShootSchedule(directory + "/schedule.png") && ok;
    // The About box and the printing box, shown here without their modal
    // loop and their print.
    const struct {
        const char* templateName;
        DLGPROC procedure;
        const char* file;
    } boxes[] = {{"AboutBox", ABOUT, "about.png"}, {"PRINT", PRINTDLGPROC, "printing.png"}};
    for (const auto& box : boxes) {
        const HWND dialog = CreateDialog(Instance, box.templateName, MainWindow, box.procedure);
        ShowWindow(dialog, SW_SHOW);
        Drain();
        ok = dialog && SaveWindowImage(dialog, directory + "/" + box.file) && ok;
        DestroyWindow(dialog);
        Drain();
    }
    // The installer's two dialogs, from its own resources.
    SetModuleResources(kInstallerResources);
    const struct {
        const char* name;
        DLGPROC procedure;
        const char* file;
    } installerShots[] = {{"install", INSTALLPROC, "install.png"}, {"copy", COPYPROC, "copy.png"}};
    for (const auto& shot : installerShots) {
        const HWND dialog = CreateDialog(ProgramInstance(), shot.name, HWND{}, shot.procedure);
        Drain();
        ok = dialog && SaveWindowImage(dialog, directory + "/" + shot.file) && ok;
        DestroyWindow(dialog);
        Drain();
    }
    std::printf("%s screenshots in %s\n", ok ? "wrote" : "could not write all", directory.c_str());
    return ok ? 0 : 1;
}
