#!/usr/bin/env python3
# -*- coding: utf-8 -*-
"""Checks and assembles the interpretation texts of Zyq Orbisca into data/:

  PlanetZodiac.txt   planets in signs,    section n n s   (n = item + 1, s = sign 1..12)
  PlanetHouses.txt   planets in houses,   section 1 b b h (b = item 0..14, h = house 1..12)
  HousesZodiac.txt   houses in signs,     section h h s
  houses.txt         house rulers,        section j j h   (the ruler of house j in house h)
  PlanetsAspects.txt aspects,             text between [r.i.k.1] and [r.i.k.2]
                                          (r = 0..9, i = 0..14, i != r, k = group 0..2:
                                          0 conjunction, 1 semi-sextile, sextile, trine,
                                          2 semi-square, square, opposition)

and the plain dignity table tools/texts/PowerInZodiac.plain.txt, which make_power_table
scrambles into data/PowerInZodiac.ini.

Sources: every section is our own Russian text, written by hand for its combination, in
tools/texts/<kind>/<file>.txt, one file per body or house:

  planet_zodiac/NN_name.txt   body NN (00..14) in the signs      keys 1..12
  planet_houses/NN_name.txt   body NN in the houses              keys 1..12
  houses_zodiac/house_HH.txt  house HH (01..12) with each sign in it        keys 1..12
  house_rulers/house_JJ.txt   the ruler of house JJ in each house            keys 1..12
  aspects/RR_name.txt         body RR (00..09) in aspect with body i, group k  keys i.k

A source file holds sections, each opened by a line "@<key> <label>" (the label is for the
reader of the source only); the lines up to the next "@" line are the section's text, joined
into one paragraph. Lines starting with "#" are comments.

The tool checks that every key has its section, that no section is empty, repeated, shorter
than 60 or longer than 150 words, or holds a square bracket (the files' markers), and that no
sentence of 40 characters or more stands in two sections. A house's section is read both for
the sign on its cusp and for a later sign that fills the greater part of the house, so every
section of houses_zodiac speaks of the sign in the house: it names its own house and never
the cusp, the house's opening or beginning, or an angle, and it names its sign and the
sign's classical ruler; those of house 1 leave the first
impression to the rising sign; and within one house at most a third of the sections name the
ruler in the frame "<Planet>, <ruler> of <Sign>, ..." at the start of a sentence. Every
section of house_rulers speaks of a person, and a reader takes a bare «он» for the nearest noun
that fits it, which there is often the ruler or the partner; so such a section names the person
before it first calls him «он» in any form (он, его, ему, им, него, нему, ним, нём: whole words,
capitalised or not), in its first sentence and after it. The words that name him: «человек» in
any case («такой человек», «человек с хозяином…») and the forms of «кто» and «чей» that open
«тот, у кого…», «тот, чей…» («кто-то» and the like do not count). The report prints one aspect
section for each class a pair forms, whichever aspect of the class it is, so a section of class 1
or 2 that names aspects of its class (полусекстиль, секстиль, трин; полуквадрат, квадрат,
оппозиция, in any case form) names every one its pair can form; it may instead speak of the class
and name none, and a name of an aspect the pair cannot form claims nothing (the pairs that stay
close are in PAIR_REACH). Every source also passes the checks of the Russian in text_style.py. Then it writes the five files (UTF-8 with a byte-order mark, CR LF) and
reads every section back.

Needs only python3. Run from anywhere: python3 tools/make_interpretation_texts.py
Check some sources only (while writing them): python3 tools/make_interpretation_texts.py --check FILE..."""

import glob
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTS = os.path.join(HERE, "texts")
sys.path.insert(0, TEXTS)
sys.path.insert(0, HERE)

import text_style  # noqa: E402
from dignities import table_lines  # noqa: E402

DATA = os.path.join(HERE, "..", "data")
CREDIT = "Тексты толкований: Zyq Orbisca."
MIN_WORDS, MAX_WORDS, LONG_SENTENCE = 60, 150, 40

# kind: (the file's count of owners, the keys each owner's file has)
ASPECT_KEYS = lambda r: [f"{i}.{k}" for i in range(15) if i != r for k in range(3)]  # noqa: E731
KINDS = {
    "planet_zodiac": (15, lambda n: [str(s) for s in range(1, 13)]),
    "planet_houses": (15, lambda n: [str(h) for h in range(1, 13)]),
    "houses_zodiac": (12, lambda n: [str(s) for s in range(1, 13)]),
    "house_rulers": (12, lambda n: [str(h) for h in range(1, 13)]),
    "aspects": (10, ASPECT_KEYS),
}


# What a section of houses_zodiac must not say: a word of the cusp or of the house's opening or
# beginning, or a name of an angle in any form or abbreviation.
HOUSE_CUSP_WORDS = re.compile(
    r"куспид|(?<!\w)дом\w*\s+(?:\w+\s+)?начина|(?<!\w)(?:дом|поле)(?!\w)[^.;:!?]{0,50}?(?:открыва|начина)"
    r"|начал\w*\s+(?:\w+\s+)?дом|начина\w*\s+(?:\w+\s+){0,2}дом"
    r"|открыва\w*\s+(?:\w+\s+){0,3}дом|открыт\w*\s+(?:\w+\s+)?дом"
    r"|асцендент|десцендент|восход|нисходящ|надир|зенит|середин\w* неба|глубин\w* неба"
    r"|вершин\w* (?:карты|гороскопа)|основани\w* (?:карты|гороскопа)|угл\w* (?:карты|гороскопа)"
    r"|(?<!\w)(?:асц|дсц|asc|dsc|мс|mc|ic|ис)(?!\w)", re.IGNORECASE)
# The first impression, the thing seen first, belongs to the rising sign, not to house 1's.
FIRST_SIGHT = re.compile(
    r"перв\w* впечатлени|перв\w* взгляд|перв\w* встреч|перв\w*, что (?:замечают|видят|бросается)"
    r"|бросается в глаза|с порога", re.IGNORECASE)
# How a section names its house: the ordinal and the house ("седьмой дом", "в седьмом доме").
HOUSE_ORDINALS = ["перв", "втор", "трет", "четв[её]рт", "пят", "шест", "седьм", "восьм", "девят",
                  "десят", "одиннадцат", "двенадцат"]
# Each sign as a section names it, and its classical ruler.
SIGN_NAMES = ["Овен|Овн", "Тел[еь]ц", "Близнец", "Рак", "Лев|Льв", "Дев", "Вес[ыа]", "Скорпион",
              "Стрел[еь]ц", "Козерог", "Водоле", "Рыб"]
SIGN_RULERS = ["Марс", "Венер", "Меркури", "Лун", "Солнц", "Меркури", "Венер", "Марс", "Юпитер",
               "Сатурн", "Сатурн", "Юпитер"]
# "<Planet>, <ruler> of <Sign>, ..." at the start of a sentence.
RULER_FRAME = re.compile(
    r"^(?:Солнце|Луна|Меркурий|Венера|Марс|Юпитер|Сатурн|Уран|Нептун|Плутон)"
    r"(?:\s+и\s+\w+)?,\s+[^,.;:—]{0,40}?"
    r"(?:правител|правящ|управляющ|хозя|владык|владычиц|властител|повелител|управител|господ|госпож"
    r"|покровител|распорядител|царь|цариц)"
    r"[^,.;:—]{0,40},")


# A form of «он» and a word that names the person a section of house_rulers speaks of.
HE = re.compile(r"(?<!\w)(?:он|его|ему|им|него|нему|ним|нём|нем)(?!\w)", re.IGNORECASE)
PERSON = re.compile(
    r"(?<!\w)человек(?:а|у|ом|е)?(?!\w)"
    r"|(?<![\w-])(?:кто|кого|кому|кем|ком|чей|чья|чьё|чье|чьи|чьего|чьей|чьему|чьим|чьих|чьими|чью)(?![\w-])",
    re.IGNORECASE)


# The aspects of each class (the report prints one section per class a pair forms) and the
# words that name each aspect, in any case form, as whole words.
def _forms(*stems, endings="|а|у|ом|е|ы|ов|ам|ами|ах"):
    return "|".join(f"{stem}(?:{endings})" for stem in stems)


SOFT_ENDINGS = "ь|я|ю|ем|е|и|ей|ям|ями|ях"
ASPECT_WORDS = {
    "полусекстиль": _forms("полусекстил", endings=SOFT_ENDINGS),
    "секстиль": _forms("секстил", endings=SOFT_ENDINGS),
    "трин": _forms("трин", "тригон"),
    "полуквадрат": _forms("полуквадрат") + "|" + _forms("октил", endings=SOFT_ENDINGS),
    "квадрат": _forms("квадрат") + "|" + _forms("квадратур", endings="а|ы|е|у|ой|ою"),
    "оппозиция": _forms("оппозици", endings="я|и|ю|ей|ею|ям|ями|ях"),
}
ASPECT_NAMED = {name: re.compile(r"(?<![\w-])(?:" + forms + r")(?![\w-])", re.IGNORECASE)
                for name, forms in ASPECT_WORDS.items()}
CLASS_ASPECTS = {1: ("полусекстиль", "секстиль", "трин"), 2: ("полуквадрат", "квадрат", "оппозиция")}
# The greatest distance (degrees) of the pairs that stay close in the geocentric chart, from
# the Swiss Ephemeris over its whole span (5400 BC to 5399 AD): Mercury is never more than
# 27.8° from the Sun, Venus 47.6°, Mercury and Venus 73.9° from each other. The report's class
# takes a distance rounded to whole degrees: semi-sextile 29..31, sextile 54..66, trine
# 113..127, semi-square 43..47, square 83..97, opposition 172..180. Every other pair of the
# fifteen items (the node, the mean apogee, Chiron, Selena, Proserpina among them) comes to
# every distance.
PAIR_REACH = {frozenset((0, 2)): 27.8, frozenset((0, 3)): 47.6, frozenset((2, 3)): 73.9}
ASPECT_LEAST = {"полусекстиль": 29, "секстиль": 54, "трин": 113,
                "полуквадрат": 43, "квадрат": 83, "оппозиция": 172}


def formable_aspects(r, i, k):
    """The aspects of class k (1 or 2) that bodies r and i can form, in the class's order."""
    reach = PAIR_REACH.get(frozenset((r, i)), 180.0)
    return [a for a in CLASS_ASPECTS[k] if ASPECT_LEAST[a] <= round(reach)]


def aspects_named(text, k):
    return [a for a in CLASS_ASPECTS[k] if ASPECT_NAMED[a].search(text)]


class Fail(Exception):
    pass


def owner_of(path):
    """The body (0-based) or house (1-based) a source file is about, from its name."""
    m = re.match(r"(?:house_)?(\d+)", os.path.basename(path))
    if not m:
        raise Fail(f"{path}: the name does not start with the number of its body or house")
    return int(m.group(1))


def read_source(path):
    """{key: text} of one source file, in the order written."""
    sections, key, lines = {}, None, []

    def close():
        if key is not None:
            text = " ".join(" ".join(lines).split())
            if key in sections:
                raise Fail(f"{path}: @{key} twice")
            sections[key] = text

    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.startswith("#"):
                continue
            if line.startswith("@"):
                close()
                key, lines = line[1:].split(maxsplit=1)[0] if line[1:].strip() else "", []
                if not key:
                    raise Fail(f"{path}:{n}: a section line without a key")
            elif key is not None:
                lines.append(line)
            elif line.strip():
                raise Fail(f"{path}:{n}: text before the first section")
    close()
    return sections


def words(text):
    return [w for w in text.split() if re.search(r"\w", w)]


def sentences(text):
    return [s.strip() for s in re.split(r"(?<=[.!?…])\s+", text) if s.strip()]


def check_sections(where, sections, expected=None):
    """Checks one file's sections; returns the list of problems."""
    problems = []
    if expected is not None:
        missing = [k for k in expected if k not in sections]
        extra = [k for k in sections if k not in expected]
        if missing:
            problems.append(f"{where}: keys without a section: {' '.join(missing)}")
        if extra:
            problems.append(f"{where}: keys no report reads: {' '.join(extra)}")
    for key, text in sections.items():
        n = len(words(text))
        if not text:
            problems.append(f"{where} @{key}: empty")
        elif not MIN_WORDS <= n <= MAX_WORDS:
            problems.append(f"{where} @{key}: {n} words, wanted {MIN_WORDS}..{MAX_WORDS}")
        if "[" in text or "]" in text:
            problems.append(f"{where} @{key}: a square bracket")
    return problems


def house_problems(kind, owner, where, sections):
    """What the sections of one house in the signs say that a later sign in the house makes
    untrue, and a ruler frame that carries more than a third of them."""
    if kind != "houses_zodiac":
        return []
    problems = []
    own_house = re.compile(HOUSE_ORDINALS[owner - 1] + r"\w*\s+дом", re.IGNORECASE)
    framed = []
    for key, text in sections.items():
        for m in HOUSE_CUSP_WORDS.finditer(text):
            problems.append(f"{where} @{key}: names the cusp or an angle ({m.group(0)})")
        if owner == 1:
            for m in FIRST_SIGHT.finditer(text):
                problems.append(f"{where} @{key}: the first impression is the rising sign's ({m.group(0)})")
        if not own_house.search(text):
            problems.append(f"{where} @{key}: does not name its house")
        sign = int(key) - 1
        if not re.search(SIGN_NAMES[sign], text):
            problems.append(f"{where} @{key}: does not name its sign")
        if SIGN_RULERS[sign] not in text:
            problems.append(f"{where} @{key}: does not name the ruler of its sign ({SIGN_RULERS[sign]}…)")
        if any(RULER_FRAME.search(s) for s in sentences(text)):
            framed.append(key)
    if 3 * len(framed) > len(sections):
        problems.append(f"{where}: {len(framed)} of {len(sections)} sections name the ruler in one "
                        f"frame (@{' @'.join(framed)})")
    return problems


def ruler_problems(kind, where, sections):
    """The sections of house_rulers that call the person «он» before a word names him."""
    if kind != "house_rulers":
        return []
    problems = []
    for key, text in sections.items():
        he, named = HE.search(text), PERSON.search(text)
        if he and (not named or he.start() < named.start()):
            problems.append(f"{where} @{key}: calls the person «{he.group(0)}» before naming him "
                            f"({text[:he.end()][-60:]})")
    return problems


def aspect_class_problems(kind, owner, where, sections):
    """The aspect sections of class 1 or 2 that name some, not all, of the aspects of their
    class that their pair can form. A section may speak of the class instead and name none; a
    name of an aspect the pair cannot form («не образуют квадрата») claims nothing."""
    if kind != "aspects":
        return []
    problems = []
    for key, text in sections.items():
        i, k = (int(p) for p in key.split("."))
        if k not in CLASS_ASPECTS:
            continue
        can = formable_aspects(owner, i, k)
        named = [a for a in aspects_named(text, k) if a in can]
        if named and named != can:
            missing = [a for a in can if a not in named]
            problems.append(f"{where} @{key}: names {', '.join(named)} but not {', '.join(missing)}, "
                            f"which the pair can form too")
    return problems


def style_problems(where, sections):
    return [p for key, text in sections.items() for p in text_style.problems(where, key, text)]


def repeated_sentences(all_sections):
    """all_sections: {(where, key): text}. The sentences of LONG_SENTENCE characters or more
    that stand in two sections (or twice in one), each with the sections it stands in."""
    seen = {}
    for place, text in all_sections.items():
        for s in sentences(text):
            if len(s) >= LONG_SENTENCE:
                seen.setdefault(" ".join(s.casefold().split()), []).append(place)
    return {s: places for s, places in seen.items() if len(places) > 1}


def source_files(kind):
    return sorted(glob.glob(os.path.join(TEXTS, kind, "*.txt")))


def load_all(require_complete):
    """{kind: {owner: {key: text}}} of every source, checked; raises Fail with every problem."""
    problems, loaded = [], {}
    for kind, (count, keys_of) in KINDS.items():
        owners = {}
        for path in source_files(kind):
            owner = owner_of(path)
            if owner in owners:
                problems.append(f"{path}: a second file for {owner}")
                continue
            try:
                owners[owner] = read_source(path)
            except Fail as e:
                problems.append(str(e))
                continue
            rel = os.path.relpath(path, TEXTS)
            problems += check_sections(rel, owners[owner], keys_of(owner))
            problems += house_problems(kind, owner, rel, owners[owner])
            problems += ruler_problems(kind, rel, owners[owner])
            problems += aspect_class_problems(kind, owner, rel, owners[owner])
            problems += style_problems(rel, owners[owner])
        first = 0 if kind in ("planet_zodiac", "planet_houses", "aspects") else 1
        wanted = set(range(first, first + count))
        if require_complete and set(owners) != wanted:
            problems.append(f"{kind}: files for {sorted(wanted - set(owners))} are missing")
        loaded[kind] = owners
    flat = {(kind, owner, key): text for kind, owners in loaded.items()
            for owner, secs in owners.items() for key, text in secs.items()}
    texts = list(flat.values())
    if len(set(texts)) != len(texts):
        problems.append("two sections share one text")
    for s, places in repeated_sentences(flat).items():
        problems.append(f"sentence in {len(places)} sections {places}: {s}")
    if problems:
        raise Fail("\n".join(problems))
    return loaded


def marker(k):
    return f"[{k}]"


def text_between(m1, m2, text):
    start = text.find(m1)
    if start < 0:
        return ""
    rest = text[start + len(m1):]
    end = rest.find(m2)
    return "" if end < 0 else rest[:end]


def write_file(name, text):
    path = os.path.join(DATA, name)
    with open(path, "wb") as f:
        f.write(b"\xef\xbb\xbf" + text.replace("\n", "\r\n").encode("utf-8"))
    return path


def read_file(path):
    with open(path, "rb") as f:
        raw = f.read()
    assert raw.startswith(b"\xef\xbb\xbf")
    lines = raw[3:].decode("utf-8").replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return "".join(line + "\r\n" for line in lines)


def write_sections(name, title, sections):
    """sections: {key: text}. Writes them in key order, each closed by the marker of key + 1."""
    keys = sorted(sections)
    out = [CREDIT, title, ""]
    for n, key in enumerate(keys):
        out.append(marker(key))
        out.append(sections[key])
        nxt = keys[n + 1] if n + 1 < len(keys) else None
        if nxt != key + 1:
            out.append(marker(key + 1))
    path = write_file(name, "\n".join(out) + "\n")
    whole = read_file(path)
    for key in keys:
        got = text_between(marker(key), marker(key + 1), whole).strip()
        if got != sections[key]:
            raise Fail(f"{name}: section {key} reads back as {got!r}")
    return len(keys)


def keyed(parts_list):
    out = {}
    for parts, text in parts_list:
        key = int("".join(str(p) for p in parts))
        if key in out:
            raise Fail(f"key {key} twice")
        out[key] = text
    return out


def assemble(src):
    pz = [((b + 1, b + 1, s), src["planet_zodiac"][b][str(s)]) for b in range(15) for s in range(1, 13)]
    ph = [((1, b, b, h), src["planet_houses"][b][str(h)]) for b in range(15) for h in range(1, 13)]
    hz = [((h, h, s), src["houses_zodiac"][h][str(s)]) for h in range(1, 13) for s in range(1, 13)]
    hr = [((j, j, h), src["house_rulers"][j][str(h)]) for j in range(1, 13) for h in range(1, 13)]
    counts = [
        write_sections("PlanetZodiac.txt", "Планеты в знаках зодиака.", keyed(pz)),
        write_sections("PlanetHouses.txt", "Планеты в домах гороскопа.", keyed(ph)),
        write_sections("HousesZodiac.txt", "Дома в знаках зодиака.", keyed(hz)),
        write_sections("houses.txt", "Управители домов.", keyed(hr)),
    ]
    aspects = [(r, i, k, src["aspects"][r][f"{i}.{k}"])
               for r in range(10) for i in range(15) if i != r for k in range(3)]
    out = [CREDIT, "Аспекты планет.", ""]
    for r, i, k, text in aspects:
        out += [f"[{r}.{i}.{k}.1]", text, f"[{r}.{i}.{k}.2]"]
    whole = read_file(write_file("PlanetsAspects.txt", "\n".join(out) + "\n"))
    for r, i, k, text in aspects:
        m1 = f"[{r}.{i}.{k}.1]"
        if whole.count(m1) != 1 or text_between(m1, m1.replace("1]", "2]"), whole).strip() != text:
            raise Fail(f"PlanetsAspects.txt: {m1} does not read back")
    counts.append(len(aspects))
    return counts


def check_only(paths):
    """Checks the given source files, and their sentences against every other source."""
    problems, flat = [], {}
    wanted = {os.path.abspath(p) for p in paths}
    for kind, (_, keys_of) in KINDS.items():
        for path in source_files(kind):
            try:
                secs = read_source(path)
            except Fail as e:
                if os.path.abspath(path) in wanted:
                    problems.append(str(e))
                continue
            rel = os.path.relpath(path, TEXTS)
            if os.path.abspath(path) in wanted:
                problems += check_sections(rel, secs, keys_of(owner_of(path)))
                problems += house_problems(kind, owner_of(path), rel, secs)
                problems += ruler_problems(kind, rel, secs)
                problems += aspect_class_problems(kind, owner_of(path), rel, secs)
                problems += style_problems(rel, secs)
            for key, text in secs.items():
                flat[(rel, key)] = text
    mine = {os.path.relpath(p, TEXTS) for p in wanted}
    for s, places in repeated_sentences(flat).items():
        if any(where in mine for where, _ in places):
            problems.append(f"sentence in {len(places)} sections {places}: {s}")
    print("\n".join(problems) if problems else "ok")
    return 1 if problems else 0


def main(argv):
    try:
        if argv[:1] == ["--check"]:
            return check_only(argv[1:])
        counts = assemble(load_all(require_complete=True))
    except Fail as e:
        print(e, file=sys.stderr)
        return 1
    with open(os.path.join(TEXTS, "PowerInZodiac.plain.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(table_lines()) + "\n")
    print("sections:", counts)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
