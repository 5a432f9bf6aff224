# shellcheck shell=bash
# Shared by the start and test scripts: the Debian packages the build needs,
# installed when missing, and the configured build directory.

COINWISE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
COINWISE_BUILD="${COINWISE_BUILD:-$COINWISE_ROOT/build}"

COINWISE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6printsupport6 qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
  fonts-dejavu-core clang-format
  xvfb xdotool xclip
  dbus at-spi2-core python3-pyatspi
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

# Configures (once) and builds the given targets ("all" for everything).
build_coinwise() {
  if [ ! -f "$COINWISE_BUILD/build.ninja" ]; then
    cmake -S "$COINWISE_ROOT" -B "$COINWISE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$COINWISE_BUILD" --target "$@"
}
