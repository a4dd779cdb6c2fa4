#!/usr/bin/env python3
"""Reads back what make_resources.py writes, with a reader of its own, the
way Windows will: a wrong field in these headers gives no error at build
time, only a missing icon or cursor, or a program that will not start.

    python3 check_resources.py
"""

import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

HERE = pathlib.Path(__file__).resolve().parent
OUTPUTS = ("daxie.ico", "hand.cur", "icon-preview.png")


def generate(directory):
    subprocess.run([sys.executable, str(HERE / "make_resources.py"), str(directory)], check=True)
    return {name: (directory / name).read_bytes() for name in OUTPUTS}


def read_info_header(data, offset):
    fields = struct.unpack_from("<IiiHHIIiiII", data, offset)
    names = ("size", "width", "height", "planes", "bits", "compression", "image_size", "xppm", "yppm",
             "colors_used", "colors_important")
    return dict(zip(names, fields))


def mask_bit(rows_bottom_up, stride, x, y, height):
    """Bit (x, y) of a 1-bpp bitmap, y counted from the top."""
    row = rows_bottom_up[(height - 1 - y) * stride:(height - y) * stride]
    return row[x // 8] >> (7 - x % 8) & 1


def decode_png(data):
    """An RGBA PNG with unfiltered rows, as rows top-down of (r, g, b, a)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
    position, chunks = 8, {}
    while position < len(data):
        (length,) = struct.unpack_from(">I", data, position)
        kind = data[position + 4:position + 8]
        body = data[position + 8:position + 8 + length]
        (crc,) = struct.unpack_from(">I", data, position + 8 + length)
        assert crc == zlib.crc32(kind + body), f"bad CRC on {kind!r}"
        chunks[kind] = chunks.get(kind, b"") + body
        position += 12 + length
    width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    assert (depth, colour_type, interlace) == (8, 6, 0), "not 8-bit RGBA, non-interlaced"
    assert b"IEND" in chunks
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = 1 + 4 * width
    assert len(raw) == stride * height
    rows = []
    for y in range(height):
        line = raw[y * stride:(y + 1) * stride]
        assert line[0] == 0, "filtered row"
        rows.append([tuple(line[1 + 4 * x:5 + 4 * x]) for x in range(width)])
    return rows


class Resources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            cls.files = generate(pathlib.Path(first))
            cls.again = generate(pathlib.Path(second))

    def test_every_run_writes_the_same_bytes(self):
        for name in OUTPUTS:
            self.assertEqual(self.files[name], self.again[name], name)

    def directory(self, name, expected_kind):
        """The file's bytes and its directory entries: (width, height, colours,
        pad, word 1, word 2, size, offset) each. The images must follow each
        other in the directory's order and fill the file exactly."""
        data = self.files[name]
        reserved, kind, count = struct.unpack_from("<HHH", data, 0)
        self.assertEqual((reserved, kind), (0, expected_kind))
        entries = [struct.unpack_from("<BBBBHHII", data, 6 + 16 * index) for index in range(count)]
        covered = 6 + 16 * count
        for entry in entries:
            self.assertEqual(entry[7], covered, "images follow each other in the order of the directory")
            covered += entry[6]
        self.assertEqual(covered, len(data), "the entries cover the file exactly")
        return data, entries

    def read_icons(self):
        """{size: (rows of (r, g, b, a) top-down, the AND mask)} of the icon file."""
        data, entries = self.directory("daxie.ico", 1)
        images = {}
        for width, height, colors, pad, planes, bits, size, offset in entries:
            self.assertEqual((width, colors, pad, planes, bits), (height, 0, 0, 1, 32))
            side = width or 256
            info = read_info_header(data, offset)
            self.assertEqual((info["size"], info["width"], info["height"], info["planes"], info["bits"],
                              info["compression"]), (40, side, 2 * side, 1, 32, 0))
            colour_size, mask_stride = side * side * 4, (side + 31) // 32 * 4
            self.assertEqual(size, 40 + colour_size + side * mask_stride)
            colour = data[offset + 40:offset + 40 + colour_size]
            mask = data[offset + 40 + colour_size:offset + size]
            pixels = []
            for y in range(side):
                stored = (side - 1 - y) * side * 4
                pixels.append([(colour[stored + 4 * x + 2], colour[stored + 4 * x + 1], colour[stored + 4 * x],
                                colour[stored + 4 * x + 3]) for x in range(side)])
            images[side] = (pixels, mask)
        return images

    def test_icon_has_the_small_and_large_sizes_from_100_to_200_percent(self):
        # Windows picks the image of the size it asks for; without it, it
        # shrinks the nearest one and the glyph blurs.
        self.assertEqual(sorted(self.read_icons()), [16, 20, 24, 32, 40, 48, 64, 128])

    def test_icon_has_rounded_transparent_corners_and_soft_edges(self):
        for side, (pixels, _) in self.read_icons().items():
            last = side - 1
            for x, y in ((0, 0), (last, 0), (0, last), (last, last)):
                self.assertEqual(pixels[y][x][3], 0, f"{side}: corner pixel ({x}, {y})")
            self.assertEqual(pixels[side // 2][side // 16][3], 255, f"{side}: the seal's body is opaque")
            alphas = {p[3] for row in pixels for p in row}
            self.assertTrue(any(0 < a < 255 for a in alphas), f"{side}: edges are not anti-aliased")
        pixels, _ = self.read_icons()[128]
        self.assertEqual(pixels[6][6][3], 0, "the corner is rounded")

    def test_icon_draws_the_glyph_in_white_at_every_size(self):
        # The strokes of 元 are white in the drawing: at the smallest size
        # some pixel must still be nearly white, not lost in the red.
        for side, (pixels, _) in self.read_icons().items():
            whitest = max(min(p[:3]) for row in pixels for p in row if p[3] == 255)
            self.assertGreater(whitest, 200, side)

    def test_icon_mask_lets_through_exactly_the_transparent_pixels(self):
        # Loaders that ignore alpha draw from the mask: a pixel it lets through
        # must be black, so that it changes nothing on screen.
        for side, (pixels, mask) in self.read_icons().items():
            stride = (side + 31) // 32 * 4
            for y in range(side):
                for x in range(side):
                    r, g, b, a = pixels[y][x]
                    self.assertEqual(mask_bit(mask, stride, x, y, side), 1 if a == 0 else 0, (side, x, y))
                    if a == 0:
                        self.assertEqual((r, g, b), (0, 0, 0), (side, x, y))

    def test_preview_shows_the_icon_the_right_way_up(self):
        pixels, _ = self.read_icons()[128]
        self.assertEqual(decode_png(self.files["icon-preview.png"]), pixels)

    def hand_source(self):
        rows = [line for line in (HERE / "hand.txt").read_text(encoding="utf-8").splitlines()
                if line and not line.startswith("#") and not line.startswith("hotspot")]
        self.assertEqual(len(rows), 32)
        return rows

    def read_cursors(self):
        """{size: (hot spot, rows of '.', 'X' and 'o')} of the cursor file."""
        data, entries = self.directory("hand.cur", 2)
        cursors = {}
        for width, height, colors, pad, hot_x, hot_y, size, offset in entries:
            self.assertEqual((height, colors, pad), (width, 2, 0))
            info = read_info_header(data, offset)
            self.assertEqual((info["size"], info["width"], info["height"], info["planes"], info["bits"],
                              info["compression"]), (40, width, 2 * width, 1, 1, 0))
            palette = data[offset + 40:offset + 48]
            self.assertEqual(palette, bytes((0, 0, 0, 0, 255, 255, 255, 0)), "entry 0 black, entry 1 white")
            stride = (width + 31) // 32 * 4
            self.assertEqual(size, 40 + 8 + 2 * width * stride)
            xor = data[offset + 48:offset + 48 + width * stride]
            mask = data[offset + 48 + width * stride:offset + size]
            # AND 1 / XOR 0 shows the screen; AND 0 paints the XOR colour. AND 1
            # with XOR 1 would invert the screen, which the hand never wants.
            kinds = {(1, 0): ".", (0, 0): "X", (0, 1): "o"}
            cursors[width] = ((hot_x, hot_y), [
                "".join(kinds.get((mask_bit(mask, stride, x, y, width), mask_bit(xor, stride, x, y, width)), "!")
                        for x in range(width)) for y in range(width)])
        return cursors

    def test_cursor_is_the_drawn_hand_at_100_150_and_200_percent(self):
        cursors = self.read_cursors()
        self.assertEqual(sorted(cursors), [32, 48, 64])
        source = self.hand_source()
        self.assertEqual(cursors[32], ((6, 1), source))
        for side, (_, rows) in cursors.items():
            expected = ["".join(source[y * 32 // side][x * 32 // side] for x in range(side)) for y in range(side)]
            self.assertEqual(rows, expected, side)

    def test_cursor_hot_spot_is_on_the_fingertip_at_every_size(self):
        for side, ((x, y), rows) in self.read_cursors().items():
            self.assertEqual(rows[y][x], "X", f"{side}: the hot spot is on the finger's outline")
            self.assertTrue(all(row[x] == "." for row in rows[:y]), f"{side}: nothing of the finger above it")

    def test_hand_white_is_everywhere_outlined(self):
        # White touching the screen directly vanishes on a white page.
        rows = self.hand_source()
        for y in range(32):
            for x in range(32):
                if rows[y][x] != "o":
                    continue
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    inside = 0 <= nx < 32 and 0 <= ny < 32
                    self.assertTrue(inside and rows[ny][nx] != ".", f"white at ({x}, {y}) touches the screen")

    def test_manifest_is_well_formed(self):
        # A malformed manifest stops the program from starting at all
        # ("side-by-side configuration is incorrect").
        root = ElementTree.parse(HERE / "daxie-gui.manifest").getroot()
        ns = {"asm": "urn:schemas-microsoft-com:asm.v1"}
        identity = root.find("asm:assemblyIdentity", ns)
        self.assertRegex(identity.get("version"), r"^\d+\.\d+\.\d+\.\d+$")
        controls = root.find("asm:dependency/asm:dependentAssembly/asm:assemblyIdentity", ns)
        self.assertEqual(controls.get("name"), "Microsoft.Windows.Common-Controls")
        self.assertEqual(controls.get("version"), "6.0.0.0")
        # Unknown namespaces are ignored: a typo there leaves the program
        # stretched by Windows, without any error.
        settings = root.find("{urn:schemas-microsoft-com:asm.v3}application/"
                             "{urn:schemas-microsoft-com:asm.v3}windowsSettings")
        aware = settings.find("{http://schemas.microsoft.com/SMI/2005/WindowsSettings}dpiAware")
        awareness = settings.find("{http://schemas.microsoft.com/SMI/2016/WindowsSettings}dpiAwareness")
        self.assertEqual(aware.text.strip(), "true/pm")
        self.assertEqual([mode.strip() for mode in awareness.text.split(",")], ["PerMonitorV2", "PerMonitor"])

    def test_rc_names_only_files_that_exist(self):
        text = (HERE / "daxie.rc").read_text(encoding="utf-8")
        named = re.findall(r'^\s*\w+\s+(?:ICON|CURSOR|RT_MANIFEST)\s+"([^"]+)"', text, re.MULTILINE)
        self.assertEqual(len(named), 3, "the icon, the cursor and the manifest")
        for name in named:
            self.assertTrue(name in OUTPUTS or (HERE / name).is_file(), name)


if __name__ == "__main__":
    unittest.main()
