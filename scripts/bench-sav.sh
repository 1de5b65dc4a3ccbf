#!/usr/bin/env bash
# Measures `tiral-score -o FILE.sav` against `-o FILE.csv` on the same survey export of
# 1,000,000 rows, side by side in one run (processor time and wall time, medians), with each
# one's peak memory (max RSS) and the size of the file. The SPSS file is written from the rows
# spooled to a temporary file, as its header needs the number of rows and the width of every
# text before the first row.
#
#   scripts/bench-sav.sh [--runs N] [--rows R]   (medians of N runs, default 5; R rows, default
#                                                  1,000,000)
#
# tiral-score is built in Release in build-bench.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/bench.sh

bench_runs_and_rows bench-sav.sh "$@"

scripts/install-deps.sh

bench_build tiral-score
score=$PWD/$build/score/tiral-score
norms=$PWD/examples/normen-dezimalpunkt.txt

bench_scratch

# Processor seconds (user + system), wall seconds and peak KiB of one run.
measure() {
  { /usr/bin/time -f '%U %S %e %M' "$@" 2>&1 >/dev/null || true; } | tail -1 |
    awk '{ printf "%.3f %.3f %d\n", $1 + $2, $3, $4 }'
}

bench_survey_export "$rows" "$work/table.csv"

declare -A cpu wall peak
for _ in $(seq "$runs"); do
  for suffix in csv sav; do
    read -r c w p < <(measure "$score" --norms "$norms" --decimal-point \
      --table "$work/table.csv" -o "$work/t.$suffix")
    cpu[$suffix]+="$c "
    wall[$suffix]+="$w "
    peak[$suffix]+="$p "
  done
done

echo "tiral-score -o FILE.sav against -o FILE.csv, $rows rows: $(nproc) cores, medians of $runs runs"
printf '%-8s %12s %12s %12s %14s\n' output "process s" "wall s" "peak KiB" "file bytes"
for suffix in csv sav; do
  printf '%-8s %12.3f %12.3f %12d %14d\n' ".$suffix" \
    "$(tr ' ' '\n' <<<"${cpu[$suffix]}" | sed '/^$/d' | bench_median)" \
    "$(tr ' ' '\n' <<<"${wall[$suffix]}" | sed '/^$/d' | bench_median)" \
    "$(tr ' ' '\n' <<<"${peak[$suffix]}" | sed '/^$/d' | bench_median)" \
    "$(stat -c %s "$work/t.$suffix")"
done
csv=$(tr ' ' '\n' <<<"${cpu[csv]}" | sed '/^$/d' | bench_median)
sav=$(tr ' ' '\n' <<<"${cpu[sav]}" | sed '/^$/d' | bench_median)
awk -v c="$csv" -v s="$sav" 'BEGIN { printf "ratio (processor time): %.2fx\n", s / c }'
