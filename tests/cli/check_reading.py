#!/usr/bin/env python3
"""Checks from outside daxie's strict reading of money amounts, --reverse and --check.

Usage: python3 tests/cli/check_reading.py PATH_TO_DAXIE
With DAXIE_QUICK=1 the generated checks take a tenth of their inputs.

The expected uppercase texts come from amount_model, which writes them in a
shape of its own; the last line is "N passed, M failed".
"""

import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import amount_model as model  # noqa: E402
import check_daxie as common  # noqa: E402  (the harness: report, guarded, the tool's path)

report = common.report


def run(args, stdin=b""):
    return common.run(args, stdin, lenient=False)


def lines_of(data, codec="utf-8"):
    return data.decode(codec, "replace").split("\n")[:-1] if data else []


def fen_text(fen):
    sign = "-" if fen < 0 else ""
    return f"{sign}{abs(fen) // 100}.{abs(fen) % 100:02d}"


# ---------------------------------------------------------------------------
# Strict money amounts

# Each text and the plain number it writes, which the window would read; None
# for a text that is not an amount of money.
MONEY = [
    ("1234.56", "1234.56"),
    ("1,234,567.89", "1234567.89"),
    ("  12.5 ", "12.5"),
    ("-12.30", "-12.30"),
    ("+7", "7"),
    ("¥1234.56", "1234.56"),
    ("￥-1,234.56", "-1234.56"),
    ("-¥5", "-5"),
    ("100元", "100"),
    ("1.5E+07", "1.5e+07"),
    ("１２３．４５", "123.45"),
    ("－￥１，２３４", "-1234"),
    ("\u30001,000\u3000", "1000"),
    (".5", ".5"),
    ("0.005", "0.005"),
    ("1.005", "1.005"),
    ("9999999999999.995", "9999999999999.995"),
    ("1e20", "1e20"),
    ("-0", "-0"),
    ("abc", None),
    ("1,23", None),
    ("12abc", None),
    ("1.2.3", None),
    ("", None),
    ("12元整", None),
    ("1,234.56元整", None),
    ("1 000", None),
    ("$5", None),
    ("5%", None),
    ("1e", None),
    ("+-5", None),
    ("inf", None),
    ("0x1A", None),
    ("壹佰元整", None),
    ("12,3456", None),
    ("\U0001F6005", None),
]


def check_money_amounts():
    for mode in ("utf-8", "gbk"):
        cases = [(text, number) for text, number in MONEY if mode == "utf-8" or "¥" not in text and "\U0001F600" not in text]
        args = [text.encode(mode) for text, _ in cases]
        proc = run([f"--encoding={mode}", "--", *args])
        got = lines_of(proc.stdout, mode)
        errors = lines_of(proc.stderr, mode)
        problems = [] if proc.returncode == 1 else [f"exit status {proc.returncode}, want 1"]
        if len(got) != len(cases):
            problems.append(f"{len(got)} lines for {len(cases)} arguments")
        for number, ((text, plain), line) in enumerate(zip(cases, got), 1):
            message = f"daxie: argument {number}: not an amount: {text}"
            if plain is None:
                if line != "" or message not in errors:
                    problems.append(f"{text!r}: want an empty line and {message!r}, got {line!r}")
            else:
                want = model.exact_to_chinese_amount_str(plain)
                if line != want:
                    problems.append(f"{text!r}: want {want} got {line}")
        report(f"money amounts and non-amounts as arguments, {mode} mode", problems)
    proc = run(["--json"], b"1,234.5\nabc\n")
    records = [json.loads(line) for line in lines_of(proc.stdout)]
    want = [{"input": "1,234.5", "normalised": "1,234.5", "amount": 1234.5, "fen": 123450, "digits": 5,
             "result": "壹仟贰佰叁拾肆元伍角整"}, {"input": "abc", "error": "not an amount"}]
    problems = [] if records == want and proc.returncode == 1 else [f"exit {proc.returncode}, got {records}"]
    if "daxie: line 2: not an amount: abc" not in lines_of(proc.stderr):
        problems.append(f"stderr {proc.stderr!r}")
    report("--json: an amount and a non-amount through stdin", problems)


def written_amount(rng):
    """A generated amount as a spreadsheet or a person writes it, and its plain number."""
    integer = str(rng.randint(0, 10 ** rng.randint(1, 13)))
    decimals = "".join(rng.choice("0123456789") for _ in range(rng.choice([0, 0, 1, 2, 2, 3])))
    plain = integer + ("." + decimals if decimals else "")
    grouped = f"{int(integer):,}" if rng.random() < 0.5 else integer
    text = grouped + ("." + decimals if decimals else "")
    sign = rng.choice(["", "", "-", "+"])
    currency = rng.choice(["", "", "¥", "￥"])
    text = (currency + sign if rng.random() < 0.5 else sign + currency) + text
    if not currency and rng.random() < 0.2:
        text += "元"
    if rng.random() < 0.3:
        text = "".join(chr(ord(c) + 0xFEE0) if c in "0123456789,.+-" else c for c in text)
    return text, ("-" if sign == "-" else "") + plain


def check_generated_money(count=20000):
    rng = random.Random(5)
    cases = [written_amount(rng) for _ in range(count)]
    proc = run([], "".join(text + "\n" for text, _ in cases).encode())
    got = lines_of(proc.stdout)
    problems = [] if proc.returncode == 0 and len(got) == count else [f"exit {proc.returncode}, {len(got)} lines"]
    for (text, plain), line in zip(cases, got):
        want = model.exact_to_chinese_amount_str(plain)
        if line != want:
            problems.append(f"{text!r}: want {want} got {line}")
    report(f"{count} generated money amounts with commas, signs, currency and full-width forms", problems)


# ---------------------------------------------------------------------------
# Reading uppercase back

TRADITIONAL = str.maketrans({"贰": "貳", "叁": "參", "陆": "陸", "万": "萬", "亿": "億", "元": "圓", "负": "負"})


def generated_fens(rng, count):
    fens = []
    for _ in range(count):
        pattern = rng.getrandbits(15)
        fen = int("".join(str(rng.randint(1, 9)) if pattern >> p & 1 else "0" for p in range(14, -1, -1)))
        fens.append(fen if rng.random() < 0.5 else rng.randint(1, 10 ** rng.randint(1, 15) - 1))
    return [f for f in fens if f]


def variant(rng, text):
    """A form the rules allow for the same amount."""
    if rng.random() < 0.3:
        text = text.translate(TRADITIONAL)
    if rng.random() < 0.3:
        text = text.replace("元", "圆")
    if rng.random() < 0.3:
        text = text.replace("整", "正")
    if rng.random() < 0.3:
        sign = text[0] if text[0] in "负負" else ""
        rest = text[len(sign):]
        text = sign + "人民币" + rest if rng.random() < 0.5 else "人民币" + sign + rest
    return text


def check_round_trip(count=20000):
    rng = random.Random(8)
    fens = generated_fens(rng, count)
    signed = [f if rng.random() < 0.8 else -f for f in fens]
    texts = [("负" if f < 0 else "") + model._read_fen(abs(f)) for f in signed]
    for mode in ("utf-8", "gbk"):
        proc = run(["--reverse", f"--encoding={mode}"], "".join(t + "\n" for t in texts).encode(mode))
        got = lines_of(proc.stdout, mode)
        problems = [] if proc.returncode == 0 and not proc.stderr else [f"exit {proc.returncode}, {proc.stderr[:300]!r}"]
        problems += [f"{t}: want {fen_text(f)} got {line}" for f, t, line in zip(signed, texts, got)
                     if line != fen_text(f)]
        if len(got) != len(texts):
            problems.append(f"{len(got)} lines for {len(texts)} texts")
        report(f"{len(texts)} uppercase texts read back, {mode} mode", problems)
    variants = [variant(rng, t) for t in texts]
    proc = run(["--reverse", "--json"], "".join(t + "\n" for t in variants).encode())
    problems = []
    for f, t, line in zip(signed, variants, lines_of(proc.stdout)):
        record = json.loads(line)
        want = {"input": t, "amount": fen_text(f), "fen": f, "warnings": []}
        if record != want:
            problems.append(f"want {want} got {record}")
    report(f"{len(variants)} allowed variants read back with --json", problems)


# Texts, and the amount with whether a warning comes, or the error class.
REVERSE = [
    ("壹拾万柒仟元零伍角叁分", "107000.53", False),
    ("壹拾万零柒仟元伍角叁分", "107000.53", False),
    ("人民币负壹拾贰元叁角", "-12.30", False),
    ("零", "0.00", False),
    ("零元整", "0.00", False),
    ("伍分", "0.05", False),
    ("壹佰元", "100.00", True),
    ("拾伍元整", "15.00", True),
    ("叁佰贰拾伍元肆分", "325.04", True),
    ("壹佰 元整", "100.00", True),
    ("壹仟伍元整", "ambiguous", None),
    ("壹亿零伍角", "ambiguous", None),
    ("壹百元整", "forbidden-char", None),
    ("人民币：壹元整", "forbidden-char", None),
    ("¥壹元整", "forbidden-char", None),
    ("伍角叁元", "bad-order", None),
    ("壹佰拾元整", "missing-digit", None),
    ("伍分整", "zheng-after-fen", None),
    ("壹拾万亿元整", "overflow", None),
    (" 人民币 ", "empty", None),
    ("", "empty", None),
    ("壹贰叁元整", "malformed", None),
    ("负零元整", "malformed", None),
]


def check_reverse_table():
    for as_json in (False, True):
        proc = run(["--reverse", *(["--json"] if as_json else []), "--", *[t for t, _, _ in REVERSE]])
        got = lines_of(proc.stdout)
        errors = lines_of(proc.stderr)
        problems = [] if proc.returncode == 1 else [f"exit status {proc.returncode}, want 1"]
        for number, ((text, want, warned), line) in enumerate(zip(REVERSE, got), 1):
            prefix = f"daxie: argument {number}: "
            said = [e[len(prefix):] for e in errors if e.startswith(prefix)]
            if warned is None:
                record = json.loads(line) if as_json else None
                ok = (set(record) == {"input", "error", "message"} and record["error"] == want) if as_json else line == ""
                if not ok or not any(s.startswith(want + ": ") for s in said):
                    problems.append(f"{text}: want error {want}, got {line!r} and {said}")
            else:
                amount = json.loads(line)["amount"] if as_json else line
                warnings = [s for s in said if s.startswith("warning: ")]
                if amount != want or bool(warnings) != warned:
                    problems.append(f"{text}: want {want} (warning {warned}), got {line!r} and {said}")
        if len(got) != len(REVERSE):
            problems.append(f"{len(got)} lines for {len(REVERSE)} texts")
        report(f"--reverse on the rules' cases{' with --json' if as_json else ''}", problems)


# ---------------------------------------------------------------------------
# The check

CHECKS = [
    (["1680.32", "壹仟陆佰捌拾元零叁角贰分"], 0, "match: 1680.32"),
    (["¥1,680.32", "人民币壹仟陆佰捌拾元叁角贰分"], 0, "match: 1680.32"),
    (["1680.32", "壹仟陆佰捌拾元零贰角叁分"], 1, "mismatch: the text reads 1680.23, but 1680.32 is written 壹仟陆佰捌拾元零叁角贰分"),
    (["21.40", "贰拾壹元肆角整"], 0, "match: 21.40"),
    (["14", "贰拾壹元肆角整"], 1, "mismatch: the text reads 21.40, but 14.00 is written 壹拾肆元整"),
    (["325.04", "叁佰贰拾伍元肆分"], 0, "match: 325.04"),
    (["--strict", "325.04", "叁佰贰拾伍元肆分"], 1, "rule broken: the text reads 325.04 but breaks zero-missing"),
    (["--strict", "325.04", "叁佰贰拾伍元零肆分"], 0, "match: 325.04"),
    (["1005", "壹仟伍元整"], 1, "unreadable: ambiguous: "),
    (["-12.3", "负壹拾贰元叁角"], 0, "match: -12.30"),
    (["0", "零元整"], 0, "match: 0.00"),
    (["1.005", "壹元零壹分"], 2, "not an amount of money"),
    (["1,23", "壹元"], 2, "not an amount: 1,23"),
    (["10000000000000", "壹拾万亿元整"], 2, "not an amount of money"),
]


def check_check():
    problems = []
    for args, status, start in CHECKS:
        proc = run(["--check", *args])
        line = proc.stdout.decode()
        if proc.returncode != status or not line.startswith(start) or line.count("\n") != 1:
            problems.append(f"{args}: want exit {status} and {start!r}, got {proc.returncode} and {line!r}")
    report("--check AMOUNT TEXT: match, mismatch, unreadable, not an amount", problems)

    ledger = "1680.32\t壹仟陆佰捌拾元零叁角贰分\n5\t伍元\n5\t陆元整\nno tab\n1.005\t壹元\n"
    proc = run(["--check", "--json"], ledger.encode())
    records = [json.loads(line) for line in lines_of(proc.stdout)]
    results = [r.get("result") for r in records]
    problems = [] if proc.returncode == 1 else [f"exit status {proc.returncode}, want 1"]
    if results != ["match", "match", "mismatch", "not a ledger line", "not an amount"]:
        problems.append(f"results {results}")
    elif records[1]["warnings"] == [] or records[2]["expected"] != "伍元整" or records[2]["reads"] != "6.00":
        problems.append(f"records {records[1:3]}")
    if not any(e.startswith("daxie: line 2: warning: zheng-missing") for e in lines_of(proc.stderr)):
        problems.append(f"stderr {proc.stderr!r}")
    report("--check --json on a ledger read from standard input", problems)
    proc = run(["--check"], "\ufeff1\t壹元整\n2\t贰元整\n".encode())
    report("a ledger that matches throughout, after a byte order mark",
           [] if proc.returncode == 0 and lines_of(proc.stdout) == ["match: 1.00", "match: 2.00"] else
           [f"exit {proc.returncode}, {proc.stdout!r}"])
    bad = [["--check", "1"], ["--check", "1", "2", "3"], ["--strict", "1"], ["--reverse", "--check"],
           ["--lenient", "--reverse"]]
    problems = [f"{args}: exit {run(args).returncode}" for args in bad if run(args).returncode != 2]
    report("options that do not go together", problems)
    usage = run(["--help"]).stdout.decode()
    missing = [o for o in ("--reverse", "--check", "--strict", "--lenient", "--json", "--encoding") if o not in usage]
    report("--help lists every option", [f"missing {missing}"] if missing else [])


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    common.DAXIE = os.path.abspath(sys.argv[1])
    sys.exit(common.run_checks([(check_money_amounts,), (check_generated_money, common.inputs(20_000)),
                                (check_round_trip, common.inputs(20_000)), (check_reverse_table,), (check_check,)]))


if __name__ == "__main__":
    main()
