// coinwise on the command line: the calculators run off screen through the
// same dialogs a user sees, so that every result, rounding and message is
// theirs. Results go to standard output, faults to standard error; the exit
// status is 0 when all went well, 1 when a calculation raised a message or a
// row failed, 2 for a usage error or a file that cannot be read or written.
#pragma once

#include "cli/options.h"

inline constexpr int kToolSucceeded = 0;
inline constexpr int kToolCalculationFailed = 1;
inline constexpr int kToolUsageOrFile = 2;

// The tool's main(), with the platform up off screen.
int CoinwiseToolMain(int argc, char** argv);

// --calculate and --export.
int RunCalculate(const ToolOptions& options);
int RunExport(const ToolOptions& options);
// --batch.
int RunBatch(const ToolOptions& options);
// --list.
int RunList(const ToolOptions& options);
