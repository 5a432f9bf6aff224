#!/usr/bin/env bash
# The built program in a real X server with the desktop's accessibility bus:
# every window of it opened from the keyboard in turn (each calculator, the
# loan's schedule, the About box, the help viewer) and read as a screen reader
# reads it, for names and labels (dialog_names_tree.py).
#   dialog_names.sh PATH-TO-COINWISE [dump]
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
main=$(e2e_wait_window '^Coinwise$' "the main window did not appear")
failed=0

# Reads the window titled TITLE (a regular expression, for xdotool and the
# check alike), once it has appeared.
check_window() {
  shown=$(e2e_wait_window "$1" "the window '$1' did not appear")
  e2e_wait_focus "$shown" "the window '$1' did not take the keyboard"
  if [ "$mode" = dump ]; then
    "$E2E_PYTHON" "$here/dialog_names_tree.py" dump coinwise
  elif ! "$E2E_PYTHON" "$here/dialog_names_tree.py" check coinwise "$1"; then
    failed=1
  fi
}

# Opens a window with the keys, from the main window, reads it, and closes it
# with CLOSE (Esc; the About box takes only Enter, its OK).
check_opened_by() {
  local title=$1 close=$2
  shift 2
  xdotool windowfocus --sync "$main"
  xdotool key --delay 60 "$@"
  check_window "$title"
  xdotool key --delay 60 "$close"
  e2e_wait_gone "$shown" "the window '$title' did not close"
}

check_opened_by '^Exact Simple Interest$' Escape alt+c s
# "&Bank Discount" and "&Bond" share their letter: the arrow keys choose.
check_opened_by '^Bank Discount$' Escape alt+c Down Return
check_opened_by '^Compound Interest$' Escape alt+c c
check_opened_by '^Annuity Due.*' Escape alt+c a a
check_opened_by '^Ordinary Annuity.*' Escape alt+c a o
check_opened_by '^Corporate Bond$' Escape alt+c Down Down Down Down Right c
check_opened_by '^Treasury Bond$' Escape alt+c Down Down Down Down Right t
check_opened_by '^Certificate of Deposit \(CD\)$' Escape alt+c d
check_opened_by '^Discounted Cash Flow$' Escape alt+c f
check_opened_by '^About Coinwise$' Return alt+h a

# The loan and its schedule: a loan worked from the keyboard (Tab selects the
# text of the field it reaches), then Enter for Calculate and Enter for
# Schedule.
xdotool windowfocus --sync "$main"
xdotool key --delay 60 alt+c l
check_window '^Loan Amortization$'
e2e_type_sample_loan
xdotool key --delay 200 Return Return
check_window '^Loan Amortization Schedule$'
xdotool key --delay 60 Escape
e2e_wait_gone "$shown" "the schedule did not close"
loan=$(e2e_wait_window '^Loan Amortization$' "the loan dialog is gone with its schedule")
e2e_wait_focus "$loan" "the loan dialog did not take the keyboard back"
xdotool key --delay 60 Escape
e2e_wait_gone "$loan" "the loan dialog did not close"

# The help viewer, a window of its own, last: it keeps the keyboard.
xdotool windowfocus --sync "$main"
xdotool key --delay 60 alt+h c
check_window '^Coinwise Help$'

[ "$failed" = 0 ] || e2e_fail "some window does not read right over the accessibility bus"
[ "$mode" != check ] || echo "every window names its controls and labels only what takes input"
