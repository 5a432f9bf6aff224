// What the tests of saving and opening share: a folder mapped as drive D:,
// the file dialogs answered and recorded, the files' contents, what each
// control of the open dialog shows, and the main window's title.
#pragma once

#include "platform/core/commdlg.h"
#include "platform/core/observe.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/kernel/kernel.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <QTemporaryDir>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace documents_test {

constexpr DosDate kToday = {1994, 3, 7};
const std::vector<std::string> kOpen = {"&File", "&Open..."};
const std::vector<std::string> kSave = {"&File", "&Save"};
const std::vector<std::string> kSaveAs = {"&File", "Save &As..."};

// One file dialog as the program asked for it.
struct AskedFileDialog {
    HWND owner;
    bool save;
    std::string filter; // the first filter's text
    std::string defaultExtension;
    DWORD flags;
    std::string start;
};

// What one control shows: its text, whether it is enabled and checked, and a
// list's selection.
struct ControlState {
    int id;
    std::string text;
    bool enabled;
    bool checked;
    LRESULT selection;
    bool operator==(const ControlState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ControlState& state) {
    return out << state.id << " \"" << state.text << "\" " << (state.enabled ? "enabled" : "disabled")
               << (state.checked ? " checked" : "") << " selection " << state.selection;
}

class DocumentsTest : public CalculatorTest {
protected:
    void SetUp() override {
        SetDosDateForTesting(&kToday);
        ASSERT_TRUE(folder_.isValid());
        MapDrive('D', folder_.path().toStdString());
    }
    void TearDown() override {
        UnmapDrive('D');
        SetDosDateForTesting(nullptr);
        TakeAsked();
        EXPECT_EQ(shown_, answered_) << "a file dialog the test expected was not shown";
    }

    // The next file dialog's answer: a DOS path, or "" to cancel it.
    void Answer(const std::string& path) {
        app.AnswerFileDialog(path.empty() ? FileDialogAnswer{} : FileDialogAnswer{false, path, 1});
        ++answered_;
    }
    // The file dialogs shown since the last call, as the program asked for them.
    std::vector<AskedFileDialog> TakeAsked() {
        std::vector<AskedFileDialog> asked;
        for (const FileDialogRecord& dialog : app.TakeFileDialogs()) {
            asked.push_back({dialog.owner, dialog.kind == FileDialogRecord::Kind::Save,
                             dialog.filters.empty() ? "" : dialog.filters.front().first,
                             dialog.defaultExtension, dialog.flags, dialog.initialFile});
        }
        shown_ += static_cast<int>(asked.size());
        return asked;
    }

    std::string Native(const std::string& name) const { return folder_.path().toStdString() + "/" + name; }
    std::string Contents(const std::string& name) const {
        std::ifstream in(Native(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(Native(name), std::ios::binary) << text;
    }

    std::vector<ControlState> Controls() {
        std::vector<ControlState> states;
        const DialogTemplate* dialog = TemplateOfOpenDialog();
        if (!dialog) {
            ADD_FAILURE() << "the open dialog's template is not found";
            return states;
        }
        for (const ControlTemplate& control : dialog->controls) {
            if (control.id <= 0) {
                continue;
            }
            const bool list = control.cls == ControlClass::ListBox;
            const bool button = control.cls == ControlClass::Button;
            states.push_back({control.id, list ? "" : app.Text(control.id), app.Enabled(control.id),
                              button && app.Checked(control.id),
                              list ? SendDlgItemMessage(app.Dialog(), control.id, LB_GETCURSEL, 0, 0) : 0});
        }
        return states;
    }

    std::string MainTitle() {
        char title[128] = "";
        GetWindowText(MainWindow, title, sizeof title);
        return title;
    }

    void ChooseListItem(int id, int steps) {
        SetFocus(GetDlgItem(app.Dialog(), id));
        app.Pump();
        for (int k = 0; k < steps; ++k) {
            app.Key(Qt::Key_Down);
        }
    }

    const DialogTemplate* TemplateOfOpenDialog() {
        return templateName_ ? FindDialogTemplate(templateName_) : nullptr;
    }

    QTemporaryDir folder_;
    int answered_ = 0; // the answers given, one for each dialog the test expects
    int shown_ = 0;    // the dialogs shown
    const char* templateName_ = nullptr;
};

} // namespace documents_test
