"""The desktops of a Wayland session for the AT-SPI driver, as
tools/with-xvfb tools/wayland-session COMPOSITOR starts them: a compositor
drawing into a window of the Xvfb (DAXIE_HOST_DISPLAY), its XWayland as
DISPLAY, its socket as WAYLAND_DISPLAY, and the accessibility bus. Real keys,
clicks and screenshots go to the Xvfb, where the compositor takes them as a
user's; the compositor shares its clipboard with its XWayland, where xclip
reads and writes it.

  xwayland  mutter; the program is started as a Wayland desktop starts it,
            with WAYLAND_DISPLAY and DISPLAY set and no platform chosen, and
            with Qt's Wayland plugin installed: it must run through X, where
            mutter keeps it on top, centres it and frames it.
  wayland   weston; the program is started with QT_QPA_PLATFORM=wayland, as
            a user who chose it does: Qt draws the frame itself (a maximise
            button it always shows), the compositor places the window and
            keeps none above others, and ends a program whose window does
            not take the size it was maximised to.
"""

import contextlib
import os
import re
import time

import pyatspi

from check_runner import Failure, group, running, wait_until
from window_checks import MANY_CONVERSIONS
from window_cases import BLACK, FULL_HEIGHT, RECT, RED, TITLE, WINDOW_WIDTH, shown_layout_bottom
from x11_desktop import X11Desktop
from x_screen import PRESENT, XScreen

NO_ON_TOP_HINT = "无法置顶！此桌面不支持！"


def session_env(name):
    value = os.environ.get(name)
    if not value:
        raise Failure(f"no {name}; run inside tools/with-xvfb tools/wayland-session")
    return value


class HostScreenshots(XScreen):
    """The compositor's XWayland for the X tools and the clipboard; the Xvfb
    it draws on for screenshots, which hold what the compositor shows."""

    def __init__(self, env, host):
        super().__init__(env)
        self.host = XScreen(dict(env, DISPLAY=host))

    def screenshot(self):
        return self.host.screenshot()


class SessionInput(XScreen):
    """Keys, pointer and screenshots on the Xvfb, as a user's input that the
    compositor hands to the window it chooses; the clipboard on the
    compositor's XWayland."""

    def __init__(self, env, host):
        super().__init__(dict(env, DISPLAY=host))
        self.session = XScreen(env)

    def set_clipboard(self, text):
        self.session.set_clipboard(text)

    def clipboard(self):
        return self.session.clipboard()


class XWaylandDesktop(X11Desktop):
    name = "XWayland under mutter"
    # No platform: the program chooses X by itself. The second window, a bare
    # Qt program, would choose Wayland.
    program_env = {}
    bare_env = {"QT_QPA_PLATFORM": "xcb"}
    leaves_out = frozenset({
        # at-spi2-core's registry synthesises no keys in a Wayland session:
        # the checker's D-Bus library aborts on its answer.
        f"{MANY_CONVERSIONS} conversions in one session",
    })

    def start(self):
        session_env("WAYLAND_DISPLAY")
        self.screen = HostScreenshots(dict(os.environ), session_env("DAXIE_HOST_DISPLAY"))

    @property
    def close_ways(self):
        # Window manager keys come from a real keyboard: the Xvfb's.
        return (("Alt+F4", close_by_host_alt_f4),)

    def extra_groups(self, driver):
        return [group("through X on a Wayland desktop, above a newer window", check_above_newer_window),
                *super().extra_groups(driver)]


def close_by_host_alt_f4(window):
    window.driver.screen.host.key("alt+F4")


def check_above_newer_window(driver, group):
    with running(driver, group) as window:
        group.that(window.handle is not None, "no X window: the program did not run through X")
        group.equal("always on top", window.on_top(), True)
        if not group.that(driver.args.bare, "no second window (--bare not given)"):
            return
        # Another program's window, opened later over ours and activated: a
        # window that Wayland keeps in no layer above ends up under it.
        other = driver.launch_bare_window()
        try:
            left, top, _, _ = window.outer_rect()
            driver.screen.xdotool("windowmove", other.handle, left, top)
            driver.desktop.activate(other.handle)
            def stacking():
                return driver.screen.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).decode()

            order = wait_until(stacking, lambda listed: hex(int(other.handle)) in listed, 5)
            ids = [int(i, 16) for i in re.findall(r"0x[0-9a-f]+", order)]
            group.that(ids.index(int(window.handle)) > ids.index(int(other.handle)),
                       f"the newer window is stacked above: {order.strip()}")
            red = wait_until(lambda: window.colours("标签统计字数反馈1", RED)[0], lambda n: n >= PRESENT, 5, 0.2)
            group.that(red >= PRESENT, f"标签统计字数反馈1 covered by the newer window: {red} red pixels")
        finally:
            other.stop()


class WaylandDesktop:
    name = "Wayland under weston"
    program_env = {"QT_QPA_PLATFORM": "wayland"}
    bare_env = {}
    leaves_out = frozenset({
        # Its own start group says what holds here: no layer above others,
        # no place the program chooses, and screen positions that Qt does not
        # know, so that AT-SPI's are the window's own.
        "start: frame, layer, captions, rectangles",
        # 窗口置顶 is withdrawn: Tab passes over it (the start group checks).
        "Tab and Shift+Tab cycle",
        "space bar on 窗口置顶",
        *XWaylandDesktop.leaves_out,
    })
    # Plain ground and the window's own grey: the frame that Qt draws is the
    # window's grey too.
    WINDOW_GREY = (239, 239, 239)

    def __init__(self):
        self.screen = None

    def start(self):
        session_env("WAYLAND_DISPLAY")
        self.screen = SessionInput(dict(os.environ), session_env("DAXIE_HOST_DISPLAY"))

    def stop(self):
        pass

    # A window of Wayland has no handle that another program sees: the
    # handle is the program's process, its window the top-level that it
    # shows through AT-SPI and the frame in the screenshot.
    def window_of(self, pid):
        frame = self.top_level(pid)
        if frame is None or self.frame_on_screen() is None:
            return None
        return pid

    @staticmethod
    def top_level(pid):
        for application in pyatspi.Registry.getDesktop(0):
            with contextlib.suppress(Exception):
                if application is not None and application.get_process_id() == pid:
                    for child in application:
                        if child is not None and child.name == TITLE:
                            return child
        return None

    def frame_on_screen(self):
        """The frame with Qt's title bar, found by the window's grey, the only
        thing of that colour on weston's plain ground: the title bar is a
        band of it, dozens of pixels a row (the pointer's stray ones never
        are), and the frame's sides run down from there to its bottom edge,
        another such band."""
        shot = self.screen.screenshot()
        grey = self.WINDOW_GREY

        def is_grey(x, y):
            start = 3 * (y * shot.width + x)
            return tuple(shot.pixels[start: start + 3]) == grey

        def grey_columns(y):
            return [x for x in range(shot.width) if is_grey(x, y)]

        band = next((y for y in range(0, shot.height, 4) if len(grey_columns(y)) >= 50), None)
        if band is None:
            return None
        # A few rows down, past the rounded corners, the title bar spans the
        # frame's width.
        columns = grey_columns(min(band + 6, shot.height - 1))
        # The frame's sides: the outermost grey pixels with grey beside them.
        sides = [x for x in columns if x + 1 in columns or x - 1 in columns]
        left, right = sides[0], sides[-1]

        def in_frame(y):
            return is_grey(left + 1, y) or is_grey(right - 1, y) or len(grey_columns(y)) >= 50

        top = band
        while top > 0 and len(grey_columns(top - 1)) >= 50:
            top -= 1
        bottom = band
        while bottom + 1 < shot.height and in_frame(bottom + 1):
            bottom += 1
        return left, top, right - left + 1, bottom - top + 1

    def client_size(self, window):
        extents = self.top_level(window).queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        return extents.width, extents.height

    def outer_rect(self, window):
        frame = self.frame_on_screen()
        if frame is None:
            raise Failure("the window is not on the screen")
        return frame

    def client_origin(self, window):
        # The frame's sides and bottom are alike; the title bar takes the rest.
        left, top, width, height = self.outer_rect(window)
        client_width, client_height = self.client_size(window)
        side = (width - client_width) // 2
        return left + side, top + height - client_height - side

    def title(self, window):
        return self.top_level(window).name

    def on_top(self, window):
        return False  # Wayland has no such layer for a program to ask for

    def activate(self, window):
        # A click on a label gives the window the keyboard, as on any
        # Wayland desktop.
        left, top, width, height = self.outer_rect(window)
        client_width, client_height = self.client_size(window)
        side = (width - client_width) // 2
        x, y, w, h = RECT["标签10"]
        self.screen.pointer(left + side + x + w // 2, top + height - client_height - side + y + h // 2)
        self.screen.button("click")

    def expected_outer_size(self, window, height):
        # Qt's title bar: 3 pixels each side and below, 30 above.
        return (WINDOW_WIDTH, max(height, shown_layout_bottom(height) + 33)), 0

    @property
    def close_ways(self):
        return (("the close box of Qt's title bar", close_by_frame_button("close")),)

    def extra_groups(self, driver):
        return [group("natively on Wayland: the whole layout, the on-top option withdrawn", check_wayland_start),
                group("natively on Wayland: maximise by the frame's button and the compositor's key",
                      check_wayland_maximise),
                group("natively on Wayland: minimise", check_wayland_minimise)]


# Qt's title bar on Wayland: 18-pixel buttons, 5 apart, 8 from the right
# edge, in the middle of its 30 pixels.
FRAME_BUTTONS = {"close": 17, "maximise": 40, "minimise": 63}


def frame_button(window, which):
    left, top, width, _ = window.outer_rect()
    return left + width - FRAME_BUTTONS[which], top + 15


def close_by_frame_button(which):
    def close(window):
        window.driver.screen.pointer(*frame_button(window, which))
        window.driver.screen.button("click")
    return close


def check_whole_layout(window, group, what):
    """Every row inside the client area, the bottom one drawn."""
    client_height = window.desktop.client_size(window.handle)[1]
    # AT-SPI's positions are Qt's, which knows no place on a Wayland screen:
    # they are taken from the input box's.
    x0, y0 = window.control_rect("实收金额")[:2]
    x0, y0 = x0 - RECT["实收金额"][0], y0 - RECT["实收金额"][1]
    for name in RECT:
        _, top, _, height = window.control_rect(name)
        group.that(top - y0 + height <= client_height,
                   f"{what}: {name} ends at {top - y0 + height}, below the client area's {client_height}")
    for name in ("标签1", "标签3"):
        count = wait_until(lambda: window.colours(name, BLACK)[0], lambda n: n >= PRESENT, 5, 0.2)
        group.that(count >= PRESENT, f"{what}: {count} black pixels of {name} on the screen")


def check_wayland_start(driver, group):
    with running(driver, group) as window:
        group.equal("title", window.title(), TITLE)
        check_whole_layout(window, group, "at start")
        (width, height), _ = driver.desktop.expected_outer_size(window.handle, FULL_HEIGHT)
        group.equal("outer size", window.outer_rect()[2:], (width, height))
        box = window.controls["选择框1"].getState()
        group.equal("窗口置顶 checked and enabled", (box.contains(pyatspi.STATE_CHECKED),
                                                 box.contains(pyatspi.STATE_ENABLED)), (False, False))
        group.equal("hint", window.wait_text("提示", NO_ON_TOP_HINT), NO_ON_TOP_HINT)
        driver.screen.key("Tab")
        group.equal("Tab passes over 窗口置顶", window.wait_focus("选择框2"), "选择框2")


def check_wayland_maximise(driver, group):
    with running(driver, group) as window:
        normal = window.outer_rect()
        screen_width = driver.screen.size()[0]
        for how in ("the frame's button", "weston's Super+Shift+M"):
            for step in ("maximised", "restored"):
                if how == "the frame's button":
                    driver.screen.pointer(*frame_button(window, "maximise"))
                    driver.screen.button("click")
                else:
                    driver.screen.key("super+shift+m")
                wanted = (lambda f: f[2] > WINDOW_WIDTH) if step == "maximised" else (lambda f: f[2:] == normal[2:])
                frame = wait_until(lambda: driver.desktop.frame_on_screen() or (0, 0, 0, 0), wanted, 10, 0.1)
                if not group.that(window.running(), f"the program ended when {step} by {how}: "
                                                    f"{window.said().strip()[-200:]!r}"):
                    return
                group.that(wanted(frame), f"frame when {step} by {how}: {frame}, normal {normal}, "
                                          f"screen {screen_width} wide")
                check_whole_layout(window, group, f"{step} by {how}")
        driver.screen.pointer(1, 1)


def check_wayland_minimise(driver, group):
    window = driver.launch()
    try:
        wait_until(driver.desktop.frame_on_screen, lambda f: f is not None, 10)
        driver.screen.pointer(*frame_button(window, "minimise"))
        driver.screen.button("click")
        gone = wait_until(driver.desktop.frame_on_screen, lambda f: f is None, 10, 0.1)
        group.equal("frame after minimise", gone, None)
        time.sleep(0.5)  # a program that the compositor ends is gone by then
        group.that(window.running(), f"the program ended when minimised: {window.said().strip()[-200:]!r}")
    finally:
        window.process.stop()
