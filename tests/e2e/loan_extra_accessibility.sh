#!/usr/bin/env bash
# The built program in a real X server with the desktop's accessibility bus, read
# as a screen reader reads it: a loan with extra payments worked from the
# keyboard (100.00 extra with every payment and a lump sum typed into the
# one-time box), its results read, then its schedule opened with Schedule and
# its text checked over AT-SPI (loan_extra_tree.py).
#   loan_extra_accessibility.sh PATH-TO-COINWISE [dump]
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

e2e_open_calculator e 'Loan with Extra Payments'
# Tab selects the text of the field it reaches, so typing replaces it.
xdotool type --delay 20 "Sample Borrower"
xdotool key --delay 40 Tab
xdotool type --delay 20 "1/1/2025"
xdotool key --delay 40 Tab Tab
xdotool type --delay 20 "360"
xdotool key --delay 40 Tab
xdotool type --delay 20 "6"
xdotool key --delay 40 Tab
xdotool type --delay 20 "200000"
# The balloon keeps its 0.0; the extra per period, then its first payment.
xdotool key --delay 40 Tab Tab
xdotool type --delay 20 "100"
xdotool key --delay 40 Tab Tab
# The one-time box: a minus sign is refused as it is typed.
xdotool type --delay 40 "60 -10000"
# Tab leaves the box for Calculate; Enter calculates and gives the focus to
# Schedule, and Enter again opens the schedule.
xdotool key --delay 200 Tab Return
"$E2E_PYTHON" "$here/loan_extra_tree.py" results
xdotool key --delay 200 Return
e2e_wait_window '^Loan Amortization Schedule$' "the schedule did not open" >/dev/null

"$E2E_PYTHON" "$here/loan_extra_tree.py" "$mode"
[ "$mode" != check ] || echo "the loan with extra payments and its schedule read right over the accessibility bus"
