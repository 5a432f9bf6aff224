/*
 * Hands the platform the tool's option names and entry point, then turns the parsed options into
 * one mode's run and an exit status. Option errors end the run before any mode starts.
 */
#include "cli/tool.h"

#include "cli/session.h"
#include "platform/start/application.h"

#include <cstdio>

#ifndef COINWISE_VERSION
#error "the build names the version"
#endif

namespace {

const HeadlessEntry kHeadless = {ToolOptionNames(), CoinwiseToolMain};

} // namespace

const HeadlessEntry* ProgramHeadlessEntry() {
    return &kHeadless;
}

int CoinwiseToolMain(int argc, char** argv) {
    // Results go out in large writes: a batch writes a row at a time.
    static char buffer[1 << 16];
    // The buffer is static because stdout still uses it after this function returns, and it must
    // be set before the first output.
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const ToolOptions options = ParseToolOptions(argc, argv);
    if (!options.error.empty()) {
        SayError(options.error);
        std::fputs(ToolUsage().c_str(), stderr);
        return kToolUsageOrFile;
    }
    int status = kToolSucceeded;
    switch (options.mode) {
    case ToolMode::Help: WriteOut(ToolHelp()); break;
    case ToolMode::Version: WriteOut("coinwise " COINWISE_VERSION "\n"); break;
    case ToolMode::Calculate: status = RunCalculate(options); break;
    case ToolMode::Export: status = RunExport(options); break;
    case ToolMode::Batch: status = RunBatch(options); break;
    case ToolMode::List: status = RunList(options); break;
    case ToolMode::None: break;
    }
    // Short results may wait in the 64 KB buffer until now, so a write failure can first appear
    // here; it replaces the mode's own status.
    if (std::fflush(stdout) != 0) {
        SayError("standard output could not be written");
        return kToolUsageOrFile;
    }
    return status;
}
