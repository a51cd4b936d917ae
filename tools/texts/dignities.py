# -*- coding: utf-8 -*-
"""The classical essential dignities of the Sun to Pluto by sign (1 Aries .. 12 Pisces), as
the dignity table "PowerInZodiac.ini" scores them: rulership +5, exaltation +4,
detriment -5, fall -4; where two meet (Mercury in Virgo and in Pisces) they add up.
The outer planets take the rulerships, exaltations and falls of the program's rulership
tables (Uranus: Aquarius, Scorpio, Taurus; Neptune: Pisces, Aquarius, Leo; Pluto: Scorpio,
Leo, Aquarius)."""

RULER, EXALTATION, DETRIMENT, FALL = 5, 4, -5, -4

# body: (rulership signs, exaltation sign, fall sign)
DIGNITIES = {
    0: ([5], 1, 7),         # Sun: Leo; exalted in Aries, falls in Libra
    1: ([4], 2, 8),         # Moon: Cancer; Taurus, Scorpio
    2: ([3, 6], 6, 12),     # Mercury: Gemini and Virgo; Virgo, Pisces
    3: ([2, 7], 12, 6),     # Venus: Taurus and Libra; Pisces, Virgo
    4: ([1, 8], 10, 4),     # Mars: Aries and Scorpio; Capricorn, Cancer
    5: ([9, 12], 4, 10),    # Jupiter: Sagittarius and Pisces; Cancer, Capricorn
    6: ([10, 11], 7, 1),    # Saturn: Capricorn and Aquarius; Libra, Aries
    7: ([11], 8, 2),        # Uranus: Aquarius; Scorpio, Taurus
    8: ([12], 11, 5),       # Neptune: Pisces; Aquarius, Leo
    9: ([8], 5, 11),        # Pluto: Scorpio; Leo, Aquarius
}


def opposite(sign):
    return (sign + 5) % 12 + 1


def kinds(body, sign):
    """The dignities of a body in a sign: a list of 'ruler', 'exaltation', 'detriment', 'fall'."""
    if body not in DIGNITIES:
        return []
    rules, exalt, fall = DIGNITIES[body]
    found = []
    if sign in rules:
        found.append("ruler")
    if sign == exalt:
        found.append("exaltation")
    if sign in [opposite(s) for s in rules]:
        found.append("detriment")
    if sign == fall:
        found.append("fall")
    return found


SCORES = {"ruler": RULER, "exaltation": EXALTATION, "detriment": DETRIMENT, "fall": FALL}


def score(body, sign):
    return sum(SCORES[k] for k in kinds(body, sign))


def table_lines():
    """Ten lines "b.s1.s2...s12": field 1 the body number, then the score in each sign."""
    return [".".join([str(b)] + [str(score(b, s)) for s in range(1, 13)]) for b in range(10)]
