#!/usr/bin/env bash
# Measures coinwise's start-up time and peak memory against a minimal Qt
# window, and again against a minimal Qt window with a menu bar (start-up at
# most 1.1 times its, peak memory at exit at most 1 MB over its), under a
# private Xvfb server started for the purpose and stopped afterwards.
#
# usage: bench/run_startup.sh [BUILD_DIR] [-- STARTUP_BENCH_OPTIONS...]
#        bench/run_startup.sh COINWISE MINIMAL_WINDOW [STARTUP_BENCH] [-- OPTIONS...]
#
# With a build directory (default: build/ at the top of the checkout) the
# programs are taken from its bin/ folder. Options after -- go to
# startup_bench, e.g. -- --runs 20 --check.
set -euo pipefail

readonly kFirstDisplay=99
readonly kLastDisplay=199
readonly kScreen=1280x1024x24
readonly kServerWaitTenths=100

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Prints the usage text to stderr.
usage() {
    sed -n '5,11p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
}

positional=()
bench_options=()
while (($# > 0)); do
    if [[ "$1" == "--" ]]; then
        shift
        bench_options=("$@")
        break
    fi
    if [[ "$1" == "-h" || "$1" == "--help" ]]; then
        usage
        exit 0
    fi
    positional+=("$1")
    shift
done

case ${#positional[@]} in
0 | 1)
    build_dir="${positional[0]:-$repo_root/build}"
    coinwise="$build_dir/bin/coinwise"
    minimal="$build_dir/bin/minimal_window"
    bench="$build_dir/bin/startup_bench"
    minimal_menu="$build_dir/bin/minimal_menu_window"
    ;;
2 | 3)
    coinwise="${positional[0]}"
    minimal="${positional[1]}"
    bench="${positional[2]:-$(dirname "$minimal")/startup_bench}"
    minimal_menu="$(dirname "$minimal")/minimal_menu_window"
    ;;
*)
    usage
    exit 64
    ;;
esac

for program in "$coinwise" "$minimal" "$minimal_menu" "$bench"; do
    if [[ ! -x "$program" ]]; then
        echo "run_startup.sh: $program is missing or not executable; build first" >&2
        exit 2
    fi
done
if ! command -v Xvfb >/dev/null; then
    echo "run_startup.sh: Xvfb is not installed (apt-get install xvfb)" >&2
    exit 2
fi

# Prints the first display number with neither a lock file nor a socket.
free_display() {
    local n
    for ((n = kFirstDisplay; n <= kLastDisplay; n++)); do
        if [[ ! -e "/tmp/.X$n-lock" && ! -e "/tmp/.X11-unix/X$n" ]]; then
            echo "$n"
            return 0
        fi
    done
    return 1
}

# Whether the X server on the given display answers.
server_answers() {
    if command -v xdpyinfo >/dev/null; then
        xdpyinfo -display "$1" >/dev/null 2>&1
    else
        [[ -S "/tmp/.X11-unix/X${1#:}" ]]
    fi
}

if ! display_number="$(free_display)"; then
    echo "run_startup.sh: no free X display between :$kFirstDisplay and :$kLastDisplay" >&2
    exit 2
fi
display=":$display_number"
xvfb_log="$(mktemp -t coinwise-xvfb.XXXXXX)"

Xvfb "$display" -screen 0 "$kScreen" -nolisten tcp -noreset >"$xvfb_log" 2>&1 &
xvfb_pid=$!

# Stops the X server this script started and removes its log; run from the
# EXIT trap.
# shellcheck disable=SC2317
stop_server() {
    if kill -0 "$xvfb_pid" 2>/dev/null; then
        kill "$xvfb_pid"
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -f "$xvfb_log"
}
trap stop_server EXIT

for ((tenth = 0; tenth < kServerWaitTenths; tenth++)); do
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "run_startup.sh: Xvfb on $display exited:" >&2
        cat "$xvfb_log" >&2
        exit 2
    fi
    if server_answers "$display"; then
        break
    fi
    sleep 0.1
done
if ! server_answers "$display"; then
    echo "run_startup.sh: Xvfb on $display did not come up" >&2
    exit 2
fi

echo "Xvfb $display ($kScreen), no window manager"
echo "program:  $coinwise"
echo "baseline: $minimal"
echo

# Both programs see the same environment: the X platform plugin, no session
# settings or accessibility bus to look up, nothing that differs between runs.
status=0
run_bench() {
    env -u WAYLAND_DISPLAY -u SESSION_MANAGER DISPLAY="$display" QT_QPA_PLATFORM=xcb \
        QT_ACCESSIBILITY=0 NO_AT_BRIDGE=1 \
        "$bench" --title Coinwise "$@" "${bench_options[@]}"
}
run_bench --baseline-title Minimal "$coinwise" "$minimal" || status=$?
echo
echo "baseline: $minimal_menu"
run_bench --baseline-title "Minimal Menu" --target-ratio 1.1 --target-over-mb 1 "$coinwise" "$minimal_menu" ||
    status=$?
exit "$status"
