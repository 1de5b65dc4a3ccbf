#!/usr/bin/env python3
"""tiral-score's --summary, --make-norms and each person's r_means on a random group, against a
computation of its own.

Nothing of the program is reused: the scale key, the bands, the correlation, the agreement and
the statistics are worked out here from the questionnaire's rules, with exact fractions where
the program must be exact (sums, means, medians, counts) and within a few units in the last
place where it rounds (deviations, correlations).

Usage: group_reference_test.py TIRAL_SCORE EXAMPLES_FOLDER FIXTURES_FOLDER
"""
import csv
import random
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

from reference_rules import (band, check, close, correlation, exact_correlation,
                             exact_deviation, failures, scale_means, scale_sums, two_decimals_fit)

CAPTIONS = {4: "Trifft voll zu", 3: "Trifft zu", 2: "Trifft teilweise zu", 1: "Trifft nicht zu"}


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    if len(ordered) % 2:
        return float(ordered[middle])
    return (float(ordered[middle - 1]) + float(ordered[middle])) / 2


def main():
    program, examples, fixtures = sys.argv[1:4]
    norm_lines = Path(examples, "normen-dezimalpunkt.txt").read_text().split()
    norms = [float(line) for line in norm_lines]
    equal_sums = [int(line) for line in Path(fixtures, "equal_se_sums.txt").read_text().split()]

    generator = random.Random(1705)
    people = []
    for number in range(1, 401):
        answers = [generator.randint(1, 4) for _ in range(72)]
        people.append((f"R{number:03d}", answers))
    people.insert(17, ("equal", equal_sums))
    # "Trifft zu" to every item of the self-assessment: six equal scale means, but a correlation
    # of the sums, whose scales are of different lengths.
    people.insert(30, ("flat", [3] * 36 + [generator.randint(1, 4) for _ in range(36)]))
    rows = []
    for person, answers in people:
        cells = [CAPTIONS[value] if generator.random() < 0.2 else str(value) for value in answers]
        rows.append([person] + cells)
    bad = [["seven"] + ["2"] * 71 + ["7"], ["short"] + ["1"] * 71]
    rows[40:40] = bad

    with tempfile.TemporaryDirectory() as folder:
        table = Path(folder, "group.csv")
        with table.open("w", newline="") as file:
            writer = csv.writer(file, lineterminator="\r\n")
            writer.writerow(["id"] + [f"SE{i}" for i in range(1, 37)] +
                            [f"FE{i}" for i in range(1, 37)])
            writer.writerows(rows)
        summary_path = Path(folder, "summary.csv")
        norms_path = Path(folder, "norms.txt")
        scored = subprocess.run(
            [program, "--norms", str(Path(examples, "normen-dezimalpunkt.txt")),
             "--decimal-point", "--table", str(table), "--summary", str(summary_path),
             "-o", str(Path(folder, "scored.csv"))], capture_output=True, text=True)
        check(scored.returncode == 1, f"scoring ended with {scored.returncode}: {scored.stderr}")
        made = subprocess.run(
            [program, "--make-norms", str(norms_path), "--decimal-point", "--table", str(table)],
            capture_output=True, text=True)
        check(made.returncode == 1, f"--make-norms ended with {made.returncode}: {made.stderr}")
        check(made.stderr.endswith(f"norms from {len(people)} profiles (2 left out)\n"),
              f"--make-norms said: {made.stderr}")
        summary = list(csv.reader(summary_path.open(newline="")))
        scored_rows = list(csv.DictReader(Path(folder, "scored.csv").open(newline="")))
        norm_file = norms_path.read_bytes().decode()

    # The reference.
    figures = {}
    bands = {}
    # The norm file holds the SE pairs on lines 1-12, the FE pairs on lines 13-24.
    for sheet, offset, first_norm in (("se", 0, 0), ("fe", 36, 12)):
        for scale in range(6):
            name = f"{sheet}_sum_{scale + 1}"
            mean = norms[first_norm + 2 * scale]
            deviation = norms[first_norm + 2 * scale + 1]
            values = [scale_sums(answers[offset:offset + 36])[scale] for _, answers in people]
            figures[name] = values
            counts = [0] * 5
            for value in values:
                counts[band(value, mean, deviation) - 1] += 1
            bands[name] = counts
    correlations = [correlation(scale_sums(a[:36]), scale_sums(a[36:])) for _, a in people]
    figures["r"] = [r for r in correlations if r is not None]
    check(len(figures["r"]) == len(people) - 1, "one person has no correlation")
    # Of the scale means: the person with six equal SE sums has unequal means, the flat one not.
    means_correlations = [correlation(scale_means(scale_sums(a[:36])),
                                      scale_means(scale_sums(a[36:]))) for _, a in people]
    figures["r_means"] = [r for r in means_correlations if r is not None]
    check(len(figures["r_means"]) == len(people) - 1, "one person has no r_means")
    figures["agreement_percent"] = [
        round(sum(1 for x, y in zip(a[:36], a[36:]) if x == y) / 36 * 100) for _, a in people]

    # Each person's r_means and its text, from the exact correlation of the scale means.
    rows = {row["source"]: row for row in scored_rows}
    for person, answers in people:
        exact = exact_correlation(scale_means(scale_sums(answers[:36])),
                                  scale_means(scale_sums(answers[36:])))
        row = rows[person]
        if exact is None:
            check(row["r_means"] == row["r_means_text"] == "" and row["r"] != "" and
                  row["error"] == "r_means: Invalid floating point operation",
                  f"{person}: r_means {row['r_means']!r}, error {row['error']!r}")
            continue
        close(float(row["r_means"]), float(exact), f"{person} r_means")
        check(two_decimals_fit(row["r_means_text"], exact),
              f"{person} r_means_text {row['r_means_text']}, exact {exact:.6f}")
    for name in ("seven", "short"):
        check(rows[name]["r_means"] == rows[name]["r_means_text"] == "", f"{name} has r_means")

    check(summary[0] == ["figure", "n", "mean", "sd", "median", "min", "max",
                         "band_1", "band_2", "band_3", "band_4", "band_5"],
          f"summary header {summary[0]}")
    check([row[0] for row in summary[1:]] == list(figures), "summary rows")
    for row in summary[1:]:
        name = row[0]
        values = figures[name]
        exact = name not in ("r", "r_means")
        check(int(row[1]) == len(values), f"{name} n")
        mean = float(sum(Fraction(v) for v in values) / len(values))
        (check(float(row[2]) == mean, f"{name} mean {row[2]}, expected {mean!r}") if exact
         else close(float(row[2]), mean, f"{name} mean"))
        close(float(row[3]), exact_deviation(values), f"{name} sd")
        (check(float(row[4]) == median(values), f"{name} median") if exact
         else close(float(row[4]), median(values), f"{name} median"))
        close(float(row[5]), min(values), f"{name} min")
        close(float(row[6]), max(values), f"{name} max")
        if name in bands:
            check([int(cell) for cell in row[7:]] == bands[name], f"{name} bands {row[7:]}")
        else:
            check(row[7:] == [""] * 5, f"{name} has no bands")

    lines = norm_file.split("\r\n")
    check(len(lines) == 25 and lines[24] == "", "the norm file has 24 lines, each ending CR LF")
    for pair, name in enumerate([f"se_sum_{s}" for s in range(1, 7)] +
                                [f"fe_sum_{s}" for s in range(1, 7)]):
        values = figures[name]
        mean = float(Fraction(sum(values), len(values)))
        check(float(lines[2 * pair]) == mean, f"norm mean of {name}: {lines[2 * pair]}")
        close(float(lines[2 * pair + 1]), exact_deviation(values), f"norm deviation of {name}")
        for line in lines[2 * pair:2 * pair + 2]:
            check(repr(float(line)).removesuffix(".0") == line,
                  f"{line} is the shortest text of its number")

    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print(f"summary and norms of {len(people)} profiles agree with the reference")


main()
