#!/usr/bin/python3
"""Builds data/Astro.ttf, the program's glyph font.

Source: DejaVu Sans (/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf, Debian package
fonts-dejavu-core), under the Bitstream Vera / DejaVu licence, which data/Astro-LICENSE.txt
carries. The astrological glyphs of DejaVu Sans are placed on the letters the chart engine
writes, the digits and a little punctuation are kept, everything else is dropped, and the
family is renamed "Astro" (the licence asks that a modified font not keep the DejaVu name).

Run by hand (python3-fonttools), the output is committed:
    /usr/bin/python3 tools/make_astro_font.py [source.ttf] [data/Astro.ttf]
"""

import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FAMILY = "Astro"

# letter of the chart engine -> code point of the DejaVu Sans glyph placed on it
GLYPH_LETTERS = {
    # the signs Aries .. Pisces
    "A": 0x2648, "B": 0x2649, "C": 0x264A, "D": 0x264B, "E": 0x264C, "F": 0x264D,
    "G": 0x264E, "H": 0x264F, "I": 0x2650, "J": 0x2651, "K": 0x2652, "L": 0x2653,
    # the bodies Sun .. Pluto
    "Q": 0x2609, "R": 0x263D, "S": 0x263F, "T": 0x2640, "U": 0x2642,
    "V": 0x2643, "W": 0x2644, "X": 0x2645, "Y": 0x2646, "Z": 0x2647,
    "<": 0x260A,  # true node (ascending node)
    "h": 0x26B8,  # mean apogee (black moon)
    "j": 0x26B7,  # Chiron
    "i": 0x263E,  # Selena (the white moon): the waning crescent, the Moon's mirror image
    "o": 0x26B2,  # Proserpina: circle over a cross stroke, unlike every other body glyph
    "?": 0x2297,  # Part of Fortune (circled cross)
    "N": 0x211E,  # retrograde
}
# characters kept as DejaVu Sans draws them: digits of house numbers and bearings, and the
# punctuation of position texts
PLAIN = "0123456789 .,:-+"


def build(source: str, target: str) -> None:
    font = TTFont(source)
    cmap = font.getBestCmap()
    mapping = {}
    for letter, cp in GLYPH_LETTERS.items():
        if cp not in cmap:
            raise SystemExit(f"{source} has no glyph for U+{cp:04X}")
        mapping[ord(letter)] = cmap[cp]
    for ch in PLAIN:
        mapping[ord(ch)] = cmap[ord(ch)]

    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.hinting = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(glyphs=sorted(set(mapping.values())))
    subsetter.subset(font)

    # one Unicode cmap (format 4) holding only our letters
    from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

    tables = []
    for platform_id, enc_id in ((0, 3), (3, 1)):
        t = cmap_format_4(4)
        t.platformID, t.platEncID, t.language = platform_id, enc_id, 0
        t.cmap = dict(mapping)
        tables.append(t)
    font["cmap"].tables = tables

    # renamed family; the copyright lines of DejaVu stay, with a note of the change
    name = font["name"]
    version = name.getDebugName(5) or "1.0"
    full_texts = {
        1: FAMILY,
        2: "Regular",
        3: f"{FAMILY} Regular; built from DejaVu Sans ({version})",
        4: FAMILY,
        6: FAMILY,
        16: FAMILY,
        17: "Regular",
    }
    for rec in list(name.names):
        if rec.nameID in (1, 3, 4, 6, 16, 17):
            name.removeNames(nameID=rec.nameID)
    for name_id, text in full_texts.items():
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)
    copyright_text = name.getDebugName(0) or ""
    note = " Astrological glyphs of DejaVu Sans placed on Latin letters for the Astro font."
    if note.strip() not in copyright_text:
        name.setName(copyright_text + note, 0, 3, 1, 0x409)
        name.setName(copyright_text + note, 0, 1, 0, 0)

    if "OS/2" in font:
        os2 = font["OS/2"]
        os2.usFirstCharIndex = min(mapping)
        os2.usLastCharIndex = max(mapping)
    font["post"].formatType = 3.0  # no glyph names
    Path(target).parent.mkdir(parents=True, exist_ok=True)
    font.save(target)


if __name__ == "__main__":
    here = Path(__file__).resolve().parent.parent
    src = sys.argv[1] if len(sys.argv) > 1 else SOURCE
    dst = sys.argv[2] if len(sys.argv) > 2 else str(here / "data" / "Astro.ttf")
    build(src, dst)
    print(f"wrote {dst}")
