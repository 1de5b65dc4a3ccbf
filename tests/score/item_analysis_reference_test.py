#!/usr/bin/env python3
"""tiral-score --item-analysis against a computation of its own, with exact fractions: a random
group in one table (a few rows unreadable, one FE item answered alike by everyone), and a group
with several raters, whose FE figures take every counted rater's answers. Checked within 1e-9:
n, alpha, the mean inter-item r, item means and deviations, corrected item-total r, alpha if
deleted, and which figures are missing.

alpha = k/(k-1) * (1 - sum of the items' variances / variance of the sum), sample variances;
corrected item-total r = r of the item with the sum of the scale's other items; alpha if
deleted = alpha of the scale without the item; mean inter-item r = the mean r over all pairs.
With several raters, ICC(1) and ICC(1,k) of each FE scale from the one-way analysis of variance
of the raters' sums, persons with two raters or more as groups.

Usage: item_analysis_reference_test.py TIRAL_SCORE EXAMPLES_FOLDER
"""
import csv
import random
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

from reference_rules import SCALE_KEY, check, failures, icc, scale_sums, to_decimal

TOLERANCE = 1e-9


class Covariances:
    """The exact sample covariances of every pair of items over the rows."""

    def __init__(self, rows):
        self.count = len(rows)
        self.means = [Fraction(sum(row[item] for row in rows), self.count) if rows else None
                      for item in range(36)]
        centred = [[row[item] - self.means[item] for item in range(36)] for row in rows]
        self.table = {}
        if self.count >= 2:
            for first in range(1, 37):
                for second in range(first, 37):
                    value = sum(row[first - 1] * row[second - 1] for row in centred) / (
                        self.count - 1)
                    self.table[first, second] = self.table[second, first] = value

    def __call__(self, first, second):
        return self.table[first, second]


def variance_of_sum(covariance, items):
    return sum(covariance(a, b) for a in items for b in items)


def alpha(covariance, items):
    total = variance_of_sum(covariance, items)
    if total == 0:
        return None
    k = len(items)
    value = Fraction(k, k - 1) * (1 - sum(covariance(i, i) for i in items) / total)
    return float(value)


def correlation(products, first, second):
    if first == 0 or second == 0:
        return None
    return float(to_decimal(products) / (to_decimal(first) * to_decimal(second)).sqrt())


def expected_rows(rows, assessment):
    """The rows the table should have for one assessment: (key, figures) with None for empty."""
    table = []
    covariance = Covariances(rows)
    for scale, items in enumerate(SCALE_KEY, start=1):
        n = len(rows)
        mean_r = None
        if n >= 2 and all(covariance(i, i) != 0 for i in items):
            pairs = [correlation(covariance(a, b), covariance(a, a),
                                 covariance(b, b))
                     for x, a in enumerate(items) for b in items[x + 1:]]
            mean_r = sum(pairs) / len(pairs)
        table.append(((assessment, scale, None),
                      [len(items), n, alpha(covariance, items) if n >= 2 else None, mean_r]))
        for item in items:
            rest = [other for other in items if other != item]
            figures = [covariance.means[item - 1]]
            if n >= 2:
                figures.append(float(to_decimal(covariance(item, item)).sqrt()))
                figures.append(correlation(sum(covariance(item, other) for other in rest),
                                           covariance(item, item),
                                           variance_of_sum(covariance, rest)))
                figures.append(alpha(covariance, rest))
            else:
                figures += [None, None, None]
            table.append(((assessment, scale, item), figures))
    return table


def compare(written, expected, what):
    if expected is None:
        check(written == "", f"{what}: {written!r}, expected empty")
        return
    if written == "":
        failures.append(f"{what}: empty, expected {float(expected)!r}")
        return
    check(abs(float(written) - float(expected)) <= TOLERANCE,
          f"{what}: {written}, expected {float(expected)!r}")


def check_table(path, se_rows, fe_rows, run, raters=None):
    """The table against the rows; with `raters` (each person's raters' answers) the FE scale
    rows' ICC too."""
    table = list(csv.reader(Path(path).open(newline="")))
    icc_names = [] if raters is None else ["icc1", "icc1k"]
    check(table[0] == ["assessment", "scale", "items", "n", "alpha", "mean_inter_item_r", "item",
                       "item_mean", "item_sd", "corrected_item_total_r", "alpha_if_deleted"] +
          icc_names + ["note"], f"{run}: header {table[0]}")
    note = 11 + len(icc_names)
    expected = expected_rows(se_rows, "SE") + expected_rows(fe_rows, "FE")
    check(len(table) - 1 == len(expected), f"{run}: {len(table) - 1} rows, expected {len(expected)}")
    for row, ((assessment, scale, item), figures) in zip(table[1:], expected):
        what = f"{run} {assessment} scale {scale}" + (f" item {item}" if item else "")
        check(row[0] == assessment and row[1] == str(scale), f"{what}: row {row[:3]}")
        if item is None:
            check(row[2] == str(figures[0]) and row[3] == str(figures[1]), f"{what}: items, n")
            compare(row[4], figures[2], f"{what} alpha")
            compare(row[5], figures[3], f"{what} mean inter-item r")
            check(row[6:11] == [""] * 5, f"{what}: item columns {row[6:11]}")
            missing = figures[2] is None or figures[3] is None
            if raters is not None and assessment == "FE":
                persons = [[scale_sums(answers)[scale - 1] for answers in ratings]
                           for ratings in raters if len(ratings) >= 2]
                single, average = icc(persons)
                compare(row[11], single, f"{what} icc1")
                compare(row[12], average, f"{what} icc1k")
                missing = missing or single is None or average is None
            elif raters is not None:
                check(row[11:13] == ["", ""], f"{what}: icc {row[11:13]}")
        else:
            check(row[2:6] == [""] * 4 and row[6] == str(item), f"{what}: scale columns {row[2:7]}")
            for column, figure, name in zip(row[7:11], figures,
                                            ["mean", "sd", "corrected item-total r",
                                             "alpha if deleted"]):
                compare(column, figure, f"{what} {name}")
            check(row[11:note] == [""] * len(icc_names), f"{what}: icc {row[11:note]}")
            missing = any(figure is None for figure in figures)
        check((row[note] != "") == missing, f"{what}: note {row[note]!r}")


def answer_row(generator, tendency):
    return [min(4, max(1, tendency + generator.choice([-1, 0, 0, 1]))) for _ in range(36)]


def main():
    program, examples = sys.argv[1:3]
    norms = str(Path(examples, "normen-dezimalpunkt.txt"))
    generator = random.Random(2412)
    with tempfile.TemporaryDirectory() as folder:
        # One table: 150 persons, every fifth row's FE item 7 unreadable, FE item 33 always 2.
        se_rows, fe_rows = [], []
        table = Path(folder, "umfrage.csv")
        with table.open("w", newline="") as file:
            writer = csv.writer(file)
            writer.writerow(["id"] + [f"SE{i}" for i in range(1, 37)] +
                            [f"FE{i}" for i in range(1, 37)])
            for number in range(150):
                se = answer_row(generator, generator.randint(1, 4))
                fe = answer_row(generator, generator.randint(1, 4))
                fe[32] = 2
                cells = [str(a) for a in se + fe]
                if number % 5 == 4:
                    cells[36 + 6] = "9"
                else:
                    se_rows.append(se)
                    fe_rows.append(fe)
                writer.writerow([f"P{number}"] + cells)
        run = subprocess.run([program, "--norms", norms, "--decimal-point", "--table", str(table),
                              "-o", str(Path(folder, "t.csv")), "--item-analysis",
                              str(Path(folder, "items.csv"))], capture_output=True, text=True)
        check(run.returncode == 1, f"one table: exit {run.returncode}: {run.stderr}")
        check_table(Path(folder, "items.csv"), se_rows, fe_rows, "one table")

        # Several raters: 60 persons with 1 to 4 raters each, every rating counted.
        se_rows, fe_rows = [], []
        self_path, other_path = Path(folder, "selbst.csv"), Path(folder, "fremd.csv")
        with self_path.open("w", newline="") as selves, other_path.open("w", newline="") as others:
            self_writer, other_writer = csv.writer(selves, delimiter=";"), csv.writer(
                others, delimiter=";")
            self_writer.writerow(["id"] + [f"SE{i}" for i in range(1, 37)])
            other_writer.writerow(["id"] + [f"FE{i}" for i in range(1, 37)])
            raters = []
            for number in range(60):
                se = answer_row(generator, generator.randint(1, 4))
                self_writer.writerow([f"P{number}"] + se)
                se_rows.append(se)
                raters.append([])
                for _ in range(generator.randint(1, 4)):
                    fe = answer_row(generator, generator.randint(1, 4))
                    other_writer.writerow([f"P{number}"] + fe)
                    fe_rows.append(fe)
                    raters[-1].append(fe)
        run = subprocess.run([program, "--norms", str(Path(examples, "normen-dezimalkomma.txt")),
                              "--decimal-comma", "--self",
                              str(self_path), "--other", str(other_path), "--raters",
                              "--min-raters", "1", "--delimiter", ";", "-o",
                              str(Path(folder, "r.csv")), "--item-analysis",
                              str(Path(folder, "raters.csv"))], capture_output=True, text=True)
        check(run.returncode == 0, f"several raters: exit {run.returncode}: {run.stderr}")
        text = Path(folder, "raters.csv").read_text()
        Path(folder, "raters-point.csv").write_text(text.replace(",", ".").replace(";", ","))
        check_table(Path(folder, "raters-point.csv"), se_rows, fe_rows, "several raters", raters)

    if failures:
        print("\n".join(failures[:40]))
        sys.exit(1)
    print("the item analysis of both groups agrees with the reference")


main()
