#!/usr/bin/env bash
# Measures tiral-score on survey exports whose ids are compared in normalisation form C: ids of
# ASCII alone ("R17"), with an umlaut written as one character ("JürgenR17", taken as it is), and
# with the umlaut decomposed, u and a combining diaeresis, as macOS writes it (each id made NFC
# once). Processor time (user + system), medians of N runs.
#
#   scripts/bench-ids.sh [--runs N] [--rows R]   (defaults 5 runs, 1,000,000 rows)
#
# tiral-score is built in Release in build-bench.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/bench.sh
bench_runs_and_rows bench-ids.sh "$@"

scripts/install-deps.sh

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTIRAL_BUILD_APP=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target tiral-score >/dev/null
score=$PWD/$build/score/tiral-score
norms=$PWD/examples/normen-dezimalpunkt.txt

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ROWS persons with random answers, each id PREFIX and its row number.
export_with() {
  awk -v rows="$rows" -v prefix="$2" 'BEGIN {
    srand(rows)
    header = "id"
    for (i = 1; i <= 72; ++i) header = header "," (i <= 36 ? "SE" i : "FE" (i - 36))
    print header
    for (r = 1; r <= rows; ++r) {
      line = prefix "R" r
      for (i = 1; i <= 72; ++i) line = line "," (1 + int(rand() * 4))
      print line
    }
  }' >"$work/$1.csv"
}

cpu_of() {
  { /usr/bin/time -f '%U %S' "$score" --norms "$norms" --decimal-point --table "$1" \
    2>&1 >/dev/null || true; } | tail -1 | awk '{ printf "%.3f\n", $1 + $2 }'
}

echo "tiral-score on a survey export of $rows rows, processor time, medians of $runs runs"
for ids in ascii composed decomposed; do
  case $ids in
    ascii) export_with "$ids" "" ;;
    composed) export_with "$ids" "$(printf 'J\xc3\xbcrgen')" ;;
    decomposed) export_with "$ids" "$(printf 'Ju\xcc\x88rgen')" ;;
  esac
  cpu_of "$work/$ids.csv" >/dev/null  # warm the cache
  cpus=()
  for _ in $(seq "$runs"); do
    cpus+=("$(cpu_of "$work/$ids.csv")")
  done
  printf '  %-10s processor %7.3f s\n' "$ids" "$(printf '%s\n' "${cpus[@]}" | bench_median)"
  rm "$work/$ids.csv"
done
