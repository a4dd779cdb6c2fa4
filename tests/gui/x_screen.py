"""The X display a window is checked on, as a user meets it: keys, the
pointer, screenshots and the X clipboard, through xdotool, ImageMagick's
import and xclip. Both drivers show their windows on one: Wine draws on it,
and so does Qt on its xcb platform.
"""

import re
import subprocess

from check_runner import Failure


class XScreen:
    def __init__(self, env):
        self.env = env

    def run(self, command, timeout=15, input=None, check=True):
        """Runs an X tool; its standard output as bytes."""
        result = subprocess.run(command, input=input, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=timeout)
        if check and result.returncode != 0:
            said = result.stderr.decode(errors="replace").strip() or "nothing on stderr"
            raise Failure(f"{' '.join(command)} failed with {result.returncode}: {said}")
        return result.stdout

    def xdotool(self, *arguments, check=True):
        return self.run(["xdotool", *[str(a) for a in arguments]], check=check).decode("utf-8", "replace")

    def key(self, *keys):
        """Presses and releases each key in turn (xdotool's names)."""
        self.xdotool("key", *keys)

    def type(self, text):
        # A key every 30 ms, as a quick typist: faster, keys overtake each
        # other under Wine.
        self.xdotool("type", "--delay", "30", text)

    def pointer(self, x, y):
        """Moves the pointer to a point of the screen."""
        self.xdotool("mousemove", x, y)

    def button(self, action="click"):
        """The left button where the pointer is: click, down or up."""
        self.xdotool({"click": "click", "down": "mousedown", "up": "mouseup"}[action], "1")

    def size(self):
        return tuple(int(v) for v in self.xdotool("getdisplaygeometry").split())

    def screenshot(self):
        return Screenshot(self.run(Screenshot.COMMAND, timeout=30))

    def set_clipboard(self, text):
        # xclip stays behind to serve the text until another program takes
        # the clipboard; it ends with the display at the latest.
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode(), env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=15)

    def clipboard(self):
        """The X clipboard's text, None when nobody serves one."""
        try:
            return self.run(["xclip", "-o", "-selection", "clipboard"], timeout=5).decode("utf-8", "replace")
        except (Failure, subprocess.SubprocessError, OSError):
            return None


# Pixels of a colour needed to call it present: a caption's strokes give
# dozens. A text pixel may stray this far from the blend of its colour with
# the background.
PRESENT = 5
BLEND_TOLERANCE = 24


class Screenshot:
    """A picture of the whole screen, as ImageMagick's import writes it."""

    COMMAND = ["import", "-window", "root", "-depth", "8", "ppm:-"]

    def __init__(self, data):
        # P6, width, height, maximum value, one whitespace byte, the pixels.
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        if match is None:
            raise Failure(f"import wrote no picture ({len(data)} bytes)")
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
