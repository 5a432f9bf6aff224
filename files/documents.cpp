#include "files/documents.h"

#include "calc/calculators.h"
#include "files/calculation_dialog.h"
#include "files/calculation_file.h"
#include "platform/core/commdlg.h"
#include "platform/core/user.h"
#include "platform/kernel/files.h"
#include "resources/menu.h"
#include "state/app_state.h"
#include "state/text_encoding.h"

#include <cstring>

namespace {

constexpr char kFilter[] = "Coinwise calculations (*.coinwise)\0*.coinwise\0";
constexpr const char* kExtension = "coinwise";
constexpr const char* kCaption = "File Error";
constexpr std::size_t kPathSize = kDosPathRoom;
constexpr std::size_t kReasonSize = 256;

const CalculatorEntry* OpenCalculator() {
    if (!ActiveDialog || !IsWindow(ActiveDialog) || ActiveCommand == kCmdSchedule) {
        return nullptr;
    }
    const CalculatorEntry* calculator = FindCalculator(kCalculators, ActiveCommand);
    return calculator && IsBuilt(*calculator) ? calculator : nullptr;
}

// The open calculator's file, when it has one.
const std::string& FileOf(HWND dialog) {
    static const std::string kNone;
    return dialog && ActiveFile.dialog == dialog && IsWindow(dialog) ? ActiveFile.path : kNone;
}

// The file's name alone, as a title shows it.
// The file's name as a box shows it: DOS paths hold the system's UTF-8, the
// boxes Latin-1.
std::string NameOf(const std::string& dosPath) {
    const std::size_t slash = dosPath.find_last_of("\\:");
    return ShownLatin1(slash == std::string::npos ? dosPath : dosPath.substr(slash + 1));
}

void ShowFileError(HWND owner, const std::string& text) {
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(owner, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

// The file dialog's answer, or empty when the user cancelled it.
std::string AskFileName(HWND owner, SaveChoice save, const std::string& start) {
    char path[kPathSize] = "";
    if (start.size() < sizeof path) {
        std::memcpy(path, start.c_str(), start.size() + 1);
    }
    OPENFILENAME ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    if (save == SaveChoice::AskForName) {
        ofn.lpstrDefExt = kExtension;
        ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
        return GetSaveFileName(&ofn) ? std::string(path) : std::string();
    }
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    return GetOpenFileName(&ofn) ? std::string(path) : std::string();
}

void Remember(HWND dialog, const std::string& path) {
    ActiveFile = {dialog, path};
    UpdateMainTitle();
}

} // namespace

bool CanSaveCalculation() {
    return OpenCalculator() != nullptr;
}

bool CanOpenCalculation() {
    return !(ActiveDialog && IsWindow(ActiveDialog) && ActiveCommand == kCmdSchedule);
}

void SaveCalculation(SaveChoice choice) {
    const CalculatorEntry* calculator = OpenCalculator();
    if (!calculator) {
        return;
    }
    const HWND dialog = ActiveDialog;
    const std::string& itsFile = FileOf(dialog);
    std::string path = choice == SaveChoice::ToItsFile ? itsFile : std::string();
    if (path.empty()) {
        path = AskFileName(dialog, SaveChoice::AskForName, itsFile);
        if (path.empty() || !IsWindow(dialog)) {
            return;
        }
    }
    const std::string text = WriteCalculation(LayoutOf(*calculator), TakeCalculation(dialog, *calculator));
    char reason[kReasonSize] = "";
    if (!WriteFileReplacing(path.c_str(), text.data(), text.size(), reason, sizeof reason)) {
        ShowFileError(dialog, "Cannot save " + NameOf(path) + ":\n" + reason);
        return;
    }
    Remember(dialog, path);
}

void OpenCalculationCommand() {
    if (!CanOpenCalculation()) {
        return;
    }
    const HWND owner = ActiveDialog && IsWindow(ActiveDialog) ? ActiveDialog : MainWindow;
    const std::string path = AskFileName(owner, SaveChoice::ToItsFile, "");
    if (!path.empty()) {
        OpenCalculationFile(path.c_str());
    }
}

void OpenCalculationFile(const char* dosPath) {
    if (!dosPath || !CanOpenCalculation()) {
        return;
    }
    const HWND owner = ActiveDialog && IsWindow(ActiveDialog) ? ActiveDialog : MainWindow;
    const std::string path = dosPath;
    std::string text;
    char reason[kReasonSize] = "";
    if (!ReadWholeFile(dosPath, kLargestCalculationFile, text, reason, sizeof reason)) {
        ShowFileError(owner, "Cannot open " + NameOf(path) + ":\n" + reason);
        return;
    }
    const CalculationRead read = ReadCalculation(text, kCalculators);
    if (!read.ok) {
        ShowFileError(owner, "Cannot open " + NameOf(path) + ", line " + std::to_string(read.fault.line) +
                                 ":\n" + read.fault.what);
        return;
    }
    if (ActiveDialog && IsWindow(ActiveDialog)) {
        SendMessage(ActiveDialog, WM_COMMAND, IDCANCEL, 0);
        if (ActiveDialog && IsWindow(ActiveDialog)) {
            return;
        }
    }
    SendMessage(MainWindow, WM_COMMAND, static_cast<WPARAM>(read.calculation.calculator->command), 0);
    const HWND dialog = ActiveDialog;
    if (!dialog || !IsWindow(dialog)) {
        return;
    }
    Remember(dialog, path);
    PutCalculation(dialog, read.calculation);
}

std::string CalculationFilePath() {
    return FileOf(ActiveDialog && ActiveCommand == kCmdSchedule ? AmortDialog : ActiveDialog);
}
