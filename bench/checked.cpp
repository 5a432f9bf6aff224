/*
 * Failures reported by single benchmarks gather in one process-wide flag, which is never cleared
 * and becomes the exit code after the run.
 */
#include "bench/checked.h"

#include <cstdio>

namespace {

volatile double Input = 0.0;
volatile double Sink = 0.0;
bool Failed = false;

} // namespace

double Opaque(double value) {
    Input = value;
    return Input;
}

void Keep(double value) {
    Sink = value;
}

void FailBenchmark(benchmark::State& state, const char* message) {
    state.SkipWithError(message);
    Failed = true;
}

void FailOnWrong(benchmark::State& state, long wrong, const char* what) {
    if (wrong > 0) {
        char message[120];
        // A longer text is cut to the buffer's 120 bytes, terminator included.
        std::snprintf(message, sizeof message, "%ld timed %s gave another text than their loan's", wrong,
                      what);
        FailBenchmark(state, message);
    }
}

bool AnyBenchmarkFailed() {
    return Failed;
}

bool InitializeCheckedBenchmarks(int* argc, char** argv) {
    benchmark::Initialize(argc, argv);
    // Initialize has already taken out the options it knows and lowered argc, so whatever remains
    // after the program name is unrecognized.
    return !benchmark::ReportUnrecognizedArguments(*argc, argv);
}

int RunCheckedBenchmarks() {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return Failed ? 1 : 0;
}
