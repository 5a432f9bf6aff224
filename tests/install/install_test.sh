#!/usr/bin/env bash
# Installs the build into a staging folder as a packager would, and checks
# what a user gets: the tree, a desktop entry and AppStream file the desktop's
# own validators accept, icons at every size, the installer's distribution
# folder when the build has one, the manual page, and the installed program,
# started through the link on the PATH, finding its help beside itself. Where
# dpkg-deb is present the Debian package is built, its contents checked, and
# lintian must find no error and no warning in it.
#   install_test.sh CMAKE CPACK BUILD-DIR HAS-DISK(0|1)
set -euo pipefail
cmake=$1 cpack=$2 build=$3 has_disk=$4
for tool in desktop-file-validate appstreamcli file Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/packages.sh installs it)"; exit 1; }
done

# In /tmp, not the build folder: the program gets no help when its folder's DOS
# path is long, and a deep build folder would make it so.
work=$(mktemp -d /tmp/coinwise-install.XXXXXX)
program=""
# shellcheck source=tests/e2e/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/session.sh"
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  rm -rf "$work"
  e2e_cleanup
}
trap cleanup EXIT
fail() { echo "$*"; exit 1; }

root=$work/root
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >/dev/null
usr=$root/usr
sizes="16 22 24 32 48 64 128 256"

# The program and its help file share a folder; bin/ links to the program.
[ -x "$usr/lib/coinwise/coinwise" ] || fail "usr/lib/coinwise/coinwise is missing or not executable"
[ -f "$usr/lib/coinwise/coinwise.hlp" ] || fail "usr/lib/coinwise/coinwise.hlp is missing"
[ -L "$usr/bin/coinwise" ] || fail "usr/bin/coinwise is not a link"
[ "$(realpath "$usr/bin/coinwise")" = "$(realpath "$usr/lib/coinwise/coinwise")" ] ||
  fail "usr/bin/coinwise points at $(readlink "$usr/bin/coinwise"), not the program"
case $(readlink "$usr/bin/coinwise") in
  /*) fail "usr/bin/coinwise links by an absolute path, which breaks under another prefix" ;;
esac

desktop=$usr/share/applications/coinwise.desktop
[ -f "$desktop" ] || fail "usr/share/applications/coinwise.desktop is missing"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused the desktop entry"
for key in Name GenericName Comment Exec Icon; do
  grep -q "^$key=." "$desktop" || fail "the desktop entry has no $key"
done
grep -qx 'Categories=Office;Finance;' "$desktop" || fail "the desktop entry's categories are not Office;Finance;"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -e "$usr/bin/$exec_name" ] || fail "the desktop entry runs $exec_name, which is not in usr/bin"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
# A file manager opens a saved calculation with the program, by its type.
grep -qx 'MimeType=application/x-coinwise;' "$desktop" || fail "the desktop entry opens no application/x-coinwise"
grep -q '^Exec=[^ ]* %f$' "$desktop" || fail "the desktop entry's Exec does not take the file (%f)"

# The type itself, by extension and by first line, in the MIME database the
# desktop builds from the package file.
mime=$usr/share/mime/packages/coinwise.xml
[ -f "$mime" ] || fail "usr/share/mime/packages/coinwise.xml is missing"
if command -v update-mime-database >/dev/null; then
  # In a data folder of its own, which the tool asks to be on the search path.
  mkdir -p "$work/data" && cp -r "$usr/share/mime" "$work/data/mime"
  XDG_DATA_HOME=$work/data XDG_DATA_DIRS=$work/data update-mime-database "$work/data/mime" 2>"$work/mime.log" || { cat "$work/mime.log"; fail "update-mime-database refused the package file"; }
  [ ! -s "$work/mime.log" ] || { cat "$work/mime.log"; fail "update-mime-database warned of the package file"; }
  grep -qx '50:application/x-coinwise:\*.coinwise' "$work/data/mime/globs2" || fail "the type's glob is not *.coinwise"
  grep -q 'application/x-coinwise' "$work/data/mime/magic" || fail "the type has no magic match"
  grep -qx 'application/x-coinwise:coinwise' "$work/data/mime/icons" || fail "the type does not show the program's icon"
fi

for size in $sizes; do
  icon=$usr/share/icons/hicolor/${size}x$size/apps/$icon_name.png
  [ -f "$icon" ] || fail "the ${size}x$size icon $icon_name.png is missing"
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "$(file "$icon") is not a ${size}x$size PNG"
done

metainfo=$(find "$usr/share/metainfo" -name '*.metainfo.xml')
[ "$(printf '%s\n' "$metainfo" | grep -c .)" = 1 ] || fail "expected one metainfo file, found: $metainfo"
appstreamcli validate --no-net "$metainfo" >/dev/null || {
  appstreamcli validate --no-net "$metainfo"
  fail "appstreamcli refused the metainfo file"
}
grep -q '<launchable type="desktop-id">coinwise.desktop</launchable>' "$metainfo" ||
  fail "the metainfo file does not launch coinwise.desktop"

# The distribution folder holds a program for this machine: it lives beside
# the program, not under share/.
disk=$usr/lib/coinwise/disk
[ ! -e "$usr/share/coinwise/disk" ] || fail "usr/share/coinwise/disk is there; the folder belongs in usr/lib/coinwise"
if [ "$has_disk" = 1 ]; then
  [ -n "$(ls -A "$disk" 2>/dev/null)" ] || fail "usr/lib/coinwise/disk is missing or empty"
  diff -r -x install "$build/disk" "$disk" >/dev/null ||
    fail "usr/lib/coinwise/disk differs from the built distribution folder $build/disk"
  [ -x "$disk/install" ] || fail "usr/lib/coinwise/disk/install is missing or not executable"
fi

man=$usr/share/man/man1/coinwise.1.gz
[ -f "$man" ] || fail "usr/share/man/man1/coinwise.1.gz is missing"
warnings=$(man --warnings -l "$man" 2>&1 >/dev/null || echo "man could not read it")
[ -z "$warnings" ] || fail "the manual page does not read cleanly: $warnings"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES; do
  zgrep -q "^\.SH $section" "$man" || fail "the manual page has no $section section"
done
shown=$(MANWIDTH=200 LC_ALL=C man -l "$man" 2>/dev/null | col -b)
for option in --no-program-manager --help-file; do
  grep -q -- "$option" <<<"$shown" || fail "the manual page does not describe $option"
done

# The installed program, started by name from the PATH as a user would, opens
# Help > Contents: the help window comes up (titled by the help file) only when
# the program found coinwise.hlp in its own folder; a missing file brings a box
# titled "Help" instead.
e2e_start_display

PATH=$usr/bin:$PATH QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=0 coinwise >/dev/null 2>&1 &
program=$!
# Prints the id of the first visible window whose title matches, waiting up to
# thirty seconds (a loaded machine starts programs slowly); nothing when none
# appears.
wait_window() {
  local found
  for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
}
main=$(wait_window '^Coinwise$')
[ -n "$main" ] || fail "the installed program's main window did not appear"
xdotool windowfocus --sync "$main"
help_window=""
# The keys are sent again every five seconds: on a loaded machine the first
# ones can arrive before the window has taken the keyboard.
for attempt in $(seq 300); do
  if [ $((attempt % 50)) -eq 1 ]; then
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key --delay 40 alt+h c
  fi
  help_window=$(xdotool search --onlyvisible --name '^Coinwise Help$' 2>/dev/null | head -1 || true)
  [ -n "$help_window" ] && break
  if xdotool search --onlyvisible --name '^Help$' >/dev/null 2>&1; then
    fail "the installed program could not open its help file beside itself in usr/lib/coinwise"
  fi
  sleep 0.1
done
[ -n "$help_window" ] || fail "Help > Contents of the installed program showed no help window"
kill "$program"
program=""

if ! command -v dpkg-deb >/dev/null; then
  echo "installed tree checked; dpkg-deb is not here, so the Debian package was not built"
  exit 0
fi
command -v dpkg-shlibdeps >/dev/null || fail "needs dpkg-shlibdeps to build the package (package dpkg-dev)"
command -v lintian >/dev/null || fail "needs lintian to check the package (scripts/packages.sh installs it)"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  fail "cpack -G DEB failed"
}
deb=$(find "$work/package" -maxdepth 1 -name 'coinwise_*.deb')
[ -n "$deb" ] || fail "cpack made no coinwise_*.deb"
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
expected="./usr/bin/coinwise ./usr/lib/coinwise/coinwise ./usr/lib/coinwise/coinwise.hlp
./usr/share/applications/coinwise.desktop ./usr/share/man/man1/coinwise.1.gz
./usr/share/doc/coinwise/copyright ./usr/share/doc/coinwise/changelog.gz
./usr/share/mime/packages/coinwise.xml"
if [ "$has_disk" = 1 ]; then
  for file in "$build"/disk/*; do
    expected="$expected ./usr/lib/coinwise/disk/$(basename "$file")"
  done
fi
for size in $sizes; do
  expected="$expected ./usr/share/icons/hicolor/${size}x$size/apps/$icon_name.png"
done
for entry in $expected; do
  grep -qx -- "$entry" "$work/contents" || fail "the package does not hold $entry"
done
depends=$(dpkg-deb -f "$deb" Depends)
case $depends in
  *libqt6widgets6*) ;;
  *) fail "the package's dependencies ($depends) do not come from its libraries" ;;
esac
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ $maintainer =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] || fail "the package's maintainer '$maintainer' is not a name and an address"

# Debian's own checker, at its most demanding: informational and pedantic
# notes are shown, errors and warnings fail.
lintian -I -E --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log"
  fail "lintian found errors or warnings in the package"
}
[ ! -s "$work/lintian.log" ] || { echo "lintian notes:"; cat "$work/lintian.log"; }
echo "installed tree, help path and Debian package checked"
