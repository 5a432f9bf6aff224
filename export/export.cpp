#include "export/export.h"

#include "calc/calculators.h"
#include "chart/chart_window.h"
#include "export/results.h"
#include "forms/forms.h"
#include "platform/core/commdlg.h"
#include "platform/core/user.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/text_encoding.h"
#include "platform/kernel/whole_files.h"
#include "print/print.h"
#include "resources/menu.h"
#include "state/app_state.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <strings.h>

namespace {

// clang-format off
// The save dialog's filters, in the order of ExportType.
constexpr char kFilters[] =
    "CSV spreadsheet (*.csv)\0*.csv\0"
    "Text (*.txt)\0*.txt\0"
    "PDF document (*.pdf)\0*.pdf\0";
// clang-format on

constexpr const char* kExtensions[] = {".csv", ".txt", ".pdf"};

// A chart's pictures, in the order of PictureFormat.
constexpr char kChartFilters[] = "PNG image (*.png)\0*.png\0"
                                 "SVG image (*.svg)\0*.svg\0";
constexpr const char* kChartExtensions[] = {".png", ".svg"};

// Which of the extensions the name ends in, whatever its case; -1 for none
// (a name that is only the extension has none).
int ExtensionOf(const char* dosPath, std::span<const char* const> extensions) {
    const std::string_view path(dosPath ? dosPath : "");
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        const std::size_t length = std::strlen(extensions[i]);
        if (path.size() > length &&
            strncasecmp(path.data() + path.size() - length, extensions[i], length) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

constexpr char kErrorCaption[] = "Export Error";

// A DOS path of at most 259 characters and its terminator.
constexpr std::size_t kPathSize = kDosPathRoom;
constexpr std::size_t kReasonSize = 256;

// What is open: the schedule window, a calculator of the table, or nothing.
struct OpenResults {
    HWND dialog{};
    const CalculatorEntry* calculator = nullptr; // none for the schedule window
    bool schedule = false;
};

OpenResults FindOpenResults() {
    OpenResults open;
    if (!ActiveDialog || !IsWindow(ActiveDialog)) {
        return open;
    }
    if (IsScheduleWindow(ActiveCommand)) {
        open.dialog = ActiveDialog;
        open.schedule = true;
        return open;
    }
    const CalculatorEntry* calculator = FindCalculator(kCalculators, ActiveCommand);
    if (calculator && IsBuilt(*calculator)) {
        open.dialog = ActiveDialog;
        open.calculator = calculator;
    }
    return open;
}

void ShowFailure(HWND owner, const std::string& text) {
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(owner, text.c_str(), kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

// The path is the system's, UTF-8; the box shows it as a dialog shows text.
void ShowWriteFailure(HWND owner, const char* path, const char* reason) {
    ShowFailure(owner, "The file " + ShownLatin1(path) + " could not be written: " + reason);
}

// What the open calculator shows, read once for the command; nothing for the
// schedule window.
std::optional<Readout> ReadoutOf(const OpenResults& open) {
    return open.calculator ? std::optional<Readout>(ReadoutOf(open.dialog, *open.calculator)) : std::nullopt;
}

// The table of what is open: the schedule's payments or the calculator's readout.
ResultTable ResultsOf(const OpenResults& open, ItemHeading heading) {
    const std::optional<Readout> readout = ReadoutOf(open);
    return readout ? CalculatorResults(*readout, heading) : ShownScheduleResults(open.dialog);
}

// The file's text in the dialogs' Latin-1, or nothing when the open dialog has
// no printout of that kind.
std::optional<std::string> FileText(const OpenResults& open, ExportType type) {
    if (type == ExportType::Csv) {
        return CsvText(ResultsOf(open, ItemHeading::With));
    }
    if (open.schedule) {
        return SchedulePrintoutText(open.dialog);
    }
    return CalculationDataText(*ReadoutOf(open));
}

void WritePdf(const OpenResults& open, const char* path) {
    const HDC dc = CreatePdfDC(path);
    if (!dc) {
        ShowWriteFailure(open.dialog, path, std::strerror(errno));
        return;
    }
    const bool printed =
        open.schedule ? PrintScheduleTo(dc, open.dialog) : PrintCalculationDataTo(dc, *ReadoutOf(open));
    char reason[kReasonSize] = "";
    const bool finished = PdfDocumentResult(dc, reason, sizeof reason) != FALSE;
    DeleteDC(dc);
    if (!printed || !finished) {
        ShowWriteFailure(open.dialog, path, reason[0] ? reason : "the document could not be made");
    }
}

// The loan dialog prints nothing of its own: its printout is the schedule's.
bool HasPrintout(const OpenResults& open) {
    return open.schedule || Prints(open.calculator->print);
}

// A chart window's picture, as PNG or SVG by the name's extension, else by
// the filter chosen.
void ExportChart(HWND chart) {
    char path[kPathSize] = "";
    OPENFILENAME dialog;
    dialog.hwndOwner = chart;
    dialog.lpstrFilter = kChartFilters;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = sizeof path;
    dialog.lpstrTitle = "Export";
    dialog.lpstrDefExt = "png";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    if (!GetSaveFileName(&dialog)) {
        return;
    }
    char reason[kReasonSize] = "";
    if (!WriteChartPicture(chart, path, ChartPictureFormatOf(path, dialog.nFilterIndex), reason,
                           sizeof reason)) {
        ShowWriteFailure(chart, path, reason[0] ? reason : "the picture could not be made");
    }
}

} // namespace

PictureFormat ChartPictureFormatOf(const char* dosPath, DWORD filterIndex) {
    const int named = ExtensionOf(dosPath, kChartExtensions);
    const DWORD chosen = named >= 0 ? static_cast<DWORD>(named) + 1 : filterIndex;
    return chosen == 2 ? PictureFormat::Svg : PictureFormat::Png;
}

ExportType ExportTypeOf(const char* dosPath, DWORD filterIndex) {
    if (const int named = ExtensionOf(dosPath, kExtensions); named >= 0) {
        return static_cast<ExportType>(named + 1);
    }
    return filterIndex >= 1 && filterIndex <= std::size(kExtensions) ? static_cast<ExportType>(filterIndex)
                                                                     : ExportType::Csv;
}

bool CanExportResults() {
    return FindOpenResults().dialog != HWND{};
}

void ExportResults() {
    if (const HWND chart = ActiveChart()) {
        ExportChart(chart);
        return;
    }
    const OpenResults open = FindOpenResults();
    if (!open.dialog) {
        return;
    }
    char path[kPathSize] = "";
    OPENFILENAME dialog;
    dialog.hwndOwner = open.dialog;
    dialog.lpstrFilter = kFilters;
    dialog.nFilterIndex = static_cast<DWORD>(ExportType::Csv);
    dialog.lpstrFile = path;
    dialog.nMaxFile = sizeof path;
    dialog.lpstrTitle = "Export";
    dialog.lpstrDefExt = "csv";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    if (!GetSaveFileName(&dialog)) {
        return;
    }
    ExportResultsTo(path, ExportTypeOf(path, dialog.nFilterIndex));
}

void ExportResultsTo(const char* path, ExportType type) {
    const OpenResults open = FindOpenResults();
    if (!open.dialog) {
        return;
    }
    if (type != ExportType::Csv && !HasPrintout(open)) {
        ShowFailure(open.dialog,
                    "The loan prints its schedule: open the schedule to export it as text or PDF.");
        return;
    }
    if (type == ExportType::Pdf) {
        WritePdf(open, path);
        return;
    }
    const std::optional<std::string> latin1 = FileText(open, type);
    if (!latin1) {
        return;
    }
    // Files are UTF-8, as a spreadsheet or an editor reads them.
    const std::string text = Utf8FromLatin1(*latin1);
    char reason[kReasonSize] = "";
    if (!WriteFileReplacing(path, text.data(), text.size(), reason, sizeof reason)) {
        ShowWriteFailure(open.dialog, path, reason);
    }
}

void CopyResults() {
    const OpenResults open = FindOpenResults();
    if (!open.dialog) {
        return;
    }
    // The clipboard's text is UTF-8, as the other programs read it.
    const std::string text = Utf8FromLatin1(TabText(ResultsOf(open, ItemHeading::Without)));
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    if (!block) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    if (auto* data = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(data, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
    }
    if (!OpenClipboard(MainWindow)) {
        GlobalFree(block);
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_TEXT, block)) {
        GlobalFree(block);
        MessageBeep(MB_ICONEXCLAMATION);
    }
    CloseClipboard();
}
