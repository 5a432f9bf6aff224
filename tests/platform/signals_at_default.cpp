// SIGTERM and SIGINT end this test program as they end one started from a
// terminal, however the tests were started: a shell starts a command given
// with "&" in a script with SIGINT ignored, and the program rightly leaves an
// ignored signal ignored. The program looks at the signals once, when it
// writes its first file, and any test may be the first to write in a shuffled
// run, so they are set before main runs.

#include <csignal>

namespace {

const bool kSignalsAtDefault = [] {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    return true;
}();

} // namespace
