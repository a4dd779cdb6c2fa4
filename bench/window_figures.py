#!/usr/bin/env python3
"""The figures of a real daxie window, measured from outside through the
drivers of the window check (tests/gui): the start-up beside the platform's
barest window (medians of five), a 32,000-character paste converted, a long
input converted whole (1,000,000 characters on Linux; 100,000 under Wine,
whose edit control takes minutes to lay out a million in the history), and
10,000 conversions in one session with the program's memory at the end. Run
through bench/window_figures.sh.

The runs are checked as they go (results, counts, the whole history); a
wrong one ends the benchmark with "FAIL" and exit status 1.
"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "gui"))
from check_runner import Failure, Group, running  # noqa: E402
from check_window import driver_from_arguments  # noqa: E402
from window_cases import amount, check_long_history_text  # noqa: E402

STARTS = 5
CONVERSIONS = 10_000
COUNT = "标签统计字数反馈"


def start_up(driver, group):
    daxie, bare = [], []
    for _ in range(STARTS):
        with running(driver, group) as window:
            daxie.append(window.shown_after)
        if driver.args.bare:
            bare.append(driver.launch_bare())
    figures = [f"daxie-gui {1000 * statistics.median(daxie):.0f} ms"]
    if bare:
        figures.append(f"bare window {1000 * statistics.median(bare):.0f} ms")
    return f"start to window shown, medians of {STARTS}: {', '.join(figures)}"


def timed_conversion(window, group, text, count, paste):
    """Seconds from the click on 转换 to the count in its label."""
    if paste:
        window.paste_input(text)
    else:
        window.set_input(text, timeout=600)
    group.equal("length of the input", len(window.wait_text("实收金额", text, 600)), len(text))
    started = time.monotonic()
    window.mouse_click("转换按钮")
    group.equal("digit count", window.wait_text(COUNT, count, 3600), count)
    return time.monotonic() - started


def long_paste(driver, group):
    with running(driver, group) as window:
        took = timed_conversion(window, group, "1234.56" + "元" * (32_000 - 7), "位数:6个", paste=True)
        group.equal("result", window.text("编辑框1"), "壹仟贰佰叁拾肆元伍角陆分")
    return f"a pasted 32,000-character input converted in {took:.2f} s"


def long_walk(driver, group):
    text = driver.whole_walk_input
    digits = sum(c.isdigit() for c in text)
    with running(driver, group) as window:
        took = timed_conversion(window, group, text, f"位数:{digits}个", paste=False)
    return f"a {len(text):,}-character input converted whole (its digit walk and history entry) in {took:.2f} s"


def long_session(driver, group):
    amounts = [amount(i) for i in range(1, CONVERSIONS + 1)]
    slice_ = 500
    with running(driver, group) as window:
        started = time.monotonic()
        done = window.convert_many(amounts[:slice_], group)
        first = (time.monotonic() - started) / slice_
        done += window.convert_many(amounts[slice_:-slice_], group)
        before_last = time.monotonic()
        done += window.convert_many(amounts[-slice_:], group)
        last = (time.monotonic() - before_last) / slice_
        took = time.monotonic() - started
        check_long_history_text(group, window.text("编辑框2", timeout=300), done, "壹万零壹佰元整")
        memory = ", ".join(f"{name} {value / 2**20:.1f} MiB" for name, value in window.memory().items())
    return (f"{done:,} conversions in one session in {took:.0f} s ({1000 * first:.0f} ms each at first, "
            f"{1000 * last:.0f} ms at the end); {memory}")


def main():
    measures = {m.__name__: m for m in (start_up, long_paste, long_walk, long_session)}

    def options(parser):
        parser.add_argument("--only", nargs="*", choices=sorted(measures), help="take only these figures")

    driver = driver_from_arguments(__doc__.split("\n\n")[0], options)
    failed = False
    try:
        driver.start()
        print(f"{driver.name}:", flush=True)
        for measure in (measures[name] for name in driver.args.only or measures):
            group = Group(measure.__name__)
            try:
                figure = measure(driver, group)
            except Failure as failure:
                group.failures.append(str(failure))
            if group.failures:
                failed = True
                print(f"FAIL {measure.__name__}: {'; '.join(group.failures)}", flush=True)
            else:
                print(f"  {figure}", flush=True)
    finally:
        driver.stop()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
