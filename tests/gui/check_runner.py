"""The machinery of the window checks, written once for both drivers: a check
group and its verdicts, polling, the fake browser that logs the pages a
window opens, one run of the program per group, and the loop that runs the
groups and reports them.

A check group is a function of the driver and its Group. It starts the
program with running(), acts and reads through the window the driver gives,
and records failures in the Group instead of stopping at the first. A time
is never a verdict: a wait is a generous hang guard, and a duration worth
knowing is printed as a note.
"""

import contextlib
import os
import shlex
import subprocess
import time
from typing import Callable, NamedTuple

# The tiers a group runs in. "quick" is the check of every change, "full"
# the one CI runs, "text" the groups whose texts cross the program's code
# page boundary: they run again under a second locale.
QUICK, FULL, TEXT = "quick", "full", "text"


class Failure(Exception):
    pass


class CheckGroup(NamedTuple):
    name: str
    check: Callable  # check(driver, group)
    tiers: frozenset = frozenset({FULL})


def group(name, check, *tiers):
    """A group of the full tier and of the tiers named."""
    return CheckGroup(name, check, frozenset({FULL, *tiers}))


def wait_until(read, accept, timeout, interval=0.02):
    """Polls read() until accept(value); returns the last value either way."""
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if accept(value) or time.monotonic() > deadline:
            return value
        time.sleep(interval)


def shorten(value, limit=160):
    text = repr(value)
    return text if len(text) <= limit else text[: limit - 20] + f"... ({len(text)} chars)"


class Group:
    """One check group's verdicts: collects failures instead of stopping at
    the first."""

    def __init__(self, name):
        self.name, self.failures, self.notes = name, [], []

    def equal(self, what, actual, expected):
        if actual != expected:
            self.failures.append(f"{what}: {shorten(actual)}, expected {shorten(expected)}")
        return actual == expected

    def near(self, what, actual, expected, tolerance):
        """Each number of actual within tolerance of expected's; with no
        tolerance, equal."""
        if tolerance == 0:
            return self.equal(what, tuple(actual), tuple(round(e) for e in expected))
        if all(abs(a - e) <= tolerance for a, e in zip(actual, expected)):
            return True
        self.failures.append(f"{what}: {tuple(actual)}, expected {tuple(round(e, 2) for e in expected)} "
                             f"within {tolerance} pixel")
        return False

    def that(self, condition, message):
        if not condition:
            self.failures.append(message)
        return condition

    def note(self, text):
        self.notes.append(text)


class Process:
    """A program under check, as a subprocess: its exit code and a kill."""

    process = None  # the subprocess.Popen, set by the driver's own class

    def exit_code(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        self.process.kill()
        self.process.wait(10)


class FakeBrowser:
    """An xdg-open first on PATH that logs the address it is given, one a
    line: the pages a window opens, without a browser. Wine's winebrowser and
    Qt both hand https:// addresses to xdg-open."""

    def __init__(self, scratch):
        self.bin_dir = os.path.join(scratch, "bin")
        self.log = os.path.join(scratch, "browser.log")
        os.makedirs(self.bin_dir, exist_ok=True)
        fake = os.path.join(self.bin_dir, "xdg-open")
        with open(fake, "w") as script:
            script.write(f"#!/bin/sh\nprintf '%s\\n' \"$*\" >> {shlex.quote(self.log)}\n")
        os.chmod(fake, 0o755)
        open(self.log, "w").close()

    def path_first(self, path):
        return self.bin_dir + os.pathsep + path

    @staticmethod
    def lines(path):
        with contextlib.suppress(FileNotFoundError), open(path, encoding="utf-8", errors="replace") as log:
            return [line.strip() for line in log if line.strip()]
        return []

    def mark(self):
        return len(self.lines(self.log))

    def pages_since(self, mark, count, timeout=15, path=None):
        """The addresses logged since mark, once there are count of them (or
        the timeout), and a moment more to see one logged too many."""
        path = path or self.log
        wait_until(lambda: self.lines(path)[mark:], lambda new: len(new) >= count, timeout)
        time.sleep(0.5)
        return self.lines(path)[mark:]


@contextlib.contextmanager
def running(driver, group, env=None, logs_close=True):
    """Starts the program and waits for its window, its controls and the
    focus in 实收金额; afterwards closes it if it is still open, and checks
    that it ended with exit code 0. A close opens the maker's page, which
    reaches the browser's log after the program has ended: unless the
    group's program logs none (logs_close false), the page is awaited, so
    that it does not land among the next group's."""
    driver.screen.pointer(1, 1)  # no hover left over from before
    window = driver.launch(env)
    try:
        group.equal("focus at start", window.wait_focus("实收金额", timeout=10), "实收金额")
        yield window
    finally:
        mark = None
        if window.running():
            mark = driver.browser.mark()
            with contextlib.suppress(Failure, subprocess.SubprocessError):
                window.close_at_end()
        code = window.exit_code(60)
        if code is None:
            window.kill()
            group.failures.append(f"the program did not end on {window.CLOSE_AT_END}")
        else:
            group.equal("exit code", code, 0)
        if mark is not None and logs_close:
            wait_until(driver.browser.mark, lambda count: count > mark, 15)
        said = window.said().strip()
        if said:
            group.note(f"the program said: {shorten(said, 300)}")


def selected(groups, tier, only):
    """The groups of a tier, narrowed to those whose names hold one of the
    words of only, when given."""
    return [g for g in groups if tier in g.tiers and (not only or any(word in g.name for word in only))]


def run_groups(driver, groups):
    """Runs each group on its own, prints "ok   NAME" or "FAIL NAME: DETAILS"
    with its notes, then "N passed, M failed"; 0 when nothing failed."""
    passed = failed = 0
    try:
        driver.start()
        for check_group in groups:
            group = Group(check_group.name)
            try:
                check_group.check(driver, group)
            except Failure as failure:
                group.failures.append(str(failure))
            except (subprocess.SubprocessError, OSError, RuntimeError, AttributeError) as error:
                group.failures.append(f"{type(error).__name__}: {error}")
            notes = f" ({'; '.join(group.notes)})" if group.notes else ""
            if group.failures:
                failed += 1
                print(f"FAIL {check_group.name}: {'; '.join(group.failures)}{notes}", flush=True)
            else:
                passed += 1
                print(f"ok   {check_group.name}{notes}", flush=True)
    except (Failure, subprocess.SubprocessError, OSError) as error:
        failed += 1
        print(f"FAIL setup: {error}", flush=True)
    finally:
        driver.stop()
    if passed + failed == 0:
        failed += 1
        print("FAIL selection: no check group selected", flush=True)
    print(f"{passed} passed, {failed} failed", flush=True)
    return 0 if failed == 0 else 1
