#!/usr/bin/env python3
"""Checks the daxie command-line tool from outside against amount_model.

The model reads amounts as the window does, so these checks run daxie with
--lenient; check_reading.py checks the strict reading, --reverse and --check.

Usage: python3 tests/cli/check_daxie.py PATH_TO_DAXIE
With DAXIE_QUICK=1 the generated checks take a tenth of their inputs.

Each check prints a readable difference when it fails; the last line is
"N passed, M failed" and the exit status is non-zero if anything failed.
"""

import json
import math
import os
import random
import re
import select
import subprocess
import sys
import threading
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import amount_model as model  # noqa: E402

DAXIE = None
RESULTS = {"passed": 0, "failed": 0}
SHOWN_DIFFS = 12
# The share of the generated inputs checked: all of them, or a tenth in the
# quick check of every change.
SHARE = 10 if os.environ.get("DAXIE_QUICK") == "1" else 1


def inputs(count):
    return count // SHARE


def report(name, problems):
    """Records one check; problems is a list of readable lines, empty if it passed."""
    if problems:
        RESULTS["failed"] += 1
        print(f"FAIL {name}")
        for line in problems[:SHOWN_DIFFS]:
            print("    " + line)
        if len(problems) > SHOWN_DIFFS:
            print(f"    ... and {len(problems) - SHOWN_DIFFS} more")
    else:
        RESULTS["passed"] += 1
        print(f"ok   {name}")


def run(args, stdin=b"", timeout=300, lenient=True):
    """daxie with the arguments, by default reading amounts as the window does."""
    options = ["--lenient"] if lenient else []
    return subprocess.run([DAXIE, *options, *args], input=stdin, capture_output=True, timeout=timeout)


def show(data, codec="utf-8"):
    """Bytes as readable text for failure messages; undecodable bytes as escapes."""
    text = repr(data[:70].decode(codec, "backslashreplace")).replace("\\\\x", "\\x")
    return text + (f"...({len(data)} bytes)" if len(data) > 70 else "")


def out_lines(proc, problems):
    if proc.stdout and not proc.stdout.endswith(b"\n"):
        problems.append("stdout does not end with a line feed")
    return proc.stdout.split(b"\n")[:-1] if proc.stdout else []


def mode_args(mode):
    return [f"--encoding={mode}"]


def encode_for(mode, text):
    """What the user's terminal sends: UTF-8 text, or GBK bytes in gbk mode."""
    return text.encode("utf-8") if mode == "utf-8" else text.encode("gbk")


# ---------------------------------------------------------------------------
# Generated inputs

FULL_WIDTH = {c: chr(ord(c) + 0xFEE0) for c in "0123456789.+-eEdD,"}
LEADS = ["", "", "", " ", "  ", "\t", "\u3000", " \u3000\t", "\v\f", "\r", "\u3000\u3000"]
SIGNS = ["", "", "", "", "+", "-", "-", "\uff0b", "\uff0d", "--", "+-", "- "]
TAILS = ["", "", "", "元", "元整", "abc", ",000", ".5", ".", " 7", "e", "E+", "d-", "%",
         "，", "万", "x1", "\t9", "..1", "e+x", "圆"]
# Near the largest amount that still has a reading, and just past it.
EDGES = ["9999999999999.99", "9999999999999.994", "9999999999999.9949", "9999999999999.995",
         "9999999999999.996", "9999999999999.999", "10000000000000", "9999999999999.98",
         "99999999999999.99", "1e13", "9.99999999999999e12", "999999999999.995",
         "1.7976931348623157e308", "1.7976931348623159e308", "4.9e-324", "2e-324",
         "2.4703282292062328e-324", "1e0000000000000000000002", "1e-99999999999999999999",
         "0e99999999999", "1e99999999999999999999"]
# Characters that code page 936 cannot hold, and some that it can.
FOREIGN = ["\U0001F600", "ß", "€", "¥", "\u00a0", "\u200b"]
NATIVE = ["元", "角", "分", "é", "￥", "～", "☆", "★", "　", "ａ", "Ｅ", "．", "＋"]


def digits(rng, lo, hi, zeros=0.1):
    """A run of digits; a high share of zeros gives the long gaps that 零 bridges."""
    return "".join("0" if rng.random() < zeros else rng.choice("123456789") for _ in range(rng.randint(lo, hi)))


def widen(rng, text):
    share = rng.choice([0, 0, 0.3, 1])
    return "".join(FULL_WIDTH[c] if c in FULL_WIDTH and rng.random() < share else c for c in text)


def exponent(rng):
    size = rng.choice([0, 1, 1, 2, 3])
    return rng.choice("eEdD") + rng.choice(["", "", "+", "-"]) + digits(rng, size, size)


def plain_amount(rng):
    zeros = rng.choice([0.1, 0.1, 0.7, 0.95])
    body = digits(rng, 0, 15, zeros)
    places = rng.randint(0, 3)
    if places or rng.random() < 0.1:
        body += "." + digits(rng, places, places, zeros)
    if rng.random() < 0.15:
        body += exponent(rng)
    return body


def half_amount(rng):
    tail = rng.choice(["", "", "0000001", "49999999", "5"])
    return f"{digits(rng, 1, 13).lstrip('0') or '0'}.{digits(rng, 2, 2)}5{tail}"


def extreme_amount(rng):
    mantissa = digits(rng, 1, 3) + rng.choice(["", "." + digits(rng, 1, 4)])
    power = rng.choice([308, 309, 400, -300, -323, -324, -330, 99999, -99999, 15, 13, 12, -2, -3])
    return f"{mantissa}e{power}"


def long_mantissa(rng):
    body = digits(rng, 16, 60)
    cut = rng.randint(0, len(body))
    return f"{body[:cut]}.{body[cut:]}e{rng.randint(-len(body), 14 - cut)}"


def unicode_soup(rng):
    pool = list("0123456789.+-eE ") + FOREIGN + NATIVE + ["\u3000", "\uff10", "\uff15"]
    return "".join(rng.choice(pool) for _ in range(rng.randint(0, 10)))


def byte_soup(rng):
    """GBK-ish bytes, with the pairs the fold treats specially."""
    pieces = [b"0", b"5", b"9", b".", b"+", b"-", b"e", b"D", b" ", b"\t", b"\xa1\xa1",
              b"\xa1\xab", b"\xa1\xee", b"\xa1\xef", b"\x80", b"\xff"]
    out = bytearray()
    for _ in range(rng.randint(0, 10)):
        kind = rng.random()
        if kind < 0.5:
            out += rng.choice(pieces)
        elif kind < 0.75:
            out += bytes([0xA3, rng.randint(0xA0, 0xFF)])
        else:  # any lead byte, with a trail byte that may be ASCII, a digit included
            out += bytes([rng.randint(0x80, 0xFF), rng.choice([0x30, 0x35, 0x2E, 0x41, rng.randint(0x80, 0xFF)])])
    if rng.random() < 0.2:
        out.append(rng.randint(0x80, 0xFF))  # a line that ends inside a two-byte character
    return bytes(out).replace(b"\n", b"").replace(b"\0", b"")


def generated_text(rng, mode):
    pick = rng.random()
    if pick < 0.45:
        body = plain_amount(rng)
    elif pick < 0.55:
        body = half_amount(rng)
    elif pick < 0.62:
        body = rng.choice(EDGES)
    elif pick < 0.70:
        body = extreme_amount(rng)
    elif pick < 0.78:
        body = long_mantissa(rng)
    elif mode == "utf-8":
        return unicode_soup(rng).encode("utf-8")
    else:
        return byte_soup(rng)
    text = rng.choice(LEADS) + rng.choice(SIGNS) + widen(rng, body) + widen(rng, rng.choice(TAILS))
    return encode_for(mode, text)


def generated_inputs(mode, count, seed):
    rng = random.Random(f"{seed}-{mode}")
    return [generated_text(rng, mode) for _ in range(count)]


def expected_gbk(mode, raw):
    """The GBK text daxie converts, given the bytes of one input. In gbk mode
    the single bytes 0x80 (€) and 0xFF, which would swallow the byte after
    them as the second of a character, are characters without a form."""
    if mode == "gbk":
        return raw.replace(b"\x80", b"?").replace(b"\xff", b"?")
    return model.to_gbk(raw.decode("utf-8"))


def join_lines(rng, inputs):
    return b"".join(line + (b"\r\n" if rng.random() < 0.1 else b"\n") for line in inputs)


# ---------------------------------------------------------------------------
# Generated amounts through stdin


def check_generated(mode, count):
    stream = join_lines(random.Random(1), generated_inputs(mode, count, seed=936))
    inputs = model.split_lines(stream)
    proc = run(mode_args(mode), stream)
    problems = []
    if proc.returncode != 0:
        problems.append(f"exit status {proc.returncode}, stderr {proc.stderr[:300]!r}")
    got = out_lines(proc, problems)
    if len(got) != len(inputs):
        problems.append(f"{len(inputs)} inputs but {len(got)} output lines")
    codec = "utf-8" if mode == "utf-8" else "gbk"
    for number, (raw, line) in enumerate(zip(inputs, got), 1):
        want = model.convert(expected_gbk(mode, raw)).decode("gbk").encode(codec)
        if line != want:
            amount = model.parse_number(expected_gbk(mode, raw))
            problems.append(f"line {number}: input {show(raw, codec)} (amount {amount!r}): "
                            f"want {want.decode(codec)} got {line.decode(codec, 'replace')}")
    report(f"{count} generated inputs through stdin, {mode} mode", problems)


# ---------------------------------------------------------------------------
# JSON fields


class Number(float):
    """A JSON number that remembers how it was written."""

    def __new__(cls, text):
        number = float.__new__(cls, text)
        number.text = text
        return number


def amount_problem(field, want):
    if math.isinf(want):
        return None if field is None else f"want null for {want}, which JSON numbers cannot hold"
    if not isinstance(field, Number):
        return f"not a number: {field!r}"
    if field != want or math.copysign(1, field) != math.copysign(1, want):
        return f"want {want!r}"
    if want == 0 and math.copysign(1, want) < 0 and field.text != "-0":
        return "negative zero should read -0"
    # Exact digits of a big integer are as short as its rounded ones, so only
    # length is compared: a form longer than Python's shortest one is not shortest.
    if len(field.text) > len(repr(want)):
        return f"longer than the shortest form {want!r}"
    return None


def json_expected(mode, raw):
    gbk = expected_gbk(mode, raw)
    folded = model.to_half_width(gbk)
    return {
        "input": raw.decode("utf-8") if mode == "utf-8" else model.gbk_to_display(raw),
        "normalised": model.gbk_to_display(folded),
        "amount": model.parse_number(gbk),
        "fen": model.window_fen(model.parse_number(gbk)),
        "digits": model.digit_count(gbk),
        "result": model.to_chinese_amount_str(model.parse_number(gbk)),
    }


def check_json(mode, count):
    stream = join_lines(random.Random(2), generated_inputs(mode, count, seed="json"))
    inputs = model.split_lines(stream)
    proc = run(mode_args(mode) + ["--json"], stream)
    problems = []
    got = out_lines(proc, problems)
    if proc.returncode != 0 or len(got) != len(inputs):
        problems.append(f"exit status {proc.returncode}, {len(got)} lines for {len(inputs)} inputs")
    for number, (raw, line) in enumerate(zip(inputs, got), 1):
        try:
            record = json.loads(line.decode("utf-8"), parse_float=Number, parse_int=Number)
        except (UnicodeDecodeError, ValueError) as error:
            problems.append(f"line {number}: not a JSON line in UTF-8 ({error}): {show(line)}")
            continue
        want = json_expected(mode, raw)
        if set(record) != set(want):
            problems.append(f"line {number}: keys {sorted(record)}")
            continue
        for key, value in want.items():
            if key == "amount":
                trouble = amount_problem(record[key], value)
            elif key in ("digits", "fen") and value is not None:
                plain = isinstance(record[key], Number) and record[key].text.removeprefix("-").isdigit()
                trouble = None if plain and record[key] == value else f"want {value}"
            else:
                trouble = None if record[key] == value else f"want {value!r}"
            if trouble:
                field = getattr(record[key], "text", repr(record[key]))
                problems.append(f"line {number}: input {show(raw, mode)}: {key} is {field}, {trouble}")
    report(f"--json fields of {count} generated inputs, {mode} mode", problems)


# ---------------------------------------------------------------------------
# Amounts as a user types them

TYPED = [
    ("1234.5", "壹仟贰佰叁拾肆元伍角整"),
    ("0.05", "伍分"),
    ("１２３．４５", "壹佰贰拾叁元肆角伍分"),
    ("  12.5", "壹拾贰元伍角整"),
    ("\t42", "肆拾贰元整"),
    ("　８８", "捌拾捌元整"),
    ("-3.25", "负叁元贰角伍分"),
    ("－５", "负伍元整"),
    ("+7", "柒元整"),
    ("100元", "壹佰元整"),
    ("100.10元", "壹佰元零壹角整"),
    ("1,234.56", "壹元整"),
    ("1 000", "壹元整"),
    ("1001.01", "壹仟零壹元零壹分"),
    ("20000", "贰万元整"),
    ("100000000", "壹亿元整"),
    ("3000000.5", "叁佰万元零伍角整"),
    ("1.5e3", "壹仟伍佰元整"),
    ("2E2", "贰佰元整"),
    ("3d1", "叁拾元整"),
    ("4e", "肆元整"),
    ("5e+", "伍元整"),
    (".5", "伍角整"),
    ("０．５", "伍角整"),
    ("5.", "伍元整"),
    (".", "零"),
    ("-0", "零"),
    ("abc", "零"),
    ("", "零"),
    ("0.005", "壹分"),
    ("1e400", "溢出"),
    ("-1e400", "溢出"),
    ("1e-400", "零"),
    ("9999999999999.99", "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"),
    ("10000000000000", "溢出"),
    ("-10000000000000", "溢出"),
]


def check_typed():
    for mode in ("utf-8", "gbk"):
        args = [encode_for(mode, text) for text, _ in TYPED]
        proc = run(mode_args(mode) + args)
        problems = []
        got = out_lines(proc, problems)
        if proc.returncode != 0 or len(got) != len(TYPED):
            problems.append(f"exit status {proc.returncode}, {len(got)} lines for {len(TYPED)} arguments")
        for (text, want), line in zip(TYPED, got):
            if line != encode_for(mode, want):
                problems.append(f"{text!r}: want {want} got {line.decode(mode, 'replace')}")
        report(f"typed amounts as arguments, {mode} mode", problems)


# ---------------------------------------------------------------------------
# Line handling

MEGABYTE = 1 << 20
LINE_CASES = [
    ("CRLF line ends", b"1\r\n2.5\r\n", ["壹元整", "贰元伍角整"]),
    ("last line without LF", b"3\n4", ["叁元整", "肆元整"]),
    ("empty lines", b"\n\n5\n\n", ["零", "零", "伍元整", "零"]),
    ("only a line feed", b"\n", ["零"]),
    ("no input at all", b"", []),
    ("CR not before LF is text", b"6\r7\n\r\r\n", ["陆元整", "零"]),
    ("NUL ends the text of its line", b"12\x003\n\x0099\n4\n", ["壹拾贰元整", "零", "肆元整"]),
    # The longest line, 1 MiB.
    ("a megabyte of digits", b"1" * MEGABYTE + b"\n2\n", ["溢出", "贰元整"]),
    ("a megabyte of leading zeros", b"0" * (MEGABYTE - 4) + b"12.5\n", ["壹拾贰元伍角整"]),
    ("a megabyte of zero decimals", b"0." + b"0" * (MEGABYTE - 3) + b"1\n", ["零"]),
]


def check_lines():
    for mode in ("utf-8", "gbk"):
        for name, stream, want in LINE_CASES:
            proc = run(mode_args(mode), stream)
            problems = []
            got = [line.decode(mode, "replace") for line in out_lines(proc, problems)]
            if proc.returncode != 0:
                problems.append(f"exit status {proc.returncode}, stderr {proc.stderr[:200]!r}")
            if got != want:
                problems.append(f"input {show(stream)}: want {want} got {got}")
            report(f"{name}, {mode} mode", problems)


def check_streaming(count=1_000_000, limit_kb=64 * 1024):
    """A million short lines pass through a pipe without piling up in memory."""
    proc = subprocess.Popen([DAXIE], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    seen = {"lines": 0, "last": b"", "before_eof": None, "hwm_kb": None}

    def feed():
        chunk = b"".join(b"%d.%02d\n" % (i % 1000, i % 100) for i in range(10_000))
        try:
            for _ in range(count // 10_000):
                proc.stdin.write(chunk)
            proc.stdin.flush()
        except BrokenPipeError:
            return  # the tool died; the line count tells
        time.sleep(0.5)  # let the tool take in what is still in the pipe
        seen["before_eof"] = seen["lines"]
        try:
            with open(f"/proc/{proc.pid}/status") as status:
                for field in status:
                    if field.startswith("VmHWM:"):
                        seen["hwm_kb"] = int(field.split()[1])
        except OSError:
            pass
        proc.stdin.close()

    writer = threading.Thread(target=feed)
    writer.start()
    for line in proc.stdout:
        seen["lines"] += 1
        seen["last"] = line
    writer.join()
    proc.wait()
    problems = []
    if proc.returncode != 0 or seen["lines"] != count:
        problems.append(f"exit status {proc.returncode}, {seen['lines']} lines for {count}")
    if seen["last"] != "玖佰玖拾玖元玖角玖分\n".encode():
        problems.append(f"last line {seen['last'].decode('utf-8', 'replace')!r}")
    if seen["before_eof"] is not None and seen["before_eof"] < count // 2:
        problems.append(f"only {seen['before_eof']} lines came out before the input ended: not streamed")
    # A sanitizer build keeps freed memory in quarantine, so only the plain
    # build's peak says anything about the tool.
    sanitized = os.environ.get("DAXIE_SANITIZED") == "1"
    if not sanitized and (seen["hwm_kb"] is None or seen["hwm_kb"] >= limit_kb):
        problems.append(f"peak resident memory {seen['hwm_kb']} kB, limit {limit_kb} kB")
    report(f"{count} lines stream through a pipe (peak {seen['hwm_kb']} kB)", problems)


def check_terminal():
    """At a terminal each typed line is answered at once, and one Ctrl+D ends."""
    master, slave = os.openpty()
    proc = subprocess.Popen([DAXIE], stdin=slave, stdout=slave, stderr=subprocess.PIPE)
    os.close(slave)
    problems = []
    seen = b""

    def read_until(want, timeout=10):
        nonlocal seen
        deadline = time.monotonic() + timeout
        while want not in seen and time.monotonic() < deadline:
            ready, _, _ = select.select([master], [], [], 0.1)
            if ready:
                try:
                    seen += os.read(master, 4096)
                except OSError:  # the tool has gone and the terminal with it
                    break
        return want in seen

    try:
        for typed, answer in ((b"1\n", "壹元整"), (b"2.5\n", "贰元伍角整")):
            os.write(master, typed)
            if not read_until(answer.encode()):
                problems.append(f"no {answer} within 10 s of typing {typed!r}; the terminal shows {seen!r}")
        os.write(master, b"\x04")
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            problems.append("still running 10 s after Ctrl+D")
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        os.close(master)
    if proc.returncode not in (0, -9):
        problems.append(f"exit status {proc.returncode}")
    report("amounts typed at a terminal are answered line by line", problems)


# ---------------------------------------------------------------------------
# Errors and options

BAD_UTF8 = [
    ("a stray continuation byte", b"\x80"),
    ("a byte that never occurs", b"\xff"),
    ("an overlong slash", b"\xc0\xaf"),
    ("an overlong three-byte zero", b"\xe0\x80\xb0"),
    ("a surrogate", b"\xed\xa0\x80"),
    ("beyond U+10FFFF", b"\xf4\x90\x80\x80"),
    ("a truncated character", b"5\xe4\xb8"),
    ("GBK bytes of 零", "零".encode("gbk")),
]


def check_bad_utf8():
    for name, bad in BAD_UTF8:
        assert not valid_utf8(bad)
        proc = run([], b"1\n" + bad + b"\n2\n")
        problems = expect_error(proc, "line 2", ["壹元整", "", "贰元整"])
        report(f"invalid UTF-8 line in the middle: {name}", problems)
    proc = run(["1", b"\xff", "2"])
    report("invalid UTF-8 argument", expect_error(proc, "argument 2", ["壹元整", "", "贰元整"]))
    proc = run([], b"7\n\xe4\xb8")
    report("invalid UTF-8 in a last line without LF", expect_error(proc, "line 2", ["柒元整", ""]))
    proc = run(["--json"], b"\xff\n8\n")
    problems = expect_error(proc, "line 1", None)
    records = [json.loads(line) for line in out_lines(proc, problems)]
    if len(records) != 2 or records[0] != {"error": "not valid UTF-8"} or records[1].get("result") != "捌元整":
        problems.append(f"want the error object, then the record of 8; got {records}")
    report("invalid UTF-8 with --json", problems)
    proc = run(["--encoding=gbk"], b"\xff\n" + "零".encode("gbk") + b"\n")
    report("the same bytes are fine in gbk mode",
           [] if proc.returncode == 0 and proc.stdout == "零\n零\n".encode("gbk") else
           [f"exit {proc.returncode}, stdout {proc.stdout!r}, stderr {proc.stderr!r}"])


def valid_utf8(data):
    try:
        data.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


def expect_error(proc, where, want_lines):
    problems = []
    got = out_lines(proc, problems)
    if want_lines is not None and [line.decode("utf-8", "replace") for line in got] != want_lines:
        problems.append(f"stdout: want {want_lines} got {[line.decode('utf-8', 'replace') for line in got]}")
    message = f"daxie: {where}: not valid UTF-8"
    if message.encode() not in proc.stderr.splitlines():
        problems.append(f"stderr: want a line {message!r}, got {proc.stderr!r}")
    if proc.returncode != 1:
        problems.append(f"exit status {proc.returncode}, want 1")
    return problems


BAD_OPTIONS = [["--bogus"], ["--encoding=latin1"], ["--json", "--nope", "5"]]


def check_options():
    for args in BAD_OPTIONS:
        proc = run(args)
        problems = []
        if proc.returncode != 2:
            problems.append(f"exit status {proc.returncode}, want 2")
        if proc.stdout:
            problems.append(f"stdout should be empty, got {proc.stdout!r}")
        if b"usage" not in proc.stderr.lower():
            problems.append(f"stderr has no usage: {proc.stderr!r}")
        report(f"bad option {' '.join(args)}", problems)
    for option in ("--help", "-h"):
        proc = run([option])
        problems = [] if proc.returncode == 0 and not proc.stderr else [f"exit {proc.returncode}, stderr {proc.stderr!r}"]
        for word in (b"usage", b"--encoding", b"--json"):
            if word not in proc.stdout.lower():
                problems.append(f"{option} does not mention {word.decode()}: {proc.stdout!r}")
        report(option, problems)
    proc = run(["--", "-h"])
    report("-h after -- is an amount", [] if proc.stdout == "零\n".encode() else [f"stdout {proc.stdout!r}"])
    proc = run(["--version"])
    lines = proc.stdout.splitlines()
    # CTest passes the version of project(); run by hand, any x.y.z will do.
    version = re.escape(os.environ["DAXIE_VERSION"]) if "DAXIE_VERSION" in os.environ else r"\d+\.\d+\.\d+"
    ok = proc.returncode == 0 and len(lines) == 1 and re.fullmatch(f"daxie {version}".encode(), lines[0])
    report("--version", [] if ok else [f"exit {proc.returncode}, stdout {proc.stdout!r}"])


# Each character below but the last has no code page 936 form and must turn
# into one '?'. The euro sign has one on Windows, the single byte 0x80, which
# the fold and the digit walk then pair with the byte after it, as the window
# does with the same text pasted.
NO_GBK_FORM = [
    ("an emoji before digits", "\U0001F6005", "?5", 1, "零"),
    ("sharp s after digits", "5ß", "5?", 1, "伍元整"),
    ("two foreign characters", "¥\u200b3", "??3", 1, "零"),
    ("euro sign between digits", "1€2", "1?2", 2, "壹元整"),
]


def check_no_gbk_form():
    for name, text, normalised, count, result in NO_GBK_FORM:
        assert model.to_gbk(text).count(b"?") == normalised.count("?")
        proc = run(["--json", text])
        problems = [] if proc.returncode == 0 else [f"exit status {proc.returncode}"]
        try:
            record = json.loads(proc.stdout)
        except ValueError:
            record = {}
        want = {"input": text, "normalised": normalised, "digits": count, "result": result}
        if {key: record.get(key) for key in want} != want:
            problems.append(f"want {want}, got {record}")
        report(f"character without a GBK form: {name}", problems)


def check_code_page():
    """Every character converts as code page 936 holds it, and every unit reads back."""
    chars = [chr(c) for c in range(1, 0x10000) if not 0xD800 <= c < 0xE000 and chr(c) not in "\r\n"]
    proc = run(["--json"], "".join(f"x{c}\n" for c in chars).encode("utf-8"))
    problems = []
    for char, line in zip(chars, out_lines(proc, problems)):
        got = json.loads(line)["normalised"]
        want = model.gbk_to_display(model.to_half_width(model.to_gbk("x" + char)))
        if got != want:
            problems.append(f"U+{ord(char):04X} {char!r}: normalised is {got!r}, want {want!r}")
    report("each BMP character through code page 936, utf-8 mode", problems)
    pairs = [bytes([lead, trail]) for lead in range(0x80, 0x100) for trail in range(0x40, 0x100) if trail != 0x7F]
    proc = run(["--encoding=gbk", "--json"], b"".join(b"x" + pair + b"\n" for pair in pairs))
    problems = []
    for pair, line in zip(pairs, out_lines(proc, problems)):
        got = json.loads(line)["input"]
        want = model.gbk_to_display(b"x" + pair)
        if got != want:
            problems.append(f"bytes {pair.hex()}: input shows {got!r}, want {want!r}")
    report("each two-byte unit shown in JSON, gbk mode", problems)


# ---------------------------------------------------------------------------


def check_model():
    """The model itself, against readings worked out by hand."""
    readings = {
        0: "零", 0.01: "壹分", 0.1: "壹角整", 1.05: "壹元零伍分", 10.5: "壹拾元零伍角整",
        101: "壹佰零壹元整", 100010: "壹拾万零壹拾元整", 10001000: "壹仟万零壹仟元整",
        100010000: "壹亿零壹万元整", 10100000: "壹仟零壹拾万元整", 100000001: "壹亿零壹元整",
        1234567890.12: "壹拾贰亿叁仟肆佰伍拾陆万柒仟捌佰玖拾元零壹角贰分",
        1e12: "壹万亿元整", 1.1e12: "壹万壹仟亿元整", 1000000000001: "壹万亿零壹元整",
        9999999999999.99: "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分",
        10000000000000: "溢出", -1234.5: "负壹仟贰佰叁拾肆元伍角整", -0.001: "零",
        1.005: "壹元零壹分", 0.145: "壹角伍分", 0.995: "壹元整", 10000.005: "壹万元整",
        0.015: "贰分", 100.1: "壹佰元零壹角整", math.nan: "溢出",
    }
    problems = [f"{value!r}: model says {model.to_chinese_amount_str(value)}, want {want}"
                for value, want in readings.items() if model.to_chinese_amount_str(value) != want]
    parses = [(b"\xa3\xad\xa3\xb1\xa3\xae\xa3\xb5", -1.5), (b" -0", -0.0), (b"-", 0.0), (b"1e", 1.0),
              (b"2d-1x", 0.2), (b"\xa1\xa1+.5e1", 5.0), (b"1e-400", 0.0), (b"-1e400", -math.inf)]
    for text, want in parses:
        got = model.parse_number(text)
        if got != want or math.copysign(1, got) != math.copysign(1, want):
            problems.append(f"parse {text!r}: model says {got!r}, want {want!r}")
    folds = [(b"12\xa3", b"12"), (b"\xa3\x41\xa3\xb0", b"\xa3\x41" + b"0"), (b"\xa1\xab\xa1\xee\xa1\xef", b"~**")]
    problems += [f"fold {text!r}: {model.to_half_width(text)!r}" for text, want in folds
                 if model.to_half_width(text) != want]
    if model.digit_count(b"\xa3\xb1\x8150") != 2:
        problems.append("digit count should skip the second byte of a two-byte unit")
    report("the model's own readings", problems)


def guarded(check, *args):
    """Runs a check so that a crash or hang of the tool is one failure, not the end."""
    try:
        check(*args)
    except Exception:  # noqa: BLE001 - whatever broke, the remaining checks still run
        report(f"{check.__name__}{args} ran to its end", traceback.format_exc().splitlines()[-6:])


def run_checks(checks):
    """Runs each (check, *args) guarded, prints the tally and returns the exit status."""
    started = time.monotonic()
    for check, *args in checks:
        guarded(check, *args)
    print(f"({time.monotonic() - started:.1f} s)")
    print(f"{RESULTS['passed']} passed, {RESULTS['failed']} failed")
    return 1 if RESULTS["failed"] else 0


def main():
    global DAXIE
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    DAXIE = os.path.abspath(sys.argv[1])
    checks = [(check_model,), (check_streaming, inputs(1_000_000))]
    for mode in ("gbk", "utf-8"):
        checks += [(check_generated, mode, inputs(200_000)), (check_json, mode, inputs(5_000))]
    checks += [(check,) for check in (check_typed, check_lines, check_terminal, check_bad_utf8, check_no_gbk_form,
                                      check_code_page, check_options)]
    sys.exit(run_checks(checks))


if __name__ == "__main__":
    main()
