#!/usr/bin/env bash
# A calculation saved through the desktop's own file dialog and opened again
# from the command line, as a file manager opens it: the built program in a
# real X server, worked from the keyboard.
#   save_open.sh PATH-TO-COINWISE
set -euo pipefail
coinwise=$1
# shellcheck source=tests/e2e/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
e2e_require Xvfb xdotool xclip
# The program's drive C: and the file dialog's remembered folders stay here.
export HOME=$E2E_WORK XDG_DATA_HOME=$E2E_WORK/data XDG_CONFIG_HOME=$E2E_WORK/config XDG_CACHE_HOME=$E2E_WORK/cache
e2e_start_display
e2e_start_focused "$coinwise" '^Coinwise$'

keys() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

keys alt+c c
dialog=$(e2e_wait_window '^Compound Interest$' "the Compound Interest dialog did not open")
e2e_wait_focus "$dialog" "the Compound Interest dialog did not take the keyboard"
keys Tab
type_text 40
keys Tab
type_text 8
keys Tab
type_text 1000
keys Return

# Save As from the calculator by its key (the File menu is the main window's),
# and the name typed into the desktop's dialog without its extension, which
# the program adds.
keys ctrl+shift+s
chooser=$(e2e_wait_window 'Save' "the file dialog did not open")
e2e_wait_focus "$chooser" "the file dialog did not take the keyboard"
type_text "$E2E_WORK/plan"
keys Return
e2e_wait_window '^Coinwise - plan\.coinwise$' "the main window's title does not name the file" >/dev/null
saved=$E2E_WORK/plan.coinwise
for _ in $(seq 100); do
  [ -s "$saved" ] && break
  sleep 0.1
done
[ -s "$saved" ] || e2e_fail "nothing was saved as $saved"
head -n 2 "$saved" | grep -qx 'calculator=compound-interest' ||
  e2e_fail "the file is not the compound interest calculation: $(cat "$saved")"

# Exit, then the file named on the command line.
keys Escape
xdotool windowfocus --sync "$(e2e_wait_window '^Coinwise$' "the main window did not come back")"
keys alt+f x
for _ in $(seq 100); do
  kill -0 "$E2E_PROGRAM" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$E2E_PROGRAM" 2>/dev/null && e2e_fail "File > Exit did not end the program"
E2E_PROGRAM=""

cd "$E2E_WORK"
e2e_start_program "$coinwise" plan.coinwise
e2e_wait_window '^Coinwise - plan\.coinwise$' "the file named on the command line did not open" >/dev/null
dialog=$(e2e_wait_window '^Compound Interest$' "the calculation opened into no Compound Interest dialog")
xdotool windowfocus --sync "$dialog"
e2e_wait_focus "$dialog" "the Compound Interest dialog did not take the keyboard"
# Calculate was pressed: the focus is on the first field, four tabs from the
# future value.
keys Tab Tab Tab Tab
shown=$(e2e_copy_selection)
[ "$shown" = "2208.04" ] || e2e_fail "the opened calculation shows a future value of '$shown', expected 2208.04"
echo "a calculation saved through the file dialog opened again from the command line"

# A file whose name holds a backslash is refused, not read as another file.
kill "$E2E_PROGRAM" 2>/dev/null || true
wait "$E2E_PROGRAM" 2>/dev/null || true
E2E_PROGRAM=""
mkdir -p a
cp plan.coinwise 'a\b.coinwise'
cp plan.coinwise a/b.coinwise
e2e_start_program "$coinwise" 'a\b.coinwise'
box=$(e2e_wait_window '^coinwise$' "the file with a backslash in its name was not refused")
xdotool windowfocus --sync "$box"
keys Return
e2e_wait_window '^Coinwise$' "the program did not start without the refused file" >/dev/null
sleep 1
xdotool search --onlyvisible --name '^Coinwise - ' >/dev/null && e2e_fail "a file was opened in place of the refused one"
echo "a file name with a backslash on the command line was refused"
