#!/usr/bin/env bash
# Measures coinwise's key-to-pixels latency (bench/latency/probe.py) under a
# private Xvfb server started for the purpose and stopped afterwards, with a
# bare Qt line edit as the reference. Run it by hand on a quiet machine.
#
# usage: bench/run_latency.sh [BUILD_DIR] [-- PROBE_OPTIONS...]
#        bench/run_latency.sh COINWISE MINIMAL_WINDOW [-- PROBE_OPTIONS...]
#
# With a build directory (default: build/ at the top of the checkout) the
# programs are taken from its bin/ folder. Options after -- go to the probe,
# e.g. -- --runs 50, -- --check (3 samples, answers only), or
# -- --only schedule,menu.
set -euo pipefail

readonly kScreen=1280x1024x24
readonly kServerWaitTenths=100

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

usage() {
    sed -n '6,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
}

positional=()
probe_options=()
while (($# > 0)); do
    if [[ "$1" == "--" ]]; then
        shift
        probe_options=("$@")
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
    ;;
2)
    coinwise="${positional[0]}"
    minimal="${positional[1]}"
    ;;
*)
    usage
    exit 64
    ;;
esac

for program in "$coinwise" "$minimal"; do
    if [[ ! -x "$program" ]]; then
        echo "run_latency.sh: $program is missing or not executable; build first" >&2
        exit 2
    fi
done
for tool in Xvfb xclip; do
    if ! command -v "$tool" >/dev/null; then
        echo "run_latency.sh: needs $tool" >&2
        exit 2
    fi
done
# Debian's own Python, which has python3-xlib and python3-numpy.
python=/usr/bin/python3
if ! "$python" -c 'import Xlib, numpy' 2>/dev/null; then
    echo "run_latency.sh: needs python3-xlib and python3-numpy" >&2
    exit 2
fi

work="$(mktemp -d -t coinwise-latency.XXXXXX)"
xvfb_pid=""
# shellcheck disable=SC2317
stop_server() {
    if [[ -n "$xvfb_pid" ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
        kill "$xvfb_pid"
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_server EXIT

# The server picks a free display number itself, so runs side by side never
# take the same one.
Xvfb -displayfd 3 -screen 0 "$kScreen" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for ((tenth = 0; tenth < kServerWaitTenths; tenth++)); do
    [[ -s "$work/display" ]] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "run_latency.sh: Xvfb exited:" >&2
        cat "$work/xvfb.log" >&2
        exit 2
    fi
    sleep 0.1
done
if [[ ! -s "$work/display" ]]; then
    echo "run_latency.sh: Xvfb did not come up" >&2
    exit 2
fi
display=":$(head -1 "$work/display")"

echo "Xvfb $display ($kScreen), no window manager"
echo "program:  $coinwise"
echo "baseline: $minimal"
echo

# The drives and the desktop's folders are the run's own, so nothing of the
# user's home is read or written; no session settings or accessibility bus.
mkdir -p "$work/data" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
status=0
env -u WAYLAND_DISPLAY -u SESSION_MANAGER DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    QT_ACCESSIBILITY=0 NO_AT_BRIDGE=1 HOME="$work" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
    "$python" "$repo_root/bench/latency/probe.py" "${probe_options[@]}" "$coinwise" "$minimal" ||
    status=$?
exit "$status"
