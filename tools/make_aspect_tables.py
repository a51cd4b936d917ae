#!/usr/bin/env python3
"""Writes data/Aspect.dbf and data/aspclr.dbf from the readable tables in tools/aspect_tables/.

Our own data: the shown items and the aspect angles with their line styles and colours are
the choices of the program's authors; the orbs follow common modern practice (conjunction and
opposition 8 degrees, square and trine 6, sextile 4, the minor aspects 1 to 2 between two
planets), the luminaries a little wider and the outer planets and the points narrower by the
body weights. Run by hand; the output is committed:  python3 tools/make_aspect_tables.py
"""
import datetime
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "tools" / "aspect_tables"
OUT = ROOT / "data"
LDID_1251 = 0xC9  # language driver id of code page 1251


def read_rows(name):
    rows = []
    for line in (SRC / name).read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            rows.append(line.split(";"))
    return rows


def write_dbf(path, fields, records):
    """fields: (name, type 'C' or 'N', width, decimals); records: lists of python values."""
    record_len = 1 + sum(f[2] for f in fields)
    header_len = 32 + 32 * len(fields) + 1
    today = datetime.date(2026, 1, 1)  # fixed, so regenerating gives the same bytes
    out = bytearray()
    out += struct.pack("<BBBBIHH", 0x03, today.year - 1900, today.month, today.day,
                       len(records), header_len, record_len)
    out += bytes(17) + bytes([LDID_1251]) + bytes(2)
    for name, ftype, width, dec in fields:
        out += name.encode("ascii").ljust(11, b"\0") + ftype.encode("ascii") + bytes(4)
        out += bytes([width, dec]) + bytes(14)
    out += b"\r"
    for rec in records:
        out += b" "
        for (name, ftype, width, dec), value in zip(fields, rec):
            if ftype == "C":
                raw = str(value).encode("cp1251")
                if len(raw) > width:
                    raise SystemExit(f"{name}: {value!r} is longer than {width}")
                out += raw.ljust(width, b" ")
            else:
                text = f"{float(value):.{dec}f}" if dec else str(int(value))
                if len(text) > width:
                    raise SystemExit(f"{name}: {text!r} is wider than {width}")
                out += text.rjust(width).encode("ascii")
    out += b"\x1a"
    path.write_bytes(bytes(out))


def shown_items():
    fields = [("ID", "N", 3, 0), ("PLANETA", "C", 30, 0), ("IN", "C", 1, 0),
              ("OUT", "C", 1, 0), ("IN_OUT", "C", 1, 0)]
    records = [[int(r[0]), r[1], r[2], r[3], r[4]] for r in read_rows("shown_items.csv")]
    write_dbf(OUT / "Aspect.dbf", fields, records)


def colour_value(name):
    named = {"clSilver": 0xC0C0C0, "clFuchsia": 0xFF00FF, "clLime": 0x00FF00, "clYellow": 0x00FFFF,
             "clGreen": 0x008000, "clRed": 0x0000FF, "clAqua": 0xFFFF00, "clOlive": 0x008080,
             "clBlue": 0xFF0000}
    return named[name]


def half_up(x):
    return int(x * 2 + 0.5) / 2


def aspect_lines():
    weights = read_rows("body_weights.csv")
    fields = [("ID", "N", 6, 2)] + [(w[0], "N", 5, 1) for w in weights]
    fields += [("OPTIONLINE", "N", 2, 0), ("COLORLINE", "N", 10, 0), ("COLORSTR", "C", 20, 0), ("CHK", "N", 1, 0)]
    records = []
    for angle, base, style, colour, chk in read_rows("aspect_lines.csv"):
        orbs = [half_up(float(base) / 2 * float(w[1])) for w in weights]
        records.append([float(angle)] + orbs + [int(style), colour_value(colour), colour, int(chk)])
    write_dbf(OUT / "aspclr.dbf", fields, records)


if __name__ == "__main__":
    shown_items()
    aspect_lines()
    print("wrote", OUT / "Aspect.dbf", "and", OUT / "aspclr.dbf")
