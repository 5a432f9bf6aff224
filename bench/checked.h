// What every benchmark here shares, so that each measures the work it names:
// inputs the compiler cannot see through, results it cannot drop, and a run
// that fails, with a message instead of a figure, when a benchmark found its
// work done wrong.
#pragma once

#include <benchmark/benchmark.h>

// The value, passed through volatile storage: the compiler knows nothing of
// it, so it can neither fold the work nor move it out of the timing loop.
double Opaque(double value);
// Keeps a result in volatile storage, so the work behind it cannot be dropped.
void Keep(double value);

// Marks the benchmark failed with the message (no figure is reported for it);
// the run then ends with exit code 1.
void FailBenchmark(benchmark::State& state, const char* message);
// Fails the benchmark when `wrong` of its timed iterations gave another text
// than their input's: "N timed WHAT gave another text than their loan's".
void FailOnWrong(benchmark::State& state, long wrong, const char* what);
// Whether FailBenchmark was called in this run.
bool AnyBenchmarkFailed();

// Reads the benchmark options off the command line; false (exit code 2) when
// it holds something else.
bool InitializeCheckedBenchmarks(int* argc, char** argv);
// Runs the benchmarks the command line names; 0, or 1 when any failed.
int RunCheckedBenchmarks();
