// Printing the longest schedule (766 monthly payments, a line each, 68
// characters wide) to a PDF file, from the print dialog's answer to the
// printer context's deletion. The target is under a second. The result is
// checked once first: every line printed exactly once, the document ended,
// and a PDF file written.

#include "platform/application.h"
#include "platform/observe.h"
#include "platform/resources.h"
#include "platform/user.h"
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
bool gFailed = false;
std::vector<std::string> gLines;

// A payment's line as the schedule writes it: number, due date, payment,
// principal, interest and balance.
std::string PaymentLine(int k) {
    char line[128];
    std::snprintf(line, sizeof line, "    %4d    %02d/01/%02d  %10.2f %10.2f %10.2f  %10.2f", k,
                  (k - 1) % 12 + 1, (k / 12) % 100, 1234.56, 234.56 + k, 1000.0 - k, 99999.99 - k);
    return line;
}

int CountLines(HWND, int) {
    return static_cast<int>(gLines.size());
}
int CopyLine(HWND, int, int index, char* buffer, int room) {
    if (index < 0 || index >= static_cast<int>(gLines.size()) || room < 1) {
        return 0;
    }
    const std::string& line = gLines[static_cast<std::size_t>(index)];
    const int count = std::min(static_cast<int>(line.size()), room - 1);
    std::memcpy(buffer, line.data(), static_cast<std::size_t>(count));
    buffer[count] = '\0';
    return count;
}
constexpr LineReader kLines = {CountLines, CopyLine};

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
    state.SkipWithError(message);
    gFailed = true;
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
    if (PrintScheduleFrom(kLines) != 1 || !CheckJob(state, observer)) {
        if (!gFailed) {
            state.SkipWithError("the schedule was not printed");
            gFailed = true;
        }
        SetObserver(nullptr);
        return;
    }
    for (auto _ : state) {
        observer.printJobs.clear();
        observer.printDialogs.clear();
        benchmark::DoNotOptimize(PrintScheduleFrom(kLines));
    }
    SetObserver(nullptr);
}
BENCHMARK(BM_PrintLongestScheduleToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    std::string whyNot;
    if (!StartPlatform(argc, argv, &whyNot)) {
        std::fprintf(stderr, "%s\n", whyNot.c_str());
        return 1;
    }
    SetModuleResources(kModuleResources);
    Instance = ProgramInstance();
    // The schedule window stands in as the open dialog; its lines come from
    // the reader above.
    ActiveDialog = CreateDialog(Instance, "PRINT", HWND{}, nullptr);
    ActiveCommand = 520;
    for (int k = 1; k <= kPayments; ++k) {
        gLines.push_back(PaymentLine(k));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(PdfPath());
    return gFailed ? 1 : 0;
}
