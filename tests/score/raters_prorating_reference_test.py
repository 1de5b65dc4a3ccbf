#!/usr/bin/env python3
"""tiral-score --raters --missing prorate on a random group, against a computation of its own:
240 persons with 1 to 9 raters each in three perspectives, skipped items in the self-assessments
and the ratings (an empty field or -9), a few ratings that cannot be read, allowing 0 and then
1 gap per scale. Every figure of both tables is worked out here with exact fractions: each
sheet's prorated sums, which perspectives are shown, and figure by figure which scale and item
of a perspective and of "all others" is shown and over whom, and how much the raters of "all
others" agree on each scale (rwg over the items shown); the summary of the group and the norms
made from it.

The item analysis's ICC(1) and ICC(1,k) of each FE scale: the one-way analysis of variance of
the sums of the raters behind "all others", scale by scale, of the persons with two of them or
more.

Then the anonymity property: the answers of every rater who is not shown in a figure are
changed (every answer of a withheld perspective's raters, gaps too; and each answer of a shown
perspective's rater that no shown figure takes), and both tables, and the raters' ICC, must
stay as they were, byte for byte.

Usage: raters_prorating_reference_test.py TIRAL_SCORE EXAMPLES_FOLDER
"""
import csv
import random
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

from reference_rules import (SCALE_KEY, band, check, close, correlation, exact_correlation,
                             exact_deviation, failures, icc, rwg, two_decimals_fit)

PERSPECTIVES = ["Vorgesetzte/r", "Kolleg/in", "Mitarbeiter/in"]
MINIMUMS = {"vorgesetzte/r": 1, "kolleg/in": 3, "mitarbeiter/in": 3}
GENERAL = 3
GAP = None


def percent_half_up(part, whole):
    return (200 * part + whole) // (2 * whole)


def sheet(answers, most_gaps):
    """Each scale's prorated sum (a fraction), or None with more gaps than allowed."""
    sums = []
    for items in SCALE_KEY:
        answered = [answers[item - 1] for item in items if answers[item - 1] is not GAP]
        if answered and len(items) - len(answered) <= most_gaps:
            sums.append(Fraction(sum(answered) * len(items), len(answered)))
        else:
            sums.append(None)
    return sums


def group_figures(self_answers, self_sums, raters, count, scale_members, item_members, minimum,
                  norms):
    """The figures of a group of `count` raters: `raters` the person's answers and sums;
    `scale_members[s]` and `item_members[i]` the raters (indices) counted in each figure."""
    figures = {"n": count, "sums": [], "bands": [], "lowest": [], "highest": [],
               "scale_n": [], "prorated": [], "items": [], "member_sums": []}
    for scale in range(6):
        members = scale_members[scale]
        shown = len(members) >= max(1, minimum)
        sums = [raters[at][1][scale] for at in members]
        figures["scale_n"].append(len(members) if shown else None)
        figures["member_sums"].append(sums if shown else None)
        if shown:
            mean = sum(sums) / len(sums)
            figures["sums"].append(mean)
            figures["bands"].append(band(float(mean), norms[12 + 2 * scale],
                                         norms[13 + 2 * scale]))
            figures["lowest"].append(min(sums))
            figures["highest"].append(max(sums))
            figures["prorated"].append(sum(
                1 for at in members
                if any(raters[at][0][item - 1] is GAP for item in SCALE_KEY[scale])))
        else:
            for name in ("sums", "bands", "lowest", "highest", "prorated"):
                figures[name].append(None)
    pairs = equal = gaps = 0
    for item in range(36):
        members = item_members[item]
        shown = len(members) >= max(1, minimum)
        figures["items"].append(shown)
        if not shown or self_answers[item] is GAP:
            continue
        answers = [raters[at][0][item] for at in members]
        pairs += len(answers)
        equal += sum(1 for answer in answers if answer == self_answers[item])
        if abs(len(answers) * self_answers[item] - sum(answers)) >= len(answers):
            gaps += 1
    figures["agreement"] = percent_half_up(equal, pairs) if pairs else None
    figures["gaps"] = gaps
    # How much they agree: over each scale's items whose mean is shown.
    figures["rwg"] = [rwg(len(items), [[raters[at][0][item - 1] for at in item_members[item - 1]]
                                       for item in items if figures["items"][item - 1]])
                      for items in SCALE_KEY]
    missing = [f"SE{scale + 1}" for scale in range(6) if self_sums[scale] is None]
    missing += [f"FE{scale + 1}" for scale in range(6) if figures["sums"][scale] is None]
    figures["r_means"] = figures["r_means_exact"] = figures["r_means_error"] = None
    if missing:
        figures["r"] = None
        figures["r_error"] = ("no r or r_means without all twelve sums "
                              f"(none for {', '.join(missing)})")
    else:
        figures["r"] = correlation(self_sums, figures["sums"])
        figures["r_error"] = None if figures["r"] is not None else \
            "Invalid floating point operation"
        # Each mean a sum over its scale's items: the self's of its answered items, the others'
        # the mean of each rater's.
        self_means = [self_sums[s] / len(SCALE_KEY[s]) for s in range(6)]
        other_means = [figures["sums"][s] / len(SCALE_KEY[s]) for s in range(6)]
        figures["r_means_exact"] = exact_correlation(self_means, other_means)
        figures["r_means"] = correlation(self_means, other_means)
        if figures["r_means"] is None:
            figures["r_means_error"] = "r_means: Invalid floating point operation"
    return figures


def check_means(value, text, figures, who):
    """r_means and its text with two decimals: both empty where it is undefined."""
    if figures["r_means"] is None:
        check(value == "" and text == "", f"{who} has r_means {value!r} {text!r}")
    else:
        close(float(value), figures["r_means"], f"{who} r_means", relative=1e-13)
        check(two_decimals_fit(text, figures["r_means_exact"]), f"{who} r_means_text {text!r}")


def shown_number(text, value, what):
    """A figure as a table writes it: empty when not shown, else the double of the value."""
    if value is None:
        check(text == "", f"{what}: {text!r}, expected no value")
    else:
        check(text != "" and float(text) == float(value),
              f"{what}: {text!r}, expected {float(value)!r}")


def check_group(cells, figures, who):
    """sums, bands, lowest, highest and r, as both tables write them."""
    for scale in range(6):
        shown_number(cells[scale], figures["sums"][scale], f"{who} sum {scale + 1}")
        shown_number(cells[6 + scale], figures["bands"][scale], f"{who} band {scale + 1}")
        shown_number(cells[12 + scale], figures["lowest"][scale], f"{who} lowest {scale + 1}")
        shown_number(cells[18 + scale], figures["highest"][scale], f"{who} highest {scale + 1}")
    if figures["r"] is None:
        check(cells[24] == "", f"{who} has no r")
    else:
        close(float(cells[24]), figures["r"], f"{who} r", relative=1e-13)


def person_figures(self_answers, ratings, names, most_gaps, norms):
    """Everything the tables show of one person: ratings as (key, answers)."""
    self_sums = sheet(self_answers, most_gaps)
    raters = [(answers, sheet(answers, most_gaps), key) for key, answers in ratings]
    by_key = {}
    for at, (_, _, key) in enumerate(raters):
        by_key.setdefault(key, []).append(at)
    shown, withheld = [], []
    for key in sorted(by_key, key=lambda k: names[k][0]):
        count = len(by_key[key])
        (shown if count >= MINIMUMS[key] else withheld).append(key)
    result = {"self": self_sums, "withheld": [(key, len(by_key[key])) for key in withheld],
              "perspectives": [], "counted": sum(len(by_key[key]) for key in shown)}
    all_scales = [[] for _ in range(6)]
    all_items = [[] for _ in range(36)]
    for key in shown:
        members = by_key[key]
        scale_members = [[at for at in members if raters[at][1][scale] is not None]
                         for scale in range(6)]
        item_members = [[at for at in members if raters[at][0][item] is not GAP]
                        for item in range(36)]
        figures = group_figures(self_answers, self_sums, raters, len(members), scale_members,
                                item_members, MINIMUMS[key], norms)
        result["perspectives"].append((key, figures))
        for scale in range(6):
            if figures["sums"][scale] is not None:
                all_scales[scale] += scale_members[scale]
        for item in range(36):
            if figures["items"][item]:
                all_items[item] += item_members[item]
    result["others"] = None
    if result["counted"] >= GENERAL:
        result["others"] = group_figures(self_answers, self_sums, raters, result["counted"],
                                         all_scales, all_items, GENERAL, norms)
    # Which answers (rater, item) some shown figure takes: every answer of a rater counted in a
    # shown scale (its sum) or item, of a perspective; "all others" takes only from those.
    taken = set()
    for key, figures in result["perspectives"]:
        for at in by_key[key]:
            for scale in range(6):
                if figures["sums"][scale] is not None and raters[at][1][scale] is not None:
                    taken.update((at, item - 1) for item in SCALE_KEY[scale])
            for item in range(36):
                if figures["items"][item] and raters[at][0][item] is not GAP:
                    taken.add((at, item))
    result["taken"] = taken
    result["shown keys"] = shown
    return result


def write_tables(folder, persons, rater_rows):
    self_path = Path(folder, "selbst.csv")
    other_path = Path(folder, "fremd.csv")

    def cell(answer, generator_bit):
        if answer is GAP:
            return "-9" if generator_bit else ""
        return str(answer)

    with self_path.open("w", newline="") as file:
        writer = csv.writer(file, delimiter=";", lineterminator="\r\n")
        writer.writerow(["id"] + [f"SE{i}" for i in range(1, 37)])
        for person, answers in persons:
            writer.writerow([person] + [cell(a, i % 2) for i, a in enumerate(answers)])
    with other_path.open("w", newline="") as file:
        writer = csv.writer(file, delimiter=";", lineterminator="\r\n")
        writer.writerow(["id", "Perspektive"] + [f"FE{i}" for i in range(1, 37)])
        for person, perspective, answers, readable in rater_rows:
            cells = [cell(a, i % 2) for i, a in enumerate(answers)]
            if not readable:
                cells[5] = "7"
            writer.writerow([person, perspective] + cells)
    return self_path, other_path


def options(self_path, other_path, most_gaps):
    return ["--decimal-point", "--self", str(self_path), "--other", str(other_path), "--raters",
            "--perspective", "Perspektive", "--min-raters", "Vorgesetzte/r=1", "--missing",
            "prorate", "--missing-codes", "-9", "--max-missing", str(most_gaps)]


def score(program, norms_path, folder, self_path, other_path, most_gaps):
    main_path = Path(folder, "main.csv")
    persp_path = Path(folder, "persp.csv")
    items_path = Path(folder, "items.csv")
    run = subprocess.run(
        [program, "--norms", str(norms_path), *options(self_path, other_path, most_gaps), "-o",
         str(main_path), "--perspectives", str(persp_path), "--item-analysis", str(items_path)],
        capture_output=True, text=True)
    return run, main_path.read_text(), persp_path.read_text(), items_path.read_text()


def icc_columns(items_text):
    """The FE scale rows' icc1 and icc1k, as written."""
    table = list(csv.reader(items_text.splitlines()))
    check(table[0][11:] == ["icc1", "icc1k", "note"], f"item analysis header {table[0]}")
    return [row[11:13] for row in table[1:] if row[0] == "FE" and row[6] == ""]


def icc_text(items_text):
    return "\n".join(",".join(row) for row in icc_columns(items_text))


def check_icc(items_text, described):
    """ICC(1) and ICC(1,k) of each FE scale: the sums of the raters behind "all others", of
    the persons with two of them or more."""
    written = icc_columns(items_text)
    check(len(written) == 6, f"{len(written)} FE scale rows")
    table = list(csv.reader(items_text.splitlines()))
    notes = [row[13] for row in table[1:] if row[6] == "" and row[0] == "FE"]
    for scale, (single_text, average_text) in enumerate(written):
        persons = [others["member_sums"][scale] for _, others in described
                   if others["member_sums"][scale] is not None and
                   len(others["member_sums"][scale]) >= 2]
        check(len(persons) > 30, f"ICC of scale {scale + 1} over only {len(persons)} persons")
        single, average = icc(persons)
        for text, value, name in ((single_text, single, "icc1"), (average_text, average, "icc1k")):
            if value is None:
                check(text == "", f"{name} of scale {scale + 1}: {text!r}, expected empty")
            else:
                check(text != "", f"{name} of scale {scale + 1} is empty, expected {float(value)}")
                if text:
                    close(float(text), float(value), f"{name} of scale {scale + 1}",
                          relative=1e-13)
        check(("ICC" in notes[scale]) == (average is None), f"FE scale {scale + 1} note "
                                                           f"{notes[scale]!r}")


def check_group_outputs(program, norms_path, folder, self_path, other_path, most_gaps, described,
                        rater_sums):
    """--summary against the persons with "all others" (their SE sums and the others' means,
    each scale over those that have it), --make-norms against the persons' SE sums and every
    counted rater's own sums."""
    summary_path = Path(folder, "summary.csv")
    norms_out = Path(folder, "made.txt")
    subprocess.run([program, "--norms", str(norms_path),
                    *options(self_path, other_path, most_gaps), "-o", str(Path(folder, "x.csv")),
                    "--summary", str(summary_path)], capture_output=True, text=True)
    made = subprocess.run([program, "--make-norms", str(norms_out),
                           *options(self_path, other_path, most_gaps)],
                          capture_output=True, text=True)
    rows = {row[0]: row for row in csv.reader(summary_path.read_text().splitlines())}
    for scale in range(6):
        for name, values in ((f"se_sum_{scale + 1}", [self_sums[scale] for self_sums, _ in described
                                                      if self_sums[scale] is not None]),
                             (f"fe_sum_{scale + 1}", [others["sums"][scale]
                                                      for _, others in described
                                                      if others["sums"][scale] is not None])):
            row = rows[name]
            check(int(row[1]) == len(values), f"summary {name} n {row[1]}, expected {len(values)}")
            close(float(row[2]), float(sum(values) / len(values)), f"summary {name} mean")
            close(float(row[3]), exact_deviation(values), f"summary {name} sd")
    check(int(rows["prorated_profiles"][1]) == sum(
        1 for self_sums, others in described if others["any prorated"]),
          f"summary prorated_profiles {rows['prorated_profiles']}")
    check("with prorated scales" in made.stderr, f"--make-norms said: {made.stderr}")
    made_norms = [float(value) for value in norms_out.read_text().split()]
    se_values = [[self_sums[scale] for self_sums, _ in described if self_sums[scale] is not None]
                 for scale in range(6)]
    fe_values = [[sums[scale] for sums in rater_sums if sums[scale] is not None]
                 for scale in range(6)]
    for pair, values in enumerate(se_values + fe_values):
        close(made_norms[2 * pair], float(sum(values) / len(values)), f"made norm mean {pair + 1}")
        close(made_norms[2 * pair + 1], exact_deviation(values), f"made norm sd {pair + 1}")


def answers_with_gaps(generator, base, share):
    return [GAP if generator.random() < share else
            min(4, max(1, a + generator.choice([-2, -1, 0, 0, 1]))) for a in base]


def main():
    program, examples = sys.argv[1:3]
    norms_path = Path(examples, "normen-dezimalpunkt.txt")
    norms = [float(line) for line in norms_path.read_text().split()]
    generator = random.Random(3201)
    persons = []
    rater_rows = []
    for number in range(1, 241):
        person = f"P{number:03d}"
        base = [generator.randint(1, 4) for _ in range(36)]
        self_answers = [GAP if generator.random() < 0.03 else a for a in base]
        persons.append((person, self_answers))
        for _ in range(generator.randint(1, 9)):
            perspective = generator.choice(PERSPECTIVES)
            rater_rows.append((person, perspective, answers_with_gaps(generator, base, 0.06),
                               generator.random() > 0.03))
    generator.shuffle(rater_rows)
    for most_gaps in (0, 1):
        check_run(program, norms_path, norms, persons, rater_rows, most_gaps, generator)
    if failures:
        print("\n".join(failures[:40]))
        sys.exit(1)
    print(f"{len(persons)} persons with {len(rater_rows)} ratings, 0 and 1 gaps allowed, agree "
          "with the reference, and no answer that no shown figure takes changes what is shown")


def check_run(program, norms_path, norms, persons, rater_rows, most_gaps, generator):
    before = len(failures)
    names = {}
    for _, perspective, _, readable in rater_rows:
        if readable and perspective.casefold() not in names:
            names[perspective.casefold()] = (len(names), perspective)
    ratings_of = {}
    rows_of = {}
    unread = {}
    for at, (person, perspective, answers, readable) in enumerate(rater_rows):
        if readable:
            ratings_of.setdefault(person, []).append((perspective.casefold(), answers))
            rows_of.setdefault(person, []).append(at)
        else:
            unread[person] = unread.get(person, 0) + 1
    with tempfile.TemporaryDirectory() as folder:
        self_path, other_path = write_tables(folder, persons, rater_rows)
        run, main_text, persp_text, items_text = score(program, norms_path, folder, self_path,
                                                       other_path, most_gaps)
        check(run.returncode == 1, f"scoring ended with {run.returncode}: {run.stderr[-300:]}")
        main_table = list(csv.reader(main_text.splitlines()))
        persp_table = list(csv.reader(persp_text.splitlines()))
        header = main_table[0]
        check(header[38:] == ["r", "r_text", "r_means", "r_means_text", "agreement_percent",
                              "items_with_gap", "se_missing"] +
              [f"fe_n_{s}" for s in range(1, 7)] + ["prorated"] +
              [f"rwg_{s}" for s in range(1, 7)] + ["withheld", "error"],
              f"main header {header[38:]}")
        rows = {row[0]: row for row in main_table[1:]}
        expected_persp = []
        described = []
        rater_sums = []
        changed_rows = list(rater_rows)
        for person, self_answers in persons:
            ratings = ratings_of.get(person, [])
            if not ratings and person not in unread:
                continue
            expected = person_figures(self_answers, ratings, names, most_gaps, norms)
            row = rows.get(person)
            check(row is not None, f"{person} has no row")
            if row is None:
                continue
            check_person(row, person, self_answers, expected, unread.get(person, 0), names)
            if expected["others"] is not None:
                for key, figures in expected["perspectives"]:
                    expected_persp.append((person, names[key][1], figures))
                self_sums = expected["self"]
                described.append((self_sums, expected["others"]))
                expected["others"]["any prorated"] = (
                    any(self_sums[s] is not None and
                        any(self_answers[i - 1] is GAP for i in SCALE_KEY[s]) for s in range(6))
                    or any(any(figures["prorated"][s] for s in range(6)
                               if figures["prorated"][s] is not None)
                           for _, figures in expected["perspectives"]))
                rater_sums += [sheet(answers, most_gaps) for key, answers in ratings
                               if key in expected["shown keys"]]
            # The changes no shown figure may see.
            for index, at in enumerate(rows_of.get(person, [])):
                who, perspective, answers, readable = changed_rows[at]
                key = perspective.casefold()
                if key not in expected["shown keys"]:
                    changed = [GAP if generator.random() < 0.2 else generator.randint(1, 4)
                               for _ in range(36)]
                else:
                    changed = [a if a is GAP or (index, item) in expected["taken"]
                               else generator.choice([v for v in range(1, 5) if v != a])
                               for item, a in enumerate(answers)]
                changed_rows[at] = (who, perspective, changed, readable)
        check(len(persp_table) - 1 == len(expected_persp),
              f"{len(persp_table) - 1} perspective rows, expected {len(expected_persp)}")
        for row, (person, name, figures) in zip(persp_table[1:], expected_persp):
            who = f"{person} {name}"
            check(row[:3] == [person, name, str(figures["n"])], f"perspective row {row[:3]}")
            check_group(row[3:28], figures, who)
            check_means(row[28], row[29], figures, who)
            shown_number(row[30], figures["agreement"], f"{who} agreement")
            for scale in range(6):
                shown_number(row[31 + scale], figures["scale_n"][scale], f"{who} n {scale + 1}")
        check_group_outputs(program, norms_path, folder, self_path, other_path, most_gaps,
                            described, rater_sums)
        check_icc(items_text, described)
        changes = sum(1 for old, new in zip(rater_rows, changed_rows) if old[2] != new[2])
        check(changes > 50, f"only {changes} ratings changed")
        self_path, other_path = write_tables(folder, persons, changed_rows)
        _, changed_main, changed_persp, changed_items = score(program, norms_path, folder,
                                                              self_path, other_path, most_gaps)
        for what, old, new in (("main table", main_text, changed_main),
                               ("perspectives' table", persp_text, changed_persp),
                               ("raters' ICC", icc_text(items_text), icc_text(changed_items))):
            if old != new:
                lines = [f"{a}\n    became {b}" for a, b in
                         zip(old.splitlines(), new.splitlines()) if a != b]
                check(False, f"the {what} changed with answers no shown figure takes: "
                             f"{lines[:2]}")
    failures[before:] = [f"{most_gaps} gaps: {failure}" for failure in failures[before:]]


def check_person(row, person, self_answers, expected, unread, names):
    self_sums = expected["self"]
    check(int(row[1]) == expected["counted"], f"{person} n_raters {row[1]}")
    for scale in range(6):
        shown_number(row[2 + scale], self_sums[scale], f"{person} SE sum {scale + 1}")
        self_band = None if self_sums[scale] is None else \
            band(float(self_sums[scale]), norms_of_se[2 * scale], norms_of_se[2 * scale + 1])
        shown_number(row[8 + scale], self_band, f"{person} SE band {scale + 1}")
    check(int(row[44]) == sum(1 for a in self_answers if a is GAP), f"{person} se_missing")
    check(row[58] == "; ".join(f"{names[key][1]}: {count} < {MINIMUMS[key]}"
                               for key, count in expected["withheld"]),
          f"{person} withheld {row[58]!r}")
    prorated = [f"SE{s + 1}" for s in range(6)
                if self_sums[s] is not None and
                any(self_answers[i - 1] is GAP for i in SCALE_KEY[s])]
    notes = []
    others = expected["others"]
    if others is None:
        check(all(cell == "" for cell in row[14:44] + row[45:51] + row[52:58]),
              f"{person} has FE figures")
        counted = expected["counted"]
        notes.append(f"only {counted} rater{'' if counted == 1 else 's'} counted, fewer than "
                     f"{GENERAL}")
    else:
        check_group(row[14:39], others, person)
        if others["r"] is not None:
            check(abs(float(row[39]) - others["r"]) <= 0.005 + 1e-12, f"{person} r_text")
        else:
            notes.append(others["r_error"])
        check_means(row[40], row[41], others, person)
        if others["r_means_error"]:
            notes.append(others["r_means_error"])
        shown_number(row[42], others["agreement"], f"{person} agreement")
        if others["agreement"] is None:
            notes.append("no agreement: no item answered by the self has a mean shown")
        check(int(row[43]) == others["gaps"], f"{person} items_with_gap {row[43]}")
        for scale in range(6):
            shown_number(row[45 + scale], others["scale_n"][scale], f"{person} n {scale + 1}")
            if others["prorated"][scale]:
                prorated.append(f"FE{scale + 1} ({others['prorated'][scale]})")
            shown_number(row[52 + scale], others["rwg"][scale], f"{person} rwg_{scale + 1}")
    check(row[51] == " ".join(prorated), f"{person} prorated {row[51]!r}, expected {prorated}")
    if unread:
        notes.append(f"{unread} rating{'' if unread == 1 else 's'} could not be read and "
                     f"{'is' if unread == 1 else 'are'} left out")
    check(row[59] == "; ".join(notes), f"{person} error {row[59]!r}, expected {notes}")


norms_of_se = [float(line) for line in
               Path(sys.argv[2], "normen-dezimalpunkt.txt").read_text().split()][:12]
main()
