"""What the check groups ask of a platform: a Driver that starts the program
and gives its Window, and the Window's reading and acting words. The Wine
probe (wine_driver.py) and AT-SPI (atspi_driver.py) implement them; the
groups (window_checks.py) use nothing else.

Figures of the layout are client pixels at 96 DPI, as window_cases.py gives
them; a driver whose screen is scaled says by how much, and the helpers here
place points and rectangles on the screen accordingly.
"""

from check_runner import wait_until
from window_cases import RECT


class Window:
    """One running program, as the check groups see it.

    A driver implements the reading and acting words below; the helpers after
    them are written once on top of those."""

    CLOSE_AT_END = "the driver's close"  # named in a failure when it did not end the program

    def __init__(self, driver, process_started):
        self.driver = driver
        self.started = process_started
        self.shown_after = None  # seconds from start to the window shown

    # --- Reading. --------------------------------------------------------
    def text(self, name, timeout=30):
        """An edit box's text or another control's caption."""
        raise NotImplementedError

    def head(self, name, length):
        """The first characters of a control's text, read without the rest
        where the platform can."""
        return self.text(name)[:length]

    def focus(self):
        """The name of the control with the keyboard focus, or what else
        holds it."""
        raise NotImplementedError

    def checked(self, name):
        raise NotImplementedError

    def read_only(self, name):
        raise NotImplementedError

    def on_top(self):
        """Whether the window stays above others."""
        raise NotImplementedError

    def title(self):
        raise NotImplementedError

    def outer_rect(self):
        """The frame's left, top, width and height on the screen."""
        raise NotImplementedError

    def client_origin(self):
        """The client area's top-left corner on the screen."""
        raise NotImplementedError

    def control_rect(self, name):
        """A control's left, top, width and height on the screen."""
        raise NotImplementedError

    def expected_outer_size(self, height):
        """The outer width and height of the window whose client area the
        layout gives height for, and the tolerance in pixels."""
        raise NotImplementedError

    # --- Acting. ---------------------------------------------------------
    def set_input(self, text, timeout=30):
        """Writes 实收金额 as a program does, past the typed-character filter."""
        raise NotImplementedError

    def paste_input(self, text):
        """Replaces 实收金额 by a paste of text, as the user pastes."""
        raise NotImplementedError

    def press(self, name):
        """Presses a button as an accessibility client does; returns once
        the press is on its way (poll for its effect)."""
        raise NotImplementedError

    def settle_keyboard(self):
        """Returns once typed keys reach the window."""

    def convert_many(self, amounts, group):
        """Converts each amount in turn, the fastest way the platform has;
        returns how many were converted before the first one that failed."""
        raise NotImplementedError

    def close_at_end(self):
        """Closes the window at the end of a group, if still open."""
        raise NotImplementedError

    # --- The process. ----------------------------------------------------
    def running(self):
        raise NotImplementedError

    def exit_code(self, timeout):
        """The exit code once the program ended, None after the timeout."""
        raise NotImplementedError

    def kill(self):
        raise NotImplementedError

    def said(self):
        """What the program wrote to its standard error."""
        return ""

    def memory(self):
        """Peak and current memory in bytes, with names: figures only."""
        raise NotImplementedError

    # --- Helpers written once. -------------------------------------------
    def scaled(self, value):
        """A figure of the layout at the screen's scale, to the nearest pixel."""
        return int(value * self.driver.scale + 0.5)

    def client_rect(self, name):
        """The control's place in client coordinates, at the screen's scale."""
        left, top, width, height = RECT[name]
        x, y = self.scaled(left), self.scaled(top)
        return x, y, self.scaled(left + width) - x, self.scaled(top + height) - y

    def screen_rect(self, name):
        x, y = self.client_origin()
        left, top, width, height = self.client_rect(name)
        return x + left, y + top, width, height

    @staticmethod
    def centre(name):
        """The middle of the control, in client coordinates at 96 DPI."""
        left, top, width, height = RECT[name]
        return left + width // 2, top + height // 2

    def client_point(self, point):
        """A point of the layout, client coordinates at 96 DPI, on the screen."""
        x, y = self.client_origin()
        return x + self.scaled(point[0]), y + self.scaled(point[1])

    def move_pointer(self, point):
        self.driver.screen.pointer(*self.client_point(point))

    def mouse_click(self, name):
        """A real click in the middle of the control."""
        self.move_pointer(self.centre(name))
        self.driver.screen.button("click")

    def wait_text(self, name, expected, timeout=10):
        return wait_until(lambda: self.text(name), lambda text: text == expected, timeout)

    def wait_focus(self, expected, timeout=5):
        return wait_until(self.focus, lambda focus: focus == expected, timeout)

    def colours(self, name, *colours):
        """Pixels of text in each colour within the control."""
        shot = self.driver.screen.screenshot()
        rect = self.screen_rect(name)
        return tuple(shot.count(rect, colour) for colour in colours)

    def convert(self, text, timeout=60):
        """Writes the input, presses 转换 and waits for the conversion's
        history entry; returns the result."""
        history = self.text("编辑框2")
        self.set_input(text)
        self.press("转换按钮")
        wait_until(lambda: self.text("编辑框2"), lambda now: now != history, timeout)
        return self.text("编辑框1")

    def state(self):
        """Every text of the window, both check marks, the focus, the layer
        and the frame."""
        state = {name: self.text(name) for name in RECT}
        state.update({"check marks": (self.checked("选择框1"), self.checked("选择框2")), "focus": self.focus(),
                      "always on top": self.on_top(), "frame": self.outer_rect()})
        return state


class Driver:
    """A platform that shows the program: it starts and stops the desktop the
    window lives on and the program itself.

    Attributes every driver sets:
      args         the command line (exe, maker_page, forum_page, shots...)
      scale        the screen's scale over 96 DPI
      screen       keys, pointer, screenshots and the X clipboard (XScreen)
      browser      the FakeBrowser whose log holds the pages opened
      shot_name    the file name of the picture of the window
      close_ways   (name, close(window)) for each way a user closes it
      walk_close_ways  those of them checked during a long digit walk
      long_walk_input  an input whose digit walk lasts long on this platform
      whole_walk_input the longest input the benchmark converts whole
      sees_pointer_leave_window  whether the window can learn that the
                   pointer jumped straight off it
    """

    scale = 1.0

    def start(self):
        raise NotImplementedError

    def stop(self):
        raise NotImplementedError

    def launch(self, env=None):
        """Starts the program and returns its Window once shown with all
        its controls."""
        raise NotImplementedError

    def launch_bare(self):
        """Starts the least window program of the platform and returns the
        seconds it took to show its window, then ends it: a yardstick."""
        raise NotImplementedError

    def set_clipboard(self, text):
        """Places text on the clipboard the program reads."""
        raise NotImplementedError

    def clipboard(self):
        """The clipboard's text as the program's platform holds it."""
        raise NotImplementedError

    def extra_groups(self):
        """The check groups only this platform can make."""
        return []
