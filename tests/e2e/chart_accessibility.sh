#!/usr/bin/env bash
# The built program in a real X server with the desktop's accessibility bus: a
# loan calculated from the keyboard and its chart opened with Ctrl+G, then the
# chart read over AT-SPI (chart_tree.py) as its cursor is moved with Right: a
# picture named by the title whose description says the chart in words, and
# the value line as a label saying the values at the cursor, and the
# picture's point named by them taking the focus.
#   chart_accessibility.sh PATH-TO-COINWISE [dump]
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

e2e_open_calculator l 'Loan Amortization'
e2e_type_sample_loan
# Enter: Calculate; Ctrl+G: the chart, which takes the keyboard.
xdotool key --delay 200 Return ctrl+g
chart=$(e2e_wait_window '^Loan Chart - Sample Borrower$' "the chart did not open")
e2e_wait_focus "$chart" "the chart did not take the keyboard"

"$E2E_PYTHON" "$here/chart_tree.py" "$mode"
[ "$mode" != check ] || echo "the loan's chart reads right over the accessibility bus"
