#!/usr/bin/env bash
# The built program in a real X server with the desktop's accessibility bus:
# open Discounted Cash Flow from the keyboard, type two flows and a rate,
# press Enter, then read the cash-flow box and every result over AT-SPI as a
# screen reader would (cash_flow_tree.py).
#   cash_flow_accessibility.sh PATH-TO-COINWISE [dump]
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

xdotool key --delay 40 alt+c f
dialog=""
for _ in $(seq 100); do
  dialog=$(xdotool search --onlyvisible --name '^Discounted Cash Flow$' 2>/dev/null | head -1 || true)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || { echo "the Discounted Cash Flow dialog did not open"; exit 1; }
sleep 0.5
# The focus starts on the flows per year; Tab reaches the box, then the rate.
xdotool key --delay 40 Tab
xdotool type --delay 40 "1000 0"
xdotool key --delay 40 Return
xdotool type --delay 40 "0 1100"
xdotool key --delay 40 Tab
xdotool type --delay 40 "5"
xdotool key --delay 40 Return
sleep 0.5

"$python" "$here/cash_flow_tree.py" "$mode"
[ "$mode" != check ] || echo "the Discounted Cash Flow dialog reads right over the accessibility bus"
