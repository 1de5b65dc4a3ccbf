#!/usr/bin/python3
"""Starts TIRAL with a norm set of three groups, chooses a group with real keys and hears the
dialog as a screen reader does.

Then the same set through the menu "Normtabelle lesen" by real keys, its path typed into the
file dialog, the last group chosen by its first letter.

Usage: norm_group_dialog_reader_test.py PATH_OF_TIRAL

Needs an X server with a window manager, a D-Bus session bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
and xdotool (through real_input.sh). The window asks for the group at start; the registry is
read: the dialog, the set's description, the list of groups with the focus and the first one
selected. The Down key goes through the X server, the second group is selected, Return takes
it, and the norm table then holds that group's means and deviations. It waits for states,
polling with a generous limit, never for a fixed time.
"""

import os
import subprocess
import sys
import tempfile

import pyatspi

from atspi_reading import (STATE_LIMIT, await_active, check, find_application, has_state,
                           real_input, summary, wait_for)

DIALOG = "Normgruppe wählen"
GROUPS = [("Leitung", 20, 3), ("Team", 30, 4), ("Azubi", 40, 5)]


def descendant(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda accessible: accessible.getRole() == role and
        (name is None or accessible.name == name))


def write_set(folder):
    lines = ["# Teams Nord, 2027", "group,assessment,scale,n,mean,sd,reliability,distribution"]
    for name, base, sd in GROUPS:
        for assessment in ("SE", "FE"):
            for scale in range(1, 7):
                lines.append(f"{name},{assessment},{scale},,{base + scale},{sd},0.8,")
    path = os.path.join(folder, "teams.csv")
    with open(path, "w", newline="") as file:
        file.write("\r\n".join(lines) + "\r\n")
    return path


def rows_of(table):
    grid = table.queryTable()
    return [[grid.getAccessibleAt(row, column).name for column in range(grid.nColumns)]
            for row in range(grid.nRows)]


def main():
    with tempfile.TemporaryDirectory() as folder:
        program = subprocess.Popen([sys.argv[1], "--norms", write_set(folder)])
        try:
            application = wait_for(lambda: find_application(program.pid), "TIRAL on the registry")
            dialog = await_active(application, DIALOG)
            check(dialog.getRole() == pyatspi.ROLE_DIALOG, "the group dialog is a dialog")
            check(descendant(dialog, pyatspi.ROLE_LABEL, "Teams Nord, 2027") is not None,
                  "the dialog shows the set's description")
            groups = wait_for(lambda: descendant(dialog, pyatspi.ROLE_LIST, "Normgruppen"),
                              "the list of groups")
            check(groups.description.startswith("Die Gruppen des Normsatzes"),
                  "the list says what it holds: " + groups.description)
            wait_for(lambda: has_state(groups, pyatspi.STATE_FOCUSED), "the list focused")
            names = [groups.getChildAtIndex(index).name for index in range(groups.childCount)]
            check(names == [name for name, _, _ in GROUPS], "the list holds the groups: " +
                  ", ".join(names))
            check(has_state(groups.getChildAtIndex(0), pyatspi.STATE_SELECTED),
                  "the first group is selected")

            real_input(application, DIALOG, "key", "Down")
            wait_for(lambda: has_state(groups.getChildAtIndex(1), pyatspi.STATE_SELECTED),
                     "Team selected by the Down key")
            real_input(application, DIALOG, "key", "Return")
            frame = await_active(application, "TIRAL")

            name, base, sd = GROUPS[1]
            table = wait_for(lambda: descendant(frame, pyatspi.ROLE_TABLE,
                                                "Normtabelle Fremdeinschätzung"),
                             "the FE norm table")
            mean = base + 6
            expected = [str(value) for value in
                        (mean - 2 * sd, mean - sd, mean, mean + sd, mean + 2 * sd, mean, sd)]
            wait_for(lambda: any(row[-7:] == expected for row in rows_of(table)),
                     f"the norms of {name}'s FE scale 6 in the norm table")
            check(True, f"the norm table holds {name}'s norms: {', '.join(expected)}")

            # Through the menu by its mnemonics, the set's path typed into the file dialog, the
            # last group chosen by its first letter.
            real_input(application, "TIRAL", "key", "alt+o")
            entry = wait_for(lambda: descendant(application, pyatspi.ROLE_MENU_ITEM,
                                                "Normtabelle lesen"), "the menu entry")
            wait_for(lambda: has_state(entry, pyatspi.STATE_SHOWING), "the menu open")
            real_input(application, "TIRAL", "key", "t")
            real_input(application, "Open existing file", "type", "--delay", "20",
                       os.path.join(folder, "teams.csv"))
            real_input(application, "Open existing file", "key", "Return")
            dialog = await_active(application, DIALOG)
            groups = wait_for(lambda: descendant(dialog, pyatspi.ROLE_LIST, "Normgruppen"),
                              "the list of groups again")
            wait_for(lambda: has_state(groups, pyatspi.STATE_FOCUSED), "the list focused again")
            real_input(application, DIALOG, "type", "a")
            wait_for(lambda: has_state(groups.getChildAtIndex(2), pyatspi.STATE_SELECTED),
                     "Azubi selected by its first letter")
            real_input(application, DIALOG, "key", "Return")
            frame = await_active(application, "TIRAL")
            name, base, sd = GROUPS[2]
            mean = base + 6
            expected = [str(value) for value in
                        (mean - 2 * sd, mean - sd, mean, mean + sd, mean + 2 * sd, mean, sd)]
            wait_for(lambda: any(row[-7:] == expected for row in rows_of(table)),
                     f"the norms of {name}'s FE scale 6 in the norm table")
            check(True, f"the menu's set and group are taken: {name}, {', '.join(expected)}")
        finally:
            program.terminate()
            program.wait(timeout=STATE_LIMIT)

    return summary("norm group dialog")


if __name__ == "__main__":
    sys.exit(main())
