// The open and save dialogs over the toolkit's file dialog, and the observer's
// answer in its place for tests.

#include "platform/core/commdlg.h"

#include "platform/core/observe.h"
#include "platform/core/qt_objects.h"
#include "platform/core/user.h"
#include "platform/kernel/kernel.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Filters = std::vector<std::pair<std::string, std::string>>;

// "Text\0pattern\0...\0": pairs until an empty text.
Filters ParseFilters(const char* filter) {
    Filters filters;
    while (filter && *filter) {
        std::string text = filter;
        filter += text.size() + 1;
        if (!*filter) {
            filters.emplace_back(std::move(text), std::string()); // a text without its patterns ends the list
            break;
        }
        std::string patterns = filter;
        filter += patterns.size() + 1;
        filters.emplace_back(std::move(text), std::move(patterns));
    }
    return filters;
}

// The extension a name without one gets: with several filters the chosen
// filter's first concrete extension ("*.csv" gives "csv"), else the default.
std::string ExtensionFor(const Filters& filters, DWORD index, const char* defaultExtension) {
    if (filters.size() > 1 && index >= 1 && index <= filters.size()) {
        const std::string& patterns = filters[index - 1].second;
        const std::string first = patterns.substr(0, patterns.find(';'));
        if (first.rfind("*.", 0) == 0 && first.find_first_of("*?", 2) == std::string::npos &&
            first.size() > 2) {
            return first.substr(2);
        }
    }
    return defaultExtension ? defaultExtension : "";
}

// The name with the extension added when its last part has none.
std::string WithExtension(const std::string& dosPath, const std::string& extension) {
    const std::size_t nameStart = dosPath.find_last_of("\\:") + 1; // npos + 1 is 0
    if (extension.empty() || dosPath.find('.', nameStart) != std::string::npos ||
        nameStart >= dosPath.size()) {
        return dosPath;
    }
    return dosPath + "." + extension;
}

// "Coinwise calculations (*.coinwise)" for the toolkit: the text without any
// patterns of its own in brackets at its end, then the patterns.
QString ToolkitFilter(const std::pair<std::string, std::string>& filter) {
    QString text = QString::fromLatin1(filter.first.c_str()).trimmed();
    if (text.endsWith(QLatin1Char(')'))) {
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        if (open > 0) {
            text = text.left(open).trimmed();
        }
    }
    QString patterns = QString::fromLatin1(filter.second.c_str());
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return text + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
}

// What the toolkit's dialog gave: the answer, or the name chosen that has no
// DOS path (as the user sees it), to be refused.
struct ShownAnswer {
    FileDialogAnswer answer;
    std::string refusedName;
};

// The toolkit's dialog, made once and shown again for every Open, Save As and
// Export: building one is most of the time from the key to the dialog on the
// screen, and closing one is a tenth of every Open. Between uses it belongs to
// no window, so that no owner's closing takes it along; each use sets all
// that a new one would start with. It is deleted at the program's end, when
// the toolkit keeps its remembered folders for the next run.
QPointer<QFileDialog>& KeptDialog() {
    static QPointer<QFileDialog> dialog;
    return dialog;
}

QFileDialog& FileDialogFor(QWidget* owner) {
    QPointer<QFileDialog>& kept = KeptDialog();
    if (!kept) {
        kept = new QFileDialog(owner);
    } else if (kept->parentWidget() != owner) {
        kept->setParent(owner, kept->windowFlags()); // centred over and modal to the owner, as a new one is
    }
    return *kept;
}

// Back to no owner, and no name typed or file picked for the next use.
void PutAway(QFileDialog& dialog) {
    if (QLineEdit* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->clear();
    }
    for (auto* files : dialog.findChildren<QAbstractItemView*>()) {
        if (files->selectionModel()) {
            files->selectionModel()->clearSelection();
        }
    }
    dialog.setParent(nullptr, dialog.windowFlags());
}

// The caption, the mode, the filters and the start a new dialog would have.
void PrepareDialog(QFileDialog& dialog, const FileDialogRecord& record, const QStringList& filters) {
    const bool save = record.kind == FileDialogRecord::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Without a caption, the one the toolkit gives a new dialog of the mode.
    dialog.setWindowTitle(!record.caption.empty() ? QString::fromLatin1(record.caption.c_str())
                          : save                  ? QFileDialog::tr("Save As")
                                                  : QFileDialog::tr("Open"));
    dialog.setFileMode(!save && (record.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                   : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(record.flags & OFN_OVERWRITEPROMPT));
    dialog.setNameFilters(filters.isEmpty() ? QStringList{QFileDialog::tr("All Files (*)")} : filters);
    if (!filters.isEmpty()) {
        const DWORD index =
            record.filterIndex >= 1 && record.filterIndex <= filters.size() ? record.filterIndex : 1;
        dialog.selectNameFilter(filters[static_cast<qsizetype>(index - 1)]);
    }
    dialog.setDefaultSuffix(QString());
    if (!record.initialFile.empty()) {
        if (record.initialFile.find(':') != std::string::npos) {
            const QFileInfo start(QString::fromLocal8Bit(DosPathToNative(record.initialFile).c_str()));
            dialog.setDirectory(start.absolutePath());
            dialog.selectFile(start.fileName());
        } else {
            dialog.selectFile(QString::fromLocal8Bit(record.initialFile.c_str()));
        }
    }
    dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::NonModal); // exec() makes
                                                                                      // the latter modal
}

// The toolkit's dialog on screen; the DOS path chosen, or none on Cancel.
ShownAnswer ShowDialog(const FileDialogRecord& record, const char* defaultExtension) {
    QStringList filters;
    for (const auto& filter : record.filters) {
        filters.append(ToolkitFilter(filter));
    }
    QFileDialog& dialog = FileDialogFor(WidgetOf(record.owner));
    PrepareDialog(dialog, record, filters);
    // The toolkit adds the extension itself, before it asks about
    // overwriting, so the question names the file that will be written.
    const auto suffixFor = [&record, defaultExtension, &filters](const QString& chosen) {
        const DWORD index = static_cast<DWORD>(filters.indexOf(chosen) + 1);
        return QString::fromLatin1(ExtensionFor(record.filters, index, defaultExtension).c_str());
    };
    QMetaObject::Connection suffixes;
    if (record.kind == FileDialogRecord::Kind::Save) {
        dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
        suffixes = QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, suffixFor](const QString& chosen) { dialog.setDefaultSuffix(suffixFor(chosen)); });
    }
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    QObject::disconnect(suffixes);
    const QString chosen = accepted ? dialog.selectedFiles().constFirst() : QString();
    const QString chosenFilter = dialog.selectedNameFilter();
    PutAway(dialog);
    ShownAnswer shown;
    if (!accepted) {
        return shown;
    }
    FileDialogAnswer& answer = shown.answer;
    answer.dosPath = NativePathToDos(chosen.toLocal8Bit().toStdString());
    answer.filterIndex = static_cast<DWORD>(std::max<qsizetype>(1, filters.indexOf(chosenFilter) + 1));
    answer.cancelled = answer.dosPath.empty();
    if (answer.dosPath.empty()) {
        shown.refusedName = chosen.toLatin1().toStdString(); // message boxes read Latin-1
    }
    return shown;
}

// The box that refuses a chosen name the program could not open or write
// under it, in the dialog's own caption.
void RefuseName(const FileDialogRecord& record, const std::string& name) {
    const std::string caption = !record.caption.empty()                       ? record.caption
                                : record.kind == FileDialogRecord::Kind::Save ? "Save As"
                                                                              : "Open";
    const std::string text = "This file name cannot be used: " + name;
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(record.owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// The box that refuses a path chosen that does not fit the caller's buffer.
void RefuseLongPath(HWND owner, const std::string& dosPath) {
    const std::string text =
        "This path is too long to be used: " +
        QString::fromUtf8(dosPath.c_str()).toLatin1().toStdString(); // boxes read Latin-1
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(owner, text.c_str(), "File Error", MB_OK | MB_ICONEXCLAMATION);
}

BOOL RunFileDialog(OPENFILENAME* ofn, FileDialogRecord::Kind kind) {
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) {
        return FALSE;
    }
    const FileDialogRecord record{ofn->hwndOwner,
                                  kind,
                                  ofn->lpstrTitle ? ofn->lpstrTitle : "",
                                  ParseFilters(ofn->lpstrFilter),
                                  ofn->nFilterIndex,
                                  std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile)),
                                  ofn->Flags,
                                  ofn->lpstrDefExt ? ofn->lpstrDefExt : ""};
    const HWND owner = ofn->hwndOwner;
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    const HWND focus = GetFocus();
    if (ownerWasEnabled) {
        EnableWindow(owner, FALSE);
    }
    FileDialogAnswer answer;
    std::string refusedName;
    if (Observer* observer = GetObserver()) {
        observer->fileDialogs.push_back(record);
        if (observer->answerFileDialog) {
            answer = observer->answerFileDialog(record);
        }
    } else {
        ShownAnswer shown = ShowDialog(record, ofn->lpstrDefExt);
        answer = std::move(shown.answer);
        refusedName = std::move(shown.refusedName);
    }
    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
    }
    if (focus && IsWindow(focus)) {
        SetFocus(focus); // the keyboard goes back where it was, as after a dialog box
    }
    if (!refusedName.empty()) {
        RefuseName(record, refusedName);
        return FALSE;
    }
    if (answer.cancelled) {
        return FALSE;
    }
    const std::string chosen =
        kind == FileDialogRecord::Kind::Save
            ? WithExtension(answer.dosPath,
                            ExtensionFor(record.filters, answer.filterIndex, ofn->lpstrDefExt))
            : answer.dosPath;
    if (chosen.empty()) {
        return FALSE;
    }
    if (chosen.size() + 1 > ofn->nMaxFile) {
        RefuseLongPath(record.owner, chosen); // else it would pass for Cancel
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, chosen.c_str(), chosen.size() + 1);
    ofn->nFilterIndex = answer.filterIndex;
    return TRUE;
}

} // namespace

void ReleaseFileDialog() {
    delete KeptDialog().data();
}

BOOL GetOpenFileName(OPENFILENAME* ofn) {
    return RunFileDialog(ofn, FileDialogRecord::Kind::Open);
}

BOOL GetSaveFileName(OPENFILENAME* ofn) {
    return RunFileDialog(ofn, FileDialogRecord::Kind::Save);
}
