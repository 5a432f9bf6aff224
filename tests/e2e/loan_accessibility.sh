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
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"
e2e_require Xvfb xdotool
e2e_start_display
e2e_start_accessibility
e2e_start_focused "$coinwise" '^Coinwise$'

e2e_open_calculator l 'Loan Amortization'
e2e_type_sample_loan
# Enter: Calculate, which gives the focus to Schedule; Enter again opens it.
xdotool key --delay 200 Return Return
# The checks wait for the schedule to reach the accessibility bus.
e2e_wait_window '^Loan Amortization Schedule$' "the schedule did not open" >/dev/null

"$E2E_PYTHON" "$here/loan_tree.py" "$mode"
[ "$mode" != check ] || echo "the loan's frequency list and its schedule read right over the accessibility bus"
