#!/usr/bin/env bash
# The built distribution folder in a real X server, worked from the keyboard:
# the installer started from the disk, a second copy that does nothing, Enter
# on the destination and on the closing message; then the files and the menu
# entries are where they belong, the program's entries show its icon, and the
# desktop's checker accepts the entries.
# Run again without Program Manager, it ends in "Install Error". The home, data,
# configuration and runtime folders are temporary ones.
#   install.sh PATH-TO-DISK PATH-TO-DESKTOP-FILE-VALIDATE
set -euo pipefail
disk=$1
validate=$2
# shellcheck source=tests/e2e/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
e2e_require Xvfb xdotool xprop
e2e_start_display

home=$(mktemp -d)
program=""
cleanup() {
  if [ -n "$program" ]; then
    kill "$program" 2>/dev/null || true
  fi
  rm -rf "$home"
  e2e_cleanup
}
trap cleanup EXIT
export HOME=$home XDG_RUNTIME_DIR=$home/run
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The newest window captioned $1 once it shows, or nothing after thirty
# seconds (a loaded machine starts programs slowly). With "box", only a message
# box (a modal window): the copying dialog shares the installer's caption and
# closes by itself.
wait_for() {
  local window candidate state _
  for _ in $(seq 300); do
    for candidate in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tac || true); do
      state=$(xprop -id "$candidate" _NET_WM_STATE 2>/dev/null || true)
      if [ "${2:-}" != box ] || [[ $state == *_NET_WM_STATE_MODAL* ]]; then
        printf '%s' "$candidate"
        return 0
      fi
    done
    sleep 0.1
  done
}
#   press_enter_in TITLE [box]
press_enter_in() {
  local window
  window=$(wait_for "$@")
  [ -n "$window" ] || { echo "no window \"$1\""; exit 1; }
  xdotool windowfocus --sync "$window"
  xdotool key Return
  e2e_wait_gone "$window" "Enter did not close \"$1\""
}
finish() {
  for _ in $(seq 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$program" 2>/dev/null; then
    echo "the installer did not end"
    exit 1
  fi
  program=""
}

QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=0 "$disk/install" >/dev/null 2>&1 &
program=$!
[ -n "$(wait_for Coinwise)" ] || { echo "the destination dialog did not appear"; exit 1; }
QT_QPA_PLATFORM=xcb timeout 20 "$disk/install" >/dev/null 2>&1 || { echo "the second copy did not end at once"; exit 1; }
press_enter_in Coinwise # OK on C:\COINWISE
press_enter_in Coinwise box # "Installation is complete"
finish

installed=$home/.local/share/coinwise/drive_c/COINWISE
for file in coinwise.exe coinwise.hlp readme.txt; do
  [ -s "$installed/$file" ] || { echo "$file was not installed"; exit 1; }
done
[ -x "$installed/coinwise.exe" ] || { echo "coinwise.exe cannot be run"; exit 1; }
head -c 12 "$installed/coinwise.hlp" | grep -q COINWISE-HLP || { echo "the help file was not expanded"; exit 1; }
entries=(
  "$home/.local/share/desktop-directories/progman-coinwise.directory"
  "$home/.local/share/applications/progman-coinwise-coinwise.desktop"
  "$home/.local/share/applications/progman-coinwise-coinwise-help.desktop"
  "$home/.local/share/applications/progman-coinwise-read-me.desktop"
)
for entry in "${entries[@]}"; do
  [ -f "$entry" ] || { echo "no $entry"; exit 1; }
  "$validate" "$entry" || { echo "$entry is not valid"; exit 1; }
done
[ -f "$home/.config/menus/applications-merged/progman-coinwise.menu" ] || { echo "no menu file"; exit 1; }
grep -qx "Exec=$installed/coinwise.exe" "${entries[1]}" || { echo "the program's entry runs something else"; exit 1; }
# The program's items show its icon, installed beside it: a PNG the menu can read.
for entry in "${entries[1]}" "${entries[2]}"; do
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ "$icon" = "$installed/coinwise.png" ] || { echo "$entry shows the icon \"$icon\""; exit 1; }
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "$icon is not a PNG"; exit 1; }
done

# Without Program Manager: the copy again, then "Install Error".
QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=0 "$disk/install" --no-program-manager >/dev/null 2>&1 &
program=$!
press_enter_in Coinwise
[ -n "$(wait_for 'Install Error' box)" ] || { echo "no \"Install Error\" without Program Manager"; exit 1; }
press_enter_in 'Install Error' box
finish
echo "installed, grouped, and refused without Program Manager"
