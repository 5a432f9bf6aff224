// What the benchmarks that open real windows share: the platform started on
// the command line with the program's resources, and the messages posted
// while a window opens or closes handled at once.
#pragma once

struct Observer;

// Handles every message waiting in the queue.
void Drain();

// Starts the platform (1, saying why on standard error, when it cannot),
// hands it the program's resources and the observer, if any, of the message
// boxes, reads the benchmark options (2 on a bad command line) and runs the
// checked benchmarks the command line names: 0, or 1 when any failed. The
// observer is taken back before it returns.
int RunWindowBenchmarks(int argc, char** argv, Observer* observer = nullptr);
