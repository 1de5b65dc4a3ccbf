#!/usr/bin/env bash
# Measures tiral-score (Release build in build-bench-sav, without the window) reading a survey
# export of 1,000,000 persons as an SPSS data file against the same table as CSV: wall time,
# processor time (user + system: the .sav is parsed on a second thread) and peak memory, medians
# of N runs with a warm cache; target: the .sav within 1.5x the CSV's wall time.
# The .sav is written by ReadStat's own tool from the CSV (uncompressed and compressed by rows,
# as SPSS saves by default); the table is scored with its output thrown away.
# Usage: scripts/bench-sav-in.sh [--runs N] [--rows N]   (defaults 5 runs, 1,000,000 rows)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/bench.sh

bench_runs_and_rows bench-sav-in.sh "$@"

scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
build=build-bench-sav
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTIRAL_BUILD_APP=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target tiral-score >/dev/null 2>&1 || {
  echo "bench-sav-in.sh: the build failed" >&2
  exit 1
}
score=$PWD/$build/score/tiral-score
norms=$PWD/examples/normen-dezimalpunkt.txt

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A survey export: string ids, then 72 answers 1..4.
bench_survey_export "$rows" "$work/table.csv"
{
  printf '{"type": "SPSS", "variables": [{"type": "STRING", "name": "id"}'
  for sheet in SE FE; do
    for item in $(seq 1 36); do
      printf ', {"type": "NUMERIC", "name": "%s%s"}' "$sheet" "$item"
    done
  done
  printf ']}\n'
} >"$work/table.json"
readstat "$work/table.csv" "$work/table.json" "$work/table.sav" >/dev/null 2>&1
readstat "$work/table.sav" "$work/table.zsav" >/dev/null 2>&1
mv "$work/table.zsav" "$work/whole.sav"

# Wall and processor seconds and peak KiB of one run; tiral-score ends with 1 when some rows
# have an error (six equal sums give no correlation), which is a finished run.
measure() {
  { /usr/bin/time -f '%e %U %S %M' "$score" --norms "$norms" --decimal-point --table "$1" \
    2>&1 >/dev/null || true; } | tail -1 | awk '{ printf "%.3f %.3f %d\n", $1, $2 + $3, $4 }'
}
echo "tiral-score reading $rows persons: $(nproc) cores, medians of $runs runs"
printf '%-28s %8s %8s %11s %10s %8s\n' table MB "wall s" "processor s" "peak KiB" "wall/CSV"
csv_wall=
for kind in table.csv table.sav whole.sav; do
  file=$work/$kind
  measure "$file" >/dev/null  # warm the cache
  walls=() cpus=() kibs=()
  for _ in $(seq "$runs"); do
    read -r wall cpu kib < <(measure "$file")
    walls+=("$wall") cpus+=("$cpu") kibs+=("$kib")
  done
  wall=$(printf '%s\n' "${walls[@]}" | bench_median)
  cpu=$(printf '%s\n' "${cpus[@]}" | bench_median)
  kib=$(printf '%s\n' "${kibs[@]}" | bench_median)
  csv_wall=${csv_wall:-$wall}
  case $kind in
    table.csv) name="CSV" ;;
    table.sav) name=".sav, compressed by rows" ;;
    whole.sav) name=".sav, compressed whole" ;;
  esac
  printf '%-28s %8d %8.3f %11.3f %10d %8s\n' "$name" "$(du -m "$file" | cut -f1)" "$wall" "$cpu" \
    "$kib" "$(awk -v a="$wall" -v b="$csv_wall" 'BEGIN { printf "%.2fx", a / b }')"
done
