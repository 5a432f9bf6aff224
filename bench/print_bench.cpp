// Printing the longest schedule (766 monthly payments) from the schedule
// window, as the program builds it, to a PDF file: from the print dialog's
// answer to the printer context's deletion, and exported as PDF (File >
// Export), without the dialog, from the PDF file's context made to its
// deletion. The target is under a second. Each result is checked once first: every line of the window printed
// once, with the headings again on every later page, the document ended, and the PDF file read back as text
// holding the schedule's lines on as many pages. Every iteration's printout must succeed too.

#include "bench/checked.h"
#include "bench/longest_loan.h"
#include "calc/annuity/loan.h"
#include "calc/annuity/schedule.h"
#include "forms/forms.h"
#include "platform/core/observe.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/start/application.h"
#include "print/print.h"
#include "resources/menu.h"
#include "resources/schedule_ids.h"
#include "state/app_state.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kScheduleText = ScheduleControl::kScheduleText;

// The last payment's line, as far as the PDF's text keeps its spacing.
constexpr const char* kLastPayment = "766";
constexpr const char* kLastDue = "9/31/63";

std::vector<std::string> gLines; // the window's lines

std::string PdfPath() {
    return (std::filesystem::temp_directory_path() / "coinwise_print_bench.pdf").string();
}

// The PDF read back as text by pdftotext (poppler-utils); "" when it cannot be.
std::string PdfText() {
    const std::string command = "pdftotext -layout '" + PdfPath() + "' - 2>/dev/null";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            text.append(buffer, got);
        }
        pclose(pipe);
    }
    return text;
}

// Every line of the window printed once, in order, besides the headings that
// start every later page; the document ended; the PDF's text on as many pages,
// ending with the last payment's line and the last year's totals.
bool CheckJob(benchmark::State& state, const Observer& observer) {
    char message[240] = "";
    const PrintJobRecord* job = observer.printJobs.empty() ? nullptr : &observer.printJobs.back();
    std::size_t next = 0;
    int headings = 0;
    if (job) {
        for (const PrintedText& text : job->texts) {
            if (next < gLines.size() && text.text == gLines[next]) {
                ++next;
            } else if (text.text == ScheduleHeaderLines.heading1) {
                ++headings;
            }
        }
    }
    const std::string pdf = PdfText();
    const long pdfPages = std::count(pdf.begin(), pdf.end(), '\f');
    const std::size_t last = pdf.rfind(kLastPayment);
    const bool read = last != std::string::npos && pdf.find(kLastDue, last) != std::string::npos &&
                      pdf.find("Annual Totals:", last) != std::string::npos;
    if (job && job->ended && gLines.size() > 766 && next == gLines.size() && job->pagesEnded > 1 &&
        headings == job->pagesEnded - 1 &&
        job->texts.size() == gLines.size() + 3 * static_cast<std::size_t>(headings) &&
        pdfPages == job->pagesEnded && read) {
        state.counters["pages"] = job->pagesEnded;
        return true;
    }
    std::snprintf(message, sizeof message,
                  "job %s, %zu of %zu lines printed, %d pages, %d with headings; the PDF: %ld pages, %s",
                  job && job->ended ? "ended" : "not ended", next, gLines.size(), job ? job->pagesEnded : 0,
                  headings, pdfPages, read ? "its last payment read back" : "no last payment read back");
    FailBenchmark(state, message);
    return false;
}

void BM_PrintLongestScheduleToPdf(benchmark::State& state) {
    Observer observer;
    observer.answerPrintDialog = [](const PrintDialogRecord&) {
        PrintDialogAnswer answer;
        answer.printer = PrintDialogAnswer::Printer::PdfFile;
        answer.pdfPath = PdfPath();
        return answer;
    };
    SetObserver(&observer);
    if (PrintSchedule() != 1 || !CheckJob(state, observer)) {
        if (!AnyBenchmarkFailed()) {
            FailBenchmark(state, "the schedule was not printed");
        }
        SetObserver(nullptr);
        return;
    }
    for (auto _ : state) {
        observer.printJobs.clear();
        observer.printDialogs.clear();
        if (PrintSchedule() != 1 || !observer.messageBoxes.empty()) {
            FailBenchmark(state, "a printout failed");
            break;
        }
    }
    SetObserver(nullptr);
}
BENCHMARK(BM_PrintLongestScheduleToPdf)->Unit(benchmark::kMillisecond);

// The export's printout: the schedule window printed on a PDF file's context.
bool ExportSchedule() {
    const HDC dc = CreatePdfDC(NativePathToDos(PdfPath()).c_str());
    if (!dc) {
        return false;
    }
    const bool printed = PrintScheduleTo(dc, ActiveDialog);
    const bool finished = PdfDocumentResult(dc, nullptr, 0) != FALSE;
    DeleteDC(dc);
    return printed && finished;
}

void BM_ExportLongestScheduleToPdf(benchmark::State& state) {
    Observer observer;
    SetObserver(&observer);
    std::filesystem::remove(PdfPath()); // the PDF read back is this export's, not the printout's
    if (!ExportSchedule() || !CheckJob(state, observer)) {
        if (!AnyBenchmarkFailed()) {
            FailBenchmark(state, "the schedule was not exported");
        }
        SetObserver(nullptr);
        return;
    }
    for (auto _ : state) {
        observer.printJobs.clear();
        if (!ExportSchedule()) {
            FailBenchmark(state, "an export failed");
            break;
        }
    }
    SetObserver(nullptr);
}
BENCHMARK(BM_ExportLongestScheduleToPdf)->Unit(benchmark::kMillisecond);

// The schedule window's lines, read as the printout reads them.
std::vector<std::string> WindowLines(HWND window) {
    std::vector<std::string> lines;
    const int count = static_cast<int>(SendDlgItemMessage(window, kScheduleText, EM_GETLINECOUNT, 0, 0));
    for (int line = 0; line < count; ++line) {
        char buffer[128] = "";
        const WORD room = sizeof buffer - 1;
        std::memcpy(buffer, &room, sizeof room);
        const LRESULT copied = SendDlgItemMessage(
            window, kScheduleText, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer));
        lines.emplace_back(buffer, static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, room)));
    }
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!InitializeCheckedBenchmarks(&argc, argv)) {
        return 2;
    }
    std::string whyNot;
    if (!StartPlatform(argc, argv, &whyNot)) {
        std::fprintf(stderr, "%s\n", whyNot.c_str());
        return 1;
    }
    SetModuleResources(kModuleResources);
    Instance = ProgramInstance();
    // The schedule window as the loan's Schedule opens it, with its text built.
    const ShownLoan loan = LongestLoan();
    ActiveDialog = CreateDialogParam(Instance, "SCH", HWND{}, SCHPROC, reinterpret_cast<LPARAM>(&loan));
    ActiveCommand = kCmdSchedule;
    MSG msg;
    while (PeekMessage(&msg, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
    gLines = WindowLines(ActiveDialog);
    const int result = RunCheckedBenchmarks();
    std::filesystem::remove(PdfPath());
    return result;
}
