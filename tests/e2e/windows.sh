#!/usr/bin/env bash
# The built program's windows as the window manager reads them, and keys typed
# in one burst: every dialog is owned by the main window (so it stays above it
# and is minimized with it), its frame offers what its style says, and keys sent
# with no delay land in the fields their Tabs move to.
#   windows.sh PATH-TO-COINWISE
set -euo pipefail
coinwise=$1
# shellcheck source=tests/e2e/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
e2e_require Xvfb xdotool xclip xprop
e2e_start_display
e2e_start_focused "$coinwise" '^Coinwise$'
main=$(printf '0x%x' "$(e2e_wait_window '^Coinwise$' "the main window did not appear")")

keys() { xdotool key --delay 40 "$@"; sleep 0.2; }

# The window's owner and frame hints (flags, functions, decorations) must be
# what its style asks for.
expect_frame() {
  local window=$1 name=$2 hints=$3
  local owner motif
  owner=$(xprop -id "$window" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
  motif=$(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.* = //p')
  [ "$owner" = "$main" ] || e2e_fail "$name: owned by '$owner', expected the main window $main"
  [ "$motif" = "$hints" ] || e2e_fail "$name: frame hints '$motif', expected '$hints'"
}

# A calculator: moves and closes, no minimize, maximize or sizing.
keys alt+c c
compound=$(e2e_wait_window '^Compound Interest$' "the Compound Interest dialog did not open")
e2e_wait_focus "$compound" "the Compound Interest dialog did not take the keyboard"
expect_frame "$compound" "Compound Interest" "0x3, 0x24, 0x1a, 0x0, 0x0"
# Periods per year, periods, rate, present value and Enter, sent at once.
# The keys behind them are taken in the order sent, after Calculate.
xdotool key --delay 0 4 Tab 4 0 Tab 8 Tab 1 0 0 0 Return
keys Tab Tab Tab Tab
shown=$(e2e_copy_selection)
[ "$shown" = "2208.04" ] || e2e_fail "keys sent at once gave a future value of '$shown', expected 2208.04"
keys Escape

# The About box: a caption only, so it moves and nothing else.
keys alt+h a
about=$(e2e_wait_window '^About' "the About box did not open")
e2e_wait_focus "$about" "the About box did not take the keyboard"
expect_frame "$about" "the About box" "0x3, 0x4, 0xa, 0x0, 0x0"
keys Return

# The schedule: sizes and maximizes as well.
keys alt+c l
loan=$(e2e_wait_window '^Loan Amortization$' "the loan dialog did not open")
e2e_wait_focus "$loan" "the loan dialog did not take the keyboard"
e2e_type_sample_loan
xdotool key --delay 200 Return Return
schedule=$(e2e_wait_window '^Loan Amortization Schedule$' "the schedule did not open")
e2e_wait_focus "$schedule" "the schedule did not take the keyboard"
expect_frame "$schedule" "the schedule" "0x3, 0x36, 0x5e, 0x0, 0x0"
echo "the dialogs are owned by the main window with the frames of their styles; a burst of keys filled the fields"
