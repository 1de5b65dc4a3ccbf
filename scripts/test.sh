#!/usr/bin/env bash
# Builds everything and runs every test: the normal build with the window and its tests under
# their own X server, clang-tidy over what changed, the Windows build of the core, the files and
# tiral-score with its tests under Wine, then everything again, the window included, under
# AddressSanitizer and UBSan, and a short run of every fuzz target. Warnings fail the builds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRAL_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The whole tree takes minutes; the sources changed since it was last checked whole suffice.
scripts/tidy.sh --changed

# The core, the files, tiral-score and their tests for Windows, cross-built with MinGW-w64;
# CTest runs the tests under Wine, in a Windows installation of the build folder's own, and
# compares tiral-score.exe's tables with those of the Linux build above. Optimised as the Linux
# build (-O2; GCC 12 warns falsely at -O3), without its debug information, which would make
# every statically linked test program many megabytes larger and slower to link.
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTIRAL_BUILD_APP=OFF \
  -DTIRAL_WERROR=ON \
  -DTIRAL_HOST_TIRAL_SCORE="$PWD/build/score/tiral-score"
cmake --build build-windows -j "$jobs"
ctest --test-dir build-windows --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTIRAL_SANITIZE=ON -DTIRAL_WERROR=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
scripts/fuzz.sh --smoke
