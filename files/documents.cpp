#include "files/documents.h"

#include "calc/annuity/schedule.h"
#include "calc/calculators.h"
#include "files/calculation_dialog.h"
#include "files/calculation_file.h"
#include "platform/core/commdlg.h"
#include "platform/core/user.h"
#include "platform/kernel/text_encoding.h"
#include "platform/kernel/whole_files.h"
#include "resources/menu.h"
#include "state/app_state.h"

#include <cstring>
#include <utility>

namespace {

constexpr char kFilter[] = "Coinwise calculations (*.coinwise)\0*.coinwise\0";
constexpr const char* kExtension = "coinwise";
constexpr const char* kCaption = "File Error";
// A question names no fault, only the program asking it.
constexpr const char* kQuestionCaption = "Coinwise";
constexpr std::size_t kPathSize = kDosPathRoom;
constexpr std::size_t kReasonSize = 256;

// The calculation a save takes: the open calculator's, or that of the loan
// dialog waiting behind the schedule window. No dialog when there is none.
struct OpenCalculation {
    HWND dialog;
    const CalculatorEntry* calculator = nullptr;
};

OpenCalculation CalculationToSave() {
    if (!ActiveDialog || !IsWindow(ActiveDialog)) {
        return {};
    }
    OpenCalculation open{ActiveDialog};
    int command = ActiveCommand;
    if (IsScheduleWindow(ActiveCommand)) {
        open.dialog = AmortDialog;
        command =
            ActiveCommand == kCmdDepreciationSchedule ? kCmdDepreciation : ScheduleCalculator(ActiveDialog);
    }
    open.calculator = FindCalculator(kCalculators, command);
    if (!open.dialog || !IsWindow(open.dialog) || !open.calculator || !IsBuilt(*open.calculator)) {
        return {};
    }
    return open;
}

// What a save of the dialog would write.
std::string CalculationText(HWND dialog, const CalculatorEntry& calculator) {
    return WriteCalculation(LayoutOf(calculator), TakeCalculation(dialog, calculator));
}

// Boxes and file dialogs belong to the active dialog: the schedule window
// while it is open, as the loan dialog behind it takes no input.
HWND BoxOwner() {
    return ActiveDialog && IsWindow(ActiveDialog) ? ActiveDialog : MainWindow;
}

// The open calculator's file, when it has one.
const std::string& FileOf(HWND dialog) {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string kNone;
    return dialog && ActiveFile.dialog == dialog && IsWindow(dialog) ? ActiveFile.path : kNone;
}

// The file's name alone, as a box shows it: DOS paths hold the system's
// UTF-8, the boxes Latin-1.
std::string NameOf(const std::string& dosPath) {
    // A colon ends the directory part too, so C:LOAN.coinwise gives LOAN.coinwise; with neither
    // separator the whole path is the name.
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
    // A start path of 260 characters or more is left out rather than cut short: the terminator
    // needs one of the 260 bytes.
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

// The file now holds the dialog's calculation as `text`.
void Remember(const OpenCalculation& open, const std::string& path, std::string text) {
    ActiveFile = {open.dialog, path, open.calculator->command, std::move(text), false};
    UpdateMainTitle();
}

// Writes the calculation to the file; false, with the reason said, when it
// cannot, the dialog and its file's record left as they were.
bool SaveTo(const OpenCalculation& open, const std::string& path) {
    const std::string text = CalculationText(open.dialog, *open.calculator);
    char reason[kReasonSize] = "";
    if (!WriteFileReplacing(path.c_str(), text.data(), text.size(), reason, sizeof reason)) {
        ShowFileError(BoxOwner(), "Cannot save " + NameOf(path) + ":\n" + reason);
        return false;
    }
    Remember(open, path, text);
    return true;
}

// After each command of a calculator: whether its file would now be written
// differently, shown in the title when that changes. Texts are compared, so
// that typing a character and deleting it again is no change.
void NoteChange(HWND dialog) {
    if (!dialog || dialog != ActiveFile.dialog || !IsWindow(dialog)) {
        return;
    }
    const CalculatorEntry* calculator = FindCalculator(kCalculators, ActiveFile.command);
    if (!calculator) {
        return;
    }
    const bool changed = CalculationText(dialog, *calculator) != ActiveFile.savedText;
    if (changed != ActiveFile.changed) {
        ActiveFile.changed = changed;
        UpdateMainTitle();
    }
}

} // namespace

bool CanSaveCalculation() {
    return CalculationToSave().dialog != HWND{};
}

bool CanOpenCalculation() {
    return !(ActiveDialog && IsWindow(ActiveDialog) && IsScheduleWindow(ActiveCommand));
}

void SaveCalculation(SaveChoice choice) {
    const OpenCalculation open = CalculationToSave();
    if (!open.dialog) {
        return;
    }
    const std::string itsFile = FileOf(open.dialog);
    std::string path = choice == SaveChoice::ToItsFile ? itsFile : std::string();
    if (path.empty()) {
        path = AskFileName(BoxOwner(), SaveChoice::AskForName, itsFile);
        // The calculator may have closed while the file dialog was open.
        if (path.empty() || CalculationToSave().dialog != open.dialog) {
            return;
        }
    }
    SaveTo(open, path);
}

bool AskToSaveChanges(HWND dialog) {
    NoteChange(dialog);
    if (!dialog || dialog != ActiveFile.dialog || !ActiveFile.changed) {
        return true;
    }
    const CalculatorEntry* calculator = FindCalculator(kCalculators, ActiveFile.command);
    const std::string path = ActiveFile.path;
    const std::string question = "Save changes to " + NameOf(path) + "?";
    const int answer =
        MessageBox(BoxOwner(), question.c_str(), kQuestionCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) {
        return false;
    }
    if (answer != IDYES || !calculator || !IsWindow(dialog)) {
        return true;
    }
    return SaveTo({dialog, calculator}, path);
}

bool AskToSaveOpenCalculation() {
    const HWND dialog = ActiveFile.dialog;
    const bool open = dialog && IsWindow(dialog) && (dialog == ActiveDialog || dialog == AmortDialog);
    return !open || AskToSaveChanges(dialog);
}

void KeepCalculationFiles() {
    UseFileKeeping({NoteChange, AskToSaveChanges});
}

void OpenCalculationCommand() {
    if (!CanOpenCalculation()) {
        return;
    }
    const HWND owner = BoxOwner();
    const std::string path = AskFileName(owner, SaveChoice::ToItsFile, "");
    if (!path.empty()) {
        OpenCalculationFile(path.c_str());
    }
}

void OpenCalculationFile(const char* dosPath) {
    if (!dosPath || !CanOpenCalculation()) {
        return;
    }
    const HWND owner = BoxOwner();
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
    PutCalculation(dialog, read.calculation);
    // What the file holds is what the dialog shows once Calculate has
    // rewritten its fields, so that opening a file is no change to save.
    if (const OpenCalculation open = CalculationToSave(); open.dialog == dialog) {
        Remember(open, path, CalculationText(dialog, *open.calculator));
    }
}

std::string CalculationFilePath() {
    return FileOf(ActiveDialog && IsScheduleWindow(ActiveCommand) ? AmortDialog : ActiveDialog);
}
