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
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks what GetOpenFileName and GetSaveFileName ask of a dialog and what they give back to the
// program. The first two tests answer through the driver's observer, which also records each
// request as a FileDialogRecord. The other tests take the observer away so that the toolkit's
// QFileDialog really opens; a zero timer, queued before the blocking call, then works it from
// inside its own loop. Those tests first map G: to a temporary folder, so that a native path
// picked in the dialog has a DOS path to return.
constexpr char kThreeFilters[] = "Coinwise calculations (*.coinwise)\0*.coinwise\0"
                                 "Text (*.txt)\0*.txt;*.text\0"
                                 "All files\0*.*\0";
// The list is pairs of description and pattern, each ended by a NUL. The last \0 written here and
// the one the literal adds itself make the empty string that ends the list, so a new pair must
// keep its own closing \0.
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
    // Starts as true so that the check for a disabled owner fails if the callback never runs.
    bool ownerEnabled = true;
    // Runs inside GetSaveFileName, the one moment at which the owner's disabled state can be seen;
    // by the time the call returns the owner is enabled again.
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
    // The expected pairs are the NUL-separated list taken apart in order. A pattern with several
    // parts, "*.txt;*.text", stays one string with its semicolon.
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
        // Counts from 1, like nFilterIndex: in kThreeFilters 2 is the text filter and 3 is "All
        // files".
        DWORD filterChosen;
        // Counts the closing NUL and applies to the name after its extension is added.
        // "G:\\loan.coinwise" has 16 characters, so 17 is the smallest size that works and 16 is
        // refused.
        DWORD bufferSize;
        BOOL result;
        const char* file; // lpstrFile afterwards
        const char* box;  // the "File Error" box's text, or nullptr for none
    } const cases[] = {
        // clang-format off
        {"one filter: the default extension",     true,  kOneFilter,    "G:\\loan",        1, 128, TRUE,  "G:\\loan.coinwise", nullptr},
        {"an extension typed stays",              true,  kOneFilter,    "G:\\loan.v2",     1, 128, TRUE,  "G:\\loan.v2", nullptr},
        {"the chosen filter's first extension",   true,  kThreeFilters, "G:\\PLANS\\loan", 2, 128, TRUE,  "G:\\PLANS\\loan.txt", nullptr},
        {"a filter of no one extension: default", true,  kThreeFilters, "G:\\loan",        3, 128, TRUE,  "G:\\loan.coinwise", nullptr},
        {"a dot in a folder is no extension",     true,  kOneFilter,    "G:\\v1.0\\loan",  1, 128, TRUE,  "G:\\v1.0\\loan.coinwise", nullptr},
        {"opening adds nothing",                  false, kOneFilter,    "G:\\loan",        1, 128, TRUE,  "G:\\loan", nullptr},
        {"cancelled",                             true,  kOneFilter,    nullptr,            1, 128, FALSE, "start", nullptr},
        {"the path and its end just fit",         true,  kOneFilter,    "G:\\loan",        1, 17,  TRUE,  "G:\\loan.coinwise", nullptr},
        {"one character too long for the buffer", true,  kOneFilter,    "G:\\loan",        1, 16,  FALSE, "start", "This path is too long to be used: G:\\loan.coinwise"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker: the rows that return FALSE expect "start" back, which shows that a cancelled
        // or refused call writes nothing here. The array stays at 128 bytes even where nMaxFile
        // claims 16 or 17.
        char file[128] = "start";
        OPENFILENAME ofn;
        ofn.hwndOwner = dialog;
        ofn.lpstrFilter = c.filter;
        ofn.lpstrFile = file;
        ofn.nMaxFile = c.bufferSize;
        // Given without a dot. It decides the name where the chosen filter has no single
        // extension: with "*.*" chosen, G:\loan becomes G:\loan.coinwise, while the text filter
        // gives .txt in spite of it.
        ofn.lpstrDefExt = "coinwise";
        if (c.typed) {
            driver.AnswerFileDialog({false, c.typed, c.filterChosen});
        } else {
            // A default-made answer stands for Cancel; the one above, with a name in it, stands
            // for a choice.
            driver.AnswerFileDialog({});
        }
        EXPECT_EQ(c.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn), c.result);
        EXPECT_STREQ(file, c.file);
        // The index is not set before the call. After success it must be the filter the user
        // chose, as in the rows with 2 and 3; after a failure it must read 1.
        EXPECT_EQ(ofn.nFilterIndex, c.result ? c.filterChosen : 1U);
        EXPECT_TRUE(IsWindowEnabled(dialog));
        // Taking the records also empties the list, so each pass counts only its own dialog. The
        // dialog is recorded even when the call then fails because the path is too long.
        ASSERT_EQ(driver.TakeFileDialogs().size(), 1U);
        const auto boxes = driver.TakeMessages();
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1U);
            EXPECT_EQ(boxes[0].text, c.box);
            EXPECT_EQ(boxes[0].caption, "File Error");
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
}

// The toolkit's own dialog, shown offscreen: the user picks the text filter,
// types a name and presses Save. The observer is back before the dialog
// closes, so a box the platform raises afterwards is recorded, not shown.
struct DesktopSave {
    // The defaults here are the values a successful save must not end with, so a step that never
    // ran shows up as a failed check.
    bool found = false;
    bool ownerEnabled = true;
    BOOL chosen = FALSE;
    // Both the name the dialog starts from and the buffer for the answer. A refused name must
    // leave this text as it is.
    char file[256] = "G:\\start.coinwise";
    DWORD filterIndex = 0;
};

DesktopSave SaveThroughTheDesktopsDialog(HWND owner, const QString& typed) {
    DesktopSave result;
    Observer* const observer = GetObserver();
    SetObserver(nullptr);
    // Has to be queued before GetSaveFileName, which does not return until the dialog closes. The
    // timer fires in the dialog's event loop, where the dialog is the active modal widget and the
    // locals captured by reference are still alive.
    QTimer::singleShot(0, qApp, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!shown) {
            return;
        }
        result.found = true;
        result.ownerEnabled = IsWindowEnabled(owner) != FALSE;
        // These are the object names inside Qt's own widget dialog. If either is not found the
        // dialog is rejected below, since otherwise nobody would close it and the call would never
        // return.
        auto* types = shown->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        SetObserver(observer);
        if (!types || !name) {
            shown->reject();
            return;
        }
        // The combo box counts from 0, so 1 is the text filter, which comes back as nFilterIndex
        // 2.
        types->setCurrentIndex(1);
        // setCurrentIndex does not emit the activated signals, which Qt keeps for a choice made by
        // the user. The dialog applies its filter on those, so they are emitted by hand.
        emit types->activated(1);
        emit types->textActivated(types->currentText());
        name->setText(typed);
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(shown, "accept");
    });
    OPENFILENAME ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kThreeFilters;
    ofn.lpstrFile = result.file;
    ofn.nMaxFile = sizeof result.file;
    ofn.lpstrDefExt = "coinwise";
    result.chosen = GetSaveFileName(&ofn);
    result.filterIndex = ofn.nFilterIndex;
    // Needed when the callback found no dialog and returned before putting the observer back;
    // otherwise it sets the same one again.
    SetObserver(observer);
    return result;
}

TEST_F(FileDialogTest, TheDesktopsDialogGivesADosPath) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    MapDrive('G', folder.path().toStdString());
    const DesktopSave save = SaveThroughTheDesktopsDialog(dialog, QStringLiteral("plan"));
    // Done before the checks, because a failing ASSERT leaves the test at once and would keep G:
    // mapped to a folder about to be deleted.
    UnmapDrive('G');
    ASSERT_TRUE(save.found) << "no file dialog came up";
    EXPECT_FALSE(save.ownerEnabled);
    EXPECT_TRUE(save.chosen);
    // The typed "plan" takes .txt from the text filter picked in the helper, not the default
    // extension "coinwise", and the mapped folder turns back into G:.
    EXPECT_STREQ(save.file, "G:\\plan.txt");
    EXPECT_EQ(save.filterIndex, 2U);
    EXPECT_TRUE(driver.TakeMessages().empty());
}

// A name with a backslash has no DOS path of its own ("a\\b.txt" would be b.txt
// in the folder a): the dialog refuses it, saying so, and the program's
// buffer keeps what it held.
TEST_F(FileDialogTest, ANameWithABackslashIsRefused) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    MapDrive('G', folder.path().toStdString());
    const struct Case {
        const char* typed;
        // The extension is added before the name is refused, so "a\\b" is reported as "a\\b.txt";
        // "\\plan.txt" already has one and stays.
        const char* shown; // the name in the box, after the folder
    } cases[] = {
        {"a\\b", "a\\b.txt"},
        {"\\plan.txt", "\\plan.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const DesktopSave save = SaveThroughTheDesktopsDialog(dialog, QString::fromLatin1(c.typed));
        ASSERT_TRUE(save.found) << "no file dialog came up";
        EXPECT_FALSE(save.chosen);
        EXPECT_STREQ(save.file, "G:\\start.coinwise");
        const auto boxes = driver.TakeMessages();
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_EQ(boxes[0].owner, dialog);
        // The box names the native path, with the temporary folder and a slash, since there is no
        // DOS path to show.
        EXPECT_EQ(boxes[0].text,
                  "This file name cannot be used: " + folder.path().toStdString() + "/" + c.shown);
        // The request sets no lpstrTitle, so this is the caption a save dialog has by default.
        EXPECT_EQ(boxes[0].caption, "Save As");
        EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(driver.TakeBeeps(), 1);
        EXPECT_TRUE(IsWindowEnabled(dialog));
    }
    UnmapDrive('G');
}

// What the toolkit's dialog shows when it comes up.
struct ShownState {
    // ShowAndAnswer fills this struct by position, so the fields must keep the order of its
    // initialiser list.
    bool found = false;
    QString title;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    bool confirmsOverwrite = false;
    QStringList filters;
    QString filter;
    QString suffix;
    QString folder;
    QString name;       // typed in its name field
    QString ownerTitle; // of the window it is a child of; "-" for none
    Qt::WindowModality modality = Qt::NonModal;
};

// The dialog for `ofn` as it comes up, then typed `typed` into and accepted,
// or cancelled when `typed` is empty.
ShownState ShowAndAnswer(OPENFILENAME& ofn, const QString& typed) {
    ShownState state;
    Observer* const observer = GetObserver();
    SetObserver(nullptr);
    QTimer::singleShot(0, qApp, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        SetObserver(observer);
        if (!shown) {
            return;
        }
        auto* name = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Read before anything is typed, so that it holds what the request alone produced. A
        // missing name field gives "?", which matches no row's expected name.
        state = {true,
                 shown->windowTitle(),
                 shown->acceptMode(),
                 shown->fileMode(),
                 !shown->testOption(QFileDialog::DontConfirmOverwrite),
                 shown->nameFilters(),
                 shown->selectedNameFilter(),
                 shown->defaultSuffix(),
                 shown->directory().absolutePath(),
                 name ? name->text() : QStringLiteral("?"),
                 shown->parentWidget() ? shown->parentWidget()->windowTitle() : QStringLiteral("-"),
                 shown->windowModality()};
        if (typed.isEmpty() || !name) {
            shown->reject();
            return;
        }
        name->setText(typed);
        QMetaObject::invokeMethod(shown, "accept");
    });
    // The flag alone picks the call, so a row meant to open must carry OFN_FILEMUSTEXIST and a row
    // meant to save must not.
    const BOOL chosen = ofn.Flags & OFN_FILEMUSTEXIST ? GetOpenFileName(&ofn) : GetSaveFileName(&ofn);
    SetObserver(observer);
    EXPECT_EQ(chosen != FALSE, !typed.isEmpty());
    return state;
}

// The dialog comes up as a new one would for every request, whatever the one
// before it asked, typed or chose: its caption, mode, filters, suffix, folder
// and name, over and modal to its owner, and it outlives an owner closed.
TEST_F(FileDialogTest, EveryDialogStartsAsANewOneWould) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("plans")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("other")));
    MapDrive('G', folder.path().toStdString());
    // A second owner, so that one can be destroyed between two dialogs while the fixture's dialog
    // lives on.
    const HWND second = CreateDialog(HINSTANCE{1}, "Editors", HWND{}, TESTPROC);
    ASSERT_TRUE(second);
    const QString base = folder.path() + QLatin1Char('/');
    // The patterns as Qt writes them: spaces replace semicolons, and "All files", which names no
    // pattern in its description, gains "(*.*)". A description that already has its pattern does
    // not get it twice.
    const QStringList three = {QStringLiteral("Coinwise calculations (*.coinwise)"),
                               QStringLiteral("Text (*.txt *.text)"), QStringLiteral("All files (*.*)")};
    const QStringList one = {QStringLiteral("Coinwise calculations (*.coinwise)")};
    const struct Case {
        const char* name;
        HWND owner;
        const char* filters;
        DWORD filterIndex;
        const char* start;
        const char* title;
        DWORD flags;
        const char* typed;
        // what comes up
        const char* shownTitle;
        QFileDialog::AcceptMode mode;
        QFileDialog::FileMode fileMode;
        bool confirms;
        QStringList shownFilters;
        // Counts from 0 while filterIndex above counts from 1: in the first row a request for 2
        // shows entry 1, the text filter.
        int shownFilter;
        const char* suffix;
        // A row with an empty start expects the folder of the row before: "plans" after the
        // export, and "other" after a dialog that was cancelled. The order of the rows therefore
        // matters.
        const char* shownFolder; // under the drive's folder
        const char* shownName;
    } cases[] = {
        {"export as text", dialog, kThreeFilters, 2, "G:\\plans\\loan", "Export", OFN_OVERWRITEPROMPT,
         "chosen", "Export", QFileDialog::AcceptSave, QFileDialog::AnyFile, true, three, 1, "txt", "plans",
         "loan"},
        {"open, no caption", dialog, kOneFilter, 1, "", nullptr, OFN_FILEMUSTEXIST, "", "Open",
         QFileDialog::AcceptOpen, QFileDialog::ExistingFile, false, one, 0, "", "plans", ""},
        {"save as elsewhere", second, kThreeFilters, 1, "G:\\other\\plan.coinwise", nullptr, 0, "", "Save As",
         QFileDialog::AcceptSave, QFileDialog::AnyFile, false, three, 0, "coinwise", "other",
         "plan.coinwise"},
        {"save as, its owner gone", dialog, kOneFilter, 1, "", nullptr, OFN_OVERWRITEPROMPT, "", "Save As",
         QFileDialog::AcceptSave, QFileDialog::AnyFile, true, one, 0, "coinwise", "other", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Matched by the row's name, so renaming the row without this line would leave the owner
        // alive and the case untested.
        if (std::strcmp(c.name, "save as, its owner gone") == 0) {
            DestroyWindow(second); // the owner of the one before
        }
        char file[kDosPathRoom] = "";
        std::strcpy(file, c.start);
        OPENFILENAME ofn;
        ofn.hwndOwner = c.owner;
        ofn.lpstrFilter = c.filters;
        ofn.nFilterIndex = c.filterIndex;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrTitle = c.title;
        ofn.lpstrDefExt = "coinwise";
        ofn.Flags = c.flags;
        const ShownState shown = ShowAndAnswer(ofn, QString::fromLatin1(c.typed));
        ASSERT_TRUE(shown.found) << "no file dialog came up";
        EXPECT_EQ(shown.title, QString::fromLatin1(c.shownTitle));
        EXPECT_EQ(shown.mode, c.mode);
        EXPECT_EQ(shown.fileMode, c.fileMode);
        EXPECT_EQ(shown.confirmsOverwrite, c.confirms);
        EXPECT_EQ(shown.filters, c.shownFilters);
        // value() gives an empty string for an index out of range, so a wrong row fails the
        // comparison instead of stopping the program.
        EXPECT_EQ(shown.filter, c.shownFilters.value(c.shownFilter));
        EXPECT_EQ(shown.suffix, QString::fromLatin1(c.suffix));
        EXPECT_EQ(shown.folder, base + QString::fromLatin1(c.shownFolder));
        EXPECT_EQ(shown.name, QString::fromLatin1(c.shownName));
        char ownerTitle[64] = "";
        // The parent widget's title is compared with the owner's own text, which shows that the
        // dialog moved to this row's owner and did not keep the last one.
        GetWindowText(c.owner, ownerTitle, sizeof ownerTitle);
        EXPECT_EQ(shown.ownerTitle, QString::fromLatin1(ownerTitle));
        EXPECT_EQ(shown.modality, Qt::WindowModal);
        EXPECT_TRUE(driver.TakeMessages().empty());
    }
    UnmapDrive('G');
}

} // namespace
