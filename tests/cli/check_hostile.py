#!/usr/bin/env python3
"""Checks that daxie can be trusted as a filter, driven as a careless or
hostile user drives it: output that cannot be written is never reported as
success, no input is cut silently, messages are short and harmless to a
terminal, every JSON line parses, memory stays bounded, and answers come as
soon as they are due.

Usage: python3 tests/cli/check_hostile.py PATH_TO_DAXIE

Prints "ok   NAME" or "FAIL NAME" with the differences, then "N passed, M
failed"; the exit status is non-zero if anything failed.
"""

import fcntl
import json
import os
import random
import re
import select
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_daxie as common  # noqa: E402  (the harness: report, guarded, the tool's path)

report = common.report
SANITIZED = os.environ.get("DAXIE_SANITIZED") == "1"
LIMIT_KIB = 32 * 1024


def run(args, stdin=b""):
    return common.run(args, stdin, lenient=False)


def lines_of(data):
    return data.split(b"\n")[:-1] if data else []


def strict_json(line):
    """A JSON line as a strict reader takes it: UTF-8, no NaN or Infinity."""
    def refuse(constant):
        raise ValueError(f"{constant} is no JSON value")
    return json.loads(line.decode("utf-8"), parse_constant=refuse)


# ---------------------------------------------------------------------------
# One table of hostile inputs: (name, arguments, standard input, exit status,
# output lines, a pattern that standard error must match or None for none).

U = "utf-8"
MIB = 1 << 20

HOSTILE = [
    # A NUL is an error of its line in the strict readings, the end of the
    # text in the window's; the lines after it go on.
    ("NUL inside an amount", [], b"12\x0034\n5\n", 1, ["", "伍元整"], r"line 1: contains a NUL byte: 12\\x0034\n"),
    ("NUL inside uppercase", ["--reverse"], "壹元\0整\n".encode(), 1, [""], r"line 1: contains a NUL byte"),
    ("NUL inside a ledger line", ["--check"], "12\t壹拾贰元整\0伍角\n".encode(), 1, [""],
     r"line 1: contains a NUL byte"),
    ("NUL with --lenient ends the text", ["--lenient"], b"12\x0034\n", 0, ["壹拾贰元整"], None),
    ("NUL in gbk mode", ["--encoding=gbk"], b"12\x0034\n", 1, [""], r"contains a NUL byte"),
    # UTF-16 is refused whole, with one message.
    ("UTF-16 without a mark", [], b"1\x002\x003\x00", 1, [], r"^daxie: standard input looks like UTF-16[^\n]*\n$"),
    ("UTF-16 little-endian mark", [], b"\xff\xfe1\x00\n\x00", 1, [], r"looks like UTF-16"),
    ("UTF-16 big-endian mark", [], b"\xfe\xff\x001\x00\n", 1, [], r"looks like UTF-16"),
    ("UTF-16 with --lenient", ["--lenient"], b"1\x002\x003\x00", 1, [], r"looks like UTF-16"),
    ("UTF-16 with --reverse", ["--reverse"], "壹元整\n".encode("utf-16"), 1, [], r"looks like UTF-16"),
    # A UTF-8 byte order mark at the start is skipped in every mode.
    ("UTF-8 mark, strict", [], b"\xef\xbb\xbf5\n", 0, ["伍元整"], None),
    ("UTF-8 mark, lenient", ["--lenient"], b"\xef\xbb\xbf5\n", 0, ["伍元整"], None),
    ("UTF-8 mark, reverse", ["--reverse"], "\ufeff壹元整\n".encode(), 0, ["1.00"], None),
    ("UTF-8 mark, check", ["--check"], "\ufeff1\t壹元整\n".encode(), 0, ["match: 1.00"], None),
    # The typed decimal is rounded exactly; --lenient keeps the window's doubles.
    ("half a fen at one thousand", ["1000.005"], b"", 0, ["壹仟元零壹分"], None),
    ("half a fen at ten thousand", ["10000.005"], b"", 0, ["壹万元零壹分"], None),
    ("half a fen of a negative amount", ["--", "-0.005"], b"", 0, ["负壹分"], None),
    ("rounds up beyond the largest", ["9999999999999.995"], b"", 0, ["溢出"], None),
    ("the window's doubles", ["--lenient", "10000.005"], b"", 0, ["壹万元整"], None),
    # Messages: control characters escaped, inputs cut, places in characters,
    # the argument at fault named.
    ("escape sequences in a message", [], b"\x1b]0;title\x07\x1b[2J1\n", 1, [""],
     r"not an amount: \\x1b\]0;title\\x07\\x1b\[2J1\n"),
    ("C1 and direction controls in a message", [], "\u009b2J\u202e1\n".encode(), 1, [""],
     r"not an amount: \\x9b2J\\u202e1\n"),
    ("a long input cut in its message", [], b"x" * 200 + b"\n", 1, [""], r"not an amount: x{64}…\n"),
    ("a place counted in characters", ["--reverse", "壹仟伍元整"], b"", 1, [""], r"伍 \(character 3\)"),
    ("the amount at fault is argument 1", ["--check", "10000000000000", "壹元整"], b"", 2,
     ["not an amount of money (beyond 9999999999999.99): 10000000000000"], r"^daxie: argument 1: "),
    ("an unknown option", ["--\x1b[2J"], b"", 2, [], r"^daxie: unknown option --\\x1b\[2J\n"),
    ("the text at fault is argument 2", ["--check", "325.04", "叁佰贰拾伍元肆分"], b"", 0, ["match: 325.04"],
     r"^daxie: argument 2: warning: zero-missing \(character 7\)"),
    # A line longer than 1 MiB is an error of its own; the next lines go on.
    ("a line longer than 1 MiB", [], b"1" * (2 * MIB) + b"\n5\n", 1, ["", "伍元整"], r"line 1: longer than 1 MiB"),
    ("a last line longer than 1 MiB", ["--reverse"], b"1" * (MIB + 2), 1, [""], r"line 1: longer than 1 MiB"),
    ("a line of 1 MiB is no error", ["--lenient"], b"0" * (MIB - 1) + b"5\n", 0, ["伍元整"], None),
    # € is the one character written as a single byte of 0x80 or more: it has
    # no form of its own and swallows nothing.
    ("€ before full-width digits", ["--lenient", "€１２"], b"", 0, ["零"], None),
    ("€ inside uppercase", ["--reverse", "壹€元整"], b"", 1, [""], r"forbidden-char"),
    ("€ in gbk mode", ["--encoding=gbk", "--lenient"], b"\x80\xa3\xb1\xa3\xb2\n", 0, ["零".encode("gbk")], None),
]


def check_hostile_table():
    for name, args, stdin, status, want, message in HOSTILE:
        proc = run(args, stdin)
        problems = []
        if proc.returncode != status:
            problems.append(f"exit status {proc.returncode}, want {status}")
        got = lines_of(proc.stdout)
        expected = None if want is None else [w if isinstance(w, bytes) else w.encode() for w in want]
        if expected is not None and got != expected:
            problems.append(f"output {got[:4]!r}, want {expected!r}")
        stderr = proc.stderr.decode("utf-8", "replace")
        if message is None and stderr:
            problems.append(f"standard error {stderr[:300]!r}, want nothing")
        elif message is not None and not re.search(message, stderr):
            problems.append(f"standard error {stderr[:300]!r} does not match {message!r}")
        if "\x1b" in stderr or "\x07" in stderr:
            problems.append("a control character reached standard error")
        report(f"hostile input: {name}", problems)


def check_json_fields():
    """--json gives the exact amount and nothing JSON cannot hold."""
    cases = [
        (["10000.005"], {"fen": 1000001, "result": "壹万元零壹分"}),
        (["9999999999999.995"], {"fen": None, "result": "溢出"}),
        (["1e400"], {"amount": None, "fen": None, "result": "溢出"}),
        (["--lenient", "1e400"], {"amount": None, "fen": None, "result": "溢出"}),
        (["--lenient", "--", "-0.004"], {"fen": 0, "result": "零"}),
        (["--lenient", "€１２"], {"normalised": "?12", "digits": 2}),
    ]
    for args, want in cases:
        proc = run(["--json", *args])
        problems = []
        try:
            record = strict_json(proc.stdout.rstrip(b"\n"))
            wrong = {k: record.get(k, "missing") for k in want if record.get(k, "missing") != want[k]}
            if wrong:
                problems.append(f"got {wrong}, want {want}")
        except ValueError as error:
            problems.append(f"not JSON: {error}: {proc.stdout[:200]!r}")
        report(f"--json {' '.join(args)}", problems)


# ---------------------------------------------------------------------------
# Output that cannot be written


def check_full_device():
    one = b"1\n"
    cases = [
        ("ending exactly at a block", one * 6554),  # 6554 lines of 壹元整 fill 64 KiB at once
        ("a block and a little", one * 6555),
        ("a few lines", one * 3),
    ]
    for name, stdin in cases:
        with open("/dev/full", "wb") as full:
            proc = subprocess.run([common.DAXIE], input=stdin, stdout=full, stderr=subprocess.PIPE, timeout=60)
        problems = [] if proc.returncode == 1 else [f"exit status {proc.returncode}, want 1"]
        if b"daxie: cannot write standard output: No space left on device\n" != proc.stderr:
            problems.append(f"standard error {proc.stderr[:200]!r}")
        report(f"/dev/full: {name}", problems)
    for option in ("--help", "--version"):
        with open("/dev/full", "wb") as full:
            proc = subprocess.run([common.DAXIE, option], stdout=full, stderr=subprocess.PIPE, timeout=60)
        report(f"/dev/full: {option}", [] if proc.returncode == 1 and b"cannot write" in proc.stderr
               else [f"exit status {proc.returncode}, standard error {proc.stderr!r}"])


def check_endless_into_full():
    """A failed write stops the run: endless input into /dev/full ends by itself."""
    with open("/dev/full", "wb") as full:
        proc = subprocess.Popen([common.DAXIE], stdin=subprocess.PIPE, stdout=full, stderr=subprocess.PIPE)
    block = b"1\n" * 50_000
    fed = 0
    started = time.monotonic()
    try:
        while time.monotonic() - started < 120:  # a hang guard, not a verdict
            proc.stdin.write(block)
            fed += len(block)
    except BrokenPipeError:
        pass
    try:
        proc.wait(30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    problems = [] if proc.returncode == 1 else [f"exit status {proc.returncode} after {fed} bytes fed"]
    report(f"endless input into /dev/full ends by itself ({fed // 1024} KiB taken)", problems)


def check_nonblocking_slow_reader(count=1_000_000):
    """Standard output a non-blocking pipe whose reader is slow: every line
    arrives whole and in order, and only then is the exit status 0."""
    with tempfile.TemporaryFile() as amounts:
        amounts.write(b"".join(b"%d\n" % i for i in range(count)))
        amounts.seek(0)
        read_end, write_end = os.pipe()
        flags = fcntl.fcntl(write_end, fcntl.F_GETFL)
        fcntl.fcntl(write_end, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        proc = subprocess.Popen([common.DAXIE, "--json"], stdin=amounts, stdout=write_end, stderr=subprocess.PIPE)
        os.close(write_end)
        received = bytearray()
        started = time.monotonic()
        with os.fdopen(read_end, "rb", buffering=0) as reader:
            while True:
                chunk = reader.read(4096)
                if not chunk:
                    break
                received += chunk
                if time.monotonic() - started < 2:
                    time.sleep(0.002)  # slow at first, so that the pipe fills
        proc.wait(120)
    problems = [] if proc.returncode == 0 else [f"exit status {proc.returncode}: {proc.stderr[:200]!r}"]
    lines = lines_of(bytes(received))
    if len(lines) != count:
        problems.append(f"{len(lines)} lines for {count}")
    for i, line in enumerate(lines):
        try:
            if strict_json(line)["input"] != str(i):
                problems.append(f"line {i + 1} is {line[:80]!r}: out of order")
                break
        except (ValueError, KeyError):
            problems.append(f"line {i + 1} is not whole: {line[:80]!r}")
            break
    report(f"a non-blocking pipe with a slow reader gets {count} lines whole and in order", problems)


def check_coprocess(rounds=20):
    """A program that writes one amount and waits for its answer gets it."""
    proc = subprocess.Popen([common.DAXIE], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    problems = []
    try:
        for i in range(1, rounds + 1):
            proc.stdin.write(b"%d\n" % i)
            proc.stdin.flush()
            ready, _, _ = select.select([proc.stdout], [], [], 20)  # a hang guard
            if not ready:
                problems.append(f"no answer to line {i} within 20 s")
                break
            answer = proc.stdout.readline()
            if not answer.endswith("元整\n".encode()):
                problems.append(f"answer {answer!r} to {i}")
                break
    finally:
        proc.stdin.close()
        proc.wait(30)
    report(f"a coprocess gets each of {rounds} answers before it writes the next line", problems)


# ---------------------------------------------------------------------------
# JSON of hostile bytes, and memory


def hostile_lines(rng, count):
    pieces = [b"\x00", b"\x1b[2J", b"\x07", b"\x7f", b"\xc2\x9b", b"\xff", b"\xfe", b"\x80", b"\xc0\xaf",
              b"\xed\xa0\x80", b"\xe4\xb8", b"\t", b"\r", b"\"", b"\\", "壹".encode(), "元".encode(), "整".encode(),
              "\u202e".encode(), "壹".encode("gbk"), b"\xa3", b"1", b"2.5", b"-", b",", b"e9", b" ", "€".encode()]
    lines = [b"1"]  # a plain first line: random bytes first could look like UTF-16
    for _ in range(count):
        lines.append(b"".join(rng.choice(pieces) for _ in range(rng.randint(0, 12))).replace(b"\n", b""))
    return lines


def check_json_of_hostile_bytes(count=5000):
    rng = random.Random(13)
    lines = hostile_lines(rng, count)
    stdin = b"\n".join(lines) + b"\n"
    modes = [[], ["--lenient"], ["--reverse"], ["--check"]]
    for encoding in ("utf-8", "gbk"):
        for mode in modes:
            args = [*mode, f"--encoding={encoding}", "--json"]
            proc = run(args, stdin)
            problems = []
            got = lines_of(proc.stdout)
            if len(got) != len(lines):
                problems.append(f"{len(got)} output lines for {len(lines)} inputs")
            for number, line in enumerate(got, 1):
                try:
                    strict_json(line)
                except (ValueError, UnicodeDecodeError) as error:
                    problems.append(f"line {number}: {error}: {line[:120]!r}")
            if b"\x1b" in proc.stderr:
                problems.append("an escape character reached standard error")
            report(f"every JSON line parses: {' '.join(args)} on {len(lines)} hostile lines", problems)


def peak_kib_of(args, stdin_file):
    """Runs daxie on the file; its exit status and the peak resident memory
    of its own process (VmHWM, read while it waits for the end of its input:
    getrusage's figure for a child also counts what it shared with this
    process when it was started)."""
    proc = subprocess.Popen([common.DAXIE, *args], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    peak = None

    def feed():
        with open(stdin_file, "rb") as source:
            while chunk := source.read(MIB):
                proc.stdin.write(chunk)
        proc.stdin.flush()

    writer = threading.Thread(target=feed)
    writer.start()
    # Both answers (the long line's and the last one's) mean everything was
    # read; the tool then waits for the end of its input. A tool that holds
    # its answers back is given the end after a generous hang guard.
    seen = b""
    deadline = time.monotonic() + 120
    while seen.count(b"\n") < 2 and time.monotonic() < deadline:
        ready, _, _ = select.select([proc.stdout], [], [], 1)
        if ready:
            chunk = os.read(proc.stdout.fileno(), 65536)
            if not chunk:
                break
            seen += chunk
    if seen.count(b"\n") >= 2:
        with open(f"/proc/{proc.pid}/status") as status:
            peak = next(int(f.split()[1]) for f in status if f.startswith("VmHWM:"))
    writer.join()
    proc.stdin.close()
    proc.stdout.read()
    proc.stderr.read()
    proc.wait(60)
    return proc.returncode, peak


def check_memory_of_a_huge_line(megabytes=100):
    with tempfile.NamedTemporaryFile() as huge:
        chunk = "壹".encode() * (MIB // 3)
        for _ in range(megabytes):
            huge.write(chunk)
        huge.write(b"\n5\n")
        huge.flush()
        for args in ([], ["--lenient"], ["--json"], ["--reverse"], ["--check"], ["--encoding=gbk", "--json"]):
            status, peak = peak_kib_of(args, huge.name)
            problems = [] if status == 1 else [f"exit status {status}, want 1 (the long line fails)"]
            # A sanitizer build keeps freed memory in quarantine: only the
            # plain build's peak says anything about the tool.
            if not SANITIZED and (peak is None or peak >= LIMIT_KIB):
                problems.append(f"peak resident memory {peak} KiB, limit {LIMIT_KIB} KiB")
            report(f"a {megabytes} MB line, {' '.join(args) or 'strict'}: peak {peak} KiB", problems)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    common.DAXIE = os.path.abspath(sys.argv[1])
    checks = (check_memory_of_a_huge_line, check_hostile_table, check_json_fields, check_full_device,
                  check_endless_into_full, check_nonblocking_slow_reader, check_coprocess,
                  check_json_of_hostile_bytes)
    sys.exit(common.run_checks([(check,) for check in checks]))


if __name__ == "__main__":
    main()
