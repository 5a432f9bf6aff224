// Printing the longest schedule (766 monthly payments, a line each, 68
// characters wide, in the schedule window's multi-line field) to a PDF file, from the print dialog's answer
// to the printer context's deletion. The target is under a second. The result is checked once first: every
// line printed exactly once, the document ended, and a PDF file written.

#include "bench/checked.h"
#include "platform/core/observe.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/start/application.h"
#include "print/print.h"
#include "state/app_state.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kPayments = 766;
std::vector<std::string> gLines;

// A payment's line as the schedule writes it: number, due date, payment,
// principal, interest and balance.
std::string PaymentLine(int k) {
    char line[128];
    std::snprintf(line, sizeof line, "    %4d    %02d/01/%02d  %10.2f %10.2f %10.2f  %10.2f", k,
                  (k - 1) % 12 + 1, (k / 12) % 100, 1234.56, 234.56 + k, 1000.0 - k, 99999.99 - k);
    return line;
}

// The schedule window's one control: a multi-line field, id 9, as the
// schedule window has it.
constexpr ControlTemplate kScheduleControls[] = {
    {9, ControlClass::Edit,
     ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
     "", 0, 0, 162, 118},
};
constexpr DialogTemplate kScheduleDialog = {
    "BenchSCH",        "Loan Amortization Schedule", WS_POPUP | WS_CAPTION, {"Courier", 10}, 6, 18, 162, 118,
    kScheduleControls,
};

std::string PdfPath() {
    return (std::filesystem::temp_directory_path() / "coinwise_print_bench.pdf").string();
}

// The number of the schedule's lines in the job, each of which must be printed once.
bool CheckJob(benchmark::State& state, const Observer& observer) {
    char message[200] = "";
    const PrintJobRecord* job = observer.printJobs.empty() ? nullptr : &observer.printJobs.back();
    int printed = 0;
    if (job) {
        for (const PrintedText& text : job->texts) {
            printed += text.text.rfind("    ", 0) == 0 && text.text.size() == gLines[0].size() ? 1 : 0;
        }
    }
    const bool written = std::filesystem::exists(PdfPath()) && std::filesystem::file_size(PdfPath()) > 0;
    if (job && job->ended && printed == kPayments && job->pagesEnded > 1 && written) {
        state.counters["pages"] = job->pagesEnded;
        return true;
    }
    std::snprintf(message, sizeof message, "job %s, %d of %d lines printed, %d pages, PDF %s",
                  job && job->ended ? "ended" : "not ended", printed, kPayments, job ? job->pagesEnded : 0,
                  written ? "written" : "missing");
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
        benchmark::DoNotOptimize(PrintSchedule());
    }
    SetObserver(nullptr);
}
BENCHMARK(BM_PrintLongestScheduleToPdf)->Unit(benchmark::kMillisecond);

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
    // The program's dialogs (the printing box among them) and the schedule's.
    std::vector<const DialogTemplate*> dialogs(kModuleResources.dialogs.begin(),
                                               kModuleResources.dialogs.end());
    dialogs.push_back(&kScheduleDialog);
    const ModuleResources module{dialogs, kModuleResources.menus, kModuleResources.icons,
                                 kModuleResources.bitmaps};
    SetModuleResources(module);
    Instance = ProgramInstance();
    ActiveDialog = CreateDialog(Instance, "BenchSCH", HWND{}, nullptr);
    ActiveCommand = 520;
    std::string text;
    for (int k = 1; k <= kPayments; ++k) {
        gLines.push_back(PaymentLine(k));
        text += gLines.back() + (k < kPayments ? "\r\n" : "");
    }
    SetDlgItemText(ActiveDialog, 9, text.c_str());
    const int result = RunCheckedBenchmarks();
    std::filesystem::remove(PdfPath());
    return result;
}
