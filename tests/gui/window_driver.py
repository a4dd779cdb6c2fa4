"""What the check groups ask of a platform. The Wine probe (wine_driver.py)
and AT-SPI (atspi_driver.py) answer it; the groups (window_checks.py) use
nothing else.

A driver has:
  args             the command line (exe, maker_page, forum_page, shots...)
  name, scale      what it drives; the screen's scale over 96 DPI
  screen           keys, pointer, screenshots, X clipboard (x_screen.XScreen)
  browser          the FakeBrowser whose log holds the pages opened
  shot_name        the file name of the picture of the window
  close_ways       (name, close(window)) for each way a user closes it
  walk_close_ways  those of them checked during a long digit walk
  long_walk_input  an input whose digit walk lasts long on the platform
  whole_walk_input the longest input the benchmark converts whole
  sees_pointer_leave_window  whether a window can learn that the pointer
                   jumped straight off it
  start(), stop()  the desktop the window lives on, and what it needs
  launch(env=None) the program started, its Window returned once shown with
                   its controls
  launch_bare()    the platform's barest window started and ended: the
                   seconds it took to show, a yardstick
  set_clipboard(text), clipboard()  the clipboard the program uses
  extra_groups()   the check groups only this platform can make
  leaves_out       the names of the common groups that the platform cannot
                   make, as a Wayland compositor keeps no window on top

Its Window (a subclass of the one below) reads and acts:
  text(name, timeout=30)  an edit box's text or another control's caption
  head(name, length)      the start of a text, without reading the rest
  focus()                 the name of the control with the focus, or what
                          else holds it
  checked(name), read_only(name), on_top(), title()
  outer_rect()            the frame's left, top, width and height on screen
  client_origin()         the client area's top-left corner on the screen
  control_rect(name)      a control's left, top, width and height on screen
  expected_outer_size(h)  the outer width and height for a client height of
                          the layout, and the tolerance in pixels
  set_input(text, timeout=30)  writes 实收金额 as a program does
  paste_input(text)       replaces 实收金额 by a paste, as a user does
  press(name)             presses a button as an accessibility client does;
                          returns once the press is on its way
  settle_keyboard()       returns once typed keys reach the window
  convert_many(amounts, group)  converts each in turn, the platform's
                          fastest way; how many were converted
  close_at_end()          closes it at a group's end (CLOSE_AT_END says how)
  running(), exit_code(timeout), kill(), said(), memory()
  shown_after             seconds from the start to the window shown

Figures of the layout are client pixels at 96 DPI, as window_cases.py gives
them; the helpers place them on the screen at the driver's scale.
"""

from check_runner import wait_until
from window_cases import RECT


class Window:
    """The helpers written once over a driver's reading and acting words."""

    def __init__(self, driver):
        self.driver = driver

    def head(self, name, length):
        return self.text(name)[:length]

    def settle_keyboard(self):
        pass

    def said(self):
        return ""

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
