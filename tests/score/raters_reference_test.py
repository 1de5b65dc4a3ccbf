#!/usr/bin/env python3
"""tiral-score --raters on a random group, against a computation of its own: 300 persons with 1
to 12 raters each in three perspectives (their names in any case, blanks around them), the rows
of the raters shuffled (held in memory) or sorted by id (read one person at a time), a few of
them unreadable. Every figure of both tables, and the norms
made from the group, is worked out here with exact fractions from the rules: which perspectives
are shown or withheld, "all others" of the shown ones only, means, bands, spread, correlation,
agreement of all pairs with halves up, gaps of one step or more, the correlation of the
scale means (r_means), and how much the raters agree on each scale (rwg_1..6).

Then the anonymity property: every answer of a withheld perspective's raters is changed, and
both tables must stay as they were, byte for byte; against a norm set with reliabilities too,
where the main table's standard scores (T, PR, intervals, differences, critical differences,
whether they are meaningful, the note), the perspectives' T and PR and the summary must stay.

Usage: raters_reference_test.py TIRAL_SCORE EXAMPLES_FOLDER
"""
import csv
import random
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

from reference_rules import (SCALE_KEY, band, check, close, correlation, exact_correlation,
                             exact_deviation, failures, rwg, scale_means, scale_sums,
                             two_decimals_fit)

PERSPECTIVES = ["Vorgesetzte/r", "Kolleg/in", "Mitarbeiter/in"]
MINIMUMS = {"vorgesetzte/r": 1}
GENERAL = 3


def spelt(generator, name):
    """The perspective as a person may type it: other letter case, blanks around."""
    if generator.random() < 0.3:
        name = name.upper() if generator.random() < 0.5 else name.lower()
    return " " * generator.randint(0, 1) + name + " " * generator.randint(0, 1)


def real(text):
    return float(text)


def percent_half_up(part, whole):
    return (200 * part + whole) // (2 * whole)


def figures(self_answers, ratings, norms):
    """The figures of a group of raters (answer lists) against the self-assessment."""
    count = len(ratings)
    sums = [scale_sums(answers) for answers in ratings]
    self_sums = scale_sums(self_answers)
    means = [Fraction(sum(s[scale] for s in sums), count) for scale in range(6)]
    equal = sum(1 for answers in ratings for mine, theirs in zip(self_answers, answers)
                if mine == theirs)
    gaps = 0
    for item in range(36):
        total = sum(answers[item] for answers in ratings)
        if abs(count * self_answers[item] - total) >= count:
            gaps += 1
    return {
        "n": count,
        "sums": means,
        "bands": [band(float(means[scale]), norms[12 + 2 * scale], norms[13 + 2 * scale])
                  for scale in range(6)],
        "lowest": [min(s[scale] for s in sums) for scale in range(6)],
        "highest": [max(s[scale] for s in sums) for scale in range(6)],
        "r": correlation(self_sums, means),
        "r_means": exact_correlation(scale_means(self_sums), scale_means(means)),
        "agreement": percent_half_up(equal, 36 * count),
        "gaps": gaps,
        "rwg": [rwg(len(items), [[answers[item - 1] for answers in ratings] for item in items])
                for items in SCALE_KEY],
    }


def check_means_correlation(row, expected, who):
    """r_means and its text, as both tables write them after r."""
    if expected["r_means"] is None:
        check(row[0] == row[1] == "", f"{who} has no r_means")
    else:
        close(real(row[0]), float(expected["r_means"]), f"{who} r_means", relative=1e-13)
        check(two_decimals_fit(row[1], expected["r_means"]), f"{who} r_means_text {row[1]}")


def check_figures(row, expected, who):
    """sums, bands, lowest, highest and r, as both tables write them."""
    for scale in range(6):
        check(real(row[scale]) == float(expected["sums"][scale]),
              f"{who} sum {scale + 1}: {row[scale]}, expected {float(expected['sums'][scale])!r}")
        check(int(row[6 + scale]) == expected["bands"][scale], f"{who} band {scale + 1}")
        check(int(row[12 + scale]) == expected["lowest"][scale], f"{who} lowest {scale + 1}")
        check(int(row[18 + scale]) == expected["highest"][scale], f"{who} highest {scale + 1}")
    if expected["r"] is None:
        check(row[24] == "", f"{who} has no r")
    else:
        close(real(row[24]), expected["r"], f"{who} r", relative=1e-13)


def main():
    program, examples = sys.argv[1:3]
    norms_path = Path(examples, "normen-dezimalpunkt.txt")
    norms = [float(line) for line in norms_path.read_text().split()]
    generator = random.Random(2312)

    persons = []
    rater_rows = []
    for number in range(1, 301):
        person = f"P{number:03d}"
        self_answers = [generator.randint(1, 4) for _ in range(36)]
        persons.append((person, self_answers))
        for _ in range(generator.randint(1, 12)):
            perspective = generator.choice(PERSPECTIVES)
            answers = [min(4, max(1, a + generator.choice([-2, -1, 0, 0, 1])))
                       for a in self_answers]
            cells = [str(a) for a in answers]
            readable = generator.random() > 0.03
            if not readable:
                cells[generator.randrange(36)] = "7"
            rater_rows.append((person, spelt(generator, perspective), cells, readable, answers))
    generator.shuffle(rater_rows)
    check_run(program, norms_path, norms, persons, rater_rows, "shuffled")
    check_run(program, norms_path, norms, persons, sorted(rater_rows, key=lambda row: row[0]),
              "sorted")

    if failures:
        print("\n".join(failures[:40]))
        sys.exit(1)
    print(f"{len(persons)} persons with {len(rater_rows)} ratings, shuffled and sorted, agree "
          "with the reference")


def write_tables(folder, persons, rater_rows):
    self_path = Path(folder, "selbst.csv")
    other_path = Path(folder, "fremd.csv")
    with self_path.open("w", newline="") as file:
        writer = csv.writer(file, delimiter=";", lineterminator="\r\n")
        writer.writerow(["id"] + [f"SE{i}" for i in range(1, 37)])
        writer.writerows([person] + [str(a) for a in answers] for person, answers in persons)
    with other_path.open("w", newline="") as file:
        writer = csv.writer(file, delimiter=";", lineterminator="\r\n")
        writer.writerow(["id", "Perspektive"] + [f"FE{i}" for i in range(1, 37)])
        writer.writerows([person, perspective] + cells
                         for person, perspective, cells, _, _ in rater_rows)
    return ["--decimal-point", "--self", str(self_path), "--other", str(other_path),
            "--raters", "--perspective", "Perspektive", "--min-raters", str(GENERAL),
            "--min-raters", "Vorgesetzte/r=1"]


def check_same(old, new, what):
    lines = [f"{a}\n    became {b}" for a, b in zip(old.splitlines(), new.splitlines()) if a != b]
    check(old == new, f"{what} changed with a withheld perspective's answers: {lines[:2]}")


def write_norm_set(folder):
    """A norm set in which every scale but FE 6 has a reliability, and the SE scales 1-3 and FE
    scales 4-6 the sums of a sample (the others' means fall between them)."""
    path = Path(folder, "set.csv")
    lines = ["# written for the test", "group,assessment,scale,n,mean,sd,reliability,distribution"]
    for sheet in ("SE", "FE"):
        for scale in range(1, 7):
            sampled = (sheet == "SE") == (scale <= 3)
            reliability = "" if (sheet, scale) == ("FE", 6) else "0.7"
            distribution = "20:2 24:3 27:5 28.5:1 30:3 34:1" if sampled else ""
            lines.append(f",{sheet},{scale},{15 if sampled else ''},27,4,{reliability},"
                         f"{distribution}")
    path.write_text("\n".join(lines) + "\n")
    return path


def check_run(program, norms_path, norms, persons, rater_rows, order):
    """Scores the group with the raters' rows in this order and checks every figure; what fails
    is named with the order."""
    before = len(failures)
    with tempfile.TemporaryDirectory() as folder:
        options = write_tables(folder, persons, rater_rows)
        scored = subprocess.run(
            [program, "--norms", str(norms_path), *options, "-o", str(Path(folder, "main.csv")),
             "--perspectives", str(Path(folder, "persp.csv")), "--summary",
             str(Path(folder, "summary.csv"))], capture_output=True, text=True)
        summary = list(csv.reader(Path(folder, "summary.csv").open(newline="")))
        main_text = Path(folder, "main.csv").read_text()
        persp_text = Path(folder, "persp.csv").read_text()
        main_table = list(csv.reader(main_text.splitlines()))
        persp_table = list(csv.reader(persp_text.splitlines()))
        made = subprocess.run([program, "--make-norms", str(Path(folder, "n.txt")), *options],
                              capture_output=True, text=True)
        made_norms = Path(folder, "n.txt").read_text().split()

    # The reference: perspectives as first seen among the readable ratings, told apart without
    # letter case and blanks around them.
    names = {}
    for _, perspective, _, readable, _ in rater_rows:
        key = perspective.strip().casefold()
        if readable and key not in names:
            names[key] = (len(names), perspective.strip())
    unread_lines = {}
    ratings_of = {}
    for line, (person, perspective, _, readable, answers) in enumerate(rater_rows, start=2):
        if readable:
            ratings_of.setdefault(person, []).append((perspective.strip().casefold(), answers))
        else:
            unread_lines.setdefault(person, []).append(line)

    expected_main = []
    expected_persp = []
    norm_se = []
    norm_fe = []
    for person, self_answers in persons:
        ratings = ratings_of.get(person, [])
        if not ratings and person not in unread_lines:
            continue  # no rater at all: the error row is another test's
        by_perspective = {}
        for key, answers in ratings:
            by_perspective.setdefault(key, []).append(answers)
        shown = []
        withheld = []
        for key in sorted(by_perspective, key=lambda k: names[k][0]):
            minimum = MINIMUMS.get(key, GENERAL)
            count = len(by_perspective[key])
            (shown if count >= minimum else withheld).append((key, count, minimum))
        counted = [answers for key, _, _ in shown for answers in by_perspective[key]]
        unread = len(unread_lines.get(person, []))
        expected_main.append((person, self_answers, shown, withheld, counted, unread))
        if len(counted) >= GENERAL:
            norm_se.append(scale_sums(self_answers))
            norm_fe.extend(scale_sums(answers) for answers in counted)
            for key, _, _ in shown:
                expected_persp.append((person, names[key][1],
                                       figures(self_answers, by_perspective[key], norms)))

    check(scored.returncode == 1, f"scoring ended with {scored.returncode}")
    for person, lines in unread_lines.items():
        for line in lines:
            check(f"fremd.csv: line {line}, FE" in scored.stderr,
                  f"the unreadable rating on line {line} ({person}) is not named")

    rows = {row[0]: row for row in main_table[1:]}
    for person, self_answers, shown, withheld, counted, unread in expected_main:
        row = rows.get(person)
        check(row is not None, f"{person} has no row")
        if row is None:
            continue
        check(int(row[1]) == len(counted), f"{person} n_raters {row[1]}, expected {len(counted)}")
        check([int(cell) for cell in row[2:8]] == scale_sums(self_answers), f"{person} SE sums")
        check(row[50] == "; ".join(f"{names[key][1]}: {count} < {minimum}"
                                   for key, count, minimum in withheld),
              f"{person} withheld: {row[50]!r}")
        notes = []
        if len(counted) < GENERAL:
            notes.append(f"only {len(counted)} rater{'' if len(counted) == 1 else 's'} counted, "
                         f"fewer than {GENERAL}")
            check(all(cell == "" for cell in row[14:50]), f"{person} has external figures")
        else:
            expected = figures(self_answers, counted, norms)
            check_figures(row[14:39], expected, person)
            if expected["r"] is not None:
                check(abs(float(row[39]) - expected["r"]) <= 0.005 + 1e-12, f"{person} r_text")
            else:
                notes.append("Invalid floating point operation")
            check_means_correlation(row[40:42], expected, person)
            if expected["r_means"] is None:
                notes.append("r_means: Invalid floating point operation")
            check(int(row[42]) == expected["agreement"], f"{person} agreement {row[42]}")
            check(int(row[43]) == expected["gaps"], f"{person} gaps {row[43]}")
            for scale in range(6):
                check(row[44 + scale] != "" and
                      float(row[44 + scale]) == float(expected["rwg"][scale]),
                      f"{person} rwg_{scale + 1} {row[44 + scale]!r}, expected "
                      f"{float(expected['rwg'][scale])!r}")
        if unread:
            notes.append(f"{unread} rating{'' if unread == 1 else 's'} could not be read and "
                         f"{'is' if unread == 1 else 'are'} left out")
        check(row[51] == "; ".join(notes), f"{person} error: {row[51]!r}, expected {notes}")

    check(len(persp_table) - 1 == len(expected_persp),
          f"{len(persp_table) - 1} perspective rows, expected {len(expected_persp)}")
    for row, (person, name, expected) in zip(persp_table[1:], expected_persp):
        who = f"{person} {name}"
        check(row[0] == person and row[1] == name, f"perspective row {row[:2]}, expected {who}")
        check(int(row[2]) == expected["n"], f"{who} n")
        check_figures(row[3:28], expected, who)
        check_means_correlation(row[28:30], expected, who)
        check(int(row[30]) == expected["agreement"], f"{who} agreement")

    # The summary describes the main table: the persons with "all others", their SE sums and the
    # others' mean sums.
    described = [(self_answers, figures(self_answers, counted, norms))
                 for _, self_answers, _, _, counted, _ in expected_main if len(counted) >= GENERAL]
    summary_rows = {row[0]: row for row in summary[1:]}
    for scale in range(6):
        for name, values, bands in (
                (f"se_sum_{scale + 1}", [scale_sums(a)[scale] for a, _ in described],
                 [band(scale_sums(a)[scale], norms[2 * scale], norms[2 * scale + 1])
                  for a, _ in described]),
                (f"fe_sum_{scale + 1}", [f["sums"][scale] for _, f in described],
                 [f["bands"][scale] for _, f in described])):
            row = summary_rows[name]
            check(int(row[1]) == len(values), f"summary {name} n")
            close(float(row[2]), float(sum(Fraction(v) for v in values) / len(values)),
                  f"summary {name} mean")
            close(float(row[3]), exact_deviation(values), f"summary {name} sd")
            check(float(row[5]) == float(min(values)) and float(row[6]) == float(max(values)),
                  f"summary {name} min and max")
            check([int(cell) for cell in row[7:12]] == [bands.count(b) for b in range(1, 6)],
                  f"summary {name} bands {row[7:12]}")
    check(int(summary_rows["agreement_percent"][1]) == len(described), "summary agreement n")

    check(made.returncode == 1, f"--make-norms ended with {made.returncode}")
    for pair in range(12):
        values = [sums[pair % 6] for sums in (norm_se if pair < 6 else norm_fe)]
        check(float(made_norms[2 * pair]) == float(Fraction(sum(values), len(values))),
              f"made norm mean {pair + 1}")
        close(float(made_norms[2 * pair + 1]), exact_deviation(values), f"made norm sd {pair + 1}")
    check(main_table[0][38:] == ["r", "r_text", "r_means", "r_means_text", "agreement_percent",
                                 "items_with_gap"] + [f"rwg_{s}" for s in range(1, 7)] +
          ["withheld", "error"], f"main header {main_table[0][38:]}")

    # Whatever a withheld perspective's raters answered, nothing shown may change.
    withheld_of = {person: {key for key, _, _ in withheld}
                   for person, _, _, withheld, _, _ in expected_main}
    generator = random.Random(len(rater_rows))
    changed_rows = []
    for person, perspective, cells, readable, answers in rater_rows:
        if readable and perspective.strip().casefold() in withheld_of.get(person, set()):
            answers = [generator.randint(1, 4) for _ in range(36)]
            cells = [str(a) for a in answers]
        changed_rows.append((person, perspective, cells, readable, answers))
    changes = sum(1 for old, new in zip(rater_rows, changed_rows) if old[2] != new[2])
    check(changes > 20, f"only {changes} ratings of withheld perspectives changed")
    outputs = ("main.csv", "persp.csv", "summary.csv")
    with tempfile.TemporaryDirectory() as folder:
        options = write_tables(folder, persons, changed_rows)
        subprocess.run([program, "--norms", str(norms_path), *options, "-o",
                        str(Path(folder, "main.csv")), "--perspectives",
                        str(Path(folder, "persp.csv"))], capture_output=True, text=True)
        for what, old, new in (("main table", main_text, Path(folder, "main.csv").read_text()),
                               ("perspectives' table", persp_text,
                                Path(folder, "persp.csv").read_text())):
            check_same(old, new, f"the {what}")
        # Against a norm set with reliabilities every standard score is shown too: T, PR, the
        # intervals, the differences with their critical differences, rwg and the note.
        set_path = write_norm_set(folder)
        tables = {}
        for name, rows in (("before", rater_rows), ("after", changed_rows)):
            Path(folder, name).mkdir()
            options = write_tables(Path(folder, name), persons, rows)
            subprocess.run([program, "--norms", str(set_path), *options, "-o",
                            str(Path(folder, name, outputs[0])), "--perspectives",
                            str(Path(folder, name, outputs[1])), "--summary",
                            str(Path(folder, name, outputs[2]))], capture_output=True, text=True)
            tables[name] = [Path(folder, name, output).read_text() for output in outputs]
        header = tables["before"][0].splitlines()[0].split(",")
        check(all(column in header for column in ("se_t_1", "fe_ci_high_6", "diff_critical_3",
                                                  "diff_significant_6", "rwg_1", "note")),
              f"the table against the norm set lacks columns: {header}")
        check(any(row.split(",")[header.index("diff_significant_1")] == "1"
                  for row in tables["before"][0].splitlines()[1:]),
              "no difference is meaningful against the norm set")
        for output, old, new in zip(outputs, tables["before"], tables["after"]):
            check_same(old, new, f"{output} against the norm set")
    failures[before:] = [f"{order}: {failure}" for failure in failures[before:]]


main()
