#!/usr/bin/env bash
# The built program in a real X server with the desktop's accessibility bus:
# open Dated Cash Flows from the keyboard, type two dated flows and a rate,
# press Enter, then read the box of flows and every result over AT-SPI as a
# screen reader would (dated_flows_tree.py).
#   dated_flows_accessibility.sh PATH-TO-COINWISE [dump]
set -euo pipefail
coinwise=$1
mode=${2:-check}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"
e2e_require Xvfb xdotool
e2e_start_display
e2e_start_accessibility
e2e_start_focused "$coinwise" '^Coinwise$'

e2e_open_calculator t 'Dated Cash Flows'
# The focus starts on the rate; Tab reaches the box, Shift+Tab the rate again.
xdotool key --delay 40 Tab
xdotool type --delay 40 "1/1/2023 -1000"
xdotool key --delay 40 Return
xdotool type --delay 40 "1/1/2024 1100"
xdotool key --delay 40 shift+Tab
xdotool type --delay 40 "5"
xdotool key --delay 40 Return

# The checks wait for the results to reach the accessibility bus.
"$E2E_PYTHON" "$here/dated_flows_tree.py" "$mode"
[ "$mode" != check ] || echo "the Dated Cash Flows dialog reads right over the accessibility bus"
