"""The package checks' common report: one line per check, "ok   NAME" or
"FAIL NAME" with the details below it, then "N passed, M failed"."""

import sys


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def report(self, name, problems):
        """Records one check; problems is a list of readable lines, empty if it passed."""
        if problems:
            self.failed += 1
        else:
            self.passed += 1
        print(f"{'FAIL' if problems else 'ok  '} {name}", flush=True)
        for line in problems:
            print("    " + line, flush=True)

    def run(self, name, check, *args):
        """Runs check(*args), which returns its problems; a check that breaks fails, the rest still run."""
        try:
            problems = check(*args)
        except Exception as error:  # noqa: BLE001 - whatever broke, it is this check's failure
            problems = [f"{type(error).__name__}: {error}"]
        self.report(name, problems)

    def finish(self):
        print(f"{self.passed} passed, {self.failed} failed")
        sys.exit(1 if self.failed else 0)
