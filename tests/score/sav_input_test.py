#!/usr/bin/env python3
"""tiral-score on SPSS data files written by ReadStat's own command-line tool (readstat), which
shares nothing with the program's reading: each .sav must give the very table its CSV gives.

- a survey export of both assessments (string ids, answers 1..4), as .sav and as compressed .zsav
  named .sav; the two forms of --self and --other with numeric ids; the example's several raters
  per person with their perspectives;
- a survey tool's export: answers coded 0..3 with the window's captions as value labels, -9
  declared missing and system-missing cells, scored with --missing prorate against the CSV of
  the same answers as 1..4 and blanks;
- files that are empty, cut off, damaged or named as the other kind: exit 2 and a message that
  names the file.

Usage: sav_input_test.py TIRAL_SCORE READSTAT EXAMPLES_FOLDER
"""
import json
import random
import subprocess
import sys
import tempfile
from pathlib import Path

CAPTIONS = ["Trifft nicht zu", "Trifft teilweise zu", "Trifft zu", "Trifft voll zu"]
PERSONS = 80
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def write_csv(path, header, rows):
    path.write_text(",".join(header) + "\n" + "".join(",".join(row) + "\n" for row in rows))


def variable(name, numeric, labels=None, missing=None):
    entry = {"type": "NUMERIC" if numeric else "STRING", "name": name}
    if labels:
        entry["categories"] = [{"code": code, "label": label} for code, label in labels]
    if missing:
        entry["missing"] = {"type": "DISCRETE", "values": missing}
    return entry


def to_sav(readstat, csv_path, variables, out_path, as_zsav=False):
    """readstat's conversion of the CSV with the variables' metadata; a .zsav (converted from the
    .sav, as readstat makes none from CSV) is renamed .sav."""
    metadata = csv_path.with_suffix(".json")
    metadata.write_text(json.dumps({"type": "SPSS", "variables": variables}))
    subprocess.run([readstat, str(csv_path), str(metadata), str(out_path)], check=True,
                   capture_output=True)
    if as_zsav:
        compressed = out_path.with_suffix(".zsav")
        subprocess.run([readstat, str(out_path), str(compressed)], check=True, capture_output=True)
        check(compressed.read_bytes().startswith(b"$FL3"), "readstat wrote no .zsav")
        compressed.replace(out_path)
    return out_path


def score(program, *arguments):
    return subprocess.run([program, *arguments], capture_output=True, text=True)


def same_table(program, name, csv_arguments, sav_arguments, least_rows=PERSONS):
    from_csv = score(program, *csv_arguments)
    from_sav = score(program, *sav_arguments)
    check(from_csv.returncode in (0, 1), f"{name}: the CSV scores ({from_csv.stderr.strip()})")
    check(from_sav.returncode == from_csv.returncode,
          f"{name}: exit {from_sav.returncode} instead of {from_csv.returncode} "
          f"({from_sav.stderr.strip()})")
    check(from_sav.stdout == from_csv.stdout and from_csv.stdout.count("\n") > least_rows,
          f"{name}: the .sav gives another table than the CSV")


def item_names(sheet):
    return [f"{sheet}{item:02}" for item in range(1, 37)]


def main():
    program, readstat, examples = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    norms = str(examples / "normen-dezimalpunkt.txt")
    generator = random.Random(26)
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        header = ["id"] + item_names("SE") + item_names("FE")

        # Both assessments, every answer given.
        rows = [[f"P{person:03}"] + [str(generator.randint(1, 4)) for _ in range(72)]
                for person in range(PERSONS)]
        survey_csv = folder / "survey.csv"
        write_csv(survey_csv, header, rows)
        survey_variables = [variable("id", False)] + [variable(name, True) for name in header[1:]]
        for compressed in (False, True):
            sav = to_sav(readstat, survey_csv, survey_variables,
                         folder / f"survey{'-z' if compressed else ''}.sav", compressed)
            same_table(program, f"survey, compressed {compressed}",
                       ["--norms", norms, "--table", str(survey_csv)],
                       ["--norms", norms, "--table", str(sav)])

        # Two forms joined on numeric ids, the external one in another order.
        self_rows = [[str(1000 + person)] + row[1:37] for person, row in enumerate(rows)]
        other_rows = [[str(1000 + person)] + row[37:] for person, row in enumerate(rows)]
        generator.shuffle(other_rows)
        forms = {}
        for form, form_rows in (("self", self_rows), ("other", other_rows)):
            form_header = ["id"] + [f"item{item}" for item in range(1, 37)]
            form_csv = folder / f"{form}.csv"
            write_csv(form_csv, form_header, form_rows)
            forms[form] = (form_csv, to_sav(
                readstat, form_csv,
                [variable("id", True)] + [variable(name, True) for name in form_header[1:]],
                folder / f"{form}.sav"))
        same_table(program, "two forms",
                   ["--norms", norms, "--self", str(forms["self"][0]), "--other",
                    str(forms["other"][0])],
                   ["--norms", norms, "--self", str(forms["self"][1]), "--other",
                    str(forms["other"][1])])

        # The example's several raters per person, with their perspectives as strings.
        raters = {}
        for form, source in (("self", "selbst.csv"), ("raters", "fremd-mehrere.csv")):
            lines = (examples / source).read_text(encoding="utf-8").splitlines()
            delimiter = ";" if ";" in lines[0] else ","
            table = [line.split(delimiter) for line in lines if line]
            texts = 2 if form == "raters" else 1
            form_header = table[0][:texts] + [f"item_{item:02}" for item in range(1, 37)]
            form_csv = folder / f"{form}-examples.csv"
            write_csv(form_csv, form_header, table[1:])
            raters[form] = (form_csv, to_sav(
                readstat, form_csv,
                [variable(name, False) for name in form_header[:texts]] +
                [variable(name, True) for name in form_header[texts:]],
                folder / f"{form}-examples.sav"))
        for options in (["--raters"], ["--raters", "--perspective", "Perspektive"]):
            same_table(program, "raters " + " ".join(options),
                       ["--norms", norms, *options, "--self", str(raters["self"][0]), "--other",
                        str(raters["raters"][0])],
                       ["--norms", norms, *options, "--self", str(raters["self"][1]), "--other",
                        str(raters["raters"][1])], least_rows=6)

        # A survey tool's export: 0..3 with captions as labels, -9 declared missing, empty
        # cells system-missing; the same answers as 1..4 and blanks in the CSV.
        coded_rows, plain_rows = [], []
        for person in range(PERSONS):
            coded, plain = [f"T{person}"], [f"T{person}"]
            for _ in range(72):
                answer = generator.randint(1, 4)
                gap = generator.random()
                if gap < 0.02:
                    coded.append("-9")
                    plain.append("")
                elif gap < 0.04:
                    coded.append("")
                    plain.append("")
                else:
                    coded.append(str(answer - 1))
                    plain.append(str(answer))
            coded_rows.append(coded)
            plain_rows.append(plain)
        coded_csv, plain_csv = folder / "coded.csv", folder / "plain.csv"
        write_csv(coded_csv, header, coded_rows)
        write_csv(plain_csv, header, plain_rows)
        labels = [(code, caption) for code, caption in enumerate(CAPTIONS)] + [(-9, "keine Angabe")]
        coded_sav = to_sav(readstat, coded_csv,
                           [variable("id", False)] +
                           [variable(name, True, labels, [-9]) for name in header[1:]],
                           folder / "coded.sav")
        same_table(program, "survey tool's export",
                   ["--norms", norms, "--missing", "prorate", "--table", str(plain_csv)],
                   ["--norms", norms, "--missing", "prorate", "--table", str(coded_sav)])

        # Files that cannot be read.
        good = (folder / "survey.sav").read_bytes()
        refused = {
            "empty.sav": (b"", "the file is empty: no SPSS data file"),
            "text.sav": (survey_csv.read_bytes(), "a CSV table needs a name that ends in .csv"),
            "spss.csv": (good, "an SPSS data file needs a name that ends in .sav"),
            "cut.sav": (good[: len(good) // 2], "the SPSS data file breaks off before its end"),
            "header.sav": (good[:100], "the SPSS data file breaks off before its end"),
        }
        for name, (content, message) in refused.items():
            path = folder / name
            path.write_bytes(content)
            result = score(program, "--norms", norms, "--table", str(path))
            check(result.returncode == 2, f"{name}: exit {result.returncode} instead of 2")
            check(str(path) in result.stderr and message in result.stderr,
                  f"{name}: the message {result.stderr.strip()!r} lacks {message!r}")
            check(result.stdout == "", f"{name}: rows written")

    if failures:
        print(f"0 passed, {len(failures)} failed")
        return 1
    print("all SPSS data files read as their CSV")
    return 0


if __name__ == "__main__":
    sys.exit(main())
