# shellcheck shell=bash
# Shared by the start and test scripts: the Debian packages the build needs,
# installed when missing, and the configured build directories.

COINWISE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
COINWISE_BUILD="${COINWISE_BUILD:-$COINWISE_ROOT/build}"
# The same sources built with the address and undefined-behaviour sanitizers.
COINWISE_SANITIZE_BUILD="${COINWISE_SANITIZE_BUILD:-$COINWISE_BUILD-asan}"

COINWISE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6printsupport6 qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
  fonts-dejavu-core clang-format python3
  xvfb xdotool xclip x11-utils libxcb1-dev python3-xlib python3-numpy
  clang libclang-rt-14-dev
  dbus at-spi2-core python3-pyatspi
  desktop-file-utils appstream dpkg-dev file
  poppler-utils
  libmspack-dev mscompress
  libglib2.0-bin
)

# Installs whichever of the packages are not installed yet.
ensure_packages() {
  local missing=()
  local package
  for package in "${COINWISE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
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
