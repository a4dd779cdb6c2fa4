#!/usr/bin/env python3
"""Checks a real daxie window end to end, driven from outside as a user and a
screen reader drive it, through the driver of its platform:

    tools/with-xvfb check_window.py wine --exe daxie-gui.exe --probe probe.exe
        [--locale zh_CN.UTF-8|C.UTF-8] [--dpi N] [--prefix DIR] [OPTIONS]
    tools/with-xvfb tools/a11y-session /usr/bin/python3 check_window.py atspi
        --exe daxie-gui [--bare bare_qt_window] [OPTIONS]
    tools/with-xvfb tools/wayland-session mutter|weston /usr/bin/python3
        check_window.py atspi --desktop xwayland|wayland --exe daxie-gui
        [--bare bare_qt_window] [OPTIONS]

OPTIONS: --tier quick|full|text (default full: every group; quick: the
check of every change; text: the groups whose texts cross the code page
boundary), --only WORD... (the groups whose names hold a word), --shots DIR
(a picture of the window after a conversion), --maker-page and --forum-page
(the addresses the links must open).

Runs the program once per check group. Prints "ok   NAME" or "FAIL NAME:
DETAILS" per group, then "N passed, M failed"; exits with 0 only when
nothing failed. Everything it started is stopped at the end.
"""

import argparse
import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_runner import FULL, QUICK, TEXT, run_groups, selected  # noqa: E402
from window_checks import common_groups  # noqa: E402


def driver_class(name):
    # Imported on demand: the AT-SPI driver needs pyatspi, the Wine one not.
    if name == "wine":
        from wine_driver import WineDriver
        return WineDriver
    from atspi_driver import AtspiDriver
    return AtspiDriver


def driver_from_arguments(description, add_options):
    """The driver the command line names (wine or atspi), made with its
    arguments and the options add_options(parser) adds; a terminated run
    still stops what the driver started."""
    parser = argparse.ArgumentParser(description=description)
    drivers = parser.add_subparsers(dest="driver", required=True)
    chosen = sys.argv[1] if len(sys.argv) > 1 else None
    for name in ("wine", "atspi"):
        sub = drivers.add_parser(name)
        if name == chosen:
            driver_class(name).add_arguments(sub)
            sub.add_argument("--maker-page", default="https://quillon.example/")
            sub.add_argument("--forum-page", default="https://brenhold.example/forum/")
            add_options(sub)
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    return driver_class(args.driver)(args)


def main():
    def options(parser):
        parser.add_argument("--tier", choices=(QUICK, FULL, TEXT), default=FULL)
        parser.add_argument("--only", nargs="*", help="run only the groups whose names contain one of these words")
        parser.add_argument("--shots", help="a folder for the picture of the window after a conversion")

    driver = driver_from_arguments(__doc__.split("\n\n")[0], options)
    common = [g for g in common_groups(driver) if g.name not in driver.leaves_out]
    return run_groups(driver, selected(common + driver.extra_groups(), driver.args.tier, driver.args.only))


if __name__ == "__main__":
    sys.exit(main())
