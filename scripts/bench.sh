#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench) and runs them: the core (profile computation,
# norm table, answer choice, number texts) and the files (reading each file kind, saving a
# profile, reading reals and integers). Arguments go to Google Benchmark, e.g.
#   scripts/bench.sh --benchmark_filter=Profile --benchmark_repetitions=5
# The start-up of the whole program is measured by scripts/measure-startup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTIRAL_BUILD_APP=ON >/dev/null
cmake --build "$build" -j "$jobs" --target core_bench files_bench

for bench in core_bench files_bench; do
  echo "== $bench"
  "$build/bench/$bench" "$@"
done
