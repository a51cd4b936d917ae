#!/usr/bin/env python3
"""Writes data/9y.ini and data/9i.ini, the nine Flying Stars charts of the forward and the
reverse flight.

Our own data, from the traditional flight of the nine stars along the Lo Shu path: from the
centre to the north-west, west, north-east, south, north, south-west, east and south-east.
In the forward (yang) flight the star grows by one at every step, in the reverse (yin) flight
it falls by one, 9 following 1 and 1 following 9. Line k - 1 holds the chart with the star k at
the centre, its numbers in the palace order the program reads: centre, north, north-east,
east, south-east, south, south-west, west, north-west. With the star 5 at the centre the
forward flight gives the Lo Shu square itself.

Run by hand; the output is committed:  python3 tools/make_star_tables.py
"""
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "data"

# The flight path, step by step from the centre.
PATH = ["centre", "north-west", "west", "north-east", "south", "north", "south-west", "east", "south-east"]
# The palace order of the table lines.
ORDER = ["centre", "north", "north-east", "east", "south-east", "south", "south-west", "west", "north-west"]


def chart(centre, step):
    stars = {}
    for i, palace in enumerate(PATH):
        stars[palace] = (centre - 1 + step * i) % 9 + 1
    return [stars[p] for p in ORDER]


def write(name, step):
    lines = [" ".join(str(s) for s in chart(k, step)) for k in range(1, 10)]
    (OUT / name).write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    assert chart(5, 1) == [5, 1, 8, 3, 4, 9, 2, 7, 6], "the Lo Shu square"
    write("9y.ini", 1)
    write("9i.ini", -1)
