#!/usr/bin/env bash
# The built program in a real X server with the desktop's accessibility bus, read
# as a screen reader reads it: a loan worked from the keyboard in Loan
# Amortization, its schedule opened with Schedule, then the frequency list and
# the schedule's text checked over AT-SPI (loan_tree.py).
#   loan_accessibility.sh PATH-TO-COINWISE [dump]
set -euo pipefail
coinwise=$1
mode=${2:-check}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
launcher=${ATSPI_BUS_LAUNCHER:-/usr/libexec/at-spi-bus-launcher}
python=/usr/bin/python3
for tool in Xvfb xdotool dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "needs $tool"; exit 1; }
done
[ -x "$launcher" ] || { echo "needs at-spi2-core ($launcher)"; exit 1; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "needs python3-pyatspi"; exit 1; }

display=""
for number in $(seq 211 250); do
  if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
    display=":$number"
    break
  fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }

work=$(mktemp -d)
server=""
bus=""
spi=""
program=""
cleanup() {
  for pid in "$program" "$spi" "$bus" "$server"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# A session bus of our own, and the accessibility bus on it, so that nothing of
# the user's desktop is read or changed.
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/address" 4>"$work/pid"
for _ in $(seq 50); do [ -s "$work/pid" ] && break; sleep 0.1; done
bus=$(head -1 "$work/pid")
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/address")
export DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$work
"$launcher" --launch-immediately >/dev/null 2>&1 &
spi=$!

QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$coinwise" >/dev/null 2>&1 &
program=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Coinwise$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the main window did not appear"; exit 1; }
xdotool windowfocus --sync "$window"

wait_for() {
  local found=""
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] || { echo "the window '$1' did not appear"; exit 1; }
}

xdotool key --delay 40 alt+c l
wait_for '^Loan Amortization$'
sleep 0.3
# Tab selects the text of the field it reaches, so typing replaces it.
xdotool type --delay 20 "Sample Borrower"
xdotool key --delay 40 Tab
xdotool type --delay 20 "11/30/1994"
xdotool key --delay 40 Tab Tab
xdotool type --delay 20 "14"
xdotool key --delay 40 Tab
xdotool type --delay 20 "12"
xdotool key --delay 40 Tab
xdotool type --delay 20 "1000"
xdotool key --delay 40 Tab
xdotool type --delay 20 "200"
# Enter: Calculate, which gives the focus to Schedule; Enter again opens it.
xdotool key --delay 200 Return Return
wait_for '^Loan Amortization Schedule$'
sleep 0.5

"$python" "$here/loan_tree.py" "$mode"
[ "$mode" != check ] || echo "the loan's frequency list and its schedule read right over the accessibility bus"
