#!/usr/bin/env bash
# The built program in a real X server, worked from the keyboard as a user
# would: open Compound Interest with Alt+C, fill it in, press Enter, and read
# the future value back through the clipboard.
#   compound.sh PATH-TO-COINWISE
set -euo pipefail
coinwise=$1
for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "needs $tool"; exit 1; }
done

display=""
for number in $(seq 90 130); do
  if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
    display=":$number"
    break
  fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
program=""
cleanup() {
  if [ -n "$program" ]; then
    kill "$program" 2>/dev/null || true
  fi
  kill "$server" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=0 "$coinwise" >/dev/null 2>&1 &
program=$!

window=""
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Coinwise$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the main window did not appear"; exit 1; }
xdotool windowfocus --sync "$window"

keys() { xdotool key --delay 40 "$@"; sleep 0.2; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.2; }

# Copies the focused field's selected text and prints it, waiting for the
# program to have answered Ctrl+C.
copy_selection() {
  printf '' | xclip -selection clipboard -i
  keys ctrl+c
  local text=""
  for _ in $(seq 50); do
    text=$(xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$text" ] && break
    sleep 0.1
  done
  printf '%s' "$text"
}

keys alt+c c
dialog=""
for _ in $(seq 300); do
  dialog=$(xdotool search --onlyvisible --name '^Compound Interest$' 2>/dev/null | head -1 || true)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || { echo "the Compound Interest dialog did not open"; exit 1; }
sleep 0.5
# Periods per year keep their 4; then periods, rate (with a refused x) and PV.
keys Tab
type_text 40
keys Tab
type_text 8x
keys Tab
type_text 1000
keys Return
# The focus is back on the first field; four tabs select the future value,
# five more (past Calculate, Cancel, the first two fields) the rate.
keys Tab Tab Tab Tab
shown=$(copy_selection)
if [ "$shown" != "2208.04" ]; then
  echo "future value shown as '$shown', expected 2208.04"
  exit 1
fi
keys Tab Tab Tab Tab Tab
rate=$(copy_selection)
if [ "$rate" != "8.000" ]; then
  echo "rate shown as '$rate', expected 8.000 (the x refused)"
  exit 1
fi
keys Escape
echo "compound interest worked from the keyboard"
