#!/usr/bin/env python3
"""Writes the code page 936 table of the web build, from this machine's iconv.

Emscripten's C library has no GBK, so the WebAssembly module carries its own
table: every two-byte cell (lead 81-FE, trail 40-FE but 7F) and the character
that the C library's CP936 (the same converter as the Linux programs') gives
it. The single byte 80, which CP936 reads as the euro sign, is left out: a
byte of 80 or more starts a two-byte character everywhere in the core, so the
euro sign, as every character without a two-byte cell, becomes "?".

The code points of consecutive cells mostly rise by one (the GBK extension
rows list the ideographs in Unicode order), so each cell is stored as the
difference from the previous defined one, in LEB128: a third of the bytes of
a plain table, and they compress far better inside the page.

Usage: make_code_page_936.py OUTPUT.cpp
"""

import ctypes
import struct
import sys

LEADS = range(0x81, 0xFF)
TRAILS = [t for t in range(0x40, 0xFF) if t != 0x7F]


class Iconv:
    """glibc's iconv(3) through ctypes: Python's own codecs are another table."""

    def __init__(self, to, source):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.libc.iconv_open.restype = ctypes.c_void_p
        self.libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self.libc.iconv.restype = ctypes.c_size_t
        pointer, size = ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)
        self.libc.iconv.argtypes = [ctypes.c_void_p, pointer, size, pointer, size]
        self.handle = self.libc.iconv_open(to.encode(), source.encode())
        if self.handle in (None, ctypes.c_void_p(-1).value):
            sys.exit(f"make_code_page_936.py: this machine's iconv cannot convert {source} to {to}")

    def convert(self, data):
        """The converted bytes, or None where the input has no conversion."""
        self.libc.iconv(self.handle, None, None, None, None)
        source = ctypes.create_string_buffer(data, len(data))
        target = ctypes.create_string_buffer(32)
        in_pointer = ctypes.c_char_p(ctypes.addressof(source))
        out_pointer = ctypes.c_char_p(ctypes.addressof(target))
        in_left, out_left = ctypes.c_size_t(len(data)), ctypes.c_size_t(len(target))
        done = self.libc.iconv(self.handle, ctypes.byref(in_pointer), ctypes.byref(in_left),
                               ctypes.byref(out_pointer), ctypes.byref(out_left))
        if done == ctypes.c_size_t(-1).value or in_left.value != 0:
            return None
        return target.raw[: len(target) - out_left.value]


def cells():
    """The code point of each cell in order, 0 for a cell without one."""
    iconv = Iconv("UTF-32LE", "CP936")
    for lead in LEADS:
        for trail in TRAILS:
            utf32 = iconv.convert(bytes([lead, trail]))
            if utf32 is None:
                yield 0
                continue
            (code_point,) = struct.unpack("<I", utf32)  # one cell is one character
            if not 0x80 <= code_point <= 0xFFFF:
                sys.exit(f"make_code_page_936.py: cell {lead:02X}{trail:02X} is U+{code_point:04X}, "
                         "outside what a two-byte cell of code page 936 holds")
            yield code_point


def leb128(value):
    out = bytearray()
    while True:
        byte, value = value & 0x7F, value >> 7
        out.append(byte | (0x80 if value else 0))
        if not value:
            return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    stream = bytearray()
    previous = 0
    defined = 0
    for code_point in cells():
        if code_point == 0:
            stream.append(0)  # no difference is 0: a defined cell always moves on
            continue
        defined += 1
        stream += leb128((code_point - previous) & 0xFFFF)
        previous = code_point
    if defined < 21000:
        sys.exit(f"make_code_page_936.py: this machine's CP936 has only {defined} two-byte cells")
    rows = [", ".join(str(b) for b in stream[i:i + 24]) for i in range(0, len(stream), 24)]
    body = ",\n    ".join(rows)
    source = f"""// Generated at build time by web/make_code_page_936.py from this machine's
// iconv (CP936); do not edit.
#include "web/code_page_936_table.h"

namespace daxie::web {{

const std::size_t kCodePage936CellCount = {len(LEADS) * len(TRAILS)};
const std::size_t kCodePage936DeltaSize = {len(stream)};
const unsigned char kCodePage936Deltas[] = {{
    {body}
}};

}}  // namespace daxie::web
"""
    with open(sys.argv[1], "w", encoding="ascii") as out:
        out.write(source)


if __name__ == "__main__":
    main()
