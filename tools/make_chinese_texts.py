#!/usr/bin/python3
"""Writes the two text files of the Four Pillars window from readable sources in this folder.

- tools/chinese_texts/season.src.txt -> data/season.txt: sections [1] to [24], one per solar term
  counted from the December solstice, each "[N]", the title line and the text, closed by [25].
- tools/chinese_texts/holiday.src.txt ("month.day | name") -> data/holiday.ini: one Taoist
  festival a line, "[day.month] name".

Both sources are our own texts (no licence of others applies). The texts of the terms pass the
checks of the Russian in tools/text_style.py (as the interpretation and calendar texts do), or
nothing is written. The files are written as UTF-8 with a byte-order mark and CR LF line ends.

Run from the repository root: /usr/bin/python3 tools/make_chinese_texts.py
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import text_style  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SRC = os.path.join(ROOT, "tools", "chinese_texts")
DATA = os.path.join(ROOT, "data")


def source_lines(name):
    with open(os.path.join(SRC, name), encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if not line.startswith("#")]


def write(name, lines):
    with open(os.path.join(DATA, name), "w", encoding="utf-8-sig", newline="\r\n") as f:
        for line in lines:
            f.write(line + "\n")


def style_problems(terms):
    """What the shared checks of the Russian find in the texts of the terms {n: [title, lines…]}."""
    where = os.path.join("chinese_texts", "season.src.txt")
    return [p for n, lines in sorted(terms.items())
            for p in text_style.problems(where, n, " ".join(" ".join(lines[1:]).split()))]


def read_terms():
    """{n: [title, lines…]} of the 24 terms of season.src.txt."""
    terms = {}
    current = None
    for line in source_lines("season.src.txt"):
        head = re.match(r"^== (\d+) \| (.+)$", line)
        if head:
            current = int(head.group(1))
            terms[current] = [head.group(2).strip()]
        elif current is not None and line.strip():
            terms[current].append(line.strip())
    if sorted(terms) != list(range(1, 25)):
        sys.exit("season.src.txt must hold the terms 1 to 24")
    return terms


def seasons():
    terms = read_terms()
    problems = style_problems(terms)
    if problems:
        sys.exit("\n".join(problems))
    out = []
    for n in range(1, 25):
        out.append("[%d]" % n)
        out.extend(terms[n])
    out.append("[25]")
    write("season.txt", out)


def holidays():
    out = []
    for line in source_lines("holiday.src.txt"):
        if not line.strip():
            continue
        m = re.match(r"^(\d+)\.(\d+) \| (.+)$", line)
        if not m or not (1 <= int(m.group(1)) <= 12 and 1 <= int(m.group(2)) <= 30):
            sys.exit("bad holiday line: %s" % line)
        month, day = int(m.group(1)), int(m.group(2))
        out.append("[%d.%d] %s" % (day, month, m.group(3).strip()))
    write("holiday.ini", out)


if __name__ == "__main__":
    seasons()
    holidays()
