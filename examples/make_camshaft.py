#!/usr/bin/env python3
"""Writes camshaft.csv: a rig's export of an inline four's camshaft, its eight lobes measured
from one index mark over one turn, a line every 0.5 cam degrees after a two-line header, the
angle then each lobe's lift in mm, separated by semicolons.

Along the shaft the lobes are 1i,1e,2i,2e,3i,3e,4i,4e. The firing order is 1,3,4,2: cylinder
1's intake is centred at 100 degrees and each next cylinder in the firing order's 90 degrees on;
each exhaust 110 degrees before its intake. Every lobe is a cosine lobe of 7.5 mm over 136
degrees, read with a noise of up to 0.002 mm. Three lobes are not as
drawn: 3e stands 0.8 degrees late, 2i is ground 0.15 mm low, and 4e's base circle rises by
0.02 mm opposite its nose.

    python3 examples/make_camshaft.py > examples/camshaft.csv
"""
import math
import random
import sys

STEP = 0.5
FIRING_ORDER = [1, 3, 4, 2]
INTAKE_ONE = 100.0
SEPARATION = -110.0


def lobe(angle, centre, width, lift):
    # Degrees from the lobe's opening edge, round the turn.
    x = (angle - (centre - width / 2)) % 360
    return lift / 2 * (1 - math.cos(2 * math.pi * x / width)) if x < width else 0.0


def bump(angle, centre, width, height):
    x = (angle - centre + 180) % 360 - 180
    return height * math.cos(math.pi * x / width) ** 2 if abs(x) < width / 2 else 0.0


def main():
    noise = random.Random(40)
    columns = []
    for cylinder in range(1, 5):
        intake = INTAKE_ONE + 90 * FIRING_ORDER.index(cylinder)
        columns.append(("%di" % cylinder, intake, 136, 7.5))
        columns.append(("%de" % cylinder, intake + SEPARATION, 136, 7.5))
    out = sys.stdout
    out.write("Rig export;camshaft 40;mm\n")
    out.write("Angle;" + ";".join(name for name, _, _, _ in columns) + "\n")
    for line in range(int(360 / STEP)):
        angle = line * STEP
        fields = ["%.1f" % angle]
        for name, centre, width, lift in columns:
            if name == "3e":
                centre += 0.8
            if name == "2i":
                lift -= 0.15
            value = lobe(angle, centre, width, lift)
            if name == "4e":
                value += bump(angle, centre + 180, 60, 0.02)
            value += noise.uniform(-0.002, 0.002)
            fields.append("%.3f" % value)
        out.write(";".join(f.replace("-0.000", "0.000") for f in fields) + "\n")


if __name__ == "__main__":
    main()
