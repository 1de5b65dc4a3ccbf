#!/usr/bin/env python3
"""tiral-score --change on random waves, against a computation of its own.

Two programmes, each measured twice and each wave scored by tiral-score as a user scores it:
one sheet of each assessment per person with unanswered items prorated, against a norm set
without groups; and several raters per person (1 to 6 each time, so that the count changes),
prorated too, the later wave scored against a norm set with groups by a column of the self
table, whose norm_group the comparison takes. In both, some persons are measured only once and
some rows are error rows (an answer that cannot be read, a person without ratings).

Every column of the comparison and every figure of --change-summary is worked out here from the
two tables and the norm set, with exact fractions: the change, SE_diff = SD·√((1 − rel)·(1/k₁ +
1/k₂)) and the RCI to 50 digits, reliable against z = Φ⁻¹(1 − (1 − P/100)/2) from
statistics.NormalDist, at 95 and at 80 percent. Then the rows of both tables shuffled, and the
earlier table as an SPSS data file where the build writes them, must give the same output byte
for byte.

Usage: change_reference_test.py TIRAL_SCORE
"""
import csv
import random
import subprocess
import sys
import tempfile
from decimal import Decimal, getcontext
from fractions import Fraction
from pathlib import Path
from statistics import NormalDist

from reference_rules import check, close, failures, to_decimal

getcontext().prec = 50

SCALES = range(1, 7)
GROUPS = ["Fuehrung", "Team"]
BAD = "7"  # no answer: the row is an error row


def answers(rng, gaps):
    """36 answers, some of them left out (at most one per scale's worth) when `gaps`."""
    values = [str(rng.randint(1, 4)) for _ in range(36)]
    if gaps:
        for _ in range(rng.choice([0, 0, 1, 2, 3])):
            values[rng.randrange(36)] = ""
    return values


def norm_set(rng, path, groups):
    """A norm set by hand: random means, SDs and reliabilities, reliability 0 among them."""
    lines = ["# written by the reference test",
             "group,assessment,scale,n,mean,sd,reliability,distribution"]
    norms = {}
    for group in groups:
        for assessment in ["SE", "FE"]:
            for scale in SCALES:
                mean = rng.randint(200, 340) / 10
                sd = rng.randint(15, 60) / 10
                reliability = rng.choice([0, 0.5, 0.7, 0.75, 0.8, 0.85, 0.9, 0.93])
                norms[(group.casefold(), assessment, scale)] = (sd, reliability)
                lines.append(f"{group},{assessment},{scale},,{mean!r},{sd!r},{reliability!r},")
    Path(path).write_text("\n".join(lines) + "\n", encoding="utf-8")
    return norms


def wave_plain(rng, folder, name, ids):
    """A survey table of `ids`: each person's SE and FE answers, some unreadable."""
    header = ["Kennung"] + [f"SE{item:02}" for item in range(1, 37)] + \
        [f"FE{item:02}" for item in range(1, 37)]
    errors = set()
    rows = []
    for person in ids:
        se = answers(rng, True)
        fe = answers(rng, True)
        if rng.random() < 0.08:
            se[rng.randrange(36)] = BAD
            errors.add(person)
        rows.append([person] + se + fe)
    path = Path(folder, name)
    with open(path, "w", newline="", encoding="utf-8") as file:
        csv.writer(file, delimiter=";").writerows([header] + rows)
    return path, errors


def wave_raters(rng, folder, name, ids, raters):
    """A self table with a role column and an others' table with raters[person] ratings each (0:
    none, the person's row an error row)."""
    self_header = ["Kennung", "Rolle"] + [str(item) for item in range(1, 37)]
    other_header = ["Kennung", "Perspektive"] + [f"item_{item:02}" for item in range(1, 37)]
    self_rows = []
    other_rows = []
    errors = set()
    for person in ids:
        self_rows.append([person, rng.choice(GROUPS)] + answers(rng, True))
        if raters[person] == 0:
            errors.add(person)
        for _ in range(raters[person]):
            other_rows.append([person, rng.choice(["Kolleg/in", "Mitarbeiter/in"])] +
                              answers(rng, True))
    rng.shuffle(other_rows)
    self_path = Path(folder, name + "-selbst.csv")
    other_path = Path(folder, name + "-fremd.csv")
    for path, rows in ((self_path, [self_header] + self_rows),
                       (other_path, [other_header] + other_rows)):
        with open(path, "w", newline="", encoding="utf-8") as file:
            csv.writer(file, delimiter=",").writerows(rows)
    return self_path, other_path, errors


def run(arguments, expected_status):
    done = subprocess.run(arguments, capture_output=True, text=True, check=False)
    check(done.returncode == expected_status,
          f"{' '.join(map(str, arguments))}: exit {done.returncode}, expected {expected_status}: "
          f"{done.stderr}")
    return done


def read_table(path):
    with open(path, newline="", encoding="utf-8-sig") as file:
        return list(csv.DictReader(file))


def number(text):
    return None if text == "" else Fraction(float(text))


def z_of(percent):
    return Decimal(NormalDist().inv_cdf(1 - (1 - percent / 100) / 2))


def expected_rows(earlier_path, later_path, norms, grouped, raters_run, errors, z):
    """Every person of either table, in the byte order of the sources, with what the comparison
    must say of them."""
    earlier = {row["source"]: row for row in read_table(earlier_path)}
    later = {row["source"]: row for row in read_table(later_path)}
    rows = []
    for source in sorted(set(earlier) | set(later), key=lambda text: text.encode()):
        if source not in later:
            rows.append((source, None, f"only in the earlier table ({earlier_path})"))
            continue
        if source not in earlier:
            rows.append((source, None, f"only in the later table ({later_path})"))
            continue
        if source in errors["earlier"] or source in errors["later"]:
            rows.append((source, None, "error row"))
            continue
        group = later[source]["norm_group"].casefold() if grouped else ""
        figures = {}
        for sheet in ["se", "fe"]:
            k_earlier = int(earlier[source]["n_raters"]) if raters_run and sheet == "fe" else 1
            k_later = int(later[source]["n_raters"]) if raters_run and sheet == "fe" else 1
            for scale in SCALES:
                before = number(earlier[source][f"{sheet}_sum_{scale}"])
                after = number(later[source][f"{sheet}_sum_{scale}"])
                sd, reliability = norms[(group, sheet.upper(), scale)]
                change = None if before is None or after is None else after - before
                rci = reliable = None
                if change is not None:
                    variance = (Fraction(sd) ** 2 * (1 - Fraction(reliability)) *
                                (Fraction(1, k_earlier) + Fraction(1, k_later)))
                    rci = to_decimal(change) / to_decimal(variance).sqrt()
                    reliable = 1 if rci > z else -1 if rci < -z else 0
                figures[(sheet, scale)] = (before, after, change, rci, reliable)
        rows.append((source, {"figures": figures, "earlier": earlier[source],
                              "later": later[source], "group": later[source].get("norm_group")},
                     ""))
    return rows


def compare(output_path, rows, grouped, z, what):
    table = read_table(output_path)
    check([row["source"] for row in table] == [row[0] for row in rows],
          f"{what}: the sources {[row['source'] for row in table]}, expected "
          f"{[row[0] for row in rows]}")
    for got, (source, person, error) in zip(table, rows):
        if person is None:
            figures = [value for name, value in got.items() if name not in ("source", "error")]
            check(all(value == "" for value in figures), f"{what} {source}: figures in an error row")
            if error == "error row":
                check(got["error"].startswith("an error row in the "),
                      f"{what} {source}: error {got['error']!r}")
            else:
                check(got["error"] == error, f"{what} {source}: error {got['error']!r}, "
                                             f"expected {error!r}")
            continue
        check(got["error"] == "", f"{what} {source}: error {got['error']!r}")
        if grouped:
            check(got["norm_group"].casefold() == person["group"].casefold(),
                  f"{what} {source}: norm_group {got['norm_group']!r}")
        for (sheet, scale), (before, after, change, rci, reliable) in person["figures"].items():
            place = f"{what} {source} {sheet} scale {scale}"
            for name, expected in (("earlier", before), ("later", after)):
                check(number(got[f"{sheet}_{name}_{scale}"]) == expected,
                      f"{place}: {name} {got[f'{sheet}_{name}_{scale}']!r}, expected {expected}")
            if change is None:
                for name in ("change", "rci", "reliable"):
                    check(got[f"{sheet}_{name}_{scale}"] == "", f"{place}: {name} not empty")
                continue
            # The difference of two doubles, rounded once: the double nearest the exact one.
            check(float(got[f"{sheet}_change_{scale}"]) == float(change),
                  f"{place}: change {got[f'{sheet}_change_{scale}']}, expected {float(change)!r}")
            close(float(got[f"{sheet}_rci_{scale}"]), float(rci), f"{place}: rci")
            if abs(rci.copy_abs() - z) > Decimal("1e-12"):
                check(got[f"{sheet}_reliable_{scale}"] == str(reliable),
                      f"{place}: reliable {got[f'{sheet}_reliable_{scale}']!r}, expected "
                      f"{reliable} (rci {rci:.6})")
        for name, column in (("r", "r"), ("agreement", "agreement_percent")):
            for wave in ("earlier", "later"):
                expected = number(person[wave][column])
                check(number(got[f"{name}_{wave}"]) == expected,
                      f"{what} {source}: {name}_{wave} {got[f'{name}_{wave}']!r}")


def compare_summary(summary_path, rows, z, what):
    table = read_table(summary_path)
    check(len(table) == 12, f"{what}: {len(table)} summary rows")
    for got in table:
        sheet = got["assessment"].lower()
        scale = int(got["scale"])
        changes = [person["figures"][(sheet, scale)] for _, person, _ in rows if person]
        values = [change for _, _, change, _, _ in changes if change is not None]
        place = f"{what} summary {sheet} {scale}"
        check(int(got["n"]) == len(values), f"{place}: n {got['n']}, expected {len(values)}")
        mean = sum(values, Fraction(0)) / len(values) if values else None
        if mean is None:
            check(got["mean_change"] == "", f"{place}: mean not empty")
        else:
            close(float(got["mean_change"]), float(mean), f"{place}: mean_change")
        if len(values) >= 2:
            variance = sum((value - mean) ** 2 for value in values) / (len(values) - 1)
            sd = to_decimal(variance).sqrt()
            close(float(got["sd_change"]), float(sd), f"{place}: sd_change")
            if variance != 0:
                close(float(got["d_z"]), float(to_decimal(mean) / sd), f"{place}: d_z")
            else:
                check(got["d_z"] == "", f"{place}: d_z of no spread")
        else:
            check(got["sd_change"] == "" and got["d_z"] == "", f"{place}: sd of one")
        directions = [reliable for _, _, _, _, reliable in changes if reliable is not None]
        for column, direction in (("reliably_higher", 1), ("unchanged", 0), ("reliably_lower", -1)):
            check(int(got[column]) == directions.count(direction),
                  f"{place}: {column} {got[column]}, expected {directions.count(direction)}")


def shuffled_copy(path, target, rng):
    lines = Path(path).read_text(encoding="utf-8").splitlines(keepends=True)
    body = lines[1:]
    rng.shuffle(body)
    Path(target).write_text(lines[0] + "".join(body), encoding="utf-8")


def check_orders(program, folder, earlier, later, norms_path, extra, rng, what):
    """The same output with the rows of both tables shuffled, and from an SPSS earlier table."""
    first = Path(folder, "sorted-out.csv")
    run([program, "--change", earlier, later, "--norms", norms_path, *extra, "-o", first], 1)
    shuffled_earlier = Path(folder, "shuffled-earlier.csv")
    shuffled_later = Path(folder, "shuffled-later.csv")
    shuffled_copy(earlier, shuffled_earlier, rng)
    shuffled_copy(later, shuffled_later, rng)
    second = Path(folder, "shuffled-out.csv")
    run([program, "--change", shuffled_earlier, shuffled_later, "--norms", norms_path, *extra,
         "-o", second], 1)
    # The error texts name the tables; everything else must be the same byte for byte.
    renamed = second.read_text(encoding="utf-8").replace(str(shuffled_earlier), str(earlier))
    renamed = renamed.replace(str(shuffled_later), str(later))
    check(renamed == first.read_text(encoding="utf-8"), f"{what}: shuffled rows, other output")
    mixed = Path(folder, "mixed-out.csv")
    run([program, "--change", earlier, shuffled_later, "--norms", norms_path, *extra, "-o", mixed],
        1)
    renamed = mixed.read_text(encoding="utf-8").replace(str(shuffled_later), str(later))
    check(renamed == first.read_text(encoding="utf-8"), f"{what}: one table shuffled, other output")


def plain_programme(program, folder, rng):
    ids = [f"P{number:03}" for number in range(1, 151)]
    rng.shuffle(ids)
    earlier_ids = [person for person in ids if rng.random() < 0.93]
    later_ids = [person for person in ids if person not in earlier_ids or rng.random() < 0.93]
    norms_path = Path(folder, "plain-set.csv")
    norms = norm_set(rng, norms_path, [""])
    errors = {}
    tables = {}
    for wave, wave_ids in (("earlier", earlier_ids), ("later", later_ids)):
        answers_path, errors[wave] = wave_plain(rng, folder, f"plain-{wave}.csv", wave_ids)
        tables[wave] = Path(folder, f"plain-{wave}-result.csv")
        run([program, "--norms", norms_path, "--table", answers_path, "--id", "Kennung",
             "--missing", "prorate", "-o", tables[wave]], 1)
    for percent in (95, 80):
        output = Path(folder, f"plain-{percent}.csv")
        summary = Path(folder, f"plain-{percent}-summary.csv")
        run([program, "--change", tables["earlier"], tables["later"], "--norms", norms_path,
             "--confidence", str(percent), "-o", output, "--change-summary", summary], 1)
        z = z_of(percent)
        rows = expected_rows(tables["earlier"], tables["later"], norms, False, False, errors, z)
        check(sum(1 for row in rows if row[1] is None) >= 10, "plain: too few error rows")
        compare(output, rows, False, z, f"plain at {percent}")
        compare_summary(summary, rows, z, f"plain at {percent}")
    check_orders(program, folder, tables["earlier"], tables["later"], norms_path, [], rng, "plain")
    sav = Path(folder, "plain-earlier-result.sav")
    written = subprocess.run([program, "--norms", norms_path, "--table",
                              Path(folder, "plain-earlier.csv"), "--id", "Kennung", "--missing",
                              "prorate", "-o", sav], capture_output=True, check=False)
    if written.returncode == 1:
        # The SPSS tables are in the order scored, not sorted: with a shuffled CSV table beside
        # one, the SPSS table's figures are held and the CSV table's rows read again where they
        # stand; of two SPSS tables both are held.
        later_sav = Path(folder, "plain-later-result.sav")
        run([program, "--norms", norms_path, "--table", Path(folder, "plain-later.csv"), "--id",
             "Kennung", "--missing", "prorate", "-o", later_sav], 1)
        shuffled_earlier = Path(folder, "shuffled-earlier.csv")
        shuffled_later = Path(folder, "shuffled-later.csv")
        for first, second in ((sav, tables["later"]), (sav, shuffled_later),
                              (shuffled_earlier, later_sav), (sav, later_sav)):
            from_sav = Path(folder, "from-sav.csv")
            run([program, "--change", first, second, "--norms", norms_path, "-o", from_sav], 1)
            renamed = from_sav.read_text(encoding="utf-8")
            for path, table in ((first, tables["earlier"]), (second, tables["later"])):
                renamed = renamed.replace(str(path), str(table))
            check(renamed == Path(folder, "sorted-out.csv").read_text(encoding="utf-8"),
                  f"plain: {Path(first).name} and {Path(second).name}, other output")


def raters_programme(program, folder, rng):
    ids = [f"R{number:03}" for number in range(1, 121)]
    earlier_ids = [person for person in ids if rng.random() < 0.92]
    later_ids = [person for person in ids if person not in earlier_ids or rng.random() < 0.92]
    counts = {wave: {person: rng.choice([0] + [1, 2, 3, 4, 5, 6] * 4) for person in ids}
              for wave in ("earlier", "later")}
    check(sum(counts["earlier"][person] != counts["later"][person] for person in ids) > 50,
          "raters: too few counts changed")
    norms_path = Path(folder, "raters-set.csv")
    norms = norm_set(rng, norms_path, GROUPS)
    errors = {}
    tables = {}
    for wave, wave_ids in (("earlier", earlier_ids), ("later", later_ids)):
        self_path, other_path, errors[wave] = wave_raters(rng, folder, f"raters-{wave}", wave_ids,
                                                          counts[wave])
        tables[wave] = Path(folder, f"raters-{wave}-result.csv")
        run([program, "--norms", norms_path, "--self", self_path, "--other", other_path,
             "--id", "Kennung", "--raters", "--min-raters", "1", "--missing", "prorate",
             "--norm-group-column", "Rolle", "-o", tables[wave]], 1)
    z = z_of(95)
    output = Path(folder, "raters-95.csv")
    summary = Path(folder, "raters-95-summary.csv")
    run([program, "--change", tables["earlier"], tables["later"], "--norms", norms_path,
         "-o", output, "--change-summary", summary], 1)
    rows = expected_rows(tables["earlier"], tables["later"], norms, True, True, errors, z)
    compare(output, rows, True, z, "raters")
    compare_summary(summary, rows, z, "raters")
    check_orders(program, folder, tables["earlier"], tables["later"], norms_path, [], rng,
                 "raters")


def main():
    program = sys.argv[1]
    rng = random.Random(34)
    with tempfile.TemporaryDirectory() as folder:
        plain_programme(program, folder, rng)
        raters_programme(program, folder, rng)
    for failure in failures[:40]:
        print(failure)
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("every column and the summary as computed here")
    return 0


if __name__ == "__main__":
    sys.exit(main())
