#!/usr/bin/env python3
"""Every link of the README, CONTRIBUTING.md and the pages of docs/ leads to a file of the tree.

Usage: links_test.py SOURCE_TREE

Links to the web are left alone; every other link, Markdown's [text](target) and ![picture](target),
must name a file or folder of the tree relative to the page, and a #section after it must be a
heading of that page. The user's manual is installed on its own (docs/, without
performance.md), so its pages may link only to each other and their pictures.
"""

import os
import re
import sys

LINK = re.compile(r"!?\[(?:[^\]`]|`[^`]*`)*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
FENCE = re.compile(r"^\s*(```|~~~)")
# Pages of docs/ that are not the user's manual.
NOT_THE_MANUAL = {"performance.md"}


def anchor_of(heading):
    """The anchor a heading gets, as GitHub and GitLab make it."""
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return text.replace(" ", "-")


def read_page(path):
    """The page's links and the anchors of its headings, code blocks and spans left out."""
    links, anchors, in_code = [], set(), False
    with open(path, encoding="utf-8") as page:
        for number, line in enumerate(page, 1):
            if FENCE.match(line):
                in_code = not in_code
                continue
            if in_code:
                continue
            if line.startswith("#"):
                anchors.add(anchor_of(line.lstrip("#")))
            prose = re.sub(r"`[^`]*`", "``", line)
            links.extend((number, target) for target in LINK.findall(prose))
    return links, anchors


def pages(tree):
    found = [os.path.join(tree, name) for name in ("README.md", "CONTRIBUTING.md")]
    docs = os.path.join(tree, "docs")
    found += sorted(os.path.join(docs, name) for name in os.listdir(docs) if name.endswith(".md"))
    return [page for page in found if os.path.isfile(page)]


def main():
    tree = os.path.abspath(sys.argv[1])
    docs = os.path.join(tree, "docs")
    failures, checked = [], 0
    anchors_of = {}
    every_page = pages(tree)
    for page in every_page:
        anchors_of[page] = read_page(page)[1]
    for page in every_page:
        links, _ = read_page(page)
        name = os.path.relpath(page, tree)
        in_manual = os.path.dirname(page) == docs and os.path.basename(page) not in NOT_THE_MANUAL
        for number, target in links:
            if re.match(r"[a-z]+:", target):
                continue
            checked += 1
            path, _, section = target.partition("#")
            goal = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
            where = f"{name}:{number}: {target}"
            if not goal.startswith(tree + os.sep) or not os.path.exists(goal):
                failures.append(f"{where}: no such file in the tree")
                continue
            if in_manual and os.path.dirname(goal) != docs:
                failures.append(f"{where}: the installed manual holds only docs/")
            elif in_manual and os.path.basename(goal) in NOT_THE_MANUAL:
                failures.append(f"{where}: not part of the installed manual")
            if section and goal.endswith(".md"):
                if goal not in anchors_of:
                    anchors_of[goal] = read_page(goal)[1]
                if section not in anchors_of[goal]:
                    failures.append(f"{where}: {os.path.relpath(goal, tree)} has no heading "
                                    f"'#{section}'")
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    if checked == 0:
        sys.exit("FAIL: no links found; the pattern is wrong")
    print(f"{checked} links in {len(every_page)} pages, each to a file of the tree")


if __name__ == "__main__":
    main()
