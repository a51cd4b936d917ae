#!/usr/bin/python3
"""Writes src/astronomy/aa_tables.h and aa_tables.cpp: the coefficient tables of the
AA* algorithm units (Earth, nutation, equinoxes, Moon phases, delta T).

Source of the tables: PyMeeus 0.5.11 (Debian package python3-pymeeus, LGPL-3.0+), which
carries the tables of J. Meeus, "Astronomical Algorithms", 2nd ed. (Willmann-Bell, 1998):
  - Earth: the VSOP87D Earth series (Bretagnon & Francou 1988) of pymeeus/Earth.py, abridged
    the way Meeus abridges them in his Appendix III: the leading rows of every power by
    amplitude (longitude 64/34/20/7/3/1 rows, radius 40/10/6/2/1), amplitudes rounded to
    whole units of 1e-8 as he prints them. Meeus prints latitude powers 0 and 1 only
    (5 and 2 rows); powers 2 to 4 take the leading 4, 4 and 1 rows of the Earth's own
    VSOP87D latitude series, unrounded.
  - nutation in longitude: the 63 rows of Meeus's Table 22.A (IAU 1980), pymeeus/Coordinates.py.
  - equinoxes and solstices: the mean-instant polynomials of Meeus's Tables 27.A and 27.B,
    read from pymeeus/Sun.py (get_equinox_solstice). PyMeeus prints the linear term of the
    December row of Table 27.A as 363242.88257; the book has 365242.88257 (every other row
    has 36524x): the erratum is applied below and checked.
  - true Moon phases: the correction terms of Meeus's chapter 49 (new moon, full moon,
    quarters, the quarter term W and the 14 planetary arguments), read from the source of
    pymeeus/Moon.py (Moon.moon_phase) by evaluating its expressions symbolically.
  - delta T: pymeeus uses other polynomials, so the table is written here: Meeus's Table 10.A,
    observed values for the even years 1620 to 1998, continued with the IERS observed values
    at the start of 2000, 2002, 2004, 2006 and 2008.

Run by hand (python3 tools/gen_aa_tables.py); the output is committed.
"""

import ast
import inspect
import os
import sys
import textwrap

from pymeeus import Coordinates, Earth, Moon, Sun

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "astronomy")

# ---------------------------------------------------------------- Earth
EARTH_ROWS = {"L": [64, 34, 20, 7, 3, 1], "B": [5, 2, 4, 4, 1], "R": [40, 10, 6, 2, 1]}
MEEUS_PRINTED = {"L": 6, "B": 2, "R": 5}  # powers Meeus prints (amplitudes rounded)


def earth_series(name, series):
    out = []
    for power, count in enumerate(EARTH_ROWS[name]):
        rows = series[power]
        ranked = sorted(range(len(rows)), key=lambda i: (-abs(rows[i][0]), i))[:count]
        picked = [rows[i] for i in ranked]
        if power < MEEUS_PRINTED[name]:
            picked = [[float(round(a)), b, c] for a, b, c in picked]
        out.append(picked)
    return out


# ---------------------------------------------------------------- symbolic evaluation
class Terms:
    """A sum of terms {key: coefficient}. Subclasses lift other values into their own kind
    (or return None for values they leave to the other kind) and multiply."""

    def __init__(self, terms=None):
        self.t = dict(terms or {})

    @classmethod
    def accept(cls, o):
        return cls.lift(o)

    def __add__(self, o):
        o = self.accept(o)
        if o is None:
            return NotImplemented
        r = dict(self.t)
        for k, v in o.t.items():
            r[k] = r.get(k, 0.0) + v
        return type(self)(r)

    __radd__ = __add__

    def __neg__(self):
        return type(self)({k: -v for k, v in self.t.items()})

    def __sub__(self, o):
        o = self.accept(o)
        if o is None:
            return NotImplemented
        return self + (-o)

    def __rsub__(self, o):
        return type(self).lift(o) - self


class Poly(Terms):
    """Polynomial in named variables: {tuple of (name, power): coefficient}."""

    @staticmethod
    def var(name):
        return Poly({((name, 1),): 1.0})

    @staticmethod
    def lift(x):
        return x if isinstance(x, Poly) else Poly({(): float(x)})

    @classmethod
    def accept(cls, o):
        return None if isinstance(o, Trig) else cls.lift(o)

    def __mul__(self, o):
        if isinstance(o, Trig):
            return NotImplemented
        o = Poly.lift(o)
        r = {}
        for k1, v1 in self.t.items():
            for k2, v2 in o.t.items():
                d = dict(k1)
                for n, p in k2:
                    d[n] = d.get(n, 0) + p
                k = tuple(sorted(d.items()))
                r[k] = r.get(k, 0.0) + v1 * v2
        return Poly(r)

    __rmul__ = __mul__

    def __truediv__(self, o):
        return self * (1.0 / o)

    def coef(self, *monomial):
        return self.t.get(tuple(sorted(monomial)), 0.0)


class Trig(Terms):
    """Sum of c * E^p * fn(argument): {(p, fn, argument key): c}."""

    @staticmethod
    def lift(x):
        if isinstance(x, Trig):
            return x
        if isinstance(x, Poly):
            # a product of constants and E
            r = {}
            for k, v in x.t.items():
                d = dict(k)
                p = d.pop("E", 0)
                assert not d, "unexpected variable in a factor"
                r[(p, None, None)] = r.get((p, None, None), 0.0) + v
            return Trig(r)
        return Trig({(0, None, None): float(x)})

    def __mul__(self, o):
        o = Trig.lift(o)
        r = {}
        for (p1, f1, a1), v1 in self.t.items():
            for (p2, f2, a2), v2 in o.t.items():
                assert f1 is None or f2 is None, "product of two functions"
                k = (p1 + p2, f1 or f2, a1 if f1 else a2)
                r[k] = r.get(k, 0.0) + v1 * v2
        return Trig(r)

    __rmul__ = __mul__


ANGLES = ["Mr", "Mprimer", "Fr", "Omegar"]


def make_fn(fn):
    def f(arg):
        arg = Poly.lift(arg)
        key = tuple(arg.coef((n, 1)) for n in ANGLES + ["A"])
        return Trig({(0, fn, key): 1.0})
    return f


def function_assignments(func):
    """Every (target name, value expression, enclosing if test) of a function's body."""
    tree = ast.parse(textwrap.dedent(inspect.getsource(func)))
    found = []

    def walk(body, test):
        for node in body:
            if isinstance(node, ast.Assign) and isinstance(node.targets[0], ast.Name):
                found.append((node.targets[0].id, node.value, test))
            elif isinstance(node, ast.If):
                walk(node.body, ast.unparse(node.test))
                walk(node.orelse, "else:" + ast.unparse(node.test))

    walk(tree.body[0].body, None)
    return found


def evaluate(expr, env):
    return eval(compile(ast.Expression(expr), "<pymeeus>", "eval"), env)


# ---------------------------------------------------------------- Moon phases
def moon_phase_terms():
    env = {n: Poly.var(n) for n in ANGLES + ["E"]}
    env.update(sin=make_fn("sin"), cos=make_fn("cos"))
    series = {}
    planetary_args = {}
    planetary_amp = {}
    for name, value, test in function_assignments(Moon.Moon.moon_phase):
        if name == "corr" and test is not None:
            kind = {"target == 'new'": "new", "target == 'full'": "full",
                    "target == 'first' or target == 'last'": "quarter"}[test.replace('"', "'")]
            series[kind] = Trig.lift(evaluate(value, env))
        elif name == "w" and test is not None and not isinstance(value, ast.UnaryOp):
            series["w"] = Trig.lift(evaluate(value, env))
        elif name.startswith("a") and name[1:].isdigit() and not isinstance(value, ast.Call):
            p = evaluate(value, {"k": Poly.var("k"), "t": Poly.var("t")})
            planetary_args[int(name[1:])] = (p.coef(), p.coef(("k", 1)), p.coef(("t", 2)))
        elif name == "corr2":
            aenv = {"a%dr" % i: Poly.var("a%d" % i) for i in range(1, 15)}
            aenv["sin"] = lambda x: x
            p = evaluate(value, aenv)
            for i in range(1, 15):
                planetary_amp[i] = p.coef(("a%d" % i, 1))
    assert set(series) == {"new", "full", "quarter", "w"}, series.keys()
    assert len(planetary_args) == 14 and len(planetary_amp) == 14
    out = {}
    for kind, trig in series.items():
        rows = []
        for (p, fn, key), c in trig.t.items():
            if fn is None:
                assert kind == "w" and p == 0
                rows.append((c, 0, "c", (0, 0, 0, 0)))  # constant term: cos(0)
                continue
            rows.append((c, p, fn[0], tuple(int(round(x)) for x in key[:4])))
        out[kind] = rows
    out["planetary"] = [planetary_args[i] + (planetary_amp[i],) for i in range(1, 15)]
    return out


# ---------------------------------------------------------------- equinoxes
def equinox_polynomials():
    targets = {"'spring'": 0, "'summer'": 1, "'autumn'": 2, "'winter'": 3}
    result = {}
    for name, value, test in function_assignments(Sun.Sun.get_equinox_solstice):
        if name != "jde0":
            continue
        p = evaluate(value, {"y": Poly.var("y")})
        coefs = [p.coef()] + [p.coef(("y", n)) for n in range(1, 5)]
        which = targets[test.split("==")[1].strip().replace('"', "'")]
        result.setdefault(which, []).append(coefs)
    low = [result[i][0] for i in range(4)]
    high = [result[i][1] for i in range(4)]
    assert low[0][0] < 2000000 < high[0][0]
    if abs(low[3][1] - 363242.88257) < 1e-9:
        low[3][1] = 365242.88257  # erratum, see the header
    for row in low + high:
        assert 365241 < row[1] < 365243, row
    return low, high


# ---------------------------------------------------------------- delta T
DELTA_T = [
    # 1620 .. 1998, Meeus Table 10.A
    121, 112, 103, 95, 88, 82, 77, 72, 68, 63, 60, 56, 53, 51, 48, 46, 44, 42, 40, 38,
    35, 33, 31, 29, 26, 24, 22, 20, 18, 16, 14, 12, 11, 10, 9, 8, 7, 7, 7, 7,
    7, 7, 8, 8, 9, 9, 9, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10, 11, 11, 11,
    11, 11, 12, 12, 12, 12, 13, 13, 13, 14, 14, 14, 14, 15, 15, 15, 15, 15, 16, 16,
    16, 16, 16, 16, 16, 16, 15, 15, 14, 13,
    13.1, 12.5, 12.2, 12.0, 12.0, 12.0, 12.0, 12.0, 12.0, 11.9, 11.6, 11.0, 10.2, 9.2, 8.2,
    7.1, 6.2, 5.6, 5.4, 5.3, 5.4, 5.6, 5.9, 6.2, 6.5, 6.8, 7.1, 7.3, 7.5, 7.6,
    7.7, 7.3, 6.2, 5.2, 2.7, 1.4, -1.2, -2.8, -3.8, -4.8, -5.5, -5.3, -5.6, -5.7, -5.9,
    -6.0, -6.3, -6.5, -6.2, -4.7, -2.8, -0.1, 2.6, 5.3, 7.7, 10.4, 13.3, 16.0, 18.2, 20.2,
    21.1, 22.4, 23.5, 23.8, 24.3, 24.0, 23.9, 23.9, 23.7, 24.0, 24.3, 25.3, 26.2, 27.3, 28.2,
    29.1, 30.0, 30.7, 31.4, 32.2, 33.1, 34.0, 35.0, 36.5, 38.3, 40.2, 42.2, 44.5, 46.5, 48.5,
    50.5, 52.2, 53.8, 54.9, 55.8, 56.9, 58.3, 60.0, 61.6, 63.0,
    # 2000 .. 2008, IERS observed values
    63.83, 64.30, 64.57, 64.85, 65.45,
]
assert len(DELTA_T) == 195


# ---------------------------------------------------------------- output
def num(x):
    s = repr(float(x))
    return s


def main():
    earth = {"L": earth_series("L", Earth.VSOP87_L), "B": earth_series("B", Earth.VSOP87_B),
             "R": earth_series("R", Earth.VSOP87_R)}
    nut_args = Coordinates.NUTATION_ARG_TABLE
    nut_coef = Coordinates.NUTATION_SINE_COEF_TABLE
    assert len(nut_args) == 63 and len(nut_coef) == 63
    phases = moon_phase_terms()
    eq_low, eq_high = equinox_polynomials()

    h = []
    h.append("// Generated by tools/gen_aa_tables.py from PyMeeus 0.5.11 (python3-pymeeus, LGPL-3.0+),")
    h.append("// the tables of J. Meeus, Astronomical Algorithms, 2nd ed. Do not edit.")
    h.append("#pragma once\n")
    h.append("struct TAAVsopTerm { double A, B, C; };  // A cos(B + C tau), A in 1e-8 rad or AU")
    h.append("struct TAAVsopSeries { const TAAVsopTerm* Terms; int Count; };")
    h.append("extern const TAAVsopSeries AAEarthLongitudeSeries[6];")
    h.append("extern const TAAVsopSeries AAEarthLatitudeSeries[5];")
    h.append("extern const TAAVsopSeries AAEarthRadiusSeries[5];\n")
    h.append("// Nutation in longitude: multiples of D, M, M', F, Omega; (a + b T) in 0.0001\".")
    h.append("struct TAANutationTerm { int D, M, Mp, F, Om; double A, B; };")
    h.append("extern const TAANutationTerm AANutationTerms[63];\n")
    h.append("// Mean instants of the March equinox, June solstice, September equinox and")
    h.append("// December solstice: JDE0 = c0 + c1 Y + c2 Y^2 + c3 Y^3 + c4 Y^4.")
    h.append("extern const double AAEquinoxMeanBefore1000[4][5];  // Y = year / 1000")
    h.append("extern const double AAEquinoxMeanAfter1000[4][5];   // Y = (year - 2000) / 1000\n")
    h.append("// True Moon phase corrections: Coef * E^EPower * (sin or cos)(m M + mp M' + f F + om Omega).")
    h.append("struct TAAPhaseTerm { double Coef; int EPower; bool Cosine; int M, Mp, F, Om; };")
    h.append("struct TAAPhaseSeries { const TAAPhaseTerm* Terms; int Count; };")
    h.append("extern const TAAPhaseSeries AANewMoonTerms, AAFullMoonTerms, AAQuarterTerms, AAQuarterW;")
    h.append("// Planetary arguments: Amp * sin(C0 + Ck k + Ct2 T^2).")
    h.append("struct TAAPlanetaryTerm { double C0, Ck, Ct2, Amp; };")
    h.append("extern const TAAPlanetaryTerm AAPhasePlanetaryTerms[14];\n")
    h.append("// Dynamical minus universal time in seconds, even years 1620 .. 2008.")
    h.append("constexpr int AADeltaTFirstYear = 1620;")
    h.append("constexpr int AADeltaTCount = 195;")
    h.append("extern const double AADeltaTTable[AADeltaTCount];")

    c = []
    c.append("// Generated by tools/gen_aa_tables.py from PyMeeus 0.5.11 (python3-pymeeus, LGPL-3.0+),")
    c.append("// the tables of J. Meeus, Astronomical Algorithms, 2nd ed. Do not edit.")
    c.append('#include "aa_tables.h"\n')
    c.append("namespace {")
    for name in "LBR":
        for p, rows in enumerate(earth[name]):
            c.append("const TAAVsopTerm Earth%s%d[] = {" % (name, p))
            for a, b, cc in rows:
                c.append("    {%s, %s, %s}," % (num(a), num(b), num(cc)))
            c.append("};")
    for kind, ident in (("new", "NewMoon"), ("full", "FullMoon"), ("quarter", "Quarter"), ("w", "QuarterW")):
        c.append("const TAAPhaseTerm %s[] = {" % ident)
        for coef, p, fn, (m, mp, f, om) in phases[kind]:
            c.append("    {%s, %d, %s, %d, %d, %d, %d}," % (num(coef), p, "true" if fn == "c" else "false",
                                                       m, mp, f, om))
        c.append("};")
    c.append("} // namespace\n")
    for name, ident, n in (("L", "Longitude", 6), ("B", "Latitude", 5), ("R", "Radius", 5)):
        c.append("const TAAVsopSeries AAEarth%sSeries[%d] = {" % (ident, n))
        for p in range(n):
            c.append("    {Earth%s%d, %d}," % (name, p, len(earth[name][p])))
        c.append("};")
    c.append("\nconst TAANutationTerm AANutationTerms[63] = {")
    for (d, m, mp, f, om), (a, b) in zip(nut_args, nut_coef):
        c.append("    {%d, %d, %d, %d, %d, %s, %s}," % (d, m, mp, f, om, num(a), num(b)))
    c.append("};\n")
    for ident, rows in (("AAEquinoxMeanBefore1000", eq_low), ("AAEquinoxMeanAfter1000", eq_high)):
        c.append("const double %s[4][5] = {" % ident)
        for row in rows:
            c.append("    {%s}," % ", ".join(num(x) for x in row))
        c.append("};")
    for kind, ident in (("new", "NewMoon"), ("full", "FullMoon"), ("quarter", "Quarter"), ("w", "QuarterW")):
        ext = {"QuarterW": "AAQuarterW"}.get(ident, "AA%sTerms" % ident)
        c.append("const TAAPhaseSeries %s = {%s, %d};" % (ext, ident, len(phases[kind])))
    c.append("\nconst TAAPlanetaryTerm AAPhasePlanetaryTerms[14] = {")
    for c0, ck, ct2, amp in phases["planetary"]:
        c.append("    {%s, %s, %s, %s}," % (num(c0), num(ck), num(ct2), num(amp)))
    c.append("};\n")
    c.append("// Meeus, Table 10.A (1620 .. 1998); IERS observed values (2000 .. 2008).")
    c.append("const double AADeltaTTable[AADeltaTCount] = {")
    for i in range(0, len(DELTA_T), 10):
        c.append("    " + ", ".join(num(x) for x in DELTA_T[i:i + 10]) + ",")
    c.append("};")

    with open(os.path.join(OUT_DIR, "aa_tables.h"), "w") as fh:
        fh.write("\n".join(h) + "\n")
    with open(os.path.join(OUT_DIR, "aa_tables.cpp"), "w") as fh:
        fh.write("\n".join(c) + "\n")
    print("wrote aa_tables.h and aa_tables.cpp", file=sys.stderr)


if __name__ == "__main__":
    main()
