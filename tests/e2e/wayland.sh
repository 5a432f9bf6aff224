#!/usr/bin/env bash
# The program on a Wayland compositor: a nested Weston drawing into a window of
# our own X server (its X11 backend; the headless one has no seat to type
# with). Checked: which windowing system the program starts on, what it says
# when a Wayland display cannot be used, and on Wayland alone a calculator, the
# schedule, a chart and the About box worked from the keyboard, their fields
# read over the accessibility bus, and the title bar's maximize button of a
# fixed-size dialog, which must leave the program running with all it holds.
#   wayland.sh PATH-TO-COINWISE
set -euo pipefail
coinwise=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"
e2e_require Xvfb xdotool weston weston-debug
e2e_start_display
e2e_start_accessibility # also gives the session its XDG_RUNTIME_DIR

# No panel to click by mistake, nothing but our program on the screen.
cat >"$E2E_WORK/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff808080
[input-method]
path=/bin/true
INI
socket=coinwise-wayland
weston --config="$E2E_WORK/weston.ini" --backend=x11-backend.so --socket="$socket" --width=900 --height=700 \
  --debug >"$E2E_WORK/weston.log" 2>&1 &
E2E_PIDS+=("$!")
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || e2e_fail "weston did not start: $(tail -5 "$E2E_WORK/weston.log")"
# Weston's window is found by its class: xdotool reads no name of it.
compositor=""
for _ in $(seq 150); do
  compositor=$(xdotool search --onlyvisible --classname '^weston' 2>/dev/null | head -1 || true)
  [ -n "$compositor" ] && break
  sleep 0.2
done
[ -n "$compositor" ] || e2e_fail "weston's window did not appear"

# Prints "left top right bottom" of the compositor's window titled TITLE
# (exactly), from its scene graph, waiting up to thirty seconds.
wayland_window() {
  local found _
  for _ in $(seq 150); do
    found=$(WAYLAND_DISPLAY=$socket timeout 5 weston-debug scene-graph 2>/dev/null |
      grep -A1 -F "top-level window '$1' of" |
      sed -n 's/.*position: (\(-\{0,1\}[0-9]*\), \(-\{0,1\}[0-9]*\)) -> (\([0-9]*\), \([0-9]*\)).*/\1 \2 \3 \4/p' |
      head -1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  e2e_fail "the window '$1' did not appear on the compositor"
}

# Weston's X11 backend moves its pointer by the X pointer's steps, not to
# where the X pointer is: a step far past the top left corner first puts it
# at the corner, and the next one where it is wanted.
wayland_click() {
  xdotool mousemove 899 699
  sleep 0.1
  xdotool mousemove 0 0
  sleep 0.1
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1
}

# The maximize button of the toolkit's own title bar of the window at
# "left top right bottom": the middle one of three 18-pixel buttons 5 apart,
# 8 from the right edge, in a bar 30 high.
click_maximize() {
  local left top right bottom
  read -r left top right bottom <<<"$1"
  wayland_click $((right - 8 - 18 - 5 - 9)) $((top + 15))
}

field() { "$E2E_PYTHON" "$here/field_text.py" "$1" "$2"; }

# Waits up to thirty seconds for the field to show the text.
expect_field() {
  local shown="" _
  for _ in $(seq 150); do
    shown=$(field "$1" "$2" 2>/dev/null || true)
    [ "$shown" = "$3" ] && return 0
    sleep 0.2
  done
  e2e_fail "$1: '$2' shows '$shown', expected '$3'"
}

# Starts the program with the environment given before it; QT_QPA_PLATFORM
# is left to the caller.
start() {
  env "$@" QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$coinwise" --no-program-manager \
    >"$E2E_WORK/program.log" 2>&1 &
  E2E_PROGRAM=$!
}

stop() {
  kill "$E2E_PROGRAM" 2>/dev/null || true
  wait "$E2E_PROGRAM" 2>/dev/null || true
  E2E_PROGRAM=""
}

# With an X server beside the compositor, as XWayland is, the program is an X
# client; unless the user chose the platform.
start -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket"
e2e_wait_window '^Coinwise$' "with DISPLAY and WAYLAND_DISPLAY the main window did not appear on X" >/dev/null
stop
start QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket"
wayland_window Coinwise >/dev/null
stop

# A Wayland display where no compositor listens: said, and a clean stop.
status=0
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=no-compositor-here "$coinwise" >"$E2E_WORK/refused.log" 2>&1 ||
  status=$?
[ "$status" = 1 ] || e2e_fail "with an unusable WAYLAND_DISPLAY the program ended with $status, not 1: $(cat "$E2E_WORK/refused.log")"
grep -q "no display to show windows on: no Wayland compositor answers at WAYLAND_DISPLAY=no-compositor-here" \
  "$E2E_WORK/refused.log" || e2e_fail "the program did not say why: $(cat "$E2E_WORK/refused.log")"

# Wayland alone.
start -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket"
wayland_window Coinwise >/dev/null
xdotool windowfocus --sync "$compositor"
keys() { DISPLAY=$DISPLAY xdotool key --delay 60 "$@"; }
alive() { kill -0 "$E2E_PROGRAM" 2>/dev/null || e2e_fail "the program ended $1"; }

keys alt+c c
compound=$(wayland_window "Compound Interest")
expect_field "Compound Interest" "Compounding Periods per Year:" 4
keys Tab
xdotool type --delay 60 40
keys Tab
xdotool type --delay 60 8x
keys Tab
xdotool type --delay 60 1000
keys Return
expect_field "Compound Interest" "Future Value (\$):" 2208.04
expect_field "Compound Interest" "Annual Rate (%):" 8.000

click_maximize "$compound"
sleep 1
alive "at the maximize button of Compound Interest"
[ "$(wayland_window "Compound Interest" | awk '{print $3 - $1, $4 - $2}')" = \
  "$(awk '{print $3 - $1, $4 - $2}' <<<"$compound")" ] || e2e_fail "Compound Interest did not keep its size"
expect_field "Compound Interest" "Future Value (\$):" 2208.04
keys Escape

# Wayland gives the keyboard to a window at a click only: the main window's
# title takes it back for its menus.
focus_main() {
  local left top
  read -r left top _ _ <<<"$(wayland_window Coinwise)"
  wayland_click $((left + 60)) $((top + 15))
  sleep 0.5
}
focus_main
keys alt+h a
about=$(wayland_window "About Coinwise")
click_maximize "$about"
sleep 1
alive "at the maximize button of the About box"
keys Return

focus_main
keys alt+c l
wayland_window "Loan Amortization" >/dev/null
e2e_type_sample_loan
# Enter: Calculate, which gives the focus to Schedule; Ctrl+G: the chart.
keys Return
sleep 0.5
keys ctrl+g
wayland_window "Loan Chart - Sample Borrower" >/dev/null
alive "with the chart open"
# The loan dialog takes the keyboard back at a click on its title, on
# Schedule still; Enter opens the schedule.
read -r left top _ _ <<<"$(wayland_window "Loan Amortization")"
wayland_click $((left + 60)) $((top + 15))
sleep 0.5
keys Return
wayland_window "Loan Amortization Schedule" >/dev/null
alive "with the schedule open"

expect_field "Loan Amortization" "Prepared for:" "Sample Borrower"

for complaint in "grabbing the mouse only for popup windows" "Protocol error"; do
  if grep -q "$complaint" "$E2E_WORK/program.log"; then
    e2e_fail "the program said: $(grep -m1 "$complaint" "$E2E_WORK/program.log")"
  fi
done
echo "the program runs on Wayland and on XWayland, and a fixed dialog's maximize ends nothing"
