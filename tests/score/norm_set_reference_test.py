#!/usr/bin/env python3
"""tiral-score --make-norm-set and --norms with a norm set, against a computation of its own.

A random group in one table with a column of roles (spelt in any case, blanks around them, a few
empty) and random gaps, and a group with several raters per person. Worked out here with exact
fractions, apart from the program: each group's persons (the roles compared without blanks
around them and letter case, named as first seen), per assessment and scale n, the mean and the
sample deviation of the sums (prorated sums too), Cronbach's alpha over the sheets with every
item answered (empty, with a '#' line saying why, where it is undefined or below 0), and the
distribution of the sums. Then the group scored against its own set: every band from the set's
means and deviations, the column norm_group, error rows for a role without norms and an empty
one, and each group's bands the very same as those of a norm file of 24 lines with its means and
deviations. Then a set written by hand (means and deviations only) and a set that is refused.

Usage: norm_set_reference_test.py TIRAL_SCORE
"""
import csv
import random
import re
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

from reference_rules import SCALE_KEY, band, check, close, exact_deviation, failures

HEADER = "group,assessment,scale,n,mean,sd,reliability,distribution"
ROLES = {"leitung": ["Leitung", " leitung", "LEITUNG ", "Leitung"],
         "team": ["Team", "team", " TEAM ", "Team"],
         "azubi": ["Azubi", "azubi "]}
GAP_SHARES = [0.0, 0.0, 0.0, 0.01, 0.03, 0.1]
ALPHA_TOLERANCE = 1e-9


def run(program, arguments):
    return subprocess.run([program] + arguments, capture_output=True, text=True)


def scale_sum(answers, items, most_missing):
    """The scale's sum as an exact fraction (prorated when most_missing is given), or None."""
    given = [answers[item - 1] for item in items if answers[item - 1] is not None]
    if len(given) == len(items):
        return Fraction(sum(given))
    if most_missing is None or not given or len(items) - len(given) > most_missing:
        return None
    return Fraction(sum(given) * len(items), len(given))


def alpha(sheets, items):
    """Cronbach's alpha of the items over complete sheets, exactly; None where undefined."""
    if len(sheets) < 2:
        return None

    def variance(values):
        mean = Fraction(sum(values), len(values))
        return sum((value - mean) ** 2 for value in values) / (len(values) - 1)

    total = variance([sum(sheet[item - 1] for item in items) for sheet in sheets])
    if total == 0:
        return None
    parts = sum(variance([sheet[item - 1] for sheet in sheets]) for item in items)
    k = len(items)
    return Fraction(k, k - 1) * (1 - parts / total)


class Expected:
    """The norms of one group as the rules make them: sheets added one by one."""

    def __init__(self, name, most_missing):
        self.name = name
        self.most_missing = most_missing
        self.sums = {(a, s): [] for a in ("SE", "FE") for s in range(1, 7)}
        self.complete = {"SE": [], "FE": []}

    def add(self, assessment, answers):
        for scale, items in enumerate(SCALE_KEY, start=1):
            total = scale_sum(answers, items, self.most_missing)
            if total is not None:
                self.sums[assessment, scale].append(total)
        if None not in answers:
            self.complete[assessment].append(answers)


def read_set(path):
    """The description lines and the rows of a norm set file, as read.csv would read them."""
    lines = Path(path).read_bytes().decode("utf-8").split("\r\n")
    check(lines[-1] == "", f"{path}: ends with a line end")
    description = [line[2:] for line in lines if line.startswith("#")]
    table = [line for line in lines[:-1] if not line.startswith("#")]
    check(table[0] == HEADER, f"{path}: header {table[0]!r}")
    return description, list(csv.DictReader(table))


def check_set(path, groups, what):
    """The file of a set made against the groups worked out here, in their order."""
    description, rows = read_set(path)
    check(len(rows) == 12 * len(groups), f"{what}: {len(rows)} rows for {len(groups)} groups")
    notes = [line for line in description if line.startswith("no reliability for ")]
    expected_notes = 0
    for index, row in enumerate(rows):
        group = groups[index // 12]
        assessment = "SE" if index % 12 < 6 else "FE"
        scale = index % 6 + 1
        where = f"{what} {group.name!r} {assessment} {scale}"
        check([row["group"], row["assessment"], row["scale"]] == [group.name, assessment, str(scale)],
              f"{where}: row {row['group']!r},{row['assessment']},{row['scale']}")
        sums = group.sums[assessment, scale]
        check(row["n"] == str(len(sums)), f"{where}: n {row['n']}, expected {len(sums)}")
        close(float(row["mean"]), float(sum(sums) / len(sums)), f"{where} mean")
        close(float(row["sd"]), exact_deviation(sums), f"{where} sd")
        counts = {}
        for total in sums:
            counts[float(total)] = counts.get(float(total), 0) + 1
        written = [pair.split(":") for pair in row["distribution"].split(" ")]
        check([float(s) for s, _ in written] == sorted(counts) and
              [int(c) for _, c in written] == [counts[s] for s in sorted(counts)],
              f"{where}: distribution {row['distribution'][:60]}")
        exact = alpha(group.complete[assessment], SCALE_KEY[scale - 1])
        scale_name = f"{assessment} scale {scale}" + (f' of group "{group.name}"' if group.name
                                                       else "")
        if exact is not None and 0 <= exact < 1:
            check(row["reliability"] != "" and
                  abs(float(row["reliability"]) - float(exact)) <= ALPHA_TOLERANCE,
                  f"{where}: reliability {row['reliability']}, expected {float(exact)}")
            continue
        expected_notes += 1
        check(row["reliability"] == "", f"{where}: reliability {row['reliability']}, expected none")
        line = next((n for n in notes if n.startswith(f"no reliability for {scale_name}: ")), None)
        check(line is not None, f"{what}: no '#' line on {scale_name}")
        if line is None:
            continue
        reason = line.split(": ", 1)[1]
        if exact is None:
            check(reason == ("the scale sum has no variance"
                             if len(group.complete[assessment]) >= 2 else reason) and reason,
                  f"{where}: reason {reason!r}")
        else:
            found = re.fullmatch(r"Cronbach's alpha is (\S+), below 0", reason)
            check(found is not None and abs(float(found.group(1)) - float(exact)) <= ALPHA_TOLERANCE,
                  f"{where}: reason {reason!r}, alpha {float(exact)}")
    check(len(notes) == expected_notes, f"{what}: {len(notes)} notes, expected {expected_notes}")
    return rows


def spelt(generator, key):
    return generator.choice(ROLES[key])


def answers_of(generator, tendency, share):
    return [None if generator.random() < share else
            min(4, max(1, tendency + generator.choice([-1, 0, 0, 1]))) for _ in range(36)]


def write_table(path, header, rows):
    with Path(path).open("w", newline="") as file:
        writer = csv.writer(file, lineterminator="\r\n")
        writer.writerow(header)
        writer.writerows(rows)


def cells(answers, generator):
    return [generator.choice(["", "-9"]) if a is None else str(a) for a in answers]


def norm_file_of(rows, group):
    """The 24 lines of a norm file with the group's means and deviations, as the set writes them."""
    mine = [row for row in rows if row["group"] == group]
    return "".join(f"{row['mean']}\r\n{row['sd']}\r\n" for row in mine)


def check_one_table(program, folder):
    generator = random.Random(3312)
    people = []  # (id, role text, se, fe)
    for number in range(1, 421):
        key = generator.choice(list(ROLES))
        role = "  " if number % 37 == 0 else spelt(generator, key)
        share = generator.choice(GAP_SHARES)
        if key == "azubi":
            # Answers at random: alphas about 0, some below; FE scale 4 answered 2 by everyone,
            # whose alpha is undefined.
            se = [None if generator.random() < share else generator.randint(1, 4)
                  for _ in range(36)]
            fe = answers_of(generator, generator.randint(1, 4), share)
            for item in SCALE_KEY[3]:
                fe[item - 1] = None if fe[item - 1] is None else 2
        else:
            se = answers_of(generator, generator.randint(1, 4), share)
            fe = answers_of(generator, generator.randint(1, 4), share)
        people.append((f"P{number:03d}", role, se, fe))
    header = ["id", "Rolle"] + [f"SE{i}" for i in range(1, 37)] + [f"FE{i}" for i in range(1, 37)]
    table = Path(folder, "gruppe.csv")
    write_table(table, header,
                [[person, role] + cells(se, generator) + cells(fe, generator)
                 for person, role, se, fe in people])
    table_options = ["--table", str(table), "--id", "id", "--missing-codes", "-9"]

    for most_missing in (None, 1):
        prorate = [] if most_missing is None else ["--missing", "prorate", "--max-missing",
                                                   str(most_missing)]
        what = "prorated" if prorate else "plain"
        groups = {}
        whole = Expected("", most_missing)
        left_out = 0
        for _, role, se, fe in people:
            if most_missing is None and (None in se or None in fe):
                left_out += 1
                continue
            whole.add("SE", se)
            whole.add("FE", fe)
            if not role.strip():
                left_out += 1
                continue
            key = role.strip().casefold()
            if key not in groups:
                groups[key] = Expected(role.strip(), most_missing)
            groups[key].add("SE", se)
            groups[key].add("FE", fe)
        made_path = Path(folder, f"{what}.csv")
        made = run(program, ["--make-norm-set", str(made_path), "--norm-group-column", "Rolle",
                             "--norm-description", "Führungskräfte 2027"] + table_options + prorate)
        check(made.returncode == 1, f"{what}: exit {made.returncode}: {made.stderr}")
        check(f"left out P037: line 38: the norm group (\"Rolle\") is empty" in made.stderr,
              f"{what}: the person without a group is not named: {made.stderr[:300]}")
        description, _ = read_set(made_path)
        check(description[1] == "Führungskräfte 2027", f"{what}: description {description[:2]}")
        check(f"persons: {len(people) - left_out} profiles" in "\n".join(description),
              f"{what}: persons in {description}")
        rows = check_set(made_path, list(groups.values()), what)

        # Without groups, beside a scoring run: the means and deviations those of --make-norms
        # to the bit, the reliabilities the alphas of --item-analysis, the rest as worked out.
        norm_path = Path(folder, f"{what}.txt")
        run(program, ["--make-norms", str(norm_path), "--decimal-point"] + table_options + prorate)
        whole_path = Path(folder, f"{what}-whole.csv")
        items_path = Path(folder, f"{what}-items.csv")
        beside = run(program, ["--norms", str(norm_path), "--decimal-point", "-o",
                               str(Path(folder, "scored.csv")), "--item-analysis", str(items_path),
                               "--make-norm-set", str(whole_path)] + table_options + prorate)
        check(beside.returncode == 1, f"{what} whole: exit {beside.returncode}: {beside.stderr}")
        whole_rows = check_set(whole_path, [whole], f"{what} whole")
        norm_lines = norm_path.read_text().split()
        alphas = [row for row in csv.DictReader(items_path.open(newline="")) if row["item"] == ""]
        for index, row in enumerate(whole_rows):
            check([row["mean"], row["sd"]] == norm_lines[2 * index:2 * index + 2],
                  f"{what} whole row {index + 1}: {row['mean']},{row['sd']} against the norm "
                  f"file's {norm_lines[2 * index:2 * index + 2]}")
            check(row["reliability"] in ("", alphas[index]["alpha"]),
                  f"{what} whole row {index + 1}: reliability {row['reliability']} against "
                  f"alpha {alphas[index]['alpha']}")

        check_scored_against_set(program, folder, people, header, rows, made_path, prorate,
                                 most_missing, generator, what)


def check_scored_against_set(program, folder, people, header, rows, set_path, prorate,
                             most_missing, generator, what):
    """The group scored against its own set, with a role the set has no norms for."""
    norms = {row["group"].casefold(): row["group"] for row in rows}
    figures = {(row["group"], row["assessment"], int(row["scale"])): (float(row["mean"]),
                                                                       float(row["sd"]))
               for row in rows}
    extra = ("P999", "Gast", [1] * 36, [2] * 36)
    persons = people + [extra]
    table = Path(folder, "mit-gast.csv")
    write_table(table, header, [[person, role] + cells(se, generator) + cells(fe, generator)
                                for person, role, se, fe in persons])
    options = ["--table", str(table), "--id", "id", "--missing-codes", "-9"] + prorate
    scored = run(program, ["--norms", str(set_path), "--norm-group-column", "Rolle"] + options)
    check(scored.returncode == 1, f"{what} scored: exit {scored.returncode}: {scored.stderr}")
    table_rows = list(csv.DictReader(scored.stdout.splitlines()))
    names = list(table_rows[0])
    # The group closes today's columns; the standard scores follow it.
    check("norm_group" in names and names[names.index("norm_group") + 1] == "se_t_1",
          f"{what}: columns {names}")
    check(len(table_rows) == len(persons), f"{what}: {len(table_rows)} rows")
    for line, (row, (person, role, se, fe)) in enumerate(zip(table_rows, persons), start=2):
        key = role.strip().casefold()
        if most_missing is None and (None in se or None in fe):
            continue  # an error row naming the item, which comes first: the prorating test's
        if not key:
            check(row["error"] == f'line {line}: the norm group ("Rolle") is empty' and
                  row["norm_group"] == "", f"{what} {person}: {row['error']!r}")
            continue
        if key not in norms:
            check(row["error"] == f'line {line}: the norm set has no group "{role.strip()}"' and
                  row["norm_group"] == "", f"{what} {person}: {row['error']!r}")
            continue
        group = norms[key]
        check(row["norm_group"] == group, f"{what} {person}: norm_group {row['norm_group']!r}")
        for assessment, answers in (("SE", se), ("FE", fe)):
            for scale, items in enumerate(SCALE_KEY, start=1):
                total = scale_sum(answers, items, most_missing)
                name = f"{assessment.lower()}_band_{scale}"
                expected = "" if total is None else str(band(float(total),
                                                             *figures[group, assessment, scale]))
                check(row[name] == expected, f"{what} {person} {name}: {row[name]}, expected "
                                             f"{expected}")

    # Each group's bands those of a norm file of 24 lines with its means and deviations.
    for group in sorted(set(norms.values())):
        path = Path(folder, "gruppe.txt")
        path.write_text(norm_file_of(rows, group), newline="")
        plain = run(program, ["--norms", str(path), "--decimal-point"] + options)
        bands = [name for name in table_rows[0] if "_band_" in name]
        for row, other in zip(table_rows, csv.DictReader(plain.stdout.splitlines())):
            if row["norm_group"] == group:
                check([row[b] for b in bands] == [other[b] for b in bands] and
                      row["error"] == other["error"],
                      f"{what} {row['source']}: bands against the set and the norm file of "
                      f"{group!r} differ")


def check_raters(program, folder):
    """Several raters per person, the role on the self-assessment's row: SE from each person
    who counts, FE from each counted rater's own sums, prorated where answers are missing."""
    generator = random.Random(3313)
    selves, others = [], []
    for number in range(1, 181):
        key = generator.choice(["leitung", "team"])
        share = generator.choice(GAP_SHARES)
        se = answers_of(generator, generator.randint(1, 4), share)
        ratings = [answers_of(generator, generator.randint(1, 4), generator.choice(GAP_SHARES))
                   for _ in range(generator.randint(1, 5))]
        selves.append((f"P{number:03d}", spelt(generator, key), se, ratings))
        others.extend((f"P{number:03d}", answers) for answers in ratings)
    generator.shuffle(others)
    self_path, other_path = Path(folder, "selbst.csv"), Path(folder, "fremd.csv")
    write_table(self_path, ["id", "Rolle"] + [f"SE{i}" for i in range(1, 37)],
                [[person, role] + cells(se, generator) for person, role, se, _ in selves])
    write_table(other_path, ["id"] + [f"FE{i}" for i in range(1, 37)],
                [[person] + cells(answers, generator) for person, answers in others])
    groups = {}
    for _, role, se, ratings in selves:
        if len(ratings) < 2:
            continue
        key = role.strip().casefold()
        if key not in groups:
            groups[key] = Expected(role.strip(), 1)
        groups[key].add("SE", se)
        for answers in ratings:
            groups[key].add("FE", answers)
    made_path = Path(folder, "raters.csv")
    made = run(program, ["--make-norm-set", str(made_path), "--norm-group-column", "Rolle",
                         "--self", str(self_path), "--other", str(other_path), "--id", "id",
                         "--raters", "--min-raters", "2", "--missing", "prorate",
                         "--max-missing", "1", "--missing-codes", "-9"])
    check(made.returncode == 1, f"raters: exit {made.returncode}: {made.stderr}")
    description, _ = read_set(made_path)
    check(any("each counted rater's own assessment" in line for line in description),
          f"raters: description {description}")
    check_set(made_path, list(groups.values()), "raters")


def check_hand_written(program, folder):
    """A set from a test manual's table: means and deviations only, groups in other letter case
    than the table's roles; --norm-group takes one for everyone."""
    lines = ["# Handbuch, Tabelle 7", HEADER]
    figures = {}
    for group, base in (("LEITUNG", 24), ("team", 27)):
        for assessment in ("SE", "FE"):
            for scale in range(1, 7):
                mean, sd = f"{base + scale}.25", f"{3 + scale / 8}"
                figures[group, assessment, scale] = (float(mean), float(sd))
                lines.append(f"{group},{assessment},{scale},,{mean},{sd},,")
    set_path = Path(folder, "handbuch.csv")
    set_path.write_text("\n".join(lines) + "\n")
    generator = random.Random(3314)
    people = [(f"H{n}", generator.choice(["Leitung", "Team "]),
               [generator.randint(1, 4) for _ in range(72)]) for n in range(40)]
    table = Path(folder, "hand.csv")
    write_table(table, ["id", "Rolle"] + [f"SE{i}" for i in range(1, 37)] +
                [f"FE{i}" for i in range(1, 37)],
                [[person, role] + [str(a) for a in answers] for person, role, answers in people])
    for choice, chosen in ((["--norm-group-column", "Rolle"], None),
                           (["--norm-group", " TEAM"], "team")):
        scored = run(program, ["--norms", str(set_path), "--table", str(table), "--id", "id"] +
                     choice)
        check(scored.returncode == 0, f"hand-written {choice}: exit {scored.returncode}: "
                                      f"{scored.stderr}")
        for row, (person, role, answers) in zip(csv.DictReader(scored.stdout.splitlines()), people):
            group = chosen or {"leitung": "LEITUNG", "team": "team"}[role.strip().casefold()]
            check(row["norm_group"] == group, f"hand-written {person}: {row['norm_group']!r}")
            for assessment, sheet in (("SE", answers[:36]), ("FE", answers[36:])):
                for scale, items in enumerate(SCALE_KEY, start=1):
                    total = sum(sheet[item - 1] for item in items)
                    name = f"{assessment.lower()}_band_{scale}"
                    check(row[name] == str(band(total, *figures[group, assessment, scale])),
                          f"hand-written {person} {name}: {row[name]}")

    # A doubled row: refused before anything is written, with the line and the reason.
    doubled = lines[:5] + [lines[3]] + lines[6:]
    Path(folder, "doppelt.csv").write_text("\n".join(doubled) + "\n")
    out = Path(folder, "out.csv")
    refused = run(program, ["--norms", str(Path(folder, "doppelt.csv")), "--table", str(table),
                            "--id", "id", "--norm-group", "team", "-o", str(out)])
    check(refused.returncode == 2 and not out.exists(), f"doubled row: exit {refused.returncode}")
    check(refused.stderr == f"tiral-score: {Path(folder, 'doppelt.csv')}: line 6: SE scale 2 of "
                            'group "LEITUNG" is given twice (also on line 4)\n',
          f"doubled row: {refused.stderr!r}")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        check_one_table(program, folder)
        check_raters(program, folder)
        check_hand_written(program, folder)
    if failures:
        print("\n".join(failures[:40]))
        sys.exit(1)
    print("the norm sets made, read and scored against agree with the reference")


main()
