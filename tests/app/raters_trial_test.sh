#!/usr/bin/env bash
# The cases of a 360° programme's trial, through both programs: four participants, their raters
# in three perspectives, one spelt "Kollege" beside "Kolleg/in", one participant who skipped
# item 13 and one rater who answered it -9 ("kann ich nicht beurteilen"). Each case failed before
# several raters could be prorated and perspectives named by the programme.
# Usage: raters_trial_test.sh EXAMPLES_FOLDER FIXTURES_FOLDER TIRAL_SCORE [EMULATOR...] TIRAL
set -euo pipefail

examples=$(realpath "$1")
fixtures=$(realpath "$2")
score=$3
shift 3
program=("$@")
# The emulator, if any, runs tiral-score too.
score_program=("${program[@]:0:${#program[@]}-1}" "$score")
source "$(dirname "$0")/report_script.sh"

cp "$fixtures"/trial_self.csv "$fixtures"/trial_raters.csv .
labels=(--items "$examples/items.txt" --scales "$examples/skalen.txt"
  --norms "$examples/normen-dezimalpunkt.txt" --decimal-point)
forms=(--self trial_self.csv --other trial_raters.csv --raters --perspective Perspektive
  --min-raters Vorgesetzte/r=1 --missing-codes -9)

score() {
  status=0
  "${score_program[@]}" --norms "$examples/normen-dezimalpunkt.txt" --decimal-point "$@" \
    >out 2>err || status=$?
  err=$(tr -d '\r' <err)
}

text() {
  pdftotext -enc UTF-8 -layout "$1" - | tr -s ' \n' ' '
}

# A typo in --min-raters, --perspective-order or --perspective-alias stops each program before
# anything is written, and lists the perspectives the table has.
table_has='the perspectives of trial_raters.csv are "Kolleg/in", "Vorgesetzte/r", "Mitarbeiter/in", "Kollege"'
for typo in "--min-raters Vorgesetze/r=1" "--perspective-order Vorgesetzte/r,Kolegin" \
  "--perspective-alias Kolege=Kolleg/in"; do
  read -r option value <<<"$typo"
  named=${value%%=*}
  [ "$option" != --perspective-order ] || named=Kolegin
  what="a perspective no row has"
  [ "$option" != --perspective-alias ] || what="a spelling no row has"
  expected="$option names \"$named\", $what; $table_has"
  score "${forms[@]}" "$option" "$value" -o typo.csv --summary typo-summary.csv
  [ "$status" -eq 2 ] || fail "tiral-score with $typo ended with $status: $err"
  [ "$err" = "tiral-score: $expected" ] || fail "tiral-score with $typo said: $err"
  run --report typo "${labels[@]}" "${forms[@]}" "$option" "$value"
  [ "$status" -eq 2 ] || fail "--report with $typo ended with $status: $err"
  [ "$err" = "tiral: $expected" ] || fail "--report with $typo said: $err"
  run --group-report typo.pdf "${labels[@]}" "${forms[@]}" "$option" "$value"
  [ "$status" -eq 2 ] || fail "--group-report with $typo ended with $status: $err"
  [ "$err" = "tiral: $expected" ] || fail "--group-report with $typo said: $err"
  [ "$(ls | tr '\n' ' ')" = "err out trial_raters.csv trial_self.csv " ] ||
    fail "$typo left: $(ls)"
done
score "${forms[@]}" --perspective-alias Kollege=Kolleg/in --pool-small Kolleg/in -o pool.csv
[ "$status" -eq 2 ] && [[ "$err" == *'--pool-small names "Kolleg/in", a perspective some rows have'* ]] ||
  fail "a pool named as a perspective of the table: $status, $err"

# Without prorating, the -9 is no answer: the rating is not used, standard error names the
# person, the perspective and the line, and the report says so in German, no line numbers.
run --report ohne "${labels[@]}" "${forms[@]}" --perspective-alias Kollege=Kolleg/in
[ "$status" -eq 1 ] || fail "the -9 ended with $status: $err"
[[ "$err" == *'tiral: "A01": trial_raters.csv, line 8, FE13 ("FE13"): no answer; the rating of "A01" by Kolleg/in is left out'* ]] ||
  fail "the -9 was said as: $err"
page=$(text ohne/A01.pdf)
[[ "$page" == *"1 Beurteilung nicht verwendet: keine Antwort bei Item 13"* ]] ||
  fail "the report of A01 does not say which rating it could not use: $page"
[[ "$page" != *"Zeile 8"* && "$page" != *"line 8"* ]] || fail "the report names the rater's line"
[[ "$page" == *"nicht gezeigt: Kolleg/in (2 Beurteilungen, mindestens 3 nötig)"* ]] ||
  fail "A01's colleagues, two left, are not withheld: $page"
[ ! -e ohne/A02.pdf ] || fail "A02, who skipped an item, got a report without prorating"

# "Kollege" beside "Kolleg/in": two perspectives, or one with the alias.
score "${forms[@]}" --missing prorate -o zwei.csv --perspectives zwei-p.csv
grep -q '^A03,.*,"\?Kolleg/in: 1 < 3; Kollege: 2 < 3"\?,' zwei.csv ||
  fail "without the alias A03's colleagues are not apart: $(grep A03 zwei.csv)"
score "${forms[@]}" --missing prorate --perspective-alias Kollege=Kolleg/in \
  --perspective-order "Mitarbeiter/in,Kolleg/in,Vorgesetzte/r" -o eins.csv --perspectives eins-p.csv
[ "$status" -eq 0 ] || fail "the trial prorated ended with $status: $err"
[ "$(grep '^A03' eins-p.csv | cut -d, -f1-3 | tr '\n' ' ')" = \
  "A03,Mitarbeiter/in,3 A03,Kolleg/in,3 A03,Vorgesetzte/r,1 " ] ||
  fail "with the alias and the order, A03's perspectives are: $(grep A03 eins-p.csv | cut -d, -f1-3)"

# The participant who skipped item 13 is scored, prorated, and so is the rating with -9.
header=$(head -1 eins.csv)
column() { tr ',' '\n' <<<"$header" | grep -nx "$1" | cut -d: -f1; }
row_of() { grep "^$1," eins.csv | tr -d '\r' | cut -d, -f"$(column "$2")"; }
[ "$(row_of A02 prorated)" = "SE2 SE5" ] || fail "A02's prorated sums: $(row_of A02 prorated)"
[ "$(row_of A02 se_missing)" = 1 ] && [ -z "$(row_of A02 error)" ] ||
  fail "A02 was not scored: $(grep A02 eins.csv)"
[ "$(row_of A01 prorated)" = "FE2 (1) FE5 (1)" ] && [ "$(row_of A01 n_raters)" = 7 ] ||
  fail "A01's rating with -9 is not prorated: $(grep A01 eins.csv)"

# The reports: A02 gets one, and A01's and A02's say what they rest on; the order and the
# alias hold in the tables.
run --report mit "${labels[@]}" "${forms[@]}" --missing prorate \
  --perspective-alias Kollege=Kolleg/in --perspective-order "Mitarbeiter/in,Kolleg/in,Vorgesetzte/r"
[ "$status" -eq 0 ] || fail "the reports prorated ended with $status: $err"
[ "$(cd mit && ls | tr '\n' ' ')" = "A01.pdf A02.pdf A03.pdf A04.pdf " ] ||
  fail "the reports prorated are: $(ls mit)"
page=$(text mit/A02.pdf)
for expected in 'Ohne Antwort (Selbsteinschätzung): Item 13' \
  'Hochgerechnet: eine Skala mit höchstens 1 Item ohne Antwort' \
  'niedrigste bis höchste Summe Mitarbeiter/in Kolleg/in Vorgesetzte/r' 'Min.–Max. n' \
  'n: Beurteilende mit einer Summe der Skala. *: hochgerechnet oder aus hochgerechneten Summen.'; do
  [[ "$page" == *"$expected"* ]] || fail "the report of A02 lacks \"$expected\": $page"
done
[[ "$page" =~ Beispielskala\ 2:\ Planung\ [0-9]+(\.[0-9]+)?\*\  ]] ||
  fail "A02's prorated sum of scale 2 is not marked: $page"
page=$(text mit/A01.pdf)
[[ "$page" == *"1 Summe hochgerechnet"* ]] || fail "A01's report does not say a sum is prorated"
[[ "$page" == *"Fremdeinschätzung: Mittel aus 7 Beurteilungen (Mitarbeiter/in 3, Kolleg/in 3, Vorgesetzte/r 1)"* ]] ||
  fail "A01's raters: $page"

# --pool-small: A04's two staff go into "Weitere", shown at its own minimum of 2.
run --report pool "${labels[@]}" "${forms[@]}" --perspective-alias Kollege=Kolleg/in \
  --pool-small Weitere --min-raters Weitere=2
page=$(text pool/A04.pdf)
[[ "$page" == *"Mittel aus 6 Beurteilungen (Kolleg/in 3, Vorgesetzte/r 1, Weitere 2)"* ]] &&
  [[ "$page" == *"nicht gezeigt: Mitarbeiter/in (2 Beurteilungen, mindestens 3 nötig, gezählt unter Weitere)"* ]] ||
  fail "A04's pooled staff: $page"
echo "the trial's cases pass"
