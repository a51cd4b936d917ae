#!/usr/bin/env python3
"""Writes the calendar texts and the planetary-hour table into data/.

Sources: the readable texts in tools/calendar_texts/*.src, written for this program in
Russian from the traditional meanings of the planetary days and hours, the lunar days and
the Moon in the signs (our own work, no other source). "planethour.ini" is computed from
the traditional Chaldean order of the planets.

Source format: a line "@N" opens section N; lines starting with "#" before the first
section are comments. Each output file gets the marker line "[N]" before every section and
a closing marker after the last section of each run ("[13]" after months 1..12 of
"SunMonth.txt", "[137]" after its days 131..136). A missing, extra or empty section stops
the tool with an error and nothing is written; so does a slip that the shared checks of
tools/text_style.py find in a section (each is told with its file and section).

Output: UTF-8 with a byte-order mark and CR LF line ends.
Run by hand from the repository root: python3 tools/make_calendar_texts.py
Needs only python3.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import text_style  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = os.path.join(ROOT, "tools", "calendar_texts")
DATA = os.path.join(ROOT, "data")

# File name -> the runs of consecutive sections it holds; each run is closed by the marker
# of the number after its last section.
LAYOUT = {
    "PlanetHour.txt": [range(1, 8)],
    "PlanetDays.txt": [range(1, 8)],
    "SunDays.txt": [range(1, 31)],
    "SunMonth.txt": [range(1, 13), range(131, 137)],
    "SunYear.txt": [range(1, 33)],
    "MoonDays.txt": [range(1, 31)],
    "MoonZodiac.txt": [range(1, 13)],
    "MoonMed.txt": [range(1, 13)],
    "MoonShoz.txt": [range(1, 13)],
    "MoonPrimet.txt": [range(1, 31)],
}

# The Chaldean order, slowest first; each hour is ruled by the next planet of the order,
# and the first hour of a day by the planet of that day.
CHALDEAN = ["Сатурн", "Юпитер", "Марс", "Солнце", "Венера", "Меркурий", "Луна"]
# ISO weekdays 1 (Monday) .. 7 (Sunday) and the rulers of their first hour.
DAY_RULERS = ["Луна", "Марс", "Меркурий", "Юпитер", "Венера", "Сатурн", "Солнце"]


def fail(message):
    sys.exit("make_calendar_texts: " + message)


def read_source(name):
    path = os.path.join(SOURCES, os.path.splitext(name)[0] + ".src")
    sections = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if line.startswith("@"):
                try:
                    current = int(line[1:].strip())
                except ValueError:
                    fail("%s:%d: bad section line %r" % (path, number, line))
                if current in sections:
                    fail("%s:%d: section %d twice" % (path, number, current))
                sections[current] = []
            elif current is None:
                if line.strip() and not line.startswith("#"):
                    fail("%s:%d: text before the first section" % (path, number))
            else:
                if "[" in line and "]" in line:
                    fail("%s:%d: a marker-like text inside a section" % (path, number))
                sections[current].append(line)
    return path, sections


def style_problems(name, sections):
    """What the shared checks of the Russian find in the sections of one source."""
    where = os.path.join("calendar_texts", os.path.splitext(name)[0] + ".src")
    return [p for n, lines in sorted(sections.items())
            for p in text_style.problems(where, n, " ".join(" ".join(lines).split()))]


def build_text(name):
    path, sections = read_source(name)
    wanted = [n for run in LAYOUT[name] for n in run]
    extra = sorted(set(sections) - set(wanted))
    if extra:
        fail("%s: sections not read by the program: %s" % (path, extra))
    lines = []
    for run in LAYOUT[name]:
        for n in run:
            body = sections.get(n)
            while body and not body[-1].strip():
                body.pop()
            if not body or not any(l.strip() for l in body):
                fail("%s: section %d is missing or empty" % (path, n))
            lines.append("[%d]" % n)
            lines.extend(body)
        lines.append("[%d]" % (run[-1] + 1))
    return lines


def planet_hours():
    lines = []
    for hour in range(24):
        fields = [str(hour + 1)]
        for ruler in DAY_RULERS:
            fields.append(CHALDEAN[(CHALDEAN.index(ruler) + hour) % 7])
        lines.append(".".join(fields))
    return lines


def write(name, lines):
    data = ("\ufeff" + "\r\n".join(lines) + "\r\n").encode("utf-8")
    with open(os.path.join(DATA, name), "wb") as f:
        f.write(data)


def main():
    problems = [p for name in LAYOUT for p in style_problems(name, read_source(name)[1])]
    if problems:
        fail("\n".join(problems))
    outputs = {name: build_text(name) for name in LAYOUT}
    outputs["planethour.ini"] = planet_hours()
    for name, lines in outputs.items():
        write(name, lines)
        print("wrote data/%s (%d lines)" % (name, len(lines)))


if __name__ == "__main__":
    main()
