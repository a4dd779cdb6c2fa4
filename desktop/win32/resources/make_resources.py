#!/usr/bin/env python3
"""Draws the program's icon and the hyperlinks' hand cursor from icon.txt and
hand.txt beside this script, and writes them as Windows resource files:

    daxie.ico         the icon with alpha, at each size of ICON_SIZES
    hand.cur          the cursor, monochrome, at each size of CURSOR_SIZES
    icon-preview.png  the icon again at its drawn size, for looking at

    python3 make_resources.py OUTPUT_DIR

Only the standard library is used, and nothing whose output may differ from
one machine or library version to the next (no timestamps, no deflate
compression, no transcendental functions), so every build writes the same
bytes and a change in the files means a change in the pictures.
"""

import pathlib
import struct
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent

# The small and the large icon at 100, 125, 150 and 200 % (96 to 192 DPI),
# and the size the icon is drawn at: each drawn from the description, not
# shrunk from a bigger image, so that small sizes stay sharp.
ICON_SIZES = (16, 20, 24, 32, 40, 48, 64, 128)

# The pointer at 100, 150 and 200 %: the 32-pixel drawing with each pixel
# made 1.5 or 2 pixels wide, the hot spot on the same pixel of the hand.
CURSOR_SIZES = (32, 48, 64)

# Per axis; 4 gives 17 levels of coverage, plenty for edges at this size.
SUPERSAMPLING = 4

# Each quadratic curve becomes this many straight pieces: at 128 pixels the
# pieces' corners stay well under a tenth of a pixel off the curve.
CURVE_PIECES = 24


class DescriptionError(Exception):
    pass


# ---------------------------------------------------------------- the icon


def parse_color(word, where):
    text = word.lstrip("#")
    if not word.startswith("#") or len(text) not in (6, 8):
        raise DescriptionError(f"{where}: colour {word!r} is not #rrggbb or #rrggbbaa")
    try:
        values = [int(text[i:i + 2], 16) / 255 for i in range(0, len(text), 2)]
    except ValueError:
        raise DescriptionError(f"{where}: colour {word!r} is not hexadecimal") from None
    if len(values) == 3:
        values.append(1.0)
    return tuple(values)


class RoundedSquare:
    """A rounded rectangle, shaded linearly from one colour at its top edge to
    another at its bottom edge."""

    def __init__(self, x0, y0, x1, y1, radius, top, bottom):
        self.x0, self.y0, self.x1, self.y1, self.radius = x0, y0, x1, y1, radius
        self.top, self.bottom = top, bottom
        self.bounds = (x0, y0, x1, y1)

    def contains(self, x, y):
        return inside_rounded(x, y, self.x0, self.y0, self.x1, self.y1, self.radius)

    def color(self, _x, y):
        t = (y - self.y0) / (self.y1 - self.y0)
        return tuple(a + (b - a) * t for a, b in zip(self.top, self.bottom))


class Frame:
    """The band between a rounded rectangle and the same one shrunk by the
    band's width, the radius shrinking with it so the band keeps its width
    around the corners."""

    def __init__(self, x0, y0, x1, y1, radius, width, color):
        self.outer = (x0, y0, x1, y1, radius)
        self.inner = (x0 + width, y0 + width, x1 - width, y1 - width, max(radius - width, 0))
        self.fill = color
        self.bounds = (x0, y0, x1, y1)

    def contains(self, x, y):
        return inside_rounded(x, y, *self.outer) and not inside_rounded(x, y, *self.inner)

    def color(self, _x, _y):
        return self.fill


class Stroke:
    """A pen of round nib drawn along straight and quadratic pieces."""

    def __init__(self, width, color, segments):
        half = width / 2
        self.reach2 = half * half
        self.fill = color
        self.segments = segments
        xs = [x for s in segments for x in (s[0], s[2])]
        ys = [y for s in segments for y in (s[1], s[3])]
        self.bounds = (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half)
        self.half = half

    def near(self, x0, y0, x1, y1):
        """The stroke's segments that can reach into the given box, so that a
        pixel tests its samples against a handful of segments rather than
        all of them."""
        h = self.half
        return [s for s in self.segments
                if min(s[0], s[2]) - h <= x1 and max(s[0], s[2]) + h >= x0
                and min(s[1], s[3]) - h <= y1 and max(s[1], s[3]) + h >= y0]

    def contains_near(self, x, y, segments):
        for ax, ay, bx, by in segments:
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else ((x - ax) * dx + (y - ay) * dy) / length2
            t = 0.0 if t < 0 else 1.0 if t > 1 else t
            ex, ey = ax + t * dx - x, ay + t * dy - y
            if ex * ex + ey * ey <= self.reach2:
                return True
        return False

    def color(self, _x, _y):
        return self.fill


def inside_rounded(x, y, x0, y0, x1, y1, radius):
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    dx = max(x0 + radius - x, 0.0, x - (x1 - radius))
    dy = max(y0 + radius - y, 0.0, y - (y1 - radius))
    return dx * dx + dy * dy <= radius * radius


def parse_path(words, where):
    """SVG's M, L and Q commands with absolute coordinates, as straight
    segments (x0, y0, x1, y1)."""
    segments = []
    pen = None
    i = 0

    def numbers(count):
        nonlocal i
        if i + count > len(words):
            raise DescriptionError(f"{where}: path ends inside a command")
        try:
            values = [float(w) for w in words[i:i + count]]
        except ValueError:
            raise DescriptionError(f"{where}: {' '.join(words[i:i + count])!r} are not numbers") from None
        i += count
        return values

    while i < len(words):
        command = words[i]
        i += 1
        if command == "M":
            pen = tuple(numbers(2))
        elif command in ("L", "Q"):
            if pen is None:
                raise DescriptionError(f"{where}: path draws before its first M")
            if command == "L":
                end = tuple(numbers(2))
                segments.append((*pen, *end))
            else:
                cx, cy, ex, ey = numbers(4)
                previous = pen
                for k in range(1, CURVE_PIECES + 1):
                    t = k / CURVE_PIECES
                    u = 1 - t
                    point = (u * u * pen[0] + 2 * u * t * cx + t * t * ex,
                             u * u * pen[1] + 2 * u * t * cy + t * t * ey)
                    segments.append((*previous, *point))
                    previous = point
                end = (ex, ey)
            pen = end
        else:
            raise DescriptionError(f"{where}: unknown path command {command!r}")
    if not segments:
        raise DescriptionError(f"{where}: the path draws nothing")
    return segments


def read_icon_description(path):
    size = None
    shapes = []
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        # Only whole lines are comments: '#' inside a line starts a colour.
        words = [] if raw.lstrip().startswith("#") else raw.split()
        if not words:
            continue
        where = f"{path.name}:{number}"
        keyword, args = words[0], words[1:]
        try:
            if keyword == "size":
                size = int(args[0])
            elif keyword == "square":
                x0, y0, x1, y1, radius = map(float, args[0:5])
                top = parse_color(args[5], where)
                bottom = parse_color(args[6], where) if len(args) > 6 else top
                shapes.append(RoundedSquare(x0, y0, x1, y1, radius, top, bottom))
            elif keyword == "frame":
                x0, y0, x1, y1, radius, width = map(float, args[0:6])
                shapes.append(Frame(x0, y0, x1, y1, radius, width, parse_color(args[6], where)))
            elif keyword == "stroke":
                width = float(args[0])
                shapes.append(Stroke(width, parse_color(args[1], where), parse_path(args[2:], where)))
            else:
                raise DescriptionError(f"{where}: unknown shape {keyword!r}")
        except (IndexError, ValueError):
            raise DescriptionError(f"{where}: wrong arguments for {keyword!r}") from None
    if size is None:
        raise DescriptionError(f"{path.name}: no size line")
    return size, shapes


def render(size, shapes, drawn_size=None):
    """Rows top-down of (r, g, b, a), 0-255, straight (not premultiplied)
    alpha as icons want it, of an image size pixels wide of a description
    drawn_size wide (the same by default). Each sample takes the colour of the shapes over
    it, painted in order; a pixel averages its samples premultiplied, so an
    edge between two shapes blends the two colours and not the background."""
    n = SUPERSAMPLING
    # One pixel of the image, in the description's units.
    unit = (drawn_size or size) / size
    offsets = [(k + 0.5) / n * unit for k in range(n)]
    rows = []
    for image_y in range(size):
        row = []
        py = image_y * unit
        for image_x in range(size):
            px = image_x * unit
            layers = []
            for shape in shapes:
                bx0, by0, bx1, by1 = shape.bounds
                if bx1 < px or bx0 > px + unit or by1 < py or by0 > py + unit:
                    continue
                if isinstance(shape, Stroke):
                    near = shape.near(px, py, px + unit, py + unit)
                    if near:
                        layers.append((shape, near))
                else:
                    layers.append((shape, None))
            total = [0.0, 0.0, 0.0, 0.0]
            for oy in offsets:
                y = py + oy
                for ox in offsets:
                    x = px + ox
                    r = g = b = a = 0.0
                    for shape, near in layers:
                        inside = shape.contains_near(x, y, near) if near is not None else shape.contains(x, y)
                        if inside:
                            cr, cg, cb, ca = shape.color(x, y)
                            keep = 1 - ca
                            r, g, b, a = cr * ca + r * keep, cg * ca + g * keep, cb * ca + b * keep, ca + a * keep
                    total[0] += r
                    total[1] += g
                    total[2] += b
                    total[3] += a
            alpha = total[3] / (n * n)
            if alpha <= 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(to_byte(c / total[3]) for c in total[:3]) + (to_byte(alpha),))
        rows.append(row)
    return rows


def to_byte(value):
    return max(0, min(255, int(value * 255 + 0.5)))


# ---------------------------------------------------------------- the cursor


def read_cursor_description(path):
    """The hot spot and 32 rows of 32 of '.', 'X' and 'o'."""
    hotspot = None
    rows = []
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        where = f"{path.name}:{number}"
        if raw.startswith("#") or not raw.strip():
            continue
        if raw.startswith("hotspot"):
            try:
                _, x, y = raw.split()
                hotspot = (int(x), int(y))
            except ValueError:
                raise DescriptionError(f"{where}: hotspot wants two whole numbers") from None
            continue
        if len(raw) != 32 or set(raw) - set(".Xo"):
            raise DescriptionError(f"{where}: a row is 32 characters of '.', 'X' and 'o'")
        rows.append(raw)
    if len(rows) != 32:
        raise DescriptionError(f"{path.name}: {len(rows)} rows, not 32")
    if hotspot is None:
        raise DescriptionError(f"{path.name}: no hotspot line")
    x, y = hotspot
    if not (0 <= x < 32 and 0 <= y < 32) or rows[y][x] == ".":
        raise DescriptionError(f"{path.name}: the hot spot ({x}, {y}) is not on the hand")
    return hotspot, rows


# ---------------------------------------------------------------- the files


def bitmap_info_header(width, height, bits, image_bytes, palette_size=0):
    # The height counts the colour image and the AND mask below it.
    return struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, image_bytes, 0, 0, palette_size, 0)


def and_mask(size, transparent):
    """1-bit rows bottom-up, padded to whole 32-bit words; a set bit lets the
    screen through. Loaders that ignore alpha draw from it, so it marks the
    fully transparent pixels rather than being left empty."""
    stride = (size + 31) // 32 * 4
    out = bytearray()
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            if transparent(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def icon_image(rows):
    """One image of an icon file: the header, the colours and the mask."""
    size = len(rows)
    colour = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    mask = and_mask(size, lambda x, y: rows[y][x][3] == 0)
    return bitmap_info_header(size, size, 32, len(colour) + len(mask)) + colour + mask


def directory_file(kind, entries):
    """An icon (kind 1) or cursor (kind 2) file: its directory, then the
    images in the same order. Each entry is (size, colours, word 1, word 2,
    image): the words are planes and bits for an icon, the hot spot for a
    cursor."""
    header = struct.pack("<HHH", 0, kind, len(entries))
    offset = len(header) + 16 * len(entries)
    directory, images = bytearray(header), bytearray()
    for size, colours, first, second, image in entries:
        dimension = size % 256  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", dimension, dimension, colours, 0, first, second, len(image),
                                 offset + len(images))
        images += image
    return bytes(directory + images)


def ico_file(images):
    return directory_file(1, [(len(rows), 0, 1, 32, icon_image(rows)) for rows in images])


def scale_cursor(hotspot, rows, size):
    """The drawing at size pixels, each pixel taking the drawing's pixel under
    its top-left corner; the hot spot on the top-left pixel of those that the
    drawing's hot-spot pixel became, so that it stays the fingertip's top."""
    source = len(rows)
    scaled = ["".join(rows[y * source // size][x * source // size] for x in range(size)) for y in range(size)]
    x, y = hotspot
    return (-(-x * size // source), -(-y * size // source)), scaled


def cursor_image(rows):
    # White is palette entry 1; black, and the screen seen through, are 0.
    size = len(rows)
    stride = (size + 31) // 32 * 4
    xor = bytearray()
    for row in reversed(rows):
        bits = 0
        for ch in row:
            bits = bits << 1 | (ch == "o")
        xor += (bits << (8 * stride - size)).to_bytes(stride, "big")
    mask = and_mask(size, lambda x, y: rows[y][x] == ".")
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    return bitmap_info_header(size, size, 1, len(xor) + len(mask), 2) + palette + bytes(xor) + mask


def cur_file(hotspot, rows):
    entries = []
    for size in CURSOR_SIZES:
        (x, y), scaled = scale_cursor(hotspot, rows, size)
        # A cursor's entry holds the hot spot where an icon's holds planes
        # and bits.
        entries.append((size, 2, x, y, cursor_image(scaled)))
    return directory_file(2, entries)


def png_file(rows):
    """RGBA PNG whose image data is stored, not compressed: deflate's output
    can change with the zlib build, and the file must not."""
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for pixel in row:
            raw += bytes(pixel)
    stream = bytearray(b"\x78\x01")
    for start in range(0, len(raw), 65535):
        block = raw[start:start + 65535]
        last = start + 65535 >= len(raw)
        stream += struct.pack("<BHH", 1 if last else 0, len(block), len(block) ^ 0xFFFF) + block
    stream += struct.pack(">I", zlib.adler32(bytes(raw)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", bytes(stream)) + chunk(b"IEND", b"")


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} OUTPUT_DIR", file=sys.stderr)
        return 2
    out = pathlib.Path(argv[1])
    try:
        size, shapes = read_icon_description(HERE / "icon.txt")
        hotspot, hand = read_cursor_description(HERE / "hand.txt")
    except DescriptionError as error:
        print(f"make_resources: {error}", file=sys.stderr)
        return 1
    images = {icon_size: render(icon_size, shapes, size) for icon_size in ICON_SIZES}
    out.mkdir(parents=True, exist_ok=True)
    files = {"daxie.ico": ico_file([images[icon_size] for icon_size in ICON_SIZES]), "hand.cur": cur_file(hotspot, hand),
             "icon-preview.png": png_file(images[size] if size in images else render(size, shapes))}
    for name, data in files.items():
        (out / name).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
