#!/usr/bin/env bash
# Builds everything and runs every test: the normal build with the window and its tests under
# their own X server, clang-tidy over what changed, the Windows build with its tests under Wine
# (the window's on X servers of their own), then everything again, the window included, under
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

# Everything again for Windows, cross-built with MinGW-w64 against a Qt built for it once per
# machine (see scripts/build-windows.sh); CTest runs the tests under Wine, the window's on X
# servers of their own, and compares tiral-score.exe's tables with those of the Linux build.
scripts/build-windows.sh build-windows -DTIRAL_WERROR=ON \
  -DTIRAL_HOST_TIRAL_SCORE="$PWD/build/score/tiral-score"
ctest --test-dir build-windows --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTIRAL_SANITIZE=ON -DTIRAL_WERROR=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
scripts/fuzz.sh --smoke
