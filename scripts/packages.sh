# shellcheck shell=bash
# Shared by the start and test scripts: the Debian packages the build needs,
# installed when missing, and the configured build directories.

COINWISE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
COINWISE_BUILD="${COINWISE_BUILD:-$COINWISE_ROOT/build}"
# The same sources built with the address and undefined-behaviour sanitizers.
COINWISE_SANITIZE_BUILD="${COINWISE_SANITIZE_BUILD:-$COINWISE_BUILD-asan}"

COINWISE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6printsupport6 qt6-qpa-plugins qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
  fonts-dejavu-core clang-format python3
  xvfb xdotool xclip x11-utils libxcb1-dev python3-xlib python3-numpy
  clang
  dbus at-spi2-core python3-pyatspi
  desktop-file-utils appstream dpkg-dev file
  lintian
  poppler-utils
  libmspack-dev mscompress
  libglib2.0-bin
  weston qt6-wayland
  orca
)

# How long apt-get waits for the package manager's lock, in seconds: a fresh
# machine often runs its own updates at first boot, holding the lock for
# minutes.
COINWISE_APT_LOCK_TIMEOUT="${COINWISE_APT_LOCK_TIMEOUT:-900}"

# The sanitizers' and libFuzzer's runtime belong to one clang version: the
# package for the major version of the clang installed (14 on Debian 12, 19
# on Debian 13). Prints nothing when there is no clang.
clang_runtime_package() {
  local version
  version=$(clang -dumpversion 2>/dev/null || true)
  [[ $version =~ ^([0-9]+) ]] && echo "libclang-rt-${BASH_REMATCH[1]}-dev"
  return 0
}

# The names that the installed packages provide, one a line: a name asked for
# may be one that another package provides, as a renamed package's old name is.
provided_packages() {
  { dpkg-query -W -f='${Status}\t${Provides}\n' 2>/dev/null || true; } |
    awk -F'\t' '$1 == "install ok installed" {
      count = split($2, names, ",")
      for (i = 1; i <= count; i++) {
        name = names[i]
        sub(/^ +/, "", name)
        sub(/[ :(].*$/, "", name)
        if (name != "") print name
      }
    }'
}

# Whether the package is installed, or provided by one that is.
#   is_installed PACKAGE PROVIDED
is_installed() {
  local status
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || grep -qxF -- "$1" <<<"$2"
}

# Installs whichever of the packages are not installed yet. With nothing
# missing it asks nothing of apt-get or sudo; a user who is not root and has
# no sudo is told what to install, and the call fails.
#   install_missing PACKAGE...
install_missing() {
  local missing=()
  local package provided
  provided=$(provided_packages)
  for package in "$@"; do
    is_installed "$package" "$provided" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
    echo "These packages are missing: ${missing[*]}" >&2
    echo "There is no sudo to install them with; as root, run:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
}

# Runs apt-get (through sudo when not root), waiting for the package manager's
# locks: DPkg::Lock::Timeout covers dpkg's, but apt-get update gives up at once
# on the package lists' lock, so a run refused for a lock is tried again until
# the time is up.
#   apt_get ARGUMENTS...
apt_get() {
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  local log status waited=0
  log=$(mktemp)
  while :; do
    {
      status=0
      "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o "DPkg::Lock::Timeout=$COINWISE_APT_LOCK_TIMEOUT" "$@" 2>&1 || status=$?
      echo "$status" >"$log.status"
    } | tee "$log"
    status=$(cat "$log.status")
    if [ "$status" = 0 ] || ! grep -q "Could not get lock" "$log" || [ "$waited" -ge "$COINWISE_APT_LOCK_TIMEOUT" ]; then
      rm -f "$log" "$log.status"
      return "$status"
    fi
    echo "Waiting for the package manager's lock..."
    sleep 2
    waited=$((waited + 2))
  done
}

# Installs the packages the build needs, then the runtime of the clang that
# brought.
ensure_packages() {
  install_missing "${COINWISE_PACKAGES[@]}"
  local runtime
  runtime=$(clang_runtime_package)
  if [ -z "$runtime" ]; then
    echo "clang -dumpversion names no version; cannot choose its runtime package" >&2
    return 1
  fi
  install_missing "$runtime"
}

# Configures the build directory DIR with the given CMake options. Options are
# applied on every call, so a directory configured earlier with others (or by
# hand) builds with these.
#   configure_coinwise DIR [-DOPTION=VALUE...]
configure_coinwise() {
  local directory=$1
  shift
  cmake -S "$COINWISE_ROOT" -B "$directory" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# Configures (once) and builds the given targets ("all" for everything).
build_coinwise() {
  if [ ! -f "$COINWISE_BUILD/build.ninja" ]; then
    configure_coinwise "$COINWISE_BUILD"
  fi
  cmake --build "$COINWISE_BUILD" --target "$@"
}
