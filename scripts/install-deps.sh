#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config file dpkg-dev
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-tidy
  qt6-base-dev fonts-dejavu-core
  xvfb xauth openbox x11-utils xdotool
  poppler-utils desktop-file-utils
  # SPSS files (.sav) are read and written with ReadStat; its command-line tool shows what a
  # file holds.
  libreadstat-dev readstat
  # The group test's reference computation, which shares no code with the program; R's psych,
  # which the raters' ICC is checked against (that test is skipped without it).
  python3 r-base-core r-cran-psych
  locales-all time
  lintian man-db groff-base
  # The screen reader's view of the window: AT-SPI, its Python bindings, a D-Bus session, clicks.
  at-spi2-core python3-pyatspi dbus-daemon xdotool
  # The Windows build, and Wine to run its tests.
  g++-mingw-w64-x86-64-posix wine64
  # Qt for MinGW, built from Debian's qt6-base source (dpkg-dev unpacks it); Wine's own fonts
  # for the window under Wine; the Windows installer (an MSI).
  ninja-build fonts-wine wixl
)
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
