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
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"
e2e_require Xvfb xdotool
e2e_start_display
e2e_start_accessibility
e2e_start_focused "$coinwise" '^Coinwise$'

e2e_open_calculator f 'Discounted Cash Flow'
# The focus starts on the flows per year; Tab reaches the box, then the rate.
xdotool key --delay 40 Tab
xdotool type --delay 40 "1000 0"
xdotool key --delay 40 Return
xdotool type --delay 40 "0 1100"
xdotool key --delay 40 Tab
xdotool type --delay 40 "5"
xdotool key --delay 40 Return

# The checks wait for the results to reach the accessibility bus.
"$E2E_PYTHON" "$here/cash_flow_tree.py" "$mode"
[ "$mode" != check ] || echo "the Discounted Cash Flow dialog reads right over the accessibility bus"
