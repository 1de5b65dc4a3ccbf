#!/usr/bin/env bash
# Builds the Windows programs (tiral.exe, tiral-score.exe) and their tests, the zip and the
# installer into BUILD_DIR (default build-windows), cross-compiled with MinGW-w64:
#   scripts/build-windows.sh [BUILD_DIR [CMAKE_OPTION...]]
# The window needs Qt for MinGW, which Debian does not ship: the first run builds it from
# Debian's own qt6-base source into a cache folder outside the work tree (15 to 40 minutes on
# two cores) and every later run reuses it; see scripts/lib/mingw-qt.sh. ReadStat (SPSS files)
# is built the same way from Debian's readstat source; see scripts/lib/mingw-readstat.sh.
# TIRAL_CACHE_DIR moves that cache (default ${XDG_CACHE_HOME:-~/.cache}/tiral).
# The CMake options are handed on, e.g. -DTIRAL_HOST_TIRAL_SCORE=build/score/tiral-score (a
# tiral-score built for this host, whose tables the tests compare with the Windows program's).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-windows}
shift $(($# > 0 ? 1 : 0))

scripts/install-deps.sh
source scripts/lib/mingw-qt.sh
source scripts/lib/mingw-readstat.sh

qt_prefix=$(mingw_qt_prefix)
# Without ReadStat (its source out of reach) the build goes on: the programs then refuse SPSS
# data files with a message that says so, and the tests of them are left out.
if readstat_prefix=$(mingw_readstat_prefix); then
  readstat_option=-DTIRAL_READSTAT_PREFIX=$readstat_prefix
else
  echo "Building without ReadStat for Windows (see above)" >&2
  readstat_option=-DTIRAL_READSTAT_PREFIX=
fi
qt_toolchain=$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake
jobs=$(nproc 2>/dev/null || echo 2)

# A build folder configured with another toolchain file (an earlier Qt, or none) starts afresh:
# CMake reads the toolchain file only when it first configures a folder.
if [ -f "$build_dir/CMakeCache.txt" ] &&
  ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$qt_toolchain" "$build_dir/CMakeCache.txt"; then
  echo "Configuring $build_dir afresh for $qt_prefix"
  rm -rf "$build_dir/CMakeCache.txt" "$build_dir/CMakeFiles"
fi

# Qt's toolchain file loads the project's own, which picks the compilers and the sysroot.
# Optimised as the Linux build (-O2; GCC 12 warns falsely at -O3), without its debug
# information, which would make every statically linked program many megabytes larger and
# slower to link.
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DTIRAL_BUILD_APP=ON "$readstat_option" "$@"
cmake --build "$build_dir" -j "$jobs"

# The zip and the installer, beside the programs.
(cd "$build_dir" && cpack -G ZIP >/dev/null)
cmake --build "$build_dir" --target installer
echo "Windows build in $build_dir:" $(cd "$build_dir" && ls tiral-*-win64.zip tiral-*-win64.msi)
