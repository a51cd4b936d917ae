#!/usr/bin/python3
"""Renders the pictures of the ten heavenly stems and the twelve earthly branches.

Output: resources/chinese/ms1.jpg .. ms10.jpg (stems Jia .. Gui) and mv1.jpg .. mv12.jpg
(branches Rat .. Pig), each the Chinese character coloured by its element on a light ground,
100 by 100 pixels, and resources/chinese/pillars.qrc that compiles them under ":/jpeg/".

Source: the Noto Serif CJK font of Debian's package fonts-noto-cjk (SIL Open Font License 1.1,
Copyright 2017 Adobe Systems Incorporated). Only the rendered pictures are kept; no font data
is shipped.

Needs (run by hand, the build does not): apt-get install fonts-noto-cjk python3-pil
Run from the repository root: /usr/bin/python3 tools/make_stem_pictures.py
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "chinese")
SIZE = 100

# Element colours: ink and ground.
ELEMENTS = {
    "wood": ((20, 110, 40), (226, 244, 222)),
    "fire": ((190, 30, 30), (252, 230, 222)),
    "earth": ((150, 100, 20), (246, 238, 212)),
    "metal": ((90, 90, 110), (236, 236, 240)),
    "water": ((20, 50, 150), (222, 232, 250)),
}

STEMS = [("甲", "wood"), ("乙", "wood"), ("丙", "fire"), ("丁", "fire"), ("戊", "earth"),
         ("己", "earth"), ("庚", "metal"), ("辛", "metal"), ("壬", "water"), ("癸", "water")]
BRANCHES = [("子", "water"), ("丑", "earth"), ("寅", "wood"), ("卯", "wood"), ("辰", "earth"),
            ("巳", "fire"), ("午", "fire"), ("未", "earth"), ("申", "metal"), ("酉", "metal"),
            ("戌", "earth"), ("亥", "water")]


def render(char, element, path):
    ink, ground = ELEMENTS[element]
    image = Image.new("RGB", (SIZE, SIZE), ground)
    draw = ImageDraw.Draw(image)
    draw.rectangle([2, 2, SIZE - 3, SIZE - 3], outline=ink, width=2)
    font = ImageFont.truetype(FONT, 74, index=0)
    left, top, right, bottom = draw.textbbox((0, 0), char, font=font)
    x = (SIZE - (right - left)) / 2 - left
    y = (SIZE - (bottom - top)) / 2 - top
    draw.text((x, y), char, font=font, fill=ink)
    image.save(path, "JPEG", quality=92)


def main():
    if not os.path.exists(FONT):
        sys.exit("missing %s: apt-get install fonts-noto-cjk" % FONT)
    os.makedirs(OUT, exist_ok=True)
    names = []
    for i, (char, element) in enumerate(STEMS, 1):
        names.append("ms%d.jpg" % i)
        render(char, element, os.path.join(OUT, names[-1]))
    for i, (char, element) in enumerate(BRANCHES, 1):
        names.append("mv%d.jpg" % i)
        render(char, element, os.path.join(OUT, names[-1]))
    with open(os.path.join(OUT, "pillars.qrc"), "w", encoding="utf-8") as qrc:
        qrc.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/jpeg\">\n")
        for name in names:
            qrc.write("    <file>%s</file>\n" % name)
        qrc.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
