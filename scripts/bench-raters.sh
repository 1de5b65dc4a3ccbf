#!/usr/bin/env bash
# Measures tiral-score with several raters per person (--raters): peak memory (max RSS) and
# processor time (user + system), medians of N runs, for five ratings a person in three
# perspectives, the tables sorted by id in byte order (the raters are then read along with their
# person, so the memory must not grow) and the same ratings in a shuffled order (then they are
# held, about 125 bytes a rating):
#   1. 100,000 ratings of 20,000 persons, sorted;
#   2. 1,000,000 ratings of 200,000 persons, sorted;
#   3. the 100,000 ratings shuffled.
#
#   scripts/bench-raters.sh [--runs N]   (medians of N runs, default 5)
#
# tiral-score is built in Release in build-bench.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/bench.sh

bench_runs bench-raters.sh "$@"

scripts/install-deps.sh

bench_build tiral-score
score=$PWD/$build/score/tiral-score
norms=$PWD/examples/normen-dezimalpunkt.txt

bench_scratch

# PERSONS self-assessments and five ratings of each (a supervisor, two colleagues, two staff),
# ids of equal width so that byte order is number order; the same for the same PERSONS.
make_forms() {
  local persons=$1
  awk -v persons="$persons" -v self="$work/self-$persons.csv" -v other="$work/other-$persons.csv" '
    function answers(   line, i) {
      line = ""
      for (i = 1; i <= 36; ++i) line = line "," (1 + int(rand() * 4))
      return line
    }
    BEGIN {
      srand(persons)
      split("Vorgesetzte/r,Kolleg/in,Kolleg/in,Mitarbeiter/in,Mitarbeiter/in", perspectives, ",")
      header = ""
      for (i = 1; i <= 36; ++i) header = header ",item" i
      print "Kennung" header > self
      print "Kennung,Perspektive" header > other
      for (p = 1; p <= persons; ++p) {
        id = sprintf("P%07d", p)
        print id answers() > self
        for (r = 1; r <= 5; ++r) print id "," perspectives[r] answers() > other
      }
    }'
}

# Peak KiB and processor seconds of one run over the self-assessments and the ratings given.
measure() {
  local self=$1 other=$2 status=0
  /usr/bin/time -o "$work/time" -f '%M %U %S' "$score" --norms "$norms" --decimal-point \
    --self "$self" --other "$other" --id Kennung --raters --perspective Perspektive \
    --min-raters Vorgesetzte/r=1 --min-raters 2 >/dev/null 2>"$work/messages" || status=$?
  # 1: some persons have an error row (a correlation of six equal sums); the run finished.
  if [ "$status" -gt 1 ]; then
    cat "$work/messages" >&2
    exit 1
  fi
  tail -1 "$work/time" | awk '{ printf "%d %.3f\n", $1, $2 + $3 }'
}

report() {
  local label=$1 self=$2 other=$3 kibs=() cpus=() kib cpu
  measure "$self" "$other" >/dev/null  # warm the cache
  for _ in $(seq "$runs"); do
    read -r kib cpu < <(measure "$self" "$other")
    kibs+=("$kib")
    cpus+=("$cpu")
  done
  printf '  %-44s %8d KiB  processor %6.3f s\n' "$label" \
    "$(printf '%s\n' "${kibs[@]}" | bench_median)" "$(printf '%s\n' "${cpus[@]}" | bench_median)"
}

echo "tiral-score --raters, five ratings a person: peak memory (max RSS) and processor time,"
echo "medians of $runs runs"
make_forms 20000
make_forms 200000
# The same ratings in an order of their own, the same for every run of the script.
{ head -n 1 "$work/other-20000.csv"
  tail -n +2 "$work/other-20000.csv" | shuf --random-source=<(yes); } >"$work/shuffled-20000.csv"
report "100,000 ratings of 20,000 persons, sorted" "$work/self-20000.csv" "$work/other-20000.csv"
report "1,000,000 ratings of 200,000 persons, sorted" "$work/self-200000.csv" \
  "$work/other-200000.csv"
report "100,000 ratings of 20,000 persons, shuffled" "$work/self-20000.csv" \
  "$work/shuffled-20000.csv"
