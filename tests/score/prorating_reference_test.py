#!/usr/bin/env python3
"""tiral-score --missing prorate on a random group with random gaps, against a computation of its
own.

Nothing of the program is reused: which scales get a sum, the prorated sums (exact fractions,
rounded once to a double), their bands, the correlations of the sums and of the scale means (the
answered items' mean), the agreement over the items answered in both assessments (halves up),
the counts of unanswered items, the summary and the norms made from the prorated sums are worked
out here from the rules alone.

Usage: prorating_reference_test.py TIRAL_SCORE EXAMPLES_FOLDER
"""
import csv
import random
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

from reference_rules import (SCALE_KEY, band, check, close, correlation, exact_correlation,
                             exact_deviation, failures, two_decimals_fit)

# How often an answer is missing, person by person: most have none or few, some many.
GAP_SHARES = [0.0, 0.0, 0.01, 0.03, 0.05, 0.1, 0.3, 1.0]
MISSING_CODES = ["", " ", "-9", "-99"]


def prorated_means(answers, most_missing):
    """Each scale's mean of its answered items, where it has a sum, else None."""
    means = []
    for scale, total in zip(SCALE_KEY, prorated_sums(answers, most_missing)):
        means.append(None if total is None else total / len(scale))
    return means


def prorated_sums(answers, most_missing):
    """Each scale's sum as an exact fraction, or None: the mean of the answered items times the
    number of items, when at most `most_missing` are unanswered and one at least is answered."""
    sums = []
    for scale in SCALE_KEY:
        given = [answers[item - 1] for item in scale if answers[item - 1] is not None]
        missing = len(scale) - len(given)
        if given and missing <= most_missing:
            sums.append(Fraction(sum(given) * len(scale), len(given)))
        else:
            sums.append(None)
    return sums


def percent_half_up(part, whole):
    return (200 * part + whole) // (2 * whole)


def expected_row(person, answers, norms, most_missing):
    se, fe = answers[:36], answers[36:]
    row = {"source": person}
    all_sums = []
    prorated = []
    for sheet, values, first_norm in (("se", se, 0), ("fe", fe, 12)):
        sums = prorated_sums(values, most_missing)
        for scale, total in enumerate(sums):
            missing = sum(1 for item in SCALE_KEY[scale] if values[item - 1] is None)
            row[f"{sheet}_sum_{scale + 1}"] = None if total is None else float(total)
            row[f"{sheet}_band_{scale + 1}"] = (
                None if total is None else
                band(float(total), norms[first_norm + 2 * scale], norms[first_norm + 2 * scale + 1]))
            if total is not None and missing > 0:
                prorated.append(f"{sheet.upper()}{scale + 1}")
        row[f"{sheet}_missing"] = sum(1 for value in values if value is None)
        all_sums.append(sums)
    row["prorated"] = " ".join(prorated)
    complete = all(total is not None for sums in all_sums for total in sums)
    row["r"] = correlation(all_sums[0], all_sums[1]) if complete else None
    row["r_means"] = (exact_correlation(prorated_means(se, most_missing),
                                        prorated_means(fe, most_missing)) if complete else None)
    compared = [(x, y) for x, y in zip(se, fe) if x is not None and y is not None]
    equal = sum(1 for x, y in compared if x == y)
    row["agreement_percent"] = percent_half_up(equal, len(compared)) if compared else None
    row["items_differing"] = len(compared) - equal if compared else None
    row["has_problem"] = (not complete or not compared or row["r"] is None or
                          row["r_means"] is None)
    return row


def number(text):
    return None if text == "" else float(text)


def check_rows(table, people, norms, most_missing):
    for got, (person, answers) in zip(table, people):
        want = expected_row(person, answers, norms, most_missing)
        what = f"K={most_missing} {person}"
        check(got["source"] == person, f"{what}: row of {got['source']}")
        for sheet in ("se", "fe"):
            for scale in range(1, 7):
                name = f"{sheet}_sum_{scale}"
                # A prorated sum is one exact quotient rounded to a double: equal, not close.
                check(number(got[name]) == want[name], f"{what} {name}: {got[name]} != {want[name]}")
                name = f"{sheet}_band_{scale}"
                check(number(got[name]) == want[name], f"{what} {name}: {got[name]} != {want[name]}")
            check(int(got[f"{sheet}_missing"]) == want[f"{sheet}_missing"], f"{what} {sheet}_missing")
        check(got["prorated"] == want["prorated"], f"{what} prorated: {got['prorated']!r}")
        if want["r"] is None:
            check(got["r"] == "" and got["r_text"] == "", f"{what}: r {got['r']!r}, expected none")
        else:
            close(float(got["r"]), want["r"], f"{what} r")
        if want["r_means"] is None:
            check(got["r_means"] == "" and got["r_means_text"] == "",
                  f"{what}: r_means {got['r_means']!r}, expected none")
        else:
            close(float(got["r_means"]), float(want["r_means"]), f"{what} r_means")
            check(two_decimals_fit(got["r_means_text"], want["r_means"]),
                  f"{what} r_means_text {got['r_means_text']}")
        check(number(got["agreement_percent"]) == want["agreement_percent"],
              f"{what} agreement {got['agreement_percent']}, expected {want['agreement_percent']}")
        check(number(got["items_differing"]) == want["items_differing"], f"{what} items_differing")
        check((got["error"] != "") == want["has_problem"], f"{what} error {got['error']!r}")
    check(len(table) == len(people), f"{len(table)} rows for {len(people)} persons")


def check_summary(summary, people, norms, most_missing):
    rows = {row[0]: row for row in summary[1:]}
    expected = [expected_row(person, answers, norms, most_missing) for person, answers in people]
    for sheet in ("se", "fe"):
        for scale in range(1, 7):
            name = f"{sheet}_sum_{scale}"
            values = [row[name] for row in expected if row[name] is not None]
            got = rows[name]
            check(int(got[1]) == len(values), f"summary {name} n {got[1]} != {len(values)}")
            close(float(got[2]), float(sum(Fraction(v) for v in values) / len(values)),
                  f"summary {name} mean")
            close(float(got[3]), exact_deviation(values), f"summary {name} sd")
            counts = [0] * 5
            for row in expected:
                if row[f"{sheet}_band_{scale}"] is not None:
                    counts[row[f"{sheet}_band_{scale}"] - 1] += 1
            check([int(cell) for cell in got[7:]] == counts, f"summary {name} bands {got[7:]}")
    agreements = [row["agreement_percent"] for row in expected
                  if row["agreement_percent"] is not None]
    check(int(rows["agreement_percent"][1]) == len(agreements), "summary agreement n")
    check(float(rows["agreement_percent"][2]) == float(Fraction(sum(agreements), len(agreements))),
          "summary agreement mean")
    correlations = [row["r"] for row in expected if row["r"] is not None]
    check(int(rows["r"][1]) == len(correlations), "summary r n")
    means_correlations = [row["r_means"] for row in expected if row["r_means"] is not None]
    check(int(rows["r_means"][1]) == len(means_correlations), "summary r_means n")
    close(float(rows["r_means"][2]),
          float(sum(Fraction(float(r)) for r in means_correlations) / len(means_correlations)),
          "summary r_means mean", relative=1e-12)
    prorated = sum(1 for row in expected if row["prorated"])
    check(rows["prorated_profiles"][1] == str(prorated),
          f"prorated_profiles {rows['prorated_profiles'][1]}, expected {prorated}")


def check_norms(norm_file, people, most_missing):
    lines = norm_file.split("\r\n")
    for pair, (sheet, offset) in enumerate((s, o) for s, o in (("se", 0), ("fe", 36))
                                           for _ in range(6)):
        scale = pair % 6
        values = [prorated_sums(answers[offset:offset + 36], most_missing)[scale]
                  for _, answers in people]
        values = [value for value in values if value is not None]
        close(float(lines[2 * pair]), float(sum(values) / len(values)), f"norm mean {pair + 1}")
        close(float(lines[2 * pair + 1]), exact_deviation(values), f"norm deviation {pair + 1}")


def run(program, arguments):
    return subprocess.run([program] + arguments, capture_output=True, text=True)


def main():
    program, examples = sys.argv[1:3]
    norms_path = str(Path(examples, "normen-dezimalpunkt.txt"))
    norms = [float(line) for line in Path(norms_path).read_text().split()]
    generator = random.Random(2512)
    people = []
    for number_ in range(1, 1501):
        share = generator.choice(GAP_SHARES)
        answers = [None if generator.random() < share else generator.randint(1, 4)
                   for _ in range(72)]
        people.append((f"P{number_:03d}", answers))
    # One item unanswered in both assessments, and everything answered but one scale's worth.
    people.append(("both", [None if i in (8, 44) else 1 + i % 4 for i in range(72)]))
    with tempfile.TemporaryDirectory() as folder:
        table = Path(folder, "gaps.csv")
        with table.open("w", newline="") as file:
            writer = csv.writer(file, lineterminator="\r\n")
            writer.writerow(["id"] + [f"SE{i}" for i in range(1, 37)] +
                            [f"FE{i}" for i in range(1, 37)])
            for person, answers in people:
                writer.writerow([person] + [generator.choice(MISSING_CODES) if value is None
                                            else str(value) for value in answers])
        for most_missing in (1, 2, 0):
            scored_path = Path(folder, f"scored{most_missing}.csv")
            summary_path = Path(folder, f"summary{most_missing}.csv")
            made_path = Path(folder, f"norms{most_missing}.txt")
            common = ["--decimal-point", "--table", str(table), "--missing", "prorate",
                      "--max-missing", str(most_missing), "--missing-codes", "-9,-99"]
            scored = run(program, ["--norms", norms_path, "-o", str(scored_path),
                                   "--summary", str(summary_path)] + common)
            check(scored.returncode == 1, f"K={most_missing}: exit {scored.returncode}: "
                                          f"{scored.stderr}")
            check_rows(list(csv.DictReader(scored_path.open(newline=""))), people, norms,
                       most_missing)
            check_summary(list(csv.reader(summary_path.open(newline=""))), people, norms,
                          most_missing)
            made = run(program, ["--make-norms", str(made_path)] + common)
            check(made.returncode == 0, f"K={most_missing}: --make-norms exit {made.returncode}: "
                                        f"{made.stderr}")
            check_norms(made_path.read_bytes().decode(), people, most_missing)
        # Without --missing prorate a gap is an error row naming the item and its column.
        plain = run(program, ["--norms", norms_path, "--decimal-point", "--table", str(table),
                              "--missing-codes", "-9,-99"])
        rows = list(csv.DictReader(plain.stdout.splitlines()))
        for row, (person, answers) in zip(rows, people):
            if None in answers:
                first = answers.index(None)
                name = f"{'SE' if first < 36 else 'FE'}{first % 36 + 1}"
                check(f', {name} ("{name}"): no answer' in row["error"],
                      f"{person}: error {row['error']!r}, expected {name}")
            else:
                check(row["error"] == "", f"{person}: error {row['error']!r}")

    if failures:
        print("\n".join(failures[:40]))
        sys.exit(1)
    print(f"{len(people)} persons with gaps agree with the reference at K = 0, 1 and 2")


main()
