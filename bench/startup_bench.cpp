// Start-up time and memory at rest of a Qt program, measured against a
// baseline program in the same run so the ratio between them holds on a busy
// machine.
//
// For each run the program is started with fork/exec and the root window is
// watched for the program's top-level window (matched by title and, where the
// window carries it, _NET_WM_PID) to be mapped. The window's pixels are then
// polled until they show the background green, which is the moment the first
// frame is on screen. After a settle at rest the process's resident set
// (VmRSS) is read from /proc, and its window is closed as a user closes it; the
// process must then exit by itself, and its peak resident set is the one the
// kernel reports at its exit, so that memory touched at any time while it ran,
// up to and including its shutdown, is counted. The program's
// window must show its menu bar: a window that starts faster without it is
// no figure of the program's start-up. Runs alternate
// between the two programs, swapping which goes first on every round, and the
// medians are reported.
//
// It expects an X server with no window manager (plain Xvfb), where top-level
// windows are direct children of the root and map as soon as they ask to.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kDefaultRuns = 10;
constexpr int kDefaultWarmup = 1;
// Long enough after the first frame for work a program leaves for later (a
// timer, an idle handler) to have run before its window is closed.
constexpr int kDefaultSettleMs = 1000;
constexpr int kDefaultTimeoutMs = 15000;
constexpr int kPollIntervalMs = 1;
constexpr int kKillGraceMs = 2000;

constexpr int kBackgroundRed = 116;
constexpr int kBackgroundGreen = 207;
constexpr int kBackgroundBlue = 141;

// Points sampled for the background, as fractions of the window's width and
// height. The middle of a program's window may hold a control, so the first
// frame counts as on screen when any of them shows the background: Qt flushes
// a top-level window's first frame in one go, never a piece at a time.
constexpr double kSampleFractions[] = {0.25, 0.5, 0.75};

// The targets against the bare window; run_startup.sh sets its own against a
// window with a menu bar. The peak memory is held to the baseline's, measured
// in the same run, plus a margin; a limit of its own may be set besides.
constexpr double kTargetRatio = 1.5;
constexpr double kTargetOverMb = 8.0;

constexpr int kExitOk = 0;
constexpr int kExitTargetMissed = 1;
constexpr int kExitFailed = 2;
constexpr int kExitUsage = 64;

struct Program {
    std::string path;
    std::string title;
    bool hasMenuBar = false;
};

struct Sample {
    double mappedMs = 0;
    double paintedMs = 0;
    long peakKb = 0;
    long restKb = 0;
};

struct Options {
    int runs = kDefaultRuns;
    int warmup = kDefaultWarmup;
    int settleMs = kDefaultSettleMs;
    int timeoutMs = kDefaultTimeoutMs;
    bool verbose = false;
    bool check = false;
    double targetRatio = kTargetRatio;
    double targetOverMb = kTargetOverMb;
    double targetPeakMb = 0.0; // 0: none
    Program program{"", "Coinwise", true};
    Program baseline{"", "Minimal"};
};

struct Server {
    Display* display = nullptr;
    Window root = 0;
    Atom netWmName = 0;
    Atom netWmPid = 0;
    Atom utf8String = 0;
};

int gXErrors = 0;

// Counts an X protocol error instead of exiting, as Xlib's default handler
// would. The program under test may destroy its windows, or not have made them
// viewable yet, between our finding them and reading them.
int CountXError(Display* /*display*/, XErrorEvent* /*event*/) {
    ++gXErrors;
    return 0;
}

// Returns a monotonic time in milliseconds.
double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Sleeps for the given number of milliseconds, resuming after signals.
void SleepMs(int ms) {
    timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}

// Converts kilobytes, as /proc reports them, to megabytes of 10^6 bytes, the
// stricter reading of a target given in MB.
double KbToMb(long kb) {
    return static_cast<double>(kb) * 1024.0 / 1e6;
}

// Returns the median of the values; the values must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Returns the window's title: _NET_WM_NAME if set, otherwise WM_NAME, otherwise
// an empty string (also when the window no longer exists).
std::string WindowTitle(const Server& server, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(server.display, window, server.netWmName, 0, 1024, False, server.utf8String, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (type == server.utf8String && format == 8) {
            title.assign(reinterpret_cast<const char*>(data), count);
        }
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(server.display, window, &name) != 0 && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// Returns the process id the window says it belongs to (_NET_WM_PID), or
// nothing if it doesn't say.
std::optional<long> WindowPid(const Server& server, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(server.display, window, server.netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1) {
            // Xlib hands back 32-bit properties as an array of long.
            pid = *reinterpret_cast<const long*>(data);
        }
        XFree(data);
    }
    return pid;
}

// Whether a window title names the expected window: the title itself, or the
// title followed by a space and more (a document name, say).
bool TitleMatches(const std::string& title, const std::string& expected) {
    if (title == expected) {
        return true;
    }
    return title.size() > expected.size() && title.compare(0, expected.size(), expected) == 0 &&
           title[expected.size()] == ' ';
}

// Whether the window is the top-level window of the process: it carries the
// expected title and either names this process or names none.
bool IsProgramWindow(const Server& server, Window window, const std::string& expected, pid_t pid) {
    if (!TitleMatches(WindowTitle(server, window), expected)) {
        return false;
    }
    const std::optional<long> windowPid = WindowPid(server, window);
    return !windowPid || *windowPid == pid;
}

// Expands one colour channel of a pixel to 0..255 using the visual's mask for
// that channel; also returns, through tolerance, how far apart two adjacent
// values of the channel are once expanded.
int Channel(unsigned long pixel, unsigned long mask, int& tolerance) {
    if (mask == 0) {
        tolerance = 255;
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long maxValue = (bits >= 32) ? 0xffffffffUL : ((1UL << bits) - 1);
    const unsigned long value = (pixel & mask) >> shift;
    tolerance = bits >= 8 ? 0 : static_cast<int>(255 / maxValue);
    return static_cast<int>(value * 255 / maxValue);
}

// Whether the pixel, in the given visual, is the background green.
bool IsBackground(unsigned long pixel, const Visual* visual) {
    int redTolerance = 0;
    int greenTolerance = 0;
    int blueTolerance = 0;
    const int red = Channel(pixel, visual->red_mask, redTolerance);
    const int green = Channel(pixel, visual->green_mask, greenTolerance);
    const int blue = Channel(pixel, visual->blue_mask, blueTolerance);
    return std::abs(red - kBackgroundRed) <= redTolerance &&
           std::abs(green - kBackgroundGreen) <= greenTolerance &&
           std::abs(blue - kBackgroundBlue) <= blueTolerance;
}

// Whether any sample point of the window shows the background green. A window
// that is gone or not yet viewable shows nothing.
bool ShowsBackground(const Server& server, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(server.display, window, &attributes) == 0 ||
        attributes.map_state != IsViewable || attributes.width <= 0 || attributes.height <= 0) {
        return false;
    }
    for (double fy : kSampleFractions) {
        for (double fx : kSampleFractions) {
            const int px = static_cast<int>(attributes.width * fx);
            const int py = static_cast<int>(attributes.height * fy);
            XImage* image = XGetImage(server.display, window, px, py, 1, 1, AllPlanes, ZPixmap);
            if (image == nullptr) {
                continue;
            }
            const unsigned long pixel = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            if (IsBackground(pixel, attributes.visual)) {
                return true;
            }
        }
    }
    return false;
}

// The rows at the top of the window where a menu bar shows.
constexpr int kMenuBarRows = 16;
// The dark pixels (text) the menu bar's item names give at the least.
constexpr int kLeastMenuTextPixels = 40;

// Whether the window shows a menu bar along its top: none of its top rows is
// the background green, and they hold the dark pixels of the items' names.
bool ShowsMenuBar(const Server& server, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(server.display, window, &attributes) == 0 ||
        attributes.map_state != IsViewable || attributes.width <= 0 || attributes.height <= kMenuBarRows) {
        return false;
    }
    XImage* image = XGetImage(server.display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              kMenuBarRows, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    int background = 0;
    int dark = 0;
    for (int y = 0; y < kMenuBarRows; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            int tolerance = 0;
            const int sum = Channel(pixel, attributes.visual->red_mask, tolerance) +
                            Channel(pixel, attributes.visual->green_mask, tolerance) +
                            Channel(pixel, attributes.visual->blue_mask, tolerance);
            background += IsBackground(pixel, attributes.visual) ? 1 : 0;
            dark += sum < 3 * 96 ? 1 : 0;
        }
    }
    XDestroyImage(image);
    return background == 0 && dark >= kLeastMenuTextPixels;
}

// Reads a "Name:   N kB" field of /proc/PID/status; returns -1 if it can't.
long ProcStatusKb(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = field + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
        }
    }
    return -1;
}

// Whether the child has exited; if it has, reaps it and describes how.
bool ChildExited(pid_t pid, std::string& how) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) {
        return false;
    }
    if (WIFEXITED(status)) {
        how = "exited with status " + std::to_string(WEXITSTATUS(status));
        if (WEXITSTATUS(status) == 127) {
            how += " (could it be started?)";
        }
    } else if (WIFSIGNALED(status)) {
        how = "was killed by signal " + std::to_string(WTERMSIG(status));
    } else {
        how = "stopped";
    }
    return true;
}

// Ends the child: asks it to stop, gives it a grace period, then kills it; in
// every case reaps it.
void StopChild(pid_t pid) {
    kill(pid, SIGTERM);
    const double deadline = NowMs() + kKillGraceMs;
    while (NowMs() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return;
        }
        SleepMs(kPollIntervalMs);
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

// How long a program may take to exit once its window is closed.
constexpr int kCloseTimeoutMs = 5000;

// Asks the window to close, as a window manager does when its close button is
// pressed (WM_DELETE_WINDOW), waits for the process to exit of its own accord
// and reaps it. Returns its peak resident set in kB as the kernel counted it
// over the whole of its life, or -1 after saying why it cannot be had: the
// process did not exit in time, or exited with a failure.
long CloseAndReap(const Server& server, Window window, pid_t pid, const std::string& path) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(server.display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(server.display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(server.display, window, False, NoEventMask, &event);
    XFlush(server.display);
    const double deadline = NowMs() + kCloseTimeoutMs;
    while (NowMs() < deadline) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "startup_bench: %s failed on closing its window (status 0x%x)\n",
                             path.c_str(), static_cast<unsigned>(status));
                return -1;
            }
            return usage.ru_maxrss;
        }
        SleepMs(kPollIntervalMs);
    }
    std::fprintf(stderr, "startup_bench: %s did not exit within %d ms of its window being closed\n",
                 path.c_str(), kCloseTimeoutMs);
    StopChild(pid);
    return -1;
}

// Starts the program in a child process with its output discarded unless
// verbose; the child dies with this process. Returns the child's id, or -1.
pid_t StartProgram(const Program& program, bool verbose) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
        _exit(127);
    }
    if (!verbose) {
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            close(devNull);
        }
    }
    char* const argv[] = {const_cast<char*>(program.path.c_str()), nullptr};
    execv(program.path.c_str(), argv);
    std::fprintf(stderr, "startup_bench: cannot run %s: %s\n", program.path.c_str(), std::strerror(errno));
    _exit(127);
}

// Waits for the X connection to have something to read, or for the poll
// interval to pass.
void WaitForX(const Server& server) {
    if (XPending(server.display) > 0) {
        return;
    }
    pollfd fd{ConnectionNumber(server.display), POLLIN, 0};
    poll(&fd, 1, kPollIntervalMs);
}

// Starts the program once, times its window to mapped and to painted, lets it
// settle at rest, reads its memory, closes its window and takes its peak at
// exit. Returns the sample, or nothing
// after printing why it failed.
std::optional<Sample> MeasureOnce(const Server& server, const Program& program, const Options& options) {
    XSync(server.display, True);
    const double start = NowMs();
    const pid_t pid = StartProgram(program, options.verbose);
    if (pid < 0) {
        std::fprintf(stderr, "startup_bench: fork failed: %s\n", std::strerror(errno));
        return std::nullopt;
    }
    const double deadline = start + options.timeoutMs;
    std::vector<std::pair<Window, double>> mapped;
    Window window = 0;
    Sample sample;
    bool painted = false;
    std::string how;
    while (!painted) {
        if (NowMs() > deadline) {
            std::fprintf(stderr, "startup_bench: %s: no %s window \"%s\" within %d ms\n",
                         program.path.c_str(), window == 0 ? "mapped" : "painted", program.title.c_str(),
                         options.timeoutMs);
            StopChild(pid);
            return std::nullopt;
        }
        if (ChildExited(pid, how)) {
            std::fprintf(stderr, "startup_bench: %s %s before its window was %s\n", program.path.c_str(),
                         how.c_str(), window == 0 ? "mapped" : "painted");
            return std::nullopt;
        }
        WaitForX(server);
        while (XPending(server.display) > 0) {
            XEvent event{};
            XNextEvent(server.display, &event);
            if (event.type == MapNotify && event.xmap.event == server.root) {
                mapped.emplace_back(event.xmap.window, NowMs());
            }
        }
        // A title set after mapping is caught on a later pass; the window
        // still counts as mapped from when it was.
        for (auto it = mapped.begin(); window == 0 && it != mapped.end(); ++it) {
            if (IsProgramWindow(server, it->first, program.title, pid)) {
                window = it->first;
                sample.mappedMs = it->second - start;
            }
        }
        if (window != 0 && ShowsBackground(server, window)) {
            sample.paintedMs = NowMs() - start;
            painted = true;
        }
    }
    SleepMs(options.settleMs);
    if (ChildExited(pid, how)) {
        std::fprintf(stderr, "startup_bench: %s %s while at rest\n", program.path.c_str(), how.c_str());
        return std::nullopt;
    }
    if (program.hasMenuBar && !ShowsMenuBar(server, window)) {
        std::fprintf(stderr, "startup_bench: %s: the window \"%s\" shows no menu bar\n", program.path.c_str(),
                     program.title.c_str());
        StopChild(pid);
        return std::nullopt;
    }
    sample.restKb = ProcStatusKb(pid, "VmRSS");
    if (sample.restKb < 0) {
        std::fprintf(stderr, "startup_bench: cannot read /proc/%d/status\n", static_cast<int>(pid));
        StopChild(pid);
        return std::nullopt;
    }
    // The kernel's counts of a process's pages lag a little behind its
    // threads' use of them; the peak is the larger of the two readings.
    const long peakBeforeClosing = ProcStatusKb(pid, "VmHWM");
    const long peakAtExit = CloseAndReap(server, window, pid, program.path);
    if (peakAtExit < 0) {
        return std::nullopt;
    }
    sample.peakKb = std::max(peakBeforeClosing, peakAtExit);
    return sample;
}

// Prints how to call the program.
void PrintUsage() {
    std::fprintf(
        stderr,
        "usage: startup_bench [options] PROGRAM BASELINE\n"
        "  Times PROGRAM and BASELINE from start to their window mapped and painted\n"
        "  background green under $DISPLAY, reads their RSS at rest, closes their\n"
        "  window and takes their peak RSS at exit.\n"
        "options:\n"
        "  --runs N              measured runs of each program (default %d)\n"
        "  --warmup N            unmeasured runs of each first (default %d)\n"
        "  --settle MS           rest after painting before closing the window (default %d)\n"
        "  --timeout MS          give up on a run after this long (default %d)\n"
        "  --title TITLE         PROGRAM's window title (default \"Coinwise\")\n"
        "  --baseline-title T    BASELINE's window title (default \"Minimal\")\n"
        "  --target-ratio R      the most PROGRAM's start-up may take, times BASELINE's (default %.2f)\n"
        "  --target-over-mb M    the most PROGRAM's peak RSS may exceed BASELINE's, in MB (default %.0f)\n"
        "  --target-mb M         the peak RSS PROGRAM must stay under, in MB (default: none)\n"
        "  --check               exit 1 if a target is missed\n"
        "  --verbose             let the programs' output through\n",
        kDefaultRuns, kDefaultWarmup, kDefaultSettleMs, kDefaultTimeoutMs, kTargetRatio, kTargetOverMb);
}

// Parses a positive target; returns false if it isn't one.
bool ParseTarget(const char* text, double& value) {
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' || !(parsed > 0.0 && parsed < 1.0E6)) {
        return false;
    }
    value = parsed;
    return true;
}

// Parses a margin of 0 or more; returns false if it isn't one.
bool ParseMargin(const char* text, double& value) {
    double parsed = 0.0;
    if (std::strcmp(text, "0") == 0) {
        value = 0.0;
        return true;
    }
    if (!ParseTarget(text, parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

// Parses a non-negative integer option value; returns false if it isn't one.
bool ParseCount(const char* text, int& value) {
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || parsed < 0 || parsed > 1000000) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// Parses the command line into options; returns false, after printing usage,
// if it is malformed.
bool ParseOptions(int argc, char* argv[], Options& options) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (arg == "--runs" && hasValue) {
            ok = ParseCount(argv[++i], options.runs) && options.runs > 0;
        } else if (arg == "--warmup" && hasValue) {
            ok = ParseCount(argv[++i], options.warmup);
        } else if (arg == "--settle" && hasValue) {
            ok = ParseCount(argv[++i], options.settleMs);
        } else if (arg == "--timeout" && hasValue) {
            ok = ParseCount(argv[++i], options.timeoutMs) && options.timeoutMs > 0;
        } else if (arg == "--title" && hasValue) {
            options.program.title = argv[++i];
        } else if (arg == "--baseline-title" && hasValue) {
            options.baseline.title = argv[++i];
        } else if (arg == "--target-ratio" && hasValue) {
            ok = ParseTarget(argv[++i], options.targetRatio);
        } else if (arg == "--target-over-mb" && hasValue) {
            ok = ParseMargin(argv[++i], options.targetOverMb);
        } else if (arg == "--target-mb" && hasValue) {
            ok = ParseTarget(argv[++i], options.targetPeakMb);
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (!arg.empty() && arg[0] == '-') {
            ok = false;
        } else {
            positional.push_back(arg);
        }
        if (!ok) {
            std::fprintf(stderr, "startup_bench: bad option or value: %s\n", arg.c_str());
            PrintUsage();
            return false;
        }
    }
    if (positional.size() != 2) {
        PrintUsage();
        return false;
    }
    options.program.path = positional[0];
    options.baseline.path = positional[1];
    return true;
}

// Opens the display named by $DISPLAY and asks to hear of windows mapped on
// its root; returns false, after saying why, if it can't.
bool OpenDisplay(Server& server) {
    server.display = XOpenDisplay(nullptr);
    if (server.display == nullptr) {
        std::fprintf(stderr, "startup_bench: cannot open display \"%s\"\n", XDisplayName(nullptr));
        return false;
    }
    XSetErrorHandler(CountXError);
    server.root = DefaultRootWindow(server.display);
    server.netWmName = XInternAtom(server.display, "_NET_WM_NAME", False);
    server.netWmPid = XInternAtom(server.display, "_NET_WM_PID", False);
    server.utf8String = XInternAtom(server.display, "UTF8_STRING", False);
    XSelectInput(server.display, server.root, SubstructureNotifyMask);
    XSync(server.display, True);
    return true;
}

// Prints one measured run.
void PrintRun(int round, const Program& program, const Sample& sample) {
    std::printf("run %2d  %-10s  mapped %8.1f ms  painted %8.1f ms  peak RSS %6.1f MB  at rest %6.1f MB\n",
                round, program.title.c_str(), sample.mappedMs, sample.paintedMs, KbToMb(sample.peakKb),
                KbToMb(sample.restKb));
    std::fflush(stdout);
}

// Returns the medians of the samples' fields, as a sample.
Sample Medians(const std::vector<Sample>& samples) {
    std::vector<double> mappedMs;
    std::vector<double> paintedMs;
    std::vector<double> peakKb;
    std::vector<double> restKb;
    for (const Sample& s : samples) {
        mappedMs.push_back(s.mappedMs);
        paintedMs.push_back(s.paintedMs);
        peakKb.push_back(static_cast<double>(s.peakKb));
        restKb.push_back(static_cast<double>(s.restKb));
    }
    Sample median;
    median.mappedMs = Median(mappedMs);
    median.paintedMs = Median(paintedMs);
    median.peakKb = static_cast<long>(Median(peakKb));
    median.restKb = static_cast<long>(Median(restKb));
    return median;
}

// Prints a summary row: medians and the spread of the painted time.
void PrintSummaryRow(const Program& program, const std::vector<Sample>& samples) {
    const Sample median = Medians(samples);
    const auto [least, most] =
        std::minmax_element(samples.begin(), samples.end(),
                            [](const Sample& a, const Sample& b) { return a.paintedMs < b.paintedMs; });
    std::printf("  %-10s  %9.1f  %10.1f  %7.1f-%-7.1f  %11.1f  %11.1f\n", program.title.c_str(),
                median.mappedMs, median.paintedMs, least->paintedMs, most->paintedMs, KbToMb(median.peakKb),
                KbToMb(median.restKb));
}

} // namespace

// Runs the benchmark as described by PrintUsage; exits 0 when measured (1
// with --check if a target is missed), 2 if a run failed, 64 on bad usage.
int main(int argc, char* argv[]) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return kExitUsage;
    }
    Server server;
    if (!OpenDisplay(server)) {
        return kExitFailed;
    }
    std::vector<Sample> programSamples;
    std::vector<Sample> baselineSamples;
    for (int round = 0; round < options.warmup + options.runs; ++round) {
        const bool measured = round >= options.warmup;
        // Swap which program goes first each round so neither always runs on
        // caches the other has just warmed.
        const bool programFirst = round % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isProgram = (turn == 0) == programFirst;
            const Program& which = isProgram ? options.program : options.baseline;
            const std::optional<Sample> sample = MeasureOnce(server, which, options);
            if (!sample) {
                XCloseDisplay(server.display);
                return kExitFailed;
            }
            if (measured) {
                PrintRun(round - options.warmup + 1, which, *sample);
                (isProgram ? programSamples : baselineSamples).push_back(*sample);
            }
        }
    }
    XCloseDisplay(server.display);

    const Sample program = Medians(programSamples);
    const Sample baseline = Medians(baselineSamples);
    const double ratio = program.paintedMs / baseline.paintedMs;
    const bool ratioMet = ratio <= options.targetRatio;
    const double overMb = KbToMb(program.peakKb) - KbToMb(baseline.peakKb);
    const bool overMet = overMb <= options.targetOverMb;
    const bool peakMet = options.targetPeakMb == 0.0 || KbToMb(program.peakKb) <= options.targetPeakMb;

    std::printf("\nmedians of %d runs each (ms from fork; MB = 10^6 bytes)\n", options.runs);
    std::printf("  %-10s  %9s  %10s  %15s  %11s  %11s\n", "program", "mapped", "painted", "painted range",
                "peak at exit", "RSS at rest");
    PrintSummaryRow(options.program, programSamples);
    PrintSummaryRow(options.baseline, baselineSamples);
    std::printf("\nstart-up ratio %s/%s (painted): %.2f  target <= %.2f  %s\n", options.program.title.c_str(),
                options.baseline.title.c_str(), ratio, options.targetRatio, ratioMet ? "met" : "MISSED");
    std::printf("peak RSS at exit %s over %s: %+.1f MB  target <= %+.1f MB  %s\n",
                options.program.title.c_str(), options.baseline.title.c_str(), overMb, options.targetOverMb,
                overMet ? "met" : "MISSED");
    if (options.targetPeakMb > 0.0) {
        std::printf("peak RSS at exit %s: %.1f MB  target <= %.0f MB  %s\n", options.program.title.c_str(),
                    KbToMb(program.peakKb), options.targetPeakMb, peakMet ? "met" : "MISSED");
    }
    if (gXErrors > 0 && options.verbose) {
        std::printf("(%d X errors ignored while windows came and went)\n", gXErrors);
    }
    return options.check && !(ratioMet && overMet && peakMet) ? kExitTargetMissed : kExitOk;
}
