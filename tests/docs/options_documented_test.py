#!/usr/bin/env python3
"""Every option a program takes has an entry in its man page and a line in its --help.

Usage: options_documented_test.py PROGRAM MAN_PAGE

The options are those the built program lists with --list-options, which prints the very
tables its parser takes options from; each is tried on the program, which must not call it
unknown, so the list cannot name more than the program takes either. An entry in the man page
is the tag of a .TP or .TQ paragraph of its OPTIONS section; a line of --help is one that starts
with the option after the indent (or after a short option and a comma).
"""

import os
import re
import subprocess
import sys

# Trailing every probe, so that a taken option never starts a run or a window.
BOGUS = "--no-such-option-here"


def run(program, *arguments):
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    environment["LC_ALL"] = "C.UTF-8"
    return subprocess.run([program, *arguments], capture_output=True, text=True, timeout=60,
                          env=environment, check=False)


def listed_options(program):
    result = run(program, "--list-options")
    if result.returncode != 0 or result.stderr:
        sys.exit(f"FAIL: {program} --list-options ended with {result.returncode}: {result.stderr}")
    options = result.stdout.splitlines()
    if not options or any(not re.fullmatch(r"--?[a-z0-9-]*", o) for o in options):
        sys.exit(f"FAIL: {program} --list-options printed no list of options:\n{result.stdout}")
    return options


def unknown(program, option):
    """Whether the program calls the option unknown."""
    return f"unknown option '{option}'" in run(program, option, "value", BOGUS).stderr


def roff_text(line):
    """A roff line as it reads: escapes of dashes and quotes resolved, font changes dropped."""
    line = re.sub(r"^\.(B|I|R|BI|IB|BR|RB|IR|RI)\s+", "", line)
    line = line.replace("\\-", "-").replace("\\(dq", '"').replace("\\e", "\\")
    line = re.sub(r"\\f[BIRP]", "", line)
    return line.replace('"', " ")


def man_page_entries(path):
    """The tags of the paragraphs of the OPTIONS section, as text."""
    with open(path, encoding="utf-8") as page:
        lines = page.read().splitlines()
    tags, in_options, tag_next = [], False, False
    for line in lines:
        if line.startswith(".SH"):
            in_options = line.split(None, 1)[1:] == ["OPTIONS"]
            continue
        if not in_options:
            continue
        if tag_next:
            tags.append(roff_text(line))
            tag_next = False
        elif re.match(r"\.(TP|TQ)\b", line):
            tag_next = True
    return tags


def named_in(option, texts):
    pattern = re.compile(r"(?<![\w-])" + re.escape(option) + r"(?![\w-])")
    return any(pattern.search(text) for text in texts)


def help_lines(program):
    result = run(program, "--help")
    if result.returncode != 0:
        sys.exit(f"FAIL: {program} --help ended with {result.returncode}: {result.stderr}")
    return result.stdout.splitlines()


def in_help(option, lines):
    pattern = re.compile(r"^ +(?:-[a-z], )?" + re.escape(option) + r"(?=[ ,=]|$)")
    return any(pattern.match(line) for line in lines)


def main():
    program, man_page = sys.argv[1:3]
    name = os.path.basename(program)
    # The probe tells a taken option from another only if the program names unknown ones.
    if not unknown(program, BOGUS.replace("here", "either")):
        sys.exit(f"FAIL: {name} does not call an unknown option unknown; the probe cannot work")
    options = listed_options(program)
    entries = man_page_entries(man_page)
    if not entries:
        sys.exit(f"FAIL: {man_page} has no entries in an OPTIONS section")
    usage = help_lines(program)
    failures = []
    for option in options:
        if unknown(program, option):
            failures.append(f"{option}: listed by --list-options, but {name} does not take it")
        if not named_in(option, entries):
            failures.append(f"{option}: no entry in {os.path.basename(man_page)}")
        if not in_help(option, usage):
            failures.append(f"{option}: no line in {name} --help")
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print(f"{name}: {len(options)} options, each taken, in its man page and in --help")


if __name__ == "__main__":
    main()
