/*
 * Passes values through volatile globals and latches any failure in one flag, which becomes the
 * exit code once the run ends.
 */
#include "bench/checked.h"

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

bool AnyBenchmarkFailed() {
    return Failed;
}

bool InitializeCheckedBenchmarks(int* argc, char** argv) {
    benchmark::Initialize(argc, argv);
    // Initialize has already removed the options it knows, so anything left over is unrecognized.
    return !benchmark::ReportUnrecognizedArguments(*argc, argv);
}

int RunCheckedBenchmarks() {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return Failed ? 1 : 0;
}
