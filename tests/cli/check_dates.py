#!/usr/bin/env python3
"""Checks daxie's cheque dates from outside against a model of the rule:
--date writes them, --reverse reads them back, --check compares a date with
its text, alone or in a ledger beside amounts.

Usage: python3 tests/cli/check_dates.py PATH_TO_DAXIE

Prints "ok   NAME" or "FAIL NAME" with the differences, then "N passed, M
failed"; the exit status is non-zero if anything failed.
"""

import datetime
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_daxie as common  # noqa: E402  (the harness: report, guarded, the tool's path)

report = common.report
DIGITS = "零壹贰叁肆伍陆柒捌玖"


def run(args, stdin=b""):
    return common.run(args, stdin, lenient=False)


def lines_of(data):
    return data.decode().split("\n")[:-1] if data else []


def number(n):
    """A month or a day as the rule writes it: 零 before 1, 2 (months) or 1 to 9
    (days) and before a whole ten that could be lengthened; 壹 before 11 to 19."""
    tens, units = divmod(n, 10)
    words = (DIGITS[tens] + "拾" if tens else "") + (DIGITS[units] if units else "")
    return words


def cheque_date(date):
    month = number(date.month)
    if date.month in (1, 2, 10):
        month = "零" + month
    day = number(date.day)
    if date.day < 10 or date.day in (10, 20, 30):
        day = "零" + day
    year = "".join(DIGITS[int(d)] for d in str(date.year))
    return f"{year}年{month}月{day}日"


def dates_from(first, last):
    day = first
    while day <= last:
        yield day
        day += datetime.timedelta(days=1)


def check_model():
    """The model itself, on the rule's own examples."""
    cases = {(2026, 1, 15): "贰零贰陆年零壹月壹拾伍日", (2026, 10, 20): "贰零贰陆年零壹拾月零贰拾日",
             (2026, 3, 5): "贰零贰陆年叁月零伍日", (2000, 12, 31): "贰零零零年壹拾贰月叁拾壹日"}
    problems = [f"{d}: {cheque_date(datetime.date(*d))}" for d, want in cases.items()
                if cheque_date(datetime.date(*d)) != want]
    report("the model writes the rule's examples", problems)


def check_every_date(first=datetime.date(1900, 1, 1), last=datetime.date(2100, 12, 31)):
    dates = list(dates_from(first, last))
    proc = run(["--date"], "".join(f"{d.isoformat()}\n" for d in dates).encode())
    got = lines_of(proc.stdout)
    problems = [] if proc.returncode == 0 and len(got) == len(dates) else [
        f"exit status {proc.returncode}, {len(got)} lines for {len(dates)}"]
    problems += [f"{d}: {line}, want {cheque_date(d)}" for d, line in zip(dates, got) if line != cheque_date(d)]
    report(f"--date writes every date from {first} to {last} ({len(dates)})", problems)

    proc = run(["--reverse"], "".join(cheque_date(d) + "\n" for d in dates).encode())
    got = lines_of(proc.stdout)
    problems = [] if proc.returncode == 0 and not proc.stderr else [
        f"exit status {proc.returncode}, {proc.stderr[:200]!r}"]
    problems += [f"{cheque_date(d)}: {line}" for d, line in zip(dates, got) if line != d.isoformat()]
    report("--reverse reads each of them back without a warning", problems)


def check_inputs():
    today = datetime.date.today()
    cases = [
        ("today", ["--date", "today"], 0, [cheque_date(today)], ""),
        ("full-width digits", ["--date", "２０２６－０１－１５"], 0, ["贰零贰陆年零壹月壹拾伍日"], ""),
        ("year one", ["--date", "0001-01-01"], 0, ["壹年零壹月零壹日"], ""),
        ("a day its month lacks", ["--date", "2026-02-29"], 1, [""], "daxie: argument 1: no such date: 2026-02-29\n"),
        ("29 February of a leap year", ["--date", "2024-02-29"], 0, ["贰零贰肆年零贰月贰拾玖日"], ""),
        ("not a date", ["--date", "2026/01/15"], 1, [""],
         "daxie: argument 1: not a date (a date is YYYY-MM-DD, such as 2026-01-15, or today): 2026/01/15\n"),
        ("year zero", ["--date", "0000-01-01"], 1, [""], "daxie: argument 1: no such date: 0000-01-01\n"),
        ("a date among others", ["--date", "2026-01-15", "x", "2026-03-05"], 1,
         ["贰零贰陆年零壹月壹拾伍日", "", "贰零贰陆年叁月零伍日"], None),
        ("--lenient is for amounts", ["--date", "--lenient", "2026-01-15"], 2, [], None),
        ("a date read back with a warning", ["--reverse", "贰零贰陆年壹月伍日"], 0, ["2026-01-05"],
         "daxie: argument 1: warning: month-zero-missing (character 6)"),
        ("a date read back that does not exist", ["--reverse", "贰零贰陆年零贰月叁拾日"], 1, [""],
         "daxie: argument 1: no-such-date"),
        ("lowercase numerals read back", ["--reverse", "二〇二六年一月"], 1, [""],
         "daxie: argument 1: forbidden-char: a lowercase numeral"),
        ("figures read back", ["--reverse", "2026年1月15日"], 1, [""], "daxie: argument 1: forbidden-char: a figure"),
    ]
    for name, args, status, want, message in cases:
        proc = run(args)
        problems = [] if proc.returncode == status else [f"exit status {proc.returncode}, want {status}"]
        got = lines_of(proc.stdout)
        if want and got != want:
            problems.append(f"output {got}, want {want}")
        stderr = proc.stderr.decode()
        if message is not None and not stderr.startswith(message):
            problems.append(f"standard error {stderr!r}, want {message!r}")
        report(f"--date and --reverse: {name}", problems)


def check_check():
    right = "贰零贰陆年零壹月壹拾伍日"
    cases = [
        ("a match", ["2026-01-15", right], [], 0, "match: 2026-01-15"),
        ("a mismatch", ["2026-01-15", "贰零贰陆年零壹月壹拾陆日"], [], 1,
         f"mismatch: the text reads 2026-01-16, but 2026-01-15 is written {right}"),
        ("a rule broken passes without --strict", ["2026-01-15", "贰零贰陆年壹月壹拾伍日"], [], 0, "match: 2026-01-15"),
        ("a rule broken fails with --strict", ["2026-01-15", "贰零贰陆年壹月壹拾伍日"], ["--strict"], 1,
         "rule broken: the text reads 2026-01-15 but breaks month-zero-missing"),
        ("an unreadable text", ["2026-01-15", "贰零贰陆年零壹月"], [], 1, "unreadable: missing-field: "),
        ("a date that does not exist", ["2026-02-30", right], [], 2, "no such date: 2026-02-30"),
        ("--date makes the first a date", ["1680.32", right], ["--date"], 2, "not a date"),
    ]
    for name, words, options, status, want in cases:
        proc = run(["--check", *options, *words])
        problems = [] if proc.returncode == status else [f"exit status {proc.returncode}, want {status}"]
        got = lines_of(proc.stdout)
        if len(got) != 1 or not got[0].startswith(want):
            problems.append(f"output {got}, want {want!r}")
        report(f"--check of a date: {name}", problems)

    ledger = (f"2026-01-15\t{right}\n1680.32\t壹仟陆佰捌拾元零叁角贰分\n"
              f"2026-01-15\t贰零贰陆年零壹月壹拾陆日\n2026-13-01\t{right}\n")
    proc = run(["--check", "--json"], ledger.encode())
    problems = [] if proc.returncode == 1 else [f"exit status {proc.returncode}, want 1"]
    try:
        records = [json.loads(line) for line in lines_of(proc.stdout)]
    except ValueError as error:
        records = []
        problems.append(f"not JSON: {error}")
    want = [
        {"date": "2026-01-15", "text": right, "expected": right, "warnings": [], "reads": "2026-01-15",
         "result": "match"},
        {"amount": "1680.32", "text": "壹仟陆佰捌拾元零叁角贰分", "expected": "壹仟陆佰捌拾元零叁角贰分", "warnings": [],
         "reads": "1680.32", "result": "match"},
        {"date": "2026-01-15", "text": "贰零贰陆年零壹月壹拾陆日", "expected": right, "warnings": [],
         "reads": "2026-01-16", "result": "mismatch"},
        {"date": "2026-13-01", "text": right, "result": "not a date"},
    ]
    if records != want:
        problems.append(f"got {records}")
    report("--check --json on a ledger of dates and amounts", problems)

    proc = run(["--reverse", "--json", "贰零贰陆年壹月伍日"])
    record = json.loads(proc.stdout) if proc.stdout else {}
    want = {"input": "贰零贰陆年壹月伍日", "date": "2026-01-05", "year": 2026, "month": 1, "day": 5}
    problems = [] if {k: record.get(k) for k in want} == want and len(record.get("warnings", [])) == 2 else [
        f"got {record}"]
    report("--reverse --json of a date", problems)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    common.DAXIE = os.path.abspath(sys.argv[1])
    checks = (check_model, check_every_date, check_inputs, check_check)
    sys.exit(common.run_checks([(check,) for check in checks]))


if __name__ == "__main__":
    main()
