#!/usr/bin/env bash
# The built program in a real X server with the desktop's accessibility bus, read
# as a screen reader reads it: two loans compared from the keyboard in Compare
# Loans (200000 at 6 % against 200000 at 5.5 % with 4000 in points, both over
# 360 months), then every field read by its name with its loan, and the
# results and the lowest cost checked over AT-SPI (compare_loans_tree.py).
#   compare_loans_accessibility.sh PATH-TO-COINWISE [dump]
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

e2e_open_calculator m 'Compare Loans'
# Tab selects the text of the field it reaches, so typing replaces it.
xdotool type --delay 20 "Sample Borrower"
xdotool key --delay 40 Tab
xdotool type --delay 20 "1/1/2025"
# Past the frequency list to Loan A's fields, then down its column.
xdotool key --delay 40 Tab Tab
xdotool type --delay 20 "360"
xdotool key --delay 40 Tab
xdotool type --delay 20 "6"
xdotool key --delay 40 Tab
xdotool type --delay 20 "200000"
# Loan A keeps its fees and balloon of 0.0; on to Loan B.
xdotool key --delay 40 Tab Tab Tab
xdotool type --delay 20 "360"
xdotool key --delay 40 Tab
xdotool type --delay 20 "5.5"
xdotool key --delay 40 Tab
xdotool type --delay 20 "200000"
xdotool key --delay 40 Tab
xdotool type --delay 20 "4000"
# Enter presses Calculate.
xdotool key --delay 200 Return

"$E2E_PYTHON" "$here/compare_loans_tree.py" "$mode"
[ "$mode" != check ] || echo "the compared loans' fields and results read right over the accessibility bus"
