#!/usr/bin/env bash
# tiral --report from the rows of survey exports: one PDF per person, named after the id made a
# safe file name, the same report as from a profile file, nothing ever written outside OUT, and
# clashing names refused before anything is written.
# Usage: report_tables_test.sh EXAMPLES_FOLDER FIXTURES_FOLDER [EMULATOR...] PROGRAM
set -euo pipefail

examples=$(realpath "$1")
fixtures=$(realpath "$2")
shift 2
program=("$@")
source "$(dirname "$0")/report_script.sh"

# The text of a report without the line that dates it, the one that names its sources and the
# title line, which names its person.
content() {
  pdftotext -enc UTF-8 -layout "$1" - | grep -v -e 'Erstellt:' -e 'Profildatei:' -e 'Tabelle:' \
    -e 'Tabellen:' -e 'im Vergleich – '
}

# Everything below the test's folder, but the reports' folder given.
listing() {
  find . -path "./$1" -prune -o -print | sort
}

cp "$examples"/{umfrage.csv,selbst.csv,fremd.csv,profil.txt} .
labels=(--items "$examples/items.txt" --scales "$examples/skalen.txt"
  --norms "$examples/normen-dezimalpunkt.txt" --decimal-point)

# A survey export: a report per row, named after the id, saying where its answers stand.
run --report umfrage "${labels[@]}" --table umfrage.csv --id Kennung
[ "$status" -eq 0 ] || fail "the survey export ended with $status: $err"
[ -z "$err" ] || fail "the survey export wrote to stderr: $err"
[ "$(cd umfrage && ls | tr '\n' ' ')" = "T01.pdf T02.pdf T03.pdf T04.pdf T05.pdf T06.pdf " ] ||
  fail "the survey export gave: $(ls umfrage)"
first_page umfrage/T03.pdf |
  grep -q 'Tabelle: umfrage.csv, Zeile 4, Kennung T03, Normtabelle: normen-dezimalpunkt.txt' ||
  fail "a row's report does not say where it comes from: $(first_page umfrage/T03.pdf)"

# A run into a folder that holds PDF files already stops before it writes anything: an earlier
# run's reports would be taken for this run's. Here Alt.pdf stands for the report of a person
# since left out.
printf 'half a report' >umfrage/.T05.pdf.tiral-4242-0
cp umfrage/T03.pdf umfrage/Alt.pdf
touch -d 2000-01-01 umfrage/*.pdf
contents() { (cd "$1" && find . -type f -exec md5sum {} + | sort); }
before=$(contents umfrage)
run --report umfrage "${labels[@]}" --table umfrage.csv --id Kennung
[ "$status" -eq 2 ] || fail "a run into a folder of reports ended with $status, not 2: $err"
[ "$err" = 'tiral: --report umfrage: the folder holds PDF files already (Alt.pdf, T01.pdf, T02.pdf and 4 more); choose another folder, or give --replace to write over them' ] ||
  fail "a run into a folder of reports said: $err"
[ "$(contents umfrage)" = "$before" ] || fail "a run into a folder of reports wrote: $(ls -A umfrage)"
# With --replace it replaces the reports and names the PDF files it did not write; the leftover
# of a writer killed outright there goes with the first report.
run --report umfrage --replace "${labels[@]}" --table umfrage.csv --id Kennung
[ "$status" -eq 0 ] || fail "the run with --replace ended with $status: $err"
[[ "$err" =~ ^'tiral: umfrage'[/\\]'Alt.pdf: not written by this run, left from before'$ ]] ||
  fail "the run with --replace said: $err"
[ "$(cd umfrage && ls -A | tr '\n' ' ')" = "Alt.pdf T01.pdf T02.pdf T03.pdf T04.pdf T05.pdf T06.pdf " ] ||
  fail "the run with --replace left: $(ls -A umfrage)"
[ "$(find umfrage -name '*.pdf' -newermt 2001-01-01 | sort | tr '\n' ' ')" = "umfrage/T01.pdf umfrage/T02.pdf umfrage/T03.pdf umfrage/T04.pdf umfrage/T05.pdf umfrage/T06.pdf " ] ||
  fail "the run with --replace did not write the reports anew: $(ls -l umfrage)"
rm umfrage/Alt.pdf
# An empty table says that it is empty, and nothing is written.
cp "$fixtures/empty.csv" "$fixtures/header_only.csv" .
run --report leer --table header_only.csv
[ "$status" -eq 2 ] || fail "a table of a header alone ended with $status, not 2: $err"
[ "$err" = 'tiral: header_only.csv: the table is empty: it has no rows below its header row' ] ||
  fail "a table of a header alone said: $err"
[ ! -e leer ] || fail "a table of a header alone made the folder of reports"
run --group-report leer.pdf --table empty.csv
[ "$status" -eq 2 ] || fail "a group report of an empty table ended with $status, not 2: $err"
[ "$err" = 'tiral: empty.csv: the table is empty' ] ||
  fail "a group report of an empty table said: $err"
[ ! -e leer.pdf ] || fail "a group report of an empty table was written"

# A UTF-8 table read as Windows-1252 would turn "Jürgen" into "JÃ¼rgen", in the file names too:
# it stops the run before anything is written.
cp "$fixtures/export_utf8.csv" .
run --report utf8 --table export_utf8.csv --id Kennung --encoding cp1252
[ "$status" -eq 2 ] || fail "a UTF-8 table read as Windows-1252 ended with $status, not 2: $err"
[ "$err" = 'tiral: export_utf8.csv: line 3: the table is UTF-8, not Windows-1252: read as Windows-1252, "ü" would become "Ã¼"; leave out --encoding cp1252' ] ||
  fail "a UTF-8 table read as Windows-1252 said: $err"
[ ! -e utf8 ] || fail "a UTF-8 table read as Windows-1252 made the folder of reports"

# A file where the folder should be, and a group report into a folder that is not there.
run --report profil.txt --table umfrage.csv --id Kennung
[ "$status" -eq 2 ] || fail "a report folder that is a file ended with $status, not 2: $err"
[ "$err" = 'tiral: --report profil.txt: OUT must be a folder, as each person gets a report of their own, and profil.txt is a file' ] ||
  fail "a report folder that is a file said: $err"
cmp -s profil.txt "$examples/profil.txt" || fail "the file named as the folder was changed"
run --group-report nirgends/gruppe.pdf --table umfrage.csv --id Kennung
[ "$status" -eq 2 ] || fail "a group report into no folder ended with $status, not 2: $err"
[ "$err" = 'tiral: --group-report nirgends/gruppe.pdf: the folder nirgends does not exist' ] ||
  fail "a group report into no folder said: $err"
run --replace --group-report gruppe.pdf --table umfrage.csv --id Kennung
[ "$status" -eq 2 ] && [[ "$err" == 'tiral: --replace goes with --report OUT, a folder of reports'* ]] ||
  fail "--replace with a group report ended with $status: $err"

# Two forms: T07 has no self-assessment and gets no report; the others name both rows.
run --report formen "${labels[@]}" --self selbst.csv --other fremd.csv --id Kennung
[ "$status" -eq 1 ] || fail "the two forms ended with $status, not 1: $err"
[ "$err" = 'tiral: "T07": "T07" has no self-assessment' ] || fail "the two forms said: $err"
[ ! -e formen/T07.pdf ] || fail "a person without a self-assessment got a report"
first_page formen/T01.pdf | grep -q 'Tabellen: selbst.csv, Zeile 2 (SE) und fremd.csv, Zeile 3 (FE), Kennung T01' ||
  fail "a report of two forms does not name both rows: $(first_page formen/T01.pdf)"

# The example profile is T01: the same report from the file, the export and the two forms, each
# naming its person in the title line: by the id, or by the profile file's name.
run --report profil.pdf "${labels[@]}" profil.txt
[ "$status" -eq 0 ] || fail "the profile ended with $status: $err"
for named in 'profil.pdf:profil' 'umfrage/T01.pdf:T01' 'formen/T01.pdf:T01'; do
  first_page "${named%%:*}" | grep -qx "TIRAL – Selbst- und Fremdeinschätzung im Vergleich – ${named#*:}" ||
    fail "${named%%:*} does not name ${named#*:} in its title line: $(first_page "${named%%:*}" | head -5)"
done
content profil.pdf >profil.text
for report in umfrage/T01.pdf formen/T01.pdf; do
  content "$report" | diff -u profil.text - >/dev/null ||
    fail "$report differs from the profile file's report: $(content "$report" | diff profil.text - | head)"
done

# Several raters per person: the others' mean, each perspective with enough raters, and what
# was withheld; a person left with too few raters gets no report.
cp "$examples/fremd-mehrere.csv" .
run --report mehrere "${labels[@]}" --self selbst.csv --other fremd-mehrere.csv --id Kennung \
  --raters --perspective Perspektive --min-raters Vorgesetzte/r=1
[ "$status" -eq 1 ] || fail "several raters ended with $status, not 1: $err"
[ "$err" = 'tiral: "T06": only 1 rater counted, fewer than 3; no report' ] ||
  fail "several raters said: $err"
[ "$(cd mehrere && ls | tr '\n' ' ')" = "T01.pdf T02.pdf T03.pdf T04.pdf T05.pdf " ] ||
  fail "several raters gave: $(ls mehrere)"
page=$(first_page mehrere/T01.pdf | tr -s ' \n' ' ')
for expected in 'fremd-mehrere.csv, 6 Zeilen (FE), Kennung T01' \
  'Fremdeinschätzung: Mittel aus 4 Beurteilungen (Kolleg/in 3, Vorgesetzte/r 1); nicht gezeigt: Mitarbeiter/in (2 Beurteilungen, mindestens 3 nötig)' \
  'Die Normen beschreiben einzelne Einschätzungen' 'Alle anderen (n = 4)' \
  'Mittel nach Perspektive' 'Kolleg/in (3) Vorgesetzte/r (1)'; do
  [[ "$page" == *"$expected"* ]] || fail "the report of T01 lacks \"$expected\": $page"
done
[[ "$(pdftotext -enc UTF-8 -f 2 -l 2 mehrere/T05.pdf -)" == *"Selbstbild höher"* ]] ||
  fail "the items of T05 mark no gap"
[[ "$page" == *"n rwg Kolleg/in"* && "$page" == *"rwg (0 bis 1): Einigkeit aller anderen, ab 0.70 stimmen sie weitgehend überein."* ]] ||
  fail "the report of T01 shows no rwg: $page"
# T01's two staff are withheld: whatever they answered, every figure of T01's report, rwg too,
# stays as it was.
awk -F';' 'BEGIN { OFS = ";" } $1 == "T01" && $2 == "Mitarbeiter/in" {
  for (item = 3; item <= NF; ++item) $item = 5 - $item } { print }' fremd-mehrere.csv >anders.csv
! cmp -s fremd-mehrere.csv anders.csv || fail "the staff's answers were not changed"
run --report anders "${labels[@]}" --self selbst.csv --other anders.csv --id Kennung \
  --raters --perspective Perspektive --min-raters Vorgesetzte/r=1
content mehrere/T01.pdf >withheld.text
content anders/T01.pdf | diff -u withheld.text - ||
  fail "the answers of T01's withheld staff changed the report"
# The same against a norm set with reliabilities: T-values, percentile ranks, intervals and the
# meaningful differences stay as well.
for folder in mehrere-set anders-set; do
  run --report "$folder" --items "$examples/items.txt" --scales "$examples/skalen.txt" \
    --norms "$fixtures/norm_set_hand_worked.csv" --decimal-point --self selbst.csv \
    --other "$([ "$folder" = mehrere-set ] && echo fremd-mehrere.csv || echo anders.csv)" \
    --id Kennung --raters --perspective Perspektive --min-raters Vorgesetzte/r=1
  [ "$status" -eq 1 ] || fail "several raters against the norm set ended with $status: $err"
done
content mehrere-set/T01.pdf >withheld-set.text
for expected in 'T-Wert' 'Prozentrang' 'kritische Differenz'; do
  grep -q "$expected" withheld-set.text || fail "the report of T01 against the norm set lacks $expected"
done
content anders-set/T01.pdf | diff -u withheld-set.text - ||
  fail "the answers of T01's withheld staff changed the report against the norm set"

# Ids from someone else's file: each report inside OUT under a safe name, an empty id an error.
{
  printf 'id'
  for sheet in SE FE; do for item in $(seq 36); do printf ',%s%s' "$sheet" "$item"; done; done
  printf '\r\n'
  long=$(printf 'a%.0s' $(seq 400))
  for id in '../x' 'a/b' '"C:\x"' 'CON' 'nul.txt' 'x.' '" y "' "$long" "$(printf '"t\tb\x01"')" '""'; do
    printf '%s' "$id"
    # Answers that differ from item to item, so that both correlations have a value.
    for item in $(seq 72); do printf ',%d' $((item % 4 + 1)); done
    printf '\r\n'
  done
} >ids.csv
mkdir -p outside/reports
run --report outside/reports/ids --table ids.csv
[ "$status" -eq 1 ] || fail "the table of odd ids ended with $status, not 1: $err"
[ "$err" = 'tiral: "": line 11: the id is empty' ] || fail "the table of odd ids said: $err"
expected="_CON.pdf
___x.pdf
_nul.txt.pdf
a_b.pdf
$(printf 'a%.0s' $(seq 120)).pdf
C__x.pdf
t_b_.pdf
x_.pdf
y.pdf"
[ "$(cd outside/reports/ids && ls | LC_ALL=C sort)" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "the odd ids were reported as: $(ls outside/reports/ids)"
[ "$(cd outside && find . | sort | tr '\n' ' ')" = ". ./reports ./reports/ids $(cd outside && find reports/ids -type f | sort | sed 's|^|./|' | tr '\n' ' ')" ] ||
  fail "something was written outside the reports' folder: $(cd outside && find .)"
first_page "outside/reports/ids/___x.pdf" | grep -q 'Kennung ../x' ||
  fail "the report of ../x does not name its id"

# Two ids that only a file system without letter case tells apart, or that clean to the same
# name, stop the run before anything is written.
clash_table() {
  printf 'Kennung'
  for sheet in SE FE; do for item in $(seq 36); do printf ';%s%s' "$sheet" "$item"; done; done
  printf '\n'
  for id in "$@"; do
    printf '%s' "$id"
    for _ in $(seq 72); do printf ';2'; done
    printf '\n'
  done
}
clash_table 'Meier' 'Müller' 'MÜLLER' >case.csv
before=$(listing none)
run --report fall --table case.csv
[ "$status" -eq 2 ] || fail "ids differing in case ended with $status, not 2"
[ "$err" = 'tiral: fall: "Müller" (line 3) and "MÜLLER" (line 4) would both be reported in MÜLLER.pdf' ] ||
  fail "ids differing in case said: $err"
[ "$(listing none)" = "$before" ] || fail "a clash of ids wrote something"
# Also when one is written decomposed (U and a combining diaeresis), as macOS keeps one file
# for both spellings.
clash_table 'Müller' "$(printf 'MU\xcc\x88LLER')" >decomposed.csv
before=$(listing none)
run --report fall --table decomposed.csv
[ "$status" -eq 2 ] || fail "ids differing in case and composition ended with $status, not 2"
[ "$err" = "$(printf 'tiral: fall: "Müller" (line 2) and "MU\xcc\x88LLER" (line 3) would both be reported in MU\xcc\x88LLER.pdf')" ] ||
  fail "ids differing in case and composition said: $err"
[ "$(listing none)" = "$before" ] || fail "a clash of ids wrote something"
clash_table 'P/17' 'P_17' >clean.csv
run --report fall --table clean.csv
[ "$status" -eq 2 ] || fail "ids cleaning to one name ended with $status, not 2"
[ "$err" = 'tiral: fall: "P/17" (line 2) and "P_17" (line 3) would both be reported in P_17.pdf' ] ||
  fail "ids cleaning to one name said: $err"

# A report never replaces an input: OUT naming one, by any spelling, stops the run.
run --report ./profil.txt profil.txt
[ "$status" -eq 2 ] || fail "a report over its profile ended with $status, not 2"
[ "$err" = 'tiral: --report names the same file as an input: profil.txt' ] ||
  fail "a report over its profile said: $err"
cmp -s profil.txt "$examples/profil.txt" || fail "the profile file was changed"

# Six equal sums: the report is written, with a dash for r and the reason beside it.
cp "$fixtures/equal_se_sums.txt" gleich.txt
run --report gleich.pdf gleich.txt
[ "$status" -eq 1 ] || fail "an undefined correlation ended with $status, not 1"
[ "$err" = 'tiral: gleich.txt: Invalid floating point operation; the report shows r as undefined' ] ||
  fail "an undefined correlation said: $err"
page=$(first_page gleich.pdf)
grep -q 'Korrelation: *–$' <<<"$page" || fail "the report does not show r as a dash: $page"
grep -q 'nicht berechenbar: die sechs Skalensummen der Selbsteinschätzung sind gleich' <<<"$page" ||
  fail "the report does not say why r is undefined: $page"

# Norms made from a group keep every digit in their file; the report shows two decimals.
printf '30.166666666666668\n3.600925806881706\n' >gemacht.txt
sed -n '3,24p' "$examples/normen-dezimalpunkt.txt" >>gemacht.txt
run --report gemacht.pdf --norms gemacht.txt --decimal-point profil.txt
[ "$status" -eq 0 ] || fail "made norms ended with $status: $err"
first_page gemacht.pdf | grep -q ' 30.17 *3.6 ' || fail "made norms are not shown with two decimals"

# Unanswered items, prorated: T02 lacks SE30 (a scale of eight items) and FE21 (coded -9), T03
# two items of that scale, which then has no sum and leaves r undefined; T01, who answered
# everything, gets the very report of the ordinary run.
awk -F';' -v OFS=';' '$2 == "T02" { $33 = ""; $60 = "-9" } $2 == "T03" { $32 = ""; $33 = " " } 1' \
  umfrage.csv >luecken.csv
run --report luecken "${labels[@]}" --table luecken.csv --id Kennung --missing prorate \
  --missing-codes=-9
[ "$status" -eq 1 ] || fail "gaps beyond prorating ended with $status, not 1: $err"
[ "$err" = 'tiral: "T03": no sum for SE4 (2 of 8 items unanswered), at most 1 per scale can be prorated; no r or r_means without all twelve sums; the report shows what has no value as a dash' ] ||
  fail "gaps beyond prorating said: $err"
content luecken/T01.pdf | diff -u profil.text - >/dev/null ||
  fail "a complete person's report differs in a prorating run"
page=$(first_page luecken/T02.pdf)
for expected in 'Achtung: Dieses Profil ist unvollständig.' \
  'Ohne Antwort (Selbsteinschätzung): Item 30' 'Ohne Antwort (Fremdeinschätzung): Item 21' \
  'Hochgerechnet: eine Skala mit höchstens 1 Item ohne Antwort' \
  'Unterschiedlich beantwortet: [0-9]* von 34 Items'; do
  grep -q "$expected" <<<"$page" || fail "T02's report does not say '$expected': $page"
done
[ "$(grep -c 'hochgerechnet: 1 Item fehlt' <<<"$page")" -eq 2 ] ||
  fail "T02's two prorated scales are not marked: $page"
# The other seven items of scale 4 sum to 22: 22 * 8 / 7, with two decimals.
grep -qE '^ +25\.14 +5 +19\.5 ' <<<"$page" ||
  fail "T02's prorated sum is not shown with two decimals: $page"
items=$(pdftotext -enc UTF-8 -layout -f 2 -l 3 luecken/T02.pdf -)
grep -qE '^ *30 .* – +3 *$' <<<"$items" && grep -qE '^ *21 .* 3 +– *$' <<<"$items" ||
  fail "T02's unanswered items are not shown as dashes: $(grep -E '^ *(21|30) ' <<<"$items")"
page=$(first_page luecken/T03.pdf)
grep -q 'keine Summe: 2 Items fehlen' <<<"$page" || fail "T03's scale without a sum is not said: $page"
grep -q 'nicht berechenbar: nicht alle zwölf Skalen haben eine Summe' <<<"$page" ||
  fail "T03's report does not say why r is undefined: $page"

echo "tiral --report from tables: passed"
