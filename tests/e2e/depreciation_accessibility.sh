#!/usr/bin/env bash
# The built program in a real X server with the desktop's accessibility bus:
# an asset depreciated by the declining balance worked from the keyboard in
# Depreciation, its schedule opened with Schedule, then every field, the
# method list, every result and the schedule's text read over AT-SPI
# (depreciation_tree.py).
#   depreciation_accessibility.sh PATH-TO-COINWISE [dump]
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

e2e_open_calculator p 'Depreciation'
# The focus starts on the method list: Declining Balance is two rows down.
xdotool key --delay 40 Down Down Tab
xdotool type --delay 40 "2400"
xdotool key --delay 40 Tab
xdotool type --delay 40 "300"
xdotool key --delay 40 Tab
xdotool type --delay 40 "10"
# The factor keeps the 200.0 it starts with.
xdotool key --delay 40 Tab Tab
xdotool type --delay 40 "10"
# Enter: Calculate, which gives the focus to Schedule; Enter again opens it.
xdotool key --delay 200 Return Return
e2e_wait_window '^Depreciation Schedule$' "the schedule did not open" >/dev/null

"$E2E_PYTHON" "$here/depreciation_tree.py" "$mode"
[ "$mode" != check ] || echo "the Depreciation dialog and its schedule read right over the accessibility bus"
