// The open and save dialogs: what the program asked for, the name the user
// chose with its extension, Cancel, a buffer too small, and the owner kept
// out of reach meanwhile.

#include "platform/core/commdlg.h"
#include "platform/core/observe.h"
#include "platform/core/user.h"
#include "platform/kernel/kernel.h"
#include "tests/platform/test_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr char kThreeFilters[] = "Coinwise calculations (*.coinwise)\0*.coinwise\0"
                                 "Text (*.txt)\0*.txt;*.text\0"
                                 "All files\0*.*\0";
constexpr char kOneFilter[] = "Coinwise calculations (*.coinwise)\0*.coinwise\0";

class FileDialogTest : public TestDialogTest {};

TEST_F(FileDialogTest, TheProgramsRequestIsWhatTheDialogShows) {
    char file[128] = "C:\\PLANS\\loan.coinwise";
    OPENFILENAME ofn;
    ofn.hwndOwner = dialog;
    ofn.lpstrFilter = kThreeFilters;
    ofn.nFilterIndex = 2;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "Save As";
    ofn.Flags = OFN_OVERWRITEPROMPT;
    bool ownerEnabled = true;
    driver.Observed().answerFileDialog = [&ownerEnabled](const FileDialogRecord& record) {
        ownerEnabled = IsWindowEnabled(record.owner) != FALSE;
        return FileDialogAnswer{false, "C:\\PLANS\\other.txt", 2};
    };
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_FALSE(ownerEnabled) << "the owner is disabled while the dialog is up";
    EXPECT_TRUE(IsWindowEnabled(dialog)) << "and enabled again after";

    const auto dialogs = driver.TakeFileDialogs();
    ASSERT_EQ(dialogs.size(), 1U);
    const FileDialogRecord& shown = dialogs[0];
    EXPECT_EQ(shown.owner, dialog);
    EXPECT_EQ(shown.kind, FileDialogRecord::Kind::Save);
    EXPECT_EQ(shown.caption, "Save As");
    EXPECT_EQ(shown.initialFile, "C:\\PLANS\\loan.coinwise");
    EXPECT_EQ(shown.filterIndex, 2U);
    EXPECT_EQ(shown.flags, OFN_OVERWRITEPROMPT);
    const decltype(shown.filters) filters = {
        {"Coinwise calculations (*.coinwise)", "*.coinwise"},
        {"Text (*.txt)", "*.txt;*.text"},
        {"All files", "*.*"},
    };
    EXPECT_EQ(shown.filters, filters);
}

// What GetOpenFileName and GetSaveFileName hand back for each answer.
TEST_F(FileDialogTest, TheChosenNameComesBackWithItsExtension) {
    struct Case {
        const char* name;
        bool save;
        const char* filter;
        const char* typed; // the DOS path the user chose; nullptr: Cancel
        DWORD filterChosen;
        DWORD bufferSize;
        BOOL result;
        const char* file; // lpstrFile afterwards
    } const cases[] = {
        // clang-format off
        {"one filter: the default extension",     true,  kOneFilter,    "G:\\loan",        1, 128, TRUE,  "G:\\loan.coinwise"},
        {"an extension typed stays",              true,  kOneFilter,    "G:\\loan.v2",     1, 128, TRUE,  "G:\\loan.v2"},
        {"the chosen filter's first extension",   true,  kThreeFilters, "G:\\PLANS\\loan", 2, 128, TRUE,  "G:\\PLANS\\loan.txt"},
        {"a filter of no one extension: default", true,  kThreeFilters, "G:\\loan",        3, 128, TRUE,  "G:\\loan.coinwise"},
        {"a dot in a folder is no extension",     true,  kOneFilter,    "G:\\v1.0\\loan",  1, 128, TRUE,  "G:\\v1.0\\loan.coinwise"},
        {"opening adds nothing",                  false, kOneFilter,    "G:\\loan",        1, 128, TRUE,  "G:\\loan"},
        {"cancelled",                             true,  kOneFilter,    nullptr,            1, 128, FALSE, "start"},
        {"the path and its end just fit",         true,  kOneFilter,    "G:\\loan",        1, 17,  TRUE,  "G:\\loan.coinwise"},
        {"one character too long for the buffer", true,  kOneFilter,    "G:\\loan",        1, 16,  FALSE, "start"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char file[128] = "start";
        OPENFILENAME ofn;
        ofn.hwndOwner = dialog;
        ofn.lpstrFilter = c.filter;
        ofn.lpstrFile = file;
        ofn.nMaxFile = c.bufferSize;
        ofn.lpstrDefExt = "coinwise";
        if (c.typed) {
            driver.AnswerFileDialog({false, c.typed, c.filterChosen});
        } else {
            driver.AnswerFileDialog({});
        }
        EXPECT_EQ(c.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn), c.result);
        EXPECT_STREQ(file, c.file);
        EXPECT_EQ(ofn.nFilterIndex, c.result ? c.filterChosen : 1U);
        EXPECT_TRUE(IsWindowEnabled(dialog));
        ASSERT_EQ(driver.TakeFileDialogs().size(), 1U);
    }
}

// The toolkit's own dialog, shown offscreen: the user picks the text filter,
// types a bare name and presses Save.
TEST_F(FileDialogTest, TheDesktopsDialogGivesADosPath) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    MapDrive('G', folder.path().toStdString());
    Observer* const observer = GetObserver();
    SetObserver(nullptr);
    bool found = false;
    bool ownerEnabled = true;
    QTimer::singleShot(0, qApp, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!shown) {
            return;
        }
        found = true;
        ownerEnabled = IsWindowEnabled(dialog) != FALSE;
        auto* types = shown->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!types || !name) {
            shown->reject();
            return;
        }
        types->setCurrentIndex(1);
        emit types->activated(1);
        emit types->textActivated(types->currentText());
        name->setText(QStringLiteral("plan"));
        QMetaObject::invokeMethod(shown, "accept");
    });
    char file[256] = "G:\\start.coinwise";
    OPENFILENAME ofn;
    ofn.hwndOwner = dialog;
    ofn.lpstrFilter = kThreeFilters;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrDefExt = "coinwise";
    const BOOL chosen = GetSaveFileName(&ofn);
    SetObserver(observer);
    UnmapDrive('G');
    ASSERT_TRUE(found) << "no file dialog came up";
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(chosen);
    EXPECT_STREQ(file, "G:\\plan.txt");
    EXPECT_EQ(ofn.nFilterIndex, 2U);
}

} // namespace
