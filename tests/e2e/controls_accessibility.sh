#!/usr/bin/env bash
# The platform's list box and multi-line field in a real X server with the
# desktop's accessibility bus, read as a screen reader reads them
# (controls_tree.py), in the small program that shows them.
#   controls_accessibility.sh PATH-TO-PLATFORM_CONTROLS_DEMO [dump]
set -euo pipefail
demo=$1
mode=${2:-check}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"
e2e_require Xvfb xdotool
e2e_start_display
e2e_start_accessibility
e2e_start_focused "$demo" '^Controls$'

"$E2E_PYTHON" "$here/controls_tree.py" "$mode" "$(basename "$demo")"
[ "$mode" != check ] || echo "the list box and the multi-line field read right over the accessibility bus"
