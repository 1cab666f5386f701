#!/usr/bin/env python3
"""Writes the noisy batch that load.sh opens: FOLDER/camNNNN.txt, COUNT files of 720 lines, each
one whole turn at half a degree a line holding two lobes (an exhaust of 7.2 over 140 degrees
centred at 140 and an intake of 7.5 over 136 centred at 250, as examples/pair.csv's), with a
rig's Gaussian noise of 0.001 on every line. Seeded: the same files every run."""
import math
import os
import random
import sys


def lobe(angle, centre, peak, duration):
    x = (angle - centre) / (duration / 2)
    return peak * 0.5 * (1 + math.cos(math.pi * x)) if abs(x) < 1 else 0.0


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    os.makedirs(folder, exist_ok=True)
    noise = random.Random(41)
    for n in range(count):
        lines = []
        for i in range(720):
            angle = i * 0.5
            lift = lobe(angle, 140, 7.2, 140) + lobe(angle, 250, 7.5, 136)
            lines.append("%.4f\n" % (lift + noise.gauss(0, 0.001)))
        with open(os.path.join(folder, "cam%04d.txt" % n), "w") as f:
            f.write("".join(lines))


main()
