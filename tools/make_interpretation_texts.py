#!/usr/bin/env python3
# -*- coding: utf-8 -*-
"""Writes the interpretation texts of Zyq Orbisca into data/:

  PlanetZodiac.txt   planets in signs,    section n n s   (n = item + 1, s = sign 1..12)
  PlanetHouses.txt   planets in houses,   section 1 b b h (b = item 0..14, h = house 1..12)
  HousesZodiac.txt   houses in signs,     section h h s
  houses.txt         house rulers,        section j j h   (the ruler of house j in house h)
  PlanetsAspects.txt aspects,             text between [r.i.k.1] and [r.i.k.2]
                                          (r = 0..9, i = 0..14, i != r, k = group 0..2)

and the plain dignity table tools/texts/PowerInZodiac.plain.txt, which make_power_table
scrambles into data/PowerInZodiac.ini.

Sources: the meanings in tools/texts/*.py, original Russian texts written for this program
from the traditional meanings of the planets, signs, houses and aspects; no other source.
Needs only python3. Run from anywhere: python3 tools/make_interpretation_texts.py

A section runs from its marker "[K]" to the first "[K+1]" after it, so the sections are
written in the order of their keys and a key whose successor is no key gets a closing
marker of its own. The tool reads every file back by that rule and fails when a section is
empty or a marker is missing or repeated."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "texts"))

from aspects import GROUPS  # noqa: E402
from bodies import BODIES  # noqa: E402
from dignities import kinds, table_lines  # noqa: E402
from houses import HOUSES  # noqa: E402
from signs import SIGNS  # noqa: E402

DATA = os.path.join(HERE, "..", "data")
CREDIT = "Тексты толкований: Zyq Orbisca."


def cap(s):
    return s[:1].upper() + s[1:]


def sentences(*parts):
    return " ".join(p for p in parts if p)


# Dignity sentences of a body in a sign.
def dignity_sentences(b, s):
    body = BODIES[b]
    found = kinds(b, s + 1)
    if found == ["ruler", "exaltation"]:
        return [f"{body['nom']} здесь и в обители, и в экзальтации: {body['short']} действуют в полную силу "
                "и приносят лучшие плоды."]
    if found == ["detriment", "fall"]:
        return [f"{body['nom']} здесь и в изгнании, и в падении: {body['short']} требуют терпения, "
                "и успех приходит только через сознательную работу над собой."]
    out = []
    for kind in found:
        if kind == "ruler":
            out.append(f"{body['nom']} здесь в своей обители и действует свободно, в полную силу.")
        elif kind == "exaltation":
            out.append(f"{body['nom']} здесь в экзальтации: лучшие качества {body['gen']} возвышаются "
                       "и легко находят применение.")
        elif kind == "detriment":
            out.append(f"{body['nom']} здесь в изгнании: действовать приходится непривычными путями, "
                       "и успех даётся трудом.")
        elif kind == "fall":
            out.append(f"{body['nom']} здесь в падении: {body['short']} требуют бережного отношения "
                       "и сознательной работы над собой.")
    return out


def planet_in_sign(b, s):
    body, sign = BODIES[b], SIGNS[s]
    dign = dignity_sentences(b, s)
    return sentences(
        f"{body['nom']} {sign['loc']}: {body['domain']} проявляются {sign['manner']}.",
        f"В вопросах {body['sphere']} помогают {sign['strength']}, а мешать могут {sign['risk']}.",
        *dign,
        sign["advice"] if len(dign) < 2 else "",
    )


def planet_in_house(b, h):
    body, house = BODIES[b], HOUSES[h]
    return sentences(
        f"{body['nom']} {house['loc']}: {body['domain']} раскрываются в сфере {house['sphere']}.",
        f"Именно здесь человек {body['verb']} — {house['field']}.",
        f"Сильные стороны положения — {body['gift']}; слабые — {body['shadow']}, {house['when']}.",
        house["advice"],
    )


def house_in_sign(h, s):
    house, sign = HOUSES[h], SIGNS[s]
    ruler = BODIES[sign["ruler"]]
    return sentences(
        f"{house['nom']} {sign['loc']}: {house['domain']} проявляются {sign['manner']}.",
        f"В делах {house['gen']} выручают {sign['strength']}; осторожности требуют {sign['risk']}.",
        f"Управитель знака {sign['gen']} — {ruler['nom']}: по положению {ruler['gen']} в карте видно, "
        f"откуда берутся силы для сферы {house['sphere']}.",
    )


def ruler_in_house(j, h):
    ruled, placed = HOUSES[j], HOUSES[h]
    if j == h:
        return sentences(
            f"Управитель {ruled['gen']} стоит в собственном доме: {ruled['domain']} опираются "
            "сами на себя и развиваются уверенно.",
            f"Человек распоряжается делами {ruled['gen']} сам, {ruled['through']}.",
            ruled["advice"],
        )
    return sentences(
        f"Управитель {ruled['gen']} {placed['loc']}: дела {ruled['gen']} связываются со сферой {placed['sphere']}.",
        f"{cap(ruled['domain'])} складываются {placed['through']}.",
        placed["hint"],
    )


def aspect_text(r, i, k):
    a, b, g = BODIES[r], BODIES[i], GROUPS[k]
    other = b["shadow"] if k == 2 else b["gift"]
    return sentences(
        f"{a['nom']} {g['phrase']} {b['instr']}.",
        g["meet"].format(a=a["short"], B=b["nom"], b=b["short"]),
        g["fields"].format(x=a["one"], y=b["one"]),
        g["person"].format(verb=a["verb"], other=other),
    )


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
            sys.exit(f"{name}: section {key} reads back as {got!r}")
    return len(keys)


def keyed(parts_list):
    out = {}
    for parts, text in parts_list:
        key = int("".join(str(p) for p in parts))
        if key in out:
            sys.exit(f"key {key} twice")
        if not text.strip():
            sys.exit(f"key {key} has no text")
        out[key] = text
    return out


def check_unique(name, texts):
    if len(set(texts)) != len(texts):
        sys.exit(f"{name}: two combinations share one text")


def main():
    pz = [((b + 1, b + 1, s + 1), planet_in_sign(b, s)) for b in range(15) for s in range(12)]
    ph = [((1, b, b, h + 1), planet_in_house(b, h)) for b in range(15) for h in range(12)]
    hz = [((h + 1, h + 1, s + 1), house_in_sign(h, s)) for h in range(12) for s in range(12)]
    hr = [((j + 1, j + 1, h + 1), ruler_in_house(j, h)) for j in range(12) for h in range(12)]
    for name, items in (("PlanetZodiac", pz), ("PlanetHouses", ph), ("HousesZodiac", hz), ("houses", hr)):
        check_unique(name, [t for _, t in items])
    counts = [
        write_sections("PlanetZodiac.txt", "Планеты в знаках зодиака.", keyed(pz)),
        write_sections("PlanetHouses.txt", "Планеты в домах гороскопа.", keyed(ph)),
        write_sections("HousesZodiac.txt", "Дома в знаках зодиака.", keyed(hz)),
        write_sections("houses.txt", "Управители домов.", keyed(hr)),
    ]

    aspects = [(r, i, k, aspect_text(r, i, k)) for r in range(10) for i in range(15) if i != r for k in range(3)]
    check_unique("PlanetsAspects", [t for *_, t in aspects])
    out = [CREDIT, "Аспекты планет.", ""]
    for r, i, k, text in aspects:
        out += [f"[{r}.{i}.{k}.1]", text, f"[{r}.{i}.{k}.2]"]
    path = write_file("PlanetsAspects.txt", "\n".join(out) + "\n")
    whole = read_file(path)
    for r, i, k, text in aspects:
        m1 = f"[{r}.{i}.{k}.1]"
        if whole.count(m1) != 1 or text_between(m1, m1.replace("1]", "2]"), whole).strip() != text:
            sys.exit(f"PlanetsAspects.txt: {m1} does not read back")
    counts.append(len(aspects))

    with open(os.path.join(HERE, "texts", "PowerInZodiac.plain.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(table_lines()) + "\n")
    print("sections:", counts)


if __name__ == "__main__":
    main()
