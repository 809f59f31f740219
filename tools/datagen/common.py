"""Shared helpers of the data-file generator: the file format and the number texts."""
import os

BOM = "\ufeff"
HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "textfile"))


def write_table(name, header, rows):
    """Writes one data file: a byte-order mark, the header row, CR LF line ends, one tab between
    cells. Every cell must be a non-empty text without a tab or a line break (the parser ends a row
    at an empty cell)."""
    lines = []
    for row in [header] + rows:
        cells = [str(c) for c in row]
        for c in cells:
            if c == "" or "\t" in c or "\r" in c or "\n" in c:
                raise ValueError("%s: bad cell %r in %r" % (name, c, row))
        lines.append("\t".join(cells))
    text = BOM + "\r\n".join(lines) + "\r\n"
    os.makedirs(OUT_DIR, exist_ok=True)
    with open(os.path.join(OUT_DIR, name), "w", encoding="utf-8", newline="") as f:
        f.write(text)


def big(x):
    """A coin amount: whole numbers below 1e12 as digits, larger ones as a short exponent form
    ("2.7E+15", "1.77E+60")."""
    if x < 1e12 and abs(x - round(x)) < 1e-9:
        return str(int(round(x)))
    mantissa, exponent = ("%.2E" % x).split("E")
    mantissa = mantissa.rstrip("0").rstrip(".")
    sign = exponent[0]
    digits = exponent[1:].lstrip("0") or "0"
    return "%sE%s%s" % (mantissa, sign, digits.zfill(2))


def spec(x):
    """A meal's base income: two decimals below one million, else the short exponent form."""
    if x < 1e6:
        return "%.2f" % x
    mantissa, exponent = ("%.3E" % x).split("E")
    mantissa = mantissa.rstrip("0").rstrip(".")
    sign = exponent[0]
    digits = exponent[1:].lstrip("0") or "0"
    return "%sE%s%s" % (mantissa, sign, digits.zfill(2))


def check_name(name, limit=10):
    if len(name) > limit:
        raise ValueError("name longer than %d characters: %s" % (limit, name))
    return name
