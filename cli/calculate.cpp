#include "calc/calculators.h"
#include "chart/chart_window.h"
#include "cli/readout_forms.h"
#include "cli/session.h"
#include "cli/tool.h"
#include "export/export.h"
#include "files/calculation_dialog.h"
#include "files/documents.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/text_encoding.h"
#include "resources/chart_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"

#include <algorithm>
#include <filesystem>

namespace {

// The DOS path of a file named on the command line, relative to the folder
// the command runs in; empty when no drive maps it.
std::string DosPathOf(const std::string& argument) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(argument, error);
    return error ? std::string() : NativePathToDos(absolute.lexically_normal().string());
}

// The boxes said on standard error, each as the user would have read it.
void SayMessages(const std::vector<HeadlessMessage>& messages) {
    for (const HeadlessMessage& message : messages) {
        SayError(Utf8FromLatin1(message.text));
    }
}

struct OpenedFile {
    HWND dialog;
    const CalculatorEntry* calculator = nullptr;
    std::vector<HeadlessMessage> messages; // Calculate's
};

// Opens the file as File > Open does; a file it cannot open is said on
// standard error with the message Open gives, and no dialog comes back.
OpenedFile OpenFile(OffScreenSession& session, const std::string& file) {
    const std::string dosPath = DosPathOf(file);
    if (dosPath.empty()) {
        SayError("This file name cannot be used: " + file);
        return {};
    }
    OpenCalculationFile(dosPath.c_str());
    std::vector<HeadlessMessage> messages = session.TakeMessages();
    const CalculatorEntry* calculator = FindCalculator(kCalculators, ActiveCommand);
    if (!ActiveDialog || !IsWindow(ActiveDialog) || !calculator) {
        SayMessages(messages);
        if (messages.empty()) {
            SayError(file + " could not be opened");
        }
        return {};
    }
    return {ActiveDialog, calculator, std::move(messages)};
}

// Presses the calculator's Schedule button; its schedule window takes the
// calculator's place as the open dialog. False when no window opened, as
// when Calculate gave nothing to schedule and the button stayed greyed.
bool OpenSchedule(OffScreenSession& session, HWND dialog, const CalculatorEntry& calculator) {
    SendDlgItemMessage(dialog, calculator.scheduleButton, BM_CLICK, 0, 0);
    session.Pump();
    return IsScheduleWindow(ActiveCommand) && ActiveDialog && ActiveDialog != dialog &&
           IsWindow(ActiveDialog);
}

// Sizes the chart window so that its picture is width by height pixels. The
// window's frame as measured and the size asked of it need not agree, so the
// size asked is what is corrected from one try to the next.
void SizeChart(OffScreenSession& session, HWND chart, int width, int height) {
    const HWND picture = GetDlgItem(chart, ChartControl::kPicture);
    RECT window{};
    GetWindowRect(chart, &window);
    int askedWidth = window.right - window.left;
    int askedHeight = window.bottom - window.top;
    for (int tries = 0; tries < 3; ++tries) {
        RECT shown{};
        GetClientRect(picture, &shown);
        const int dx = width - (shown.right - shown.left);
        const int dy = height - (shown.bottom - shown.top);
        if (dx == 0 && dy == 0) {
            return;
        }
        askedWidth += dx;
        askedHeight += dy;
        MoveWindow(chart, window.left, window.top, askedWidth, askedHeight, TRUE);
        session.Pump();
    }
}

int ExportChart(OffScreenSession& session, const ToolOptions& options, const CalculatorEntry& calculator) {
    if (calculator.chart == Charted::No) {
        SayError(std::string("the calculator ") + calculator.key + " has no chart");
        return kToolUsageOrFile;
    }
    if (!CanChart()) {
        SayError("the calculation gives no chart: Calculate gave no results to draw");
        return kToolCalculationFailed;
    }
    OpenChart();
    session.Pump();
    const HWND chart = ActiveChart();
    if (!chart) {
        SayError("the calculation gives no chart");
        return kToolCalculationFailed;
    }
    if (options.width > 0) {
        SizeChart(session, chart, options.width, options.height);
    }
    const std::string dosPath = DosPathOf(options.chart);
    char reason[256] = "";
    if (dosPath.empty() ||
        !WriteChartPicture(chart, dosPath.c_str(), ChartPictureFormatOf(dosPath.c_str(), 1), reason,
                           sizeof reason)) {
        SayError("the file " + options.chart +
                 " could not be written: " + (reason[0] ? reason : "the picture could not be made"));
        return kToolUsageOrFile;
    }
    return kToolSucceeded;
}

int ExportFile(OffScreenSession& session, const ToolOptions& options) {
    const std::string dosPath = DosPathOf(options.output);
    if (dosPath.empty()) {
        SayError("This file name cannot be used: " + options.output);
        return kToolUsageOrFile;
    }
    ExportResultsTo(dosPath.c_str(), ExportTypeOf(dosPath.c_str(), static_cast<DWORD>(ExportType::Csv)));
    const std::vector<HeadlessMessage> failures = session.TakeMessages();
    SayMessages(failures);
    return failures.empty() ? kToolSucceeded : kToolUsageOrFile;
}

} // namespace

int RunCalculate(const ToolOptions& options) {
    OffScreenSession session;
    const OpenedFile opened = OpenFile(session, options.file);
    if (!opened.dialog) {
        return kToolUsageOrFile;
    }
    const Readout readout = ReadoutOf(opened.dialog, *opened.calculator);
    switch (options.format) {
    case OutputFormat::Text: WriteOut(TextForm(readout)); break;
    case OutputFormat::Csv: WriteOut(CsvForm(readout)); break;
    case OutputFormat::Json: {
        const CalculationLayout layout = LayoutOf(*opened.calculator);
        WriteOut(
            JsonForm(readout, layout, TakeCalculation(opened.dialog, *opened.calculator), opened.messages));
        break;
    }
    }
    if (options.format != OutputFormat::Json) {
        SayMessages(opened.messages);
    }
    return opened.messages.empty() ? kToolSucceeded : kToolCalculationFailed;
}

int RunExport(const ToolOptions& options) {
    OffScreenSession session;
    const OpenedFile opened = OpenFile(session, options.file);
    if (!opened.dialog) {
        return kToolUsageOrFile;
    }
    SayMessages(opened.messages);
    const int calculated = opened.messages.empty() ? kToolSucceeded : kToolCalculationFailed;
    if (options.schedule) {
        if (opened.calculator->scheduleButton == 0) {
            SayError(std::string("--schedule: the calculator ") + opened.calculator->key +
                     " has no schedule");
            return kToolUsageOrFile;
        }
        if (!OpenSchedule(session, opened.dialog, *opened.calculator)) {
            SayError("the calculation gives no schedule: Calculate gave it no results");
            return kToolCalculationFailed;
        }
    }
    int status = calculated;
    if (!options.output.empty()) {
        status = std::max(status, ExportFile(session, options));
    }
    if (!options.chart.empty() && status != kToolUsageOrFile) {
        status = std::max(status, ExportChart(session, options, *opened.calculator));
    }
    return status;
}
