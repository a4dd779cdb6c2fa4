"""What the end-to-end checks of both windows share: the layout as the user
sees it, the daily conversions, the helpers of a check group, and the checks
of what a conversion leaves in the window.

check_gui.py drives the Windows program under Wine, check_linux_window.py the
Qt program under openbox through AT-SPI; both read their cases from here, so
the two windows are held to the same table.
"""

import json
import os
import re
import subprocess
import time

TITLE = "Tavo中文大写转换器"
SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 800
WINDOW_WIDTH, FULL_HEIGHT, SHORT_HEIGHT = 400, 350, 159

# The controls in the layout's order: name, client rectangle (left, top,
# width, height) and caption.
CONTROLS = [
    ("超级链接框3", (80, 0, 163, 16), "Quillon"),
    ("超级链接框2", (209, 306, 91, 16), "Brenhold"),
    ("超级链接框1", (45, 306, 163, 16), "Quillon"),
    ("标签9", (10, 8, 64, 24), "数值："),
    ("实收金额", (3, 32, 341, 32), ""),
    ("标签统计字数反馈1", (243, 16, 152, 16), "整数最多14位  小数最多2位"),
    ("标签统计字数反馈", (123, 14, 152, 16), ""),
    ("提示", (123, 80, 152, 16), ""),
    ("标签10", (11, 80, 56, 16), "大写："),
    ("转换按钮", (347, 32, 48, 32), "转换"),
    ("清空按钮", (347, 64, 48, 32), "清空"),
    ("复制按钮", (347, 96, 48, 32), "复制"),
    ("编辑框1", (3, 96, 341, 32), ""),
    ("编辑框2", (3, 152, 389, 152), ""),
    ("标签2", (11, 128, 112, 24), "转换历史："),
    ("标签1", (2, 306, 56, 16), "BY:墨岚"),
    ("标签3", (310, 306, 104, 16), "中文大写转换器"),
    ("选择框2", (248, 0, 72, 16), "显示历史"),
    ("选择框1", (321, 0, 72, 16), "窗口置顶"),
]
INDEX = {name: i for i, (name, _, _) in enumerate(CONTROLS)}
RECT = {name: rect for name, rect, _ in CONTROLS}
TAB_CYCLE = ["实收金额", "选择框1", "选择框2", "编辑框2", "编辑框1", "复制按钮", "清空按钮", "转换按钮"]

RED, BLACK = (255, 0, 0), (0, 0, 0)
LINK_BLUE, HOVER_BLUE, VISITED_RED = (0, 0, 255), (51, 153, 255), (128, 0, 0)
# Where the pointer rests when it must be over the window but over no link.
NEUTRAL_POINT = (200, 250)
# Pixels of a colour needed to call it present: a caption's strokes give
# dozens. A text pixel may stray this far from the blend of its colour with
# the background.
PRESENT = 5
BLEND_TOLERANCE = 24

ENTRY = re.compile(r"转换历史(?P<time>[^：]*)：\r\n(?P<input>[^\r\n]*)→转换→(?P<result>[^\r\n]*)\r\n")
TIME_STAMP = re.compile(r"(\d+)年(\d+)月(\d+)日(?:(\d+)时(?:(\d+)分(?:(\d+)秒)?)?)?")

HISTORY_CONVERSIONS = 10_000

# Everyday conversions, as a user pastes them into 实收金额 and presses 转换:
# (name, input, result, the input after the half-width fold, digit count).
# The web page and package check the same table.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "daily_cases.json"), encoding="utf-8") as f:
    DAILY_CONVERSIONS = [(c["name"], c["input"], c["result"], c["folded"], c["digits"])
                         for c in json.load(f)["cases"]]


class Failure(Exception):
    pass


def wait_until(read, accept, timeout, interval=0.02):
    """Polls read() until accept(value); returns the last value either way."""
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if accept(value) or time.monotonic() > deadline:
            return value
        time.sleep(interval)


class Group:
    """One check group: collects failures instead of stopping at the first."""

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
            return self.equal(what, actual, tuple(round(e) for e in expected))
        if all(abs(a - e) <= tolerance for a, e in zip(actual, expected)):
            return True
        self.failures.append(f"{what}: {actual}, expected {tuple(round(e, 2) for e in expected)} "
                             f"within {tolerance} pixel")
        return False

    def that(self, condition, message):
        if not condition:
            self.failures.append(message)
        return condition

    def note(self, text):
        self.notes.append(text)


def shorten(value, limit=160):
    text = repr(value)
    return text if len(text) <= limit else text[: limit - 20] + f"... ({len(text)} chars)"


class Screenshot:
    """A picture of the whole screen, as ImageMagick's import writes it:
    import -window root -depth 8 ppm:-"""

    COMMAND = ["import", "-window", "root", "-depth", "8", "ppm:-"]

    def __init__(self, data):
        # P6, width, height, maximum value, one whitespace byte, the pixels.
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        self.width, self.height = int(match.group(1)), int(match.group(2))
        self.pixels = data[match.end():]
        self.ppm = data

    def region(self, rect):
        left, top, width, height = rect
        for y in range(max(top, 0), min(top + height, self.height)):
            row = self.pixels[3 * (y * self.width + left): 3 * (y * self.width + left + width)]
            yield from (tuple(row[x:x + 3]) for x in range(0, len(row), 3))

    def count(self, rect, colour):
        """Pixels of text in this colour: the colour laid over the region's
        background at half coverage or more. Antialiased text reaches the
        exact colour in few pixels, fewer still in some fonts, and a blend
        of one colour never passes for another."""
        pixels = list(self.region(rect))
        background = max(set(pixels), key=pixels.count)
        towards = [c - b for c, b in zip(colour, background)]
        length2 = sum(d * d for d in towards)
        found = 0
        for pixel in pixels:
            offset = [p - b for p, b in zip(pixel, background)]
            coverage = sum(o * d for o, d in zip(offset, towards)) / length2
            off_line = sum((o - coverage * d) ** 2 for o, d in zip(offset, towards))
            found += coverage >= 0.5 and off_line <= BLEND_TOLERANCE ** 2
        return found

    def save_crop(self, rect, path):
        left, top, width, height = rect
        subprocess.run(["convert", "ppm:-", "-crop", f"{width}x{height}+{left}+{top}", "+repage", path],
                       input=self.ppm, check=True, timeout=30)


def time_stamp(text):
    """Seconds since the epoch of a history time stamp (local time)."""
    match = TIME_STAMP.fullmatch(text)
    if match is None:
        return None
    fields = [int(v) if v else 0 for v in match.groups()]
    return time.mktime((*fields, 0, 0, -1))


def amount(i):
    """i × 1.01, exactly."""
    return f"{i * 101 // 100}.{i * 101 % 100:02d}"


# --- What a conversion leaves, checked alike on both windows. A window here
# is the check's own: text(name) reads a control's text or caption and
# convert(text) puts the text into 实收金额 and presses 转换 to its end.

def check_daily(window, group):
    entries = []
    for name, text, result, folded, count in DAILY_CONVERSIONS:
        window.convert(text)
        shown = (window.text("编辑框1"), window.text("实收金额"), window.text("标签统计字数反馈"))
        group.equal(f"{name}: result, folded input and count", shown, (result, folded, count))
        entries.insert(0, (folded, result))
    history = window.text("编辑框2")
    group.equal("history, newest first", [(e["input"], e["result"]) for e in ENTRY.finditer(history)], entries)


def check_single_entry(group, history, expected_input, expected_result, before, after):
    """The history holds exactly one entry, of this conversion, stamped
    between before and after (seconds since the epoch)."""
    entry = ENTRY.fullmatch(history)
    if group.that(entry is not None, f"history {shorten(history)} is not one entry"):
        group.equal("history entry", (entry["input"], entry["result"]), (expected_input, expected_result))
        stamp = time_stamp(entry["time"])
        group.that(stamp is not None and before - 2 <= stamp <= after + 2,
                   f"time stamp {entry['time']!r} is not the time of the conversion")


def check_long_history_text(group, history, done):
    """The history after conversions of amount(1) to amount(done): every
    entry kept, whole, newest first."""
    entries = list(ENTRY.finditer(history))
    group.equal("history made of whole entries only", sum(len(e[0]) for e in entries), len(history))
    group.equal("inputs, newest first", [e["input"] for e in entries], [amount(i) for i in range(done, 0, -1)])
    stamps = [time_stamp(e["time"]) for e in entries]
    group.that(None not in stamps and stamps == sorted(stamps, reverse=True),
               "time stamps not readable or not newest first")
    if entries:
        group.equal("oldest result", entries[-1]["result"], "壹元零壹分")
        if done == HISTORY_CONVERSIONS:
            group.equal("newest result", entries[0]["result"], "壹万零壹佰元整")
    return entries
