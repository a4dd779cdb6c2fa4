#!/usr/bin/python3
"""Checks the real Linux daxie-gui end to end, driven from outside as a user
and a screen reader drive it.

    tools/with-xvfb tools/a11y-session /usr/bin/python3 check_linux_window.py \\
        --exe daxie-gui [--bare bare_qt_window] [--shots DIR] [--only WORD...]

Runs inside a desktop session of its own (Xvfb, openbox, a private D-Bus
session with the accessibility bus: tools/a11y-session). Starts the program
once per check group, reads and drives its controls through AT-SPI (pyatspi,
for Debian's /usr/bin/python3), types, clicks and presses keys with xdotool,
pastes and reads copies with xclip, reads the always-on-top state with xprop,
the frame's geometry with xwininfo and xprop, and colours from screenshots. A
fake xdg-open first on PATH logs the addresses that the program opens.
Prints "ok   NAME" or "FAIL NAME: DETAILS" per group, then "N passed, M
failed"; exits with 0 only when nothing failed.
"""

import argparse
import contextlib
import os
import re
import shlex
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_cases import (  # noqa: E402
    BLACK, CONTROLS, FULL_HEIGHT, HISTORY_CONVERSIONS, HOVER_BLUE, LINK_BLUE, NEUTRAL_POINT, PRESENT, RECT, RED,
    SHORT_HEIGHT, TAB_CYCLE, TITLE, VISITED_RED, WINDOW_WIDTH, Failure, Group, Screenshot, amount, check_daily,
    check_long_history_text, check_single_entry, shorten, wait_until)

import pyatspi  # noqa: E402

LABELS = {name for name, _, _ in CONTROLS if name.startswith("标签") or name == "提示"}
LINKS = {name for name, _, _ in CONTROLS if name.startswith("超级链接框")}
EDIT_BOXES = {"实收金额", "编辑框1", "编辑框2"}


def run(command, timeout=15, input=None, check=True):
    result = subprocess.run(command, input=input, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
    if check and result.returncode != 0:
        said = result.stderr.decode(errors="replace").strip() or "nothing on stderr"
        raise Failure(f"{' '.join(command)} failed with {result.returncode}: {said}")
    return result.stdout.decode("utf-8", "replace")


def xdotool(*arguments):
    run(["xdotool", *[str(a) for a in arguments]])


def screenshot():
    return Screenshot(subprocess.run(Screenshot.COMMAND, capture_output=True, check=True, timeout=30).stdout)


def set_clipboard(text):
    # xclip stays behind to serve the text until another program takes the
    # clipboard; it ends with the display at the latest.
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode(), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True, timeout=15)


def clipboard():
    try:
        return run(["xclip", "-o", "-selection", "clipboard"], timeout=5)
    except (Failure, subprocess.SubprocessError):
        return None


class Session:
    """The fake browser and the scratch folder; the display and the buses
    are tools/a11y-session's."""

    def __init__(self, args):
        self.args = args
        self.scratch = tempfile.mkdtemp(prefix="daxie-linux-window-check.")
        self.browser_log = os.path.join(self.scratch, "browser.log")
        bin_dir = os.path.join(self.scratch, "bin")
        os.makedirs(bin_dir)
        fake = os.path.join(bin_dir, "xdg-open")
        with open(fake, "w") as script:
            script.write(f"#!/bin/sh\nprintf '%s\\n' \"$*\" >> {shlex.quote(self.browser_log)}\n")
        os.chmod(fake, 0o755)
        open(self.browser_log, "w").close()
        self.env = {key: value for key, value in os.environ.items()
                    if key not in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                   "GNOME_DESKTOP_SESSION_ID", "QT_SCALE_FACTOR", "QT_QPA_PLATFORM")}
        # Qt 6 is seen through AT-SPI only when told to; scale 1 keeps its
        # extents in screen pixels. Without a desktop named, Qt opens
        # addresses with the xdg-open first on PATH.
        self.env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8",
                        PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))

    def stop(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def log_lines(self):
        with open(self.browser_log, encoding="utf-8", errors="replace") as log:
            return [line.strip() for line in log if line.strip()]

    def pages_since(self, mark, count, timeout=10):
        """The addresses opened since mark, once there are count of them (or
        the timeout), and a moment more to see one opened too many."""
        wait_until(lambda: self.log_lines()[mark:], lambda new: len(new) >= count, timeout)
        time.sleep(0.5)
        return self.log_lines()[mark:]


class Window:
    """A running daxie-gui: its X window, and its controls through AT-SPI."""

    def __init__(self, session, program_path, env=None, controls=True):
        self.session = session
        self.started = time.monotonic()
        self.stderr_path = os.path.join(session.scratch, f"stderr.{time.monotonic_ns()}")
        with open(self.stderr_path, "wb") as stderr:
            self.process = subprocess.Popen([program_path], env=env or session.env, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=stderr)
        self.xid = wait_until(self._find_window, lambda xid: xid is not None or self.process.poll() is not None,
                              20, 0.005)
        if self.xid is None:
            raise Failure(f"no window shown; the program said {self.stderr_text()!r}")
        self.shown_after = time.monotonic() - self.started
        self.controls = {}
        if controls:
            self.controls = wait_until(self._find_controls, lambda found: len(found) == len(CONTROLS), 20, 0.1)
            missing = [name for name, _, _ in CONTROLS if name not in self.controls]
            if missing:
                raise Failure(f"not found through AT-SPI: {', '.join(missing)}")

    def stderr_text(self):
        with contextlib.suppress(OSError), open(self.stderr_path, encoding="utf-8", errors="replace") as said:
            return said.read()
        return ""

    def stop(self):
        if self.running():
            self.process.terminate()
        if self.exit_code(10) is None:
            self.process.kill()
            self.process.wait(10)

    def _find_window(self):
        found = run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)], check=False).split()
        return found[0] if found else None

    def _find_controls(self):
        for application in pyatspi.Registry.getDesktop(0):
            if application is None:
                continue
            with contextlib.suppress(Exception):
                if application.get_process_id() != self.process.pid:
                    continue
                found = {}
                self._collect(application, found)
                return found
        return {}

    def _collect(self, node, found):
        for child in node:
            if child is None:
                continue
            if child.name in RECT:
                found[child.name] = child
            self._collect(child, found)

    # --- Reading, as a screen reader does. ---
    def text(self, name):
        """An edit box's text; the caption of any other control."""
        control = self.controls[name]
        if name in EDIT_BOXES:
            text = control.queryText().getText(0, -1)
            # Qt's text interface gives the history's line breaks as LF;
            # the box holds CR LF, as on Windows.
            return re.sub(r"\r?\n", "\r\n", text) if name == "编辑框2" else text
        return control.description

    def state(self, name, state):
        return self.controls[name].getState().contains(state)

    def checked(self, name):
        return self.state(name, pyatspi.STATE_CHECKED)

    def focus(self):
        focused = [name for name in self.controls if self.state(name, pyatspi.STATE_FOCUSED)]
        return focused[0] if len(focused) == 1 else tuple(focused)

    def newest_entry_input(self):
        """The input of the history's first entry, read without the rest."""
        text = self.controls["编辑框2"].queryText()
        head = text.getText(0, min(80, text.characterCount))
        match = re.search(r"：\r?\n([^→]*)→", head)
        return match.group(1) if match else None

    def wait_focus(self, expected, timeout=5):
        return wait_until(self.focus, lambda focus: focus == expected, timeout)

    def wait_text(self, name, expected, timeout=10):
        return wait_until(lambda: self.text(name), lambda text: text == expected, timeout)

    def extents(self, name):
        extents = self.controls[name].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return extents.x, extents.y, extents.width, extents.height

    # --- Acting. ---
    def set_input(self, text):
        self.controls["实收金额"].queryEditableText().setTextContents(text)

    def press(self, name):
        self.controls[name].queryAction().doAction(0)

    def convert(self, text):
        """Writes the input, presses 转换 and waits for the conversion to end
        (the count label is empty while the walk runs)."""
        history = self.text("编辑框2")
        self.set_input(text)
        self.press("转换按钮")
        wait_until(lambda: self.text("编辑框2"), lambda now: now != history, 20)
        return self.text("编辑框1")

    # --- The X window and its frame. ---
    def client_origin(self):
        info = run(["xwininfo", "-id", self.xid])
        return (int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1)),
                int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1)))

    def outer_rect(self):
        """The frame's left, top, width and height."""
        info = run(["xwininfo", "-id", self.xid])
        x, y, width, height = (int(re.search(rf"{field}:\s+(-?\d+)", info).group(1)) for field in
                               ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        extents = run(["xprop", "-id", self.xid, "_NET_FRAME_EXTENTS"])
        numbers = [int(n) for n in re.findall(r"\d+", extents.split("=")[-1])] if "=" in extents else [0, 0, 0, 0]
        left, right, top, bottom = numbers
        return x - left, y - top, width + left + right, height + top + bottom

    def above(self):
        return "_NET_WM_STATE_ABOVE" in run(["xprop", "-id", self.xid, "_NET_WM_STATE"])

    def screen_rect(self, name):
        x, y = self.client_origin()
        left, top, width, height = RECT[name]
        return x + left, y + top, width, height

    def client_point(self, point):
        x, y = self.client_origin()
        return x + point[0], y + point[1]

    def centre(self, name):
        left, top, width, height = RECT[name]
        return left + width // 2, top + height // 2

    def mouse_click(self, name):
        xdotool("mousemove", *self.client_point(self.centre(name)), "click", "1")

    def move_pointer(self, point):
        xdotool("mousemove", *self.client_point(point))

    def colours(self, name, *colours):
        shot = screenshot()
        rect = self.screen_rect(name)
        return tuple(shot.count(rect, colour) for colour in colours)

    def exit_code(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def running(self):
        return self.process.poll() is None


@contextlib.contextmanager
def running(session, group, env=None):
    """Starts the program and waits for its controls and the focus in 实收金额;
    afterwards closes it if it is still open, and checks that it ended with
    exit code 0."""
    xdotool("mousemove", 1, 1)  # no hover left over from before
    window = Window(session, session.args.exe, env)
    try:
        group.equal("focus at start", window.wait_focus("实收金额", timeout=10), "实收金额")
        yield window
    finally:
        if window.running():
            with contextlib.suppress(Failure, subprocess.SubprocessError):
                xdotool("windowactivate", "--sync", window.xid)
                xdotool("key", "Escape")
        code = window.exit_code(15)
        if code is None:
            window.process.kill()
            window.process.wait(10)
            group.failures.append("the program did not end on Esc")
        else:
            group.equal("exit code", code, 0)
        said = window.stderr_text().strip()
        if said:
            group.note(f"the program said: {shorten(said, 300)}")


def window_state(window):
    """Every text of the window, both check marks, focus, layer and frame."""
    state = {name: window.text(name) for name, _, _ in CONTROLS}
    state.update({"check marks": (window.checked("选择框1"), window.checked("选择框2")), "focus": window.focus(),
                  "always on top": window.above(), "frame": window.outer_rect()})
    return state


# --- The check groups. Each gets the session and its Group. ---------------

def check_start(session, group):
    with running(session, group) as window:
        screen = [int(v) for v in run(["xdotool", "getdisplaygeometry"]).split()]
        left, top = (screen[0] - WINDOW_WIDTH) // 2, (screen[1] - FULL_HEIGHT) // 2
        group.equal("frame", window.outer_rect(), (left, top, WINDOW_WIDTH, FULL_HEIGHT))
        group.equal("title", run(["xdotool", "getwindowname", window.xid]).strip(), TITLE)
        group.equal("always on top", window.above(), True)
        group.equal("check marks of 窗口置顶 and 显示历史", (window.checked("选择框1"), window.checked("选择框2")),
                    (True, True))
        origin = window.client_origin()
        for name, (x, y, width, height), caption in CONTROLS:
            group.equal(f"caption of {name}", window.text(name), caption)
            l, t, w, h = window.extents(name)
            group.equal(f"client rectangle of {name}", (l - origin[0], t - origin[1], w, h), (x, y, width, height))
        group.equal("read-only boxes",
                    [name for name in sorted(EDIT_BOXES) if window.state(name, pyatspi.STATE_READ_ONLY)],
                    ["编辑框1", "编辑框2"])


def check_typing_and_conversion(session, group):
    with running(session, group) as window:
        xdotool("type", "--delay", "30", "12a-3.b4 x")
        group.equal("typed through the filter", window.wait_text("实收金额", "12-3.4"), "12-3.4")
        pasted = "１２３．４５ｘ"
        set_clipboard(pasted)
        xdotool("key", "ctrl+a", "ctrl+v")
        group.equal("pasted text kept", window.wait_text("实收金额", pasted), pasted)
        before = time.time()
        window.mouse_click("转换按钮")
        result = "壹佰贰拾叁元肆角伍分"
        group.equal("result", window.wait_text("编辑框1", result), result)
        group.equal("digit count", window.wait_text("标签统计字数反馈", "位数:5个"), "位数:5个")
        after = time.time()
        group.equal("input folded to half width", window.text("实收金额"), "123.45x")
        group.equal("focus after the conversion", window.wait_focus("实收金额"), "实收金额")
        history = window.text("编辑框2")
        check_single_entry(group, history, "123.45x", result, before, after)
        if session.args.shots:
            os.makedirs(session.args.shots, exist_ok=True)
            window.move_pointer(NEUTRAL_POINT)
            time.sleep(0.3)
            screenshot().save_crop(window.outer_rect(), os.path.join(session.args.shots, "daxie-gui-linux.png"))


def check_daily_conversions(session, group):
    with running(session, group) as window:
        check_daily(window, group)


def check_unmappable_paste(session, group):
    with running(session, group) as window:
        # Neither a Korean syllable nor an emoji has a code page 936 form.
        set_clipboard("12한😀")
        xdotool("key", "ctrl+v")
        window.wait_text("实收金额", "12한😀")
        window.mouse_click("转换按钮")
        group.equal("input after the conversion", window.wait_text("实收金额", "12??"), "12??")
        group.equal("result", window.text("编辑框1"), "壹拾贰元整")


def check_tab_cycle(session, group):
    with running(session, group) as window:
        for keys, order in (("Tab", TAB_CYCLE[1:] + TAB_CYCLE[:1]), ("shift+Tab", TAB_CYCLE[::-1])):
            for expected in order:
                xdotool("key", keys)
                if not group.equal(f"focus after {keys} towards {expected}", window.wait_focus(expected), expected):
                    break


def check_enter_changes_nothing(session, group):
    with running(session, group) as window:
        xdotool("type", "--delay", "30", "12.5")
        window.wait_text("实收金额", "12.5")
        before = window_state(window)
        # The typed 7 shows that the Enter before it has been handled.
        xdotool("key", "Return", "KP_Enter", "7")
        window.wait_text("实收金额", "12.57")
        after = window_state(window)
        before["实收金额"] += "7"
        for key, value in before.items():
            group.equal(f"{key} after Enter", after[key], value)


def check_topmost_by_space(session, group):
    with running(session, group) as window:
        frame = window.outer_rect()
        xdotool("key", "Tab")
        group.equal("focus", window.wait_focus("选择框1"), "选择框1")
        for checked in (False, True):
            xdotool("key", "space")
            state = wait_until(lambda: (window.checked("选择框1"), window.above()),
                               lambda s: s == (checked, checked), 5)
            group.equal("check mark and always on top after the space bar", state, (checked, checked))
            group.equal("frame", window.outer_rect(), frame)


def check_topmost_keeps_activation(session, group):
    with running(session, group) as window:
        if not session.args.bare:
            group.note("no second window to activate (--bare not given)")
            return
        other = Window(session, session.args.bare, controls=False)
        try:
            xdotool("windowactivate", "--sync", other.xid)
            frame = window.outer_rect()
            for checked in (False, True):
                window.press("选择框1")
                wait_until(window.above, lambda above: above == checked, 5)
                group.equal(f"always on top {checked}", window.above(), checked)
                group.equal("active window", run(["xdotool", "getactivewindow"]).strip(), other.xid)
                group.equal("frame", window.outer_rect(), frame)
        finally:
            other.stop()


def check_history_toggle(session, group):
    with running(session, group) as window:
        left, top, width, _ = window.outer_rect()
        for height in (SHORT_HEIGHT, FULL_HEIGHT):
            window.mouse_click("选择框2")
            frame = wait_until(window.outer_rect, lambda r: r[3] == height, 5)
            group.equal(f"frame with height {height}", frame, (left, top, width, height))
            if height == SHORT_HEIGHT:
                group.equal("check mark of 显示历史", window.checked("选择框2"), False)
                xdotool("key", "Tab")
                group.equal("Tab from 显示历史", window.wait_focus("编辑框2"), "编辑框2")
                # The bottom row lies beyond the frame: a click there misses.
                mark = len(session.log_lines())
                xdotool("mousemove", *window.client_point(window.centre("超级链接框2")), "click", "1")
                group.equal("pages opened by a click below the window", session.pages_since(mark, 1, 2), [])


def check_copy_empty(session, group):
    with running(session, group) as window:
        set_clipboard("剪贴板原有内容")
        window.mouse_click("复制按钮")
        group.equal("hint", window.wait_text("提示", "复制失败！需要复制的内容为空！"), "复制失败！需要复制的内容为空！")
        group.equal("clipboard", clipboard(), "剪贴板原有内容")


def check_copy_result(session, group):
    with running(session, group) as window:
        result = "壹仟贰佰叁拾肆元伍角整"
        window.convert("1234.5")
        window.mouse_click("复制按钮")
        group.equal("hint", window.wait_text("提示", "复制成功！直接粘贴即可！"), "复制成功！直接粘贴即可！")
        group.equal("clipboard", wait_until(clipboard, lambda text: text == result, 5), result)
        # Pasted back into the input box, as a user would.
        window.mouse_click("实收金额")
        xdotool("key", "ctrl+a", "ctrl+v")
        group.equal("pasted into 实收金额", window.wait_text("实收金额", result), result)


def check_clear(session, group):
    with running(session, group) as window:
        window.convert("10.05")
        history = window.text("编辑框2")
        window.mouse_click("清空按钮")
        window.wait_text("提示", "清空成功！")
        group.equal("after 清空", {name: window.text(name) for name in ("实收金额", "编辑框1", "标签统计字数反馈", "提示", "编辑框2")},
                    {"实收金额": "", "编辑框1": "", "标签统计字数反馈": "", "提示": "清空成功！", "编辑框2": history})
        group.equal("check marks", (window.checked("选择框1"), window.checked("选择框2")), (True, True))


def check_colours(session, group):
    with running(session, group) as window:
        window.move_pointer(NEUTRAL_POINT)
        expectations = [("标签统计字数反馈1", RED), ("标签9", BLACK)] + [(name, LINK_BLUE) for name in sorted(LINKS)]
        window.convert("1")
        window.press("复制按钮")  # a hint to see
        window.wait_text("提示", "复制成功！直接粘贴即可！")
        expectations += [("标签统计字数反馈", RED), ("提示", RED)]
        for name, colour in expectations:
            count = wait_until(lambda: window.colours(name, colour)[0], lambda n: n >= PRESENT, 5, 0.2)
            group.that(count >= PRESENT, f"{name}: {count} pixels of {colour}")
        group.equal("red pixels in 标签9", window.colours("标签9", RED)[0], 0)


def check_hyperlinks(session, group):
    maker, forum = session.args.maker_page, session.args.forum_page
    with running(session, group) as window:
        mark = len(session.log_lines())
        opened = []
        for name, address in (("超级链接框2", forum), ("超级链接框1", maker), ("超级链接框3", maker)):
            window.move_pointer(window.centre(name))
            colours = wait_until(lambda: window.colours(name, HOVER_BLUE, LINK_BLUE),
                                 lambda c: c[0] >= PRESENT and c[1] == 0, 5, 0.2)
            group.that(colours[0] >= PRESENT and colours[1] == 0,
                       f"{name} under the pointer: {colours[0]} light blue and {colours[1]} blue pixels")
            # Opens when the button goes down, before it is released.
            xdotool("mousedown", "1")
            opened.append(address)
            group.equal(f"pages opened with the button down on {name}", session.pages_since(mark, len(opened)),
                        opened)
            xdotool("mouseup", "1")
            window.move_pointer(NEUTRAL_POINT)
            colours = wait_until(lambda: window.colours(name, VISITED_RED, HOVER_BLUE, LINK_BLUE),
                                 lambda c: c[0] >= PRESENT and c[1] == c[2] == 0, 5, 0.2)
            group.that(colours[0] >= PRESENT and colours[1] == colours[2] == 0,
                       f"{name} after the pointer left: {colours[0]} dark red, {colours[1]} light blue and "
                       f"{colours[2]} blue pixels")
        group.equal("focus after the links", window.focus(), "实收金额")
        # Straight out of the window, as a quick move from a bottom link does.
        name = "超级链接框1"
        window.move_pointer(window.centre(name))
        wait_until(lambda: window.colours(name, HOVER_BLUE)[0], lambda n: n >= PRESENT, 5, 0.2)
        xdotool("mousemove", 1, 1)
        colours = wait_until(lambda: window.colours(name, VISITED_RED, HOVER_BLUE),
                             lambda c: c[0] >= PRESENT and c[1] == 0, 5, 0.2)
        group.that(colours[0] >= PRESENT and colours[1] == 0,
                   f"{name} after the pointer left the window: {colours[1]} light blue pixels")


def check_hyperlink_not_opened(session, group):
    # Neither xdg-open nor a browser on PATH: the press opens nothing and the
    # caption stays blue.
    empty = os.path.join(session.scratch, "empty")
    os.makedirs(empty, exist_ok=True)
    with running(session, group, env=dict(session.env, PATH=empty)) as window:
        name = "超级链接框3"
        window.move_pointer(window.centre(name))
        xdotool("click", "1")
        window.move_pointer(NEUTRAL_POINT)
        time.sleep(0.5)
        colours = window.colours(name, LINK_BLUE, VISITED_RED)
        group.that(colours[0] >= PRESENT and colours[1] == 0,
                   f"{name} after a failed open: {colours[0]} blue and {colours[1]} dark red pixels")


def close_by_escape(window):
    xdotool("key", "Escape")


def close_by_alt_f4(window):
    xdotool("key", "alt+F4")


def close_by_close_box(window):
    left, top, width, _ = window.outer_rect()
    # openbox's close button sits at the right end of the title bar.
    xdotool("mousemove", left + width - 12, top + 10, "click", "1")


CLOSES = (("Esc", close_by_escape), ("Alt+F4", close_by_alt_f4), ("the close box", close_by_close_box))


def check_closing(session, group, close, focus_on=None):
    with running(session, group) as window:
        if focus_on:
            window.mouse_click(focus_on)
            window.wait_focus(focus_on)
        mark = len(session.log_lines())
        closed = time.monotonic()
        close(window)
        group.that(window.exit_code(15) is not None, "the program is still running")
        group.note(f"ended {time.monotonic() - closed:.2f} s after the close")
        group.equal("pages opened", session.pages_since(mark, 1), [session.args.maker_page])


def check_close_during_walk(session, group, close):
    with running(session, group) as window:
        long_input = "8" * 1_000_000
        # How long a whole conversion of the input takes on this machine, now:
        # a close that waited for the walk would take about as long.
        window.set_input(long_input)
        started = time.monotonic()
        window.press("转换按钮")
        window.wait_text("标签统计字数反馈", "位数:1000000个", 300)
        whole = time.monotonic() - started
        window.set_input(long_input)
        window.press("转换按钮")
        # The walk empties the count label before every character.
        label = wait_until(lambda: window.text("标签统计字数反馈"), lambda text: text == "", 30, 0.01)
        if not group.equal("count label during the walk", label, ""):
            return
        mark = len(session.log_lines())
        closed = time.monotonic()
        close(window)
        window.exit_code(300)
        took = time.monotonic() - closed
        group.that(took < whole / 2, f"the program ended {took:.2f} s after the close, a whole conversion takes "
                                     f"{whole:.2f} s: the close waited for the walk")
        group.equal("pages opened", session.pages_since(mark, 1), [session.args.maker_page])
        group.note(f"ended {took:.2f} s after the close; a whole conversion takes {whole:.2f} s")


def check_start_up_time(session, group):
    runs = 5
    times = {"daxie-gui": [], "bare Qt window": []}
    for _ in range(runs):
        with running(session, group) as window:
            times["daxie-gui"].append(window.shown_after)
        if session.args.bare:
            bare = Window(session, session.args.bare, controls=False)
            times["bare Qt window"].append(bare.shown_after)
            bare.stop()
    medians = {name: statistics.median(values) for name, values in times.items() if values}
    group.note(", ".join(f"{name} {1000 * value:.0f} ms" for name, value in medians.items()) +
               f" from start to window shown, medians of {runs}")


def check_long_paste(session, group):
    with running(session, group) as window:
        text = "1234.56" + "元" * (32_000 - 7)
        set_clipboard(text)
        xdotool("key", "ctrl+v")
        group.equal("length of the pasted input", len(window.wait_text("实收金额", text, 30)), len(text))
        started = time.monotonic()
        window.mouse_click("转换按钮")
        count = window.wait_text("标签统计字数反馈", "位数:6个", 60)
        took = time.monotonic() - started
        group.equal("digit count", count, "位数:6个")
        group.equal("result", window.text("编辑框1"), "壹仟贰佰叁拾肆元伍角陆分")
        group.note(f"32,000 characters converted in {took:.3f} s end to end")


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        return {line.split(":")[0]: int(line.split()[1]) for line in status if line.startswith(("VmRSS", "VmHWM"))}


def check_long_history(session, group):
    with running(session, group) as window:
        def key(keysym):
            pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)

        started = time.monotonic()
        done = 0
        for i in range(1, HISTORY_CONVERSIONS + 1):
            # The new amount into the box, Shift+Tab to 转换 and the space bar
            # (the conversion puts the focus back), as a user with a screen
            # reader would; then wait for the entry, since keys sent during a
            # conversion would run inside its digit walk.
            window.set_input(amount(i))
            key(0xFE20)  # ISO_Left_Tab, Shift+Tab's keysym
            key(0x20)  # space
            newest = wait_until(window.newest_entry_input, lambda text: text == amount(i), 30, 0.001)
            if not group.equal(f"newest entry after conversion {i}", newest, amount(i)):
                break
            done = i
        took = time.monotonic() - started
        group.that(window.running(), "the program ended")
        history = window.text("编辑框2")
        check_long_history_text(group, history, done)
        memory = resident_kib(window.process.pid)
        group.note(f"{done} conversions in {took:.1f} s; resident {memory['VmRSS'] / 1024:.1f} MiB at the end, "
                   f"peak {memory['VmHWM'] / 1024:.1f} MiB")


def check_groups():
    groups = [
        ("start: frame, layer, captions, rectangles, focus", check_start),
        ("typing through the filter, paste, conversion", check_typing_and_conversion),
        ("daily conversions", check_daily_conversions),
        ("characters without a code page 936 form", check_unmappable_paste),
        ("Tab and Shift+Tab cycle", check_tab_cycle),
        ("Enter in 实收金额 changes nothing", check_enter_changes_nothing),
        ("space bar on 窗口置顶", check_topmost_by_space),
        ("窗口置顶 leaves another window active", check_topmost_keeps_activation),
        ("显示历史 hides and shows the history", check_history_toggle),
        ("copy with an empty result", check_copy_empty),
        ("copy of a result", check_copy_result),
        ("清空", check_clear),
        ("colours of labels and hyperlinks", check_colours),
        ("hyperlinks: hover, open, visited", check_hyperlinks),
        ("hyperlink with no opener", check_hyperlink_not_opened),
        *[(f"{how} closes and opens the maker's page", lambda s, g, c=close: check_closing(s, g, c))
          for how, close in CLOSES],
        ("Esc from 编辑框2 closes", lambda s, g: check_closing(s, g, close_by_escape, "编辑框2")),
        *[(f"{how} during the digit walk over 1,000,000 characters",
           lambda s, g, c=close: check_close_during_walk(s, g, c)) for how, close in CLOSES[:2]],
        ("start-up time", check_start_up_time),
        ("32,000-character paste", check_long_paste),
        (f"{HISTORY_CONVERSIONS:,} conversions in one session", check_long_history),
    ]
    return groups


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", required=True, help="daxie-gui")
    parser.add_argument("--bare", help="bare_qt_window, the yardstick of the start-up time")
    parser.add_argument("--shots", help="a folder for daxie-gui-linux.png, the window after a conversion")
    parser.add_argument("--maker-page", default="https://quillon.example/")
    parser.add_argument("--forum-page", default="https://brenhold.example/forum/")
    parser.add_argument("--only", nargs="*", help="run only the groups whose names contain one of these words")
    args = parser.parse_args()
    args.exe = os.path.abspath(args.exe)
    if args.bare:
        args.bare = os.path.abspath(args.bare)
    if not os.environ.get("DISPLAY"):
        print("FAIL setup: no DISPLAY; run inside tools/with-xvfb tools/a11y-session", flush=True)
        return 1

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    passed = failed = 0
    session = Session(args)
    try:
        for name, check in check_groups():
            if args.only and not any(word in name for word in args.only):
                continue
            group = Group(name)
            try:
                check(session, group)
            except Failure as failure:
                group.failures.append(str(failure))
            except (subprocess.SubprocessError, OSError, AttributeError, RuntimeError) as error:
                group.failures.append(f"{type(error).__name__}: {error}")
            notes = f" ({'; '.join(group.notes)})" if group.notes else ""
            if group.failures:
                failed += 1
                print(f"FAIL {name}: {'; '.join(group.failures)}{notes}", flush=True)
            else:
                passed += 1
                print(f"ok   {name}{notes}", flush=True)
    finally:
        session.stop()
    print(f"{passed} passed, {failed} failed", flush=True)
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
