"""A plain Python model of what daxie computes for one input text.

Everything works on code page 936 (GBK) byte strings, as the converter does.
The model is written from the rules of the converter, deliberately in a
different shape from the C++ code (the amount is read forwards, digit by
digit), so that a shared misunderstanding is unlikely to hide a fault.
"""

import codecs
import decimal
import math

# ---------------------------------------------------------------------------
# Half-width fold


def units(data: bytes):
    """Yield the units of a GBK byte string: a byte >= 0x80 pairs with the next.

    A lone byte >= 0x80 at the very end is yielded alone; callers decide.
    """
    i = 0
    while i < len(data):
        step = 2 if data[i] >= 0x80 else 1
        yield data[i:i + step]
        i += step


def to_half_width(data: bytes) -> bytes:
    out = bytearray()
    for unit in units(data):
        if len(unit) == 1 and unit[0] >= 0x80:
            continue  # the text ends inside a two-byte character
        if len(unit) == 1:
            out += unit
        elif unit[0] == 0xA3 and 0xA1 <= unit[1] <= 0xFE:
            out.append(unit[1] - 0x80)
        elif unit == b"\xa1\xa1":
            out += b" "
        elif unit == b"\xa1\xab":
            out += b"~"
        elif unit in (b"\xa1\xee", b"\xa1\xef"):
            out += b"*"
        else:
            out += unit
    return bytes(out)


# ---------------------------------------------------------------------------
# Number parsing

_BLANKS = b"\t\n\v\f\r "
_DIGITS = b"0123456789"


def _digits_from(text: bytes, i: int) -> int:
    while i < len(text) and text[i] in _DIGITS:
        i += 1
    return i


def parse_number(data: bytes) -> float:
    text = to_half_width(data)
    i = 0
    while i < len(text) and text[i] in _BLANKS:
        i += 1
    negative = False
    if i < len(text) and text[i] in b"+-":
        negative = text[i] == ord("-")
        i += 1
    start = i
    i = _digits_from(text, i)
    int_digits = text[start:i]
    frac_digits = b""
    if i < len(text) and text[i] == ord("."):
        end = _digits_from(text, i + 1)
        frac_digits = text[i + 1:end]
        i = end
    if not int_digits and not frac_digits:
        return 0.0  # no number at all: not even a signed zero
    exponent = b""
    if i < len(text) and text[i] in b"eEdD":
        j = i + 1
        if j < len(text) and text[j] in b"+-":
            j += 1
        end = _digits_from(text, j)
        if end > j:
            exponent = b"e" + text[i + 1:end]
    literal = (int_digits or b"0") + b"." + (frac_digits or b"0") + exponent
    # float() of a decimal literal is correctly rounded, overflows to inf and
    # underflows to 0, which is exactly what the converter promises.
    value = float(literal.decode("ascii"))
    return -value if negative else value


# ---------------------------------------------------------------------------
# Chinese uppercase amounts

OVERFLOW = "溢出"
_NUMERALS = "零壹贰叁肆伍陆柒捌玖"
# Unit after a nonzero digit, by its position counted in fen from the right.
_PLACE = ["分", "角", "", "拾", "佰", "仟", "万", "拾", "佰", "仟",
          "亿", "拾", "佰", "仟", "万"]
_MAX_FEN = 999999999999999


def round_to_fen(value: float) -> int:
    """The whole number of fen, rounded the way the converter's doubles do."""
    x = abs(value) * 100 + 1e-12
    if math.isinf(x):
        return x  # near the largest double, the step to fen overflows: too big anyway
    n = math.trunc(x)
    if x - n >= 0.5:
        n += 1
    return n


def window_fen(value: float):
    """The whole fen that the window writes for a double, with its sign; None
    where it writes 溢出."""
    if math.isnan(value) or math.isinf(value):
        return None
    n = round_to_fen(value)
    if n > _MAX_FEN:
        return None
    return -n if value < 0 else n


def _read_fen(n: int) -> str:
    digits = [int(c) for c in str(n)]
    top = len(digits) - 1
    nonzero = [top - k for k, d in enumerate(digits) if d]  # positions, high to low

    def any_nonzero(lo: int, hi: int) -> bool:
        return any(lo <= p <= hi for p in nonzero)

    words = []
    previous = None
    for p in nonzero:
        if previous is not None and previous - p > 1:
            words.append("零")
        words.append(_NUMERALS[digits[top - p]] + _PLACE[p])
        # Group words close their group at its lowest nonzero digit.
        if 7 <= p <= 9 and not any_nonzero(6, p - 1):
            words.append("万")
        if 11 <= p <= 14 and not any_nonzero(10, p - 1):
            words.append("亿")
        if p >= 2 and not any_nonzero(2, p - 1):
            words.append("元")
        previous = p
    if digits[-1] == 0:
        words.append("整")
    return "".join(words)


def to_chinese_amount_str(value: float) -> str:
    if math.isnan(value) or math.isinf(value):
        return OVERFLOW
    n = round_to_fen(value)
    if n > _MAX_FEN:
        return OVERFLOW
    if n == 0:
        return "零"
    return ("负" if value < 0 else "") + _read_fen(n)


def exact_fen(plain: str):
    """The whole fen of a plain decimal ("-1234.5", "1.5e+07"), rounded half
    away from zero from the exact decimal; None beyond the largest amount."""
    with decimal.localcontext() as context:
        context.prec = 60
        value = abs(decimal.Decimal(plain))
        if value >= 10 ** 14:
            return None
        fen = int((value * 100).quantize(decimal.Decimal(1), rounding=decimal.ROUND_HALF_UP))
    return None if fen > _MAX_FEN else (-fen if plain.lstrip().startswith("-") else fen)


def exact_to_chinese_amount_str(plain: str) -> str:
    """What daxie's strict reading writes for a money amount whose plain
    number is given: the typed decimal rounded exactly, no double between."""
    fen = exact_fen(plain)
    if fen is None:
        return OVERFLOW
    if fen == 0:
        return "零"
    return ("负" if fen < 0 else "") + _read_fen(abs(fen))


def to_chinese_amount(value: float) -> bytes:
    return to_chinese_amount_str(value).encode("gbk")


# ---------------------------------------------------------------------------
# Digit count


def digit_count(data: bytes) -> int:
    text = to_half_width(data)
    return sum(1 for u in units(text) if len(u) == 1 and u[0] in _DIGITS)


# ---------------------------------------------------------------------------
# What the command line makes of one input


# Windows' code page 936 is Python's gbk plus one cell: the single byte 0x80
# is the euro sign.
def _windows_cell(error):
    if isinstance(error, UnicodeDecodeError) and error.object[error.start] == 0x80:
        return "\u20ac", error.start + 1
    return "\ufffd", error.end


codecs.register_error("cp936-windows", _windows_cell)


def to_gbk(text: str) -> bytes:
    """UTF-8 mode's conversion: one '?' per character without a GBK form of
    two bytes or of one below 0x80. Code page 936 writes € as the single byte
    0x80, which readers of its texts take for the start of two: € is one of
    those without a form."""
    return text.replace("\u20ac", "?").encode("gbk", errors="replace")


def gbk_to_display(data: bytes) -> str:
    """A GBK byte string as Unicode, U+FFFD for sequences without a form."""
    return data.decode("gbk", errors="cp936-windows")


def convert(data: bytes) -> bytes:
    return to_chinese_amount(parse_number(data))


def split_lines(stream: bytes):
    """The inputs that a stream of stdin bytes holds, in order."""
    lines = stream.split(b"\n")
    last = lines.pop()  # after the last LF: a line only if it is not empty
    lines = [line[:-1] if line.endswith(b"\r") else line for line in lines]
    if last:
        lines.append(last)
    return [line.split(b"\0", 1)[0] for line in lines]
