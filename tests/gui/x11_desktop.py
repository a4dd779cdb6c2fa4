"""The desktop the AT-SPI driver shows the Qt program on: an X display with
openbox as the window manager and the accessibility bus, as
tools/with-xvfb tools/a11y-session start them. What the window manager
decides (the frame, the layer, activation, its close box and Alt+F4) is read
and done here, with xdotool, xwininfo and xprop.

A desktop gives the AT-SPI driver:
  name, program_env   the environment the program starts in
  screen              keys, pointer, screenshots, clipboard (x_screen.XScreen)
  start(), stop()
  window_of(pid)      the program's top-level window, None until shown
  outer_rect(w), client_origin(w), title(w), on_top(w)
  expected_outer_size(w, height)  the outer size for a height of the layout
  bare_env            what the second window (bare_qt_window) starts with
  close_ways          (name, close(window)) the desktop offers
  leaves_out          the common groups it cannot make
  extra_groups(driver)  the groups only this desktop can make
Another desktop (the nested Wayland compositors of wayland_desktop.py)
gives the same words with its own tools, and its own groups.
"""

import os
import re

from check_runner import Failure, group, running, wait_until
from window_cases import WINDOW_WIDTH, shown_layout_bottom
from x_screen import XScreen


class X11Desktop:
    name = "X11 under openbox"
    program_env = {"QT_QPA_PLATFORM": "xcb"}
    bare_env = {}
    leaves_out = frozenset()

    def __init__(self):
        self.screen = None

    def start(self):
        if not os.environ.get("DISPLAY"):
            raise Failure("no DISPLAY; run inside tools/with-xvfb tools/a11y-session")
        self.screen = XScreen(dict(os.environ))

    def stop(self):
        pass

    def window_of(self, pid):
        found = self.screen.xdotool("search", "--onlyvisible", "--pid", pid, check=False).split()
        return found[0] if found else None

    def _info(self, window):
        return self.screen.run(["xwininfo", "-id", window]).decode()

    def client_origin(self, window):
        info = self._info(window)
        return (int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1)),
                int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1)))

    def outer_rect(self, window):
        """The frame's left, top, width and height."""
        info = self._info(window)
        x, y, width, height = (int(re.search(rf"{field}:\s+(-?\d+)", info).group(1)) for field in
                               ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        extents = self.screen.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"]).decode()
        numbers = [int(n) for n in re.findall(r"\d+", extents.split("=")[-1])] if "=" in extents else [0, 0, 0, 0]
        left, right, top, bottom = numbers
        return x - left, y - top, width + left + right, height + top + bottom

    def expected_outer_size(self, window, height):
        """The layout's outer size, or taller by what a tall title bar would
        cut off the rows the height shows (converter/window_size.h)."""
        extents = self.screen.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"]).decode()
        numbers = [int(n) for n in re.findall(r"\d+", extents.split("=")[-1])] if "=" in extents else [0] * 4
        return (WINDOW_WIDTH, max(height, shown_layout_bottom(height) + numbers[2] + numbers[3])), 0

    def title(self, window):
        return self.screen.xdotool("getwindowname", window).strip()

    def on_top(self, window):
        return "_NET_WM_STATE_ABOVE" in self.screen.run(["xprop", "-id", window, "_NET_WM_STATE"]).decode()

    def activate(self, window):
        self.screen.xdotool("windowactivate", "--sync", window)

    def active_window(self):
        return self.screen.xdotool("getactivewindow").strip()

    @property
    def close_ways(self):
        return (("Alt+F4", close_by_alt_f4), ("the close box", close_by_close_box))

    def extra_groups(self, driver):
        return [group("窗口置顶 leaves another window active", check_topmost_keeps_activation)]


def close_by_alt_f4(window):
    window.driver.screen.key("alt+F4")


def close_by_close_box(window):
    left, top, width, _ = window.outer_rect()
    # openbox's close button sits at the right end of the title bar.
    window.driver.screen.pointer(left + width - 12, top + 10)
    window.driver.screen.button("click")


def check_topmost_keeps_activation(driver, group):
    with running(driver, group) as window:
        if not group.that(driver.args.bare, "no second window to activate (--bare not given)"):
            return
        desktop = driver.desktop
        other = driver.launch_bare_window()
        try:
            desktop.activate(other.handle)
            frame = window.outer_rect()
            for checked in (False, True):
                window.press("选择框1")
                wait_until(window.on_top, lambda above: above == checked, 5)
                group.equal(f"always on top {checked}", window.on_top(), checked)
                group.equal("active window", desktop.active_window(), other.handle)
                group.equal("frame", window.outer_rect(), frame)
        finally:
            other.stop()
