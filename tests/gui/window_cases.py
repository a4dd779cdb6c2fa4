"""The window as the user sees it, the same on every platform: its layout,
colours and Tab cycle, the daily conversions, and what a conversion leaves
in the window. The check groups (window_checks.py) and the benchmark of the
windows (bench/window_figures.py) read it, so that both windows are held to
one table.
"""

import json
import os
import re
import time

from check_runner import shorten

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


def shown_layout_bottom(height):
    """How far down the client area a window of this outer height shows the
    layout whole (converter/window_size.h): at the full height every
    control, at the short one the rows above the history's caption."""
    bottoms = [top + h for _, (_, top, _, h), _ in CONTROLS]
    if height >= FULL_HEIGHT:
        return max(bottoms)
    if height >= SHORT_HEIGHT:
        caption_top = next(rect[1] for name, rect, _ in CONTROLS if name == "标签2")
        return max(bottom for bottom in bottoms if bottom <= caption_top)
    return 0
RECT = {name: rect for name, rect, _ in CONTROLS}
TAB_CYCLE = ["实收金额", "选择框1", "选择框2", "编辑框2", "编辑框1", "复制按钮", "清空按钮", "转换按钮"]

RED, BLACK = (255, 0, 0), (0, 0, 0)
LINK_BLUE, HOVER_BLUE, VISITED_RED = (0, 0, 255), (51, 153, 255), (128, 0, 0)
# Where the pointer rests when it must be over the window but over no link.
NEUTRAL_POINT = (200, 250)
EDIT_BOXES = ("实收金额", "编辑框1", "编辑框2")

ENTRY = re.compile(r"转换历史(?P<time>[^：]*)：\r\n(?P<input>[^\r\n]*)→转换→(?P<result>[^\r\n]*)\r\n")
TIME_STAMP = re.compile(r"(\d+)年(\d+)月(\d+)日(?:(\d+)时(?:(\d+)分(?:(\d+)秒)?)?)?")


# Everyday conversions, as a user pastes them into 实收金额 and presses 转换:
# (name, input, result, the input after the half-width fold, digit count).
# The web page and package check the same table.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "daily_cases.json"), encoding="utf-8") as f:
    DAILY_CONVERSIONS = [(c["name"], c["input"], c["result"], c["folded"], c["digits"])
                         for c in json.load(f)["cases"]]
# The few that the quick check of every change converts: a plain amount, the
# fold of full-width digits, the first amount too large, a text without one.
QUICK_DAILY = ("yuan and jiao", "full-width digits", "beyond the largest", "no number")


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


# --- What a conversion leaves, checked alike on every window: text(name)
# reads a control's text or caption, and convert(text) puts the text into
# 实收金额 and presses 转换 to its end.

def check_daily(window, group, names=None):
    """The daily conversions, or those named, one after another in one
    window: each result, folded input and count, then the history."""
    entries = []
    for name, text, result, folded, count in DAILY_CONVERSIONS:
        if names is not None and name not in names:
            continue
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


def check_long_history_text(group, history, done, newest_result):
    """The history after conversions of amount(1) to amount(done): every
    entry kept, whole, newest first, the newest with this result."""
    entries = list(ENTRY.finditer(history))
    group.equal("history made of whole entries only", sum(len(e[0]) for e in entries), len(history))
    group.equal("inputs, newest first", [e["input"] for e in entries], [amount(i) for i in range(done, 0, -1)])
    stamps = [time_stamp(e["time"]) for e in entries]
    group.that(None not in stamps and stamps == sorted(stamps, reverse=True),
               "time stamps not readable or not newest first")
    if entries:
        group.equal("oldest result", entries[-1]["result"], "壹元零壹分")
        group.equal("newest result", entries[0]["result"], newest_result)
    return entries
