#!/usr/bin/env bash
# The distribution folder's installer in a real X server with the desktop's
# accessibility bus, in a temporary home: its destination dialog read as a
# screen reader reads it, for names and labels (dialog_names_tree.py).
#   install_names.sh PATH-TO-DISK [dump]
set -euo pipefail
disk=$1
mode=${2:-check}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"
e2e_require Xvfb xdotool
e2e_start_display
e2e_start_accessibility
export HOME=$E2E_WORK/home
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
e2e_start_focused "$disk/install" '^Coinwise$'
e2e_wait_focus "$(e2e_wait_window '^Coinwise$' "the destination dialog did not appear")" \
  "the destination dialog did not take the keyboard"

if [ "$mode" = dump ]; then
  "$E2E_PYTHON" "$here/dialog_names_tree.py" dump install
  exit 0
fi
"$E2E_PYTHON" "$here/dialog_names_tree.py" check install '^Coinwise$' ||
  e2e_fail "the installer's destination dialog does not read right over the accessibility bus"
echo "the installer's destination dialog names its controls and labels only what takes input"
