#!/usr/bin/env bash
# The built program in a real X server, worked from the keyboard as a user
# would: open Compound Interest with Alt+C, fill it in, press Enter, and read
# the future value back through the clipboard.
#   compound.sh PATH-TO-COINWISE
set -euo pipefail
coinwise=$1
# shellcheck source=tests/e2e/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
e2e_require Xvfb xdotool xclip
e2e_start_display
e2e_start_focused "$coinwise" '^Coinwise$'

# The program takes keys in the order they are sent, so only a new window's
# taking the keyboard and the clipboard's answer need waiting for.
keys() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

keys alt+c c
dialog=$(e2e_wait_window '^Compound Interest$' "the Compound Interest dialog did not open")
e2e_wait_focus "$dialog" "the Compound Interest dialog did not take the keyboard"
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
shown=$(e2e_copy_selection)
if [ "$shown" != "2208.04" ]; then
  echo "future value shown as '$shown', expected 2208.04"
  exit 1
fi
keys Tab Tab Tab Tab Tab
rate=$(e2e_copy_selection)
if [ "$rate" != "8.000" ]; then
  echo "rate shown as '$rate', expected 8.000 (the x refused)"
  exit 1
fi
keys Escape
echo "compound interest worked from the keyboard"
