#!/usr/bin/env bash
# The built program in a real X server with the desktop's accessibility bus, read
# as a screen reader reads it: open Compound Interest from the keyboard, then
# check the dialog's tree over AT-SPI (accessibility_tree.py).
#   accessibility.sh PATH-TO-COINWISE [dump]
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

xdotool key --delay 40 alt+c c
# The checks wait for the dialog to reach the accessibility bus.
e2e_wait_window '^Compound Interest$' "the Compound Interest dialog did not open" >/dev/null

"$E2E_PYTHON" "$here/accessibility_tree.py" "$mode"
[ "$mode" != check ] || echo "the Compound Interest dialog reads right over the accessibility bus"
