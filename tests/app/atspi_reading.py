"""What the tests that read the real program over AT-SPI share: checks that are counted,
waiting for a state, polling with a generous limit, never for a fixed time, and real input given
once the window is active."""

import os
import subprocess
import time

import pyatspi

# A busy machine starts the bus, the registry and the program slowly.
STATE_LIMIT = 120.0
POLL = 0.1

failures = []
checks = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    checks.append(what)
    if not condition:
        failures.append(what)


def wait_for(find, what):
    """Polls until find() returns something true; fails the test at the limit."""
    deadline = time.monotonic() + STATE_LIMIT
    while True:
        try:
            found = find()
        except Exception:  # An object may vanish while the tree is being built.
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError("gave up waiting for " + what)
        time.sleep(POLL)


def find_application(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def has_state(accessible, state):
    return accessible.getState().contains(state)


# The one way the window tests give real input and wait for the window manager (see there).
REAL_INPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "real_input.sh")


def _active_for_qt(application, name):
    for child in application:
        if child.name == name and has_state(child, pyatspi.STATE_ACTIVE):
            return child
    return None


def await_active(application, name):
    """The application's window of that name, once it is active for Qt (as the registry says)
    and for the window manager both: Qt's active window takes Qt's keys, the window manager's
    gets the keyboard's focus and its own keys; either may come a moment before the other."""
    window = wait_for(lambda: _active_for_qt(application, name), "the active window " + name)
    subprocess.run(["/bin/sh", REAL_INPUT, f"{application.get_process_id()}:{name}"], check=True)
    return window


def real_input(application, name, *xdotool_arguments):
    """Real X input through xdotool, once the window of that name is active (await_active)."""
    await_active(application, name)
    subprocess.run(["/bin/sh", REAL_INPUT, f"{application.get_process_id()}:{name}",
                    *xdotool_arguments], check=True)


def summary(name):
    """Prints how many checks held; the exit status of the test."""
    print(f"{name}: {len(checks) - len(failures)} of {len(checks)} checks hold")
    return 1 if failures else 0
