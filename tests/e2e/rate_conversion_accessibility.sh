#!/usr/bin/env bash
# The built program in a real X server with the desktop's accessibility bus:
# a nominal rate compounded quarterly worked from the keyboard in Interest
# Rate Conversion, then both rates, the compounding list and the periodic
# rate read over AT-SPI (rate_conversion_tree.py).
#   rate_conversion_accessibility.sh PATH-TO-COINWISE [dump]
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

e2e_open_calculator r 'Interest Rate Conversion'
# The focus starts on the nominal rate, the first field that takes an
# entry; Tab reaches the list, where Up goes from Monthly to Quarterly.
xdotool type --delay 40 "5.25"
xdotool key --delay 40 Tab Up shift+Tab
xdotool key --delay 200 Return

"$E2E_PYTHON" "$here/rate_conversion_tree.py" "$mode"
[ "$mode" != check ] || echo "the Interest Rate Conversion dialog reads right over the accessibility bus"
