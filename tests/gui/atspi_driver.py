"""The driver of the Linux (Qt 6) program through AT-SPI, as a screen reader
drives it: controls found by accessible name and read through their Text,
State and Component interfaces, buttons pressed by their action, and real
keys, clicks and pastes on the desktop the program runs on (x11_desktop.py;
another desktop, a nested Wayland compositor say, plugs in the same way).
Needs Debian's /usr/bin/python3, which has pyatspi.
"""

import contextlib
import os
import re
import shutil
import subprocess
import tempfile
import time

import pyatspi

from check_runner import FakeBrowser, Failure, Process, group, running, wait_until
from window_cases import CONTROLS, EDIT_BOXES, LINK_BLUE, NEUTRAL_POINT, RECT, VISITED_RED
from window_driver import Window
from wayland_desktop import WaylandDesktop, XWaylandDesktop
from x11_desktop import X11Desktop
from x_screen import PRESENT

DESKTOPS = {"x11": X11Desktop, "xwayland": XWaylandDesktop, "wayland": WaylandDesktop}
HISTORY = "编辑框2"


class QtProcess(Process):
    """One run of a program, its standard error kept."""

    def __init__(self, driver, path, env):
        self.started = time.monotonic()
        self.stderr_path = os.path.join(driver.scratch, f"stderr.{time.monotonic_ns()}")
        with open(self.stderr_path, "wb") as stderr:
            self.process = subprocess.Popen([path], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                            stderr=stderr)
        # The desktop's handle of the program's top-level window.
        self.handle = wait_until(lambda: driver.desktop.window_of(self.process.pid),
                                 lambda handle: handle is not None or self.process.poll() is not None, 20, 0.005)
        if self.handle is None:
            raise Failure(f"no window shown; the program said {self.said()!r}")
        self.shown_after = time.monotonic() - self.started

    def said(self):
        with contextlib.suppress(OSError), open(self.stderr_path, encoding="utf-8", errors="replace") as said:
            return said.read()
        return ""


    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        if self.exit_code(10) is None:
            self.kill()


class AtspiWindow(Window):
    CLOSE_AT_END = "Esc"

    def __init__(self, driver, process):
        super().__init__(driver)
        self.process, self.handle, self.shown_after = process, process.handle, process.shown_after
        self.desktop = driver.desktop
        self.controls = wait_until(self._find_controls, lambda found: len(found) == len(CONTROLS), 20, 0.1)
        missing = [name for name, _, _ in CONTROLS if name not in self.controls]
        if missing:
            raise Failure(f"not found through AT-SPI: {', '.join(missing)}")

    def _find_controls(self):
        for application in pyatspi.Registry.getDesktop(0):
            if application is None:
                continue
            with contextlib.suppress(Exception):
                if application.get_process_id() != self.process.process.pid:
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
    def text(self, name, timeout=30):
        control = self.controls[name]
        if name in EDIT_BOXES:
            text = control.queryText().getText(0, -1)
            # Qt's text interface gives the history's line breaks as LF;
            # the box holds CR LF, as on Windows.
            return re.sub(r"\r?\n", "\r\n", text) if name == HISTORY else text
        # A label has no text interface: its description follows its caption.
        return control.description

    def head(self, name, length):
        text = self.controls[name].queryText()
        head = text.getText(0, min(length, text.characterCount))
        return re.sub(r"\r?\n", "\r\n", head) if name == HISTORY else head

    def _state(self, name, state):
        return self.controls[name].getState().contains(state)

    def checked(self, name):
        return self._state(name, pyatspi.STATE_CHECKED)

    def read_only(self, name):
        return self._state(name, pyatspi.STATE_READ_ONLY)

    def focus(self):
        focused = [name for name in self.controls if self._state(name, pyatspi.STATE_FOCUSED)]
        return focused[0] if len(focused) == 1 else tuple(focused)

    def on_top(self):
        return self.desktop.on_top(self.handle)

    def title(self):
        return self.desktop.title(self.handle)

    def outer_rect(self):
        return self.desktop.outer_rect(self.handle)

    def client_origin(self):
        return self.desktop.client_origin(self.handle)

    def control_rect(self, name):
        extents = self.controls[name].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return extents.x, extents.y, extents.width, extents.height

    def expected_outer_size(self, height):
        return self.desktop.expected_outer_size(self.handle, height)

    # --- Acting. ---
    def set_input(self, text, timeout=30):
        # Read-only boxes take text through AT-SPI too (Qt checks only the
        # validator): only the input box is ever written.
        self.controls["实收金额"].queryEditableText().setTextContents(text)

    def paste_input(self, text):
        # Chinese typed through xdotool is lost or changed now and then;
        # pasted, it arrives whole.
        self.driver.screen.set_clipboard(text)
        self.driver.screen.key("ctrl+a", "ctrl+v")

    def press(self, name):
        # The action returns about 100 ms before the click lands.
        self.controls[name].queryAction().doAction(0)

    def convert_many(self, amounts, group):
        def key(keysym):
            pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)

        done = 0
        for text in amounts:
            # The new amount into the box, Shift+Tab to 转换 and the space bar
            # (the conversion puts the focus back), as a user with a screen
            # reader would; then wait for the entry, since keys sent during a
            # conversion would run inside its digit walk.
            self.set_input(text)
            key(0xFE20)  # ISO_Left_Tab, Shift+Tab's keysym
            key(0x20)  # space
            newest = wait_until(self.newest_entry_input, lambda entry: entry == text, 30, 0.001)
            if not group.equal(f"newest entry after converting {text}", newest, text):
                break
            done += 1
        return done

    def newest_entry_input(self):
        match = re.search(r"：\r\n([^→]*)→", self.head(HISTORY, 80))
        return match.group(1) if match else None

    def close_at_end(self):
        self.desktop.activate(self.handle)
        self.driver.screen.key("Escape")

    # --- The process. ---
    def running(self):
        return self.process.process.poll() is None

    def exit_code(self, timeout):
        return self.process.exit_code(timeout)

    def kill(self):
        self.process.kill()

    def said(self):
        return self.process.said()

    def memory(self):
        with open(f"/proc/{self.process.process.pid}/status") as status:
            kib = {line.split(":")[0]: int(line.split()[1]) for line in status if line.startswith(("VmRSS", "VmHWM"))}
        return {"resident": kib["VmRSS"] * 1024, "peak resident": kib["VmHWM"] * 1024}


def close_by_escape(window):
    window.driver.screen.key("Escape")


class AtspiDriver:
    name = "the Linux program through AT-SPI"
    scale = 1.0  # QT_SCALE_FACTOR stays unset: extents in screen pixels
    shot_name = "daxie-gui-linux.png"
    long_walk_input = whole_walk_input = "8" * 1_000_000
    sees_pointer_leave_window = True

    @staticmethod
    def add_arguments(parser):
        parser.add_argument("--exe", required=True, help="daxie-gui")
        parser.add_argument("--bare", help="bare_qt_window, a second window and the yardstick of start-up times")
        parser.add_argument("--desktop", choices=sorted(DESKTOPS), default="x11",
                            help="the desktop the program runs on (default x11: Xvfb and openbox; xwayland and "
                                 "wayland: the session of tools/wayland-session)")

    def __init__(self, args):
        self.args = args
        args.exe = os.path.abspath(args.exe)
        if args.bare:
            args.bare = os.path.abspath(args.bare)
        self.desktop = DESKTOPS[args.desktop]()
        self.scratch = tempfile.mkdtemp(prefix="daxie-atspi-window-check.")
        self.browser = FakeBrowser(self.scratch)
        self.close_ways = (("Esc", close_by_escape), *self.desktop.close_ways)
        self.walk_close_ways = self.close_ways[:2]
        env = {key: value for key, value in os.environ.items()
               if key not in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                              "GNOME_DESKTOP_SESSION_ID", "QT_SCALE_FACTOR", "QT_QPA_PLATFORM")}
        # Qt 6 is seen through AT-SPI only when told to; scale 1 keeps its
        # extents in screen pixels. Without a desktop named, Qt opens
        # addresses with the xdg-open first on PATH.
        env.update(self.desktop.program_env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8",
                   PATH=self.browser.path_first(os.environ.get("PATH", "")))
        self.env = env

    @property
    def screen(self):
        return self.desktop.screen

    @property
    def leaves_out(self):
        return self.desktop.leaves_out

    def start(self):
        self.desktop.start()

    def stop(self):
        self.desktop.stop()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def launch(self, env=None):
        process = QtProcess(self, self.args.exe, env or self.env)
        try:
            return AtspiWindow(self, process)
        except Failure:
            process.stop()
            raise

    def launch_bare_window(self):
        return QtProcess(self, self.args.bare, dict(self.env, **self.desktop.bare_env))

    def launch_bare(self):
        bare = self.launch_bare_window()
        bare.stop()
        return bare.shown_after

    def set_clipboard(self, text):
        self.screen.set_clipboard(text)

    def clipboard(self):
        return self.screen.clipboard()

    def extra_groups(self):
        return [group("hyperlink with no opener", check_hyperlink_not_opened), *self.desktop.extra_groups(self)]


def check_hyperlink_not_opened(driver, group):
    # Neither xdg-open nor a browser on PATH: the press opens nothing and the
    # caption stays blue.
    empty = os.path.join(driver.scratch, "empty")
    os.makedirs(empty, exist_ok=True)
    with running(driver, group, env=dict(driver.env, PATH=empty), logs_close=False) as window:
        name = "超级链接框3"
        window.mouse_click(name)
        window.move_pointer(NEUTRAL_POINT)
        time.sleep(0.5)
        colours = window.colours(name, LINK_BLUE, VISITED_RED)
        group.that(colours[0] >= PRESENT and colours[1] == 0,
                   f"{name} after a failed open: {colours[0]} blue and {colours[1]} dark red pixels")
