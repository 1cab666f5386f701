#!/usr/bin/env python3
"""Writes the lift files that compare.sh converts: FOLDER/batch/camNNNN.txt (COUNT files of 720
lines, one value per half degree of a realistic lift curve) and FOLDER/large/large.txt
(LINES lines of one long curve)."""
import math
import os
import sys


def curve(lines, peak_mm, seed):
    # A smooth lift curve: zero on the base circle, a cosine flank up to the peak and down again.
    rise = lines // 2
    values = []
    for i in range(lines):
        phase = (i - rise) / (lines * 0.3)
        lift = peak_mm * 0.5 * (1 + math.cos(math.pi * phase)) if abs(phase) < 1 else 0.0
        values.append(lift + ((i * 7919 + seed) % 13) * 1e-4 if lift > 0 else 0.0)
    return values


def write(path, values):
    with open(path, "w") as f:
        f.write("".join("%.4f\n" % v for v in values))


def main():
    folder, count, large_lines = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    os.makedirs(os.path.join(folder, "batch"), exist_ok=True)
    os.makedirs(os.path.join(folder, "large"), exist_ok=True)
    for n in range(count):
        write(os.path.join(folder, "batch", "cam%04d.txt" % n), curve(720, 8 + n % 5, n))
    write(os.path.join(folder, "large", "large.txt"), curve(large_lines, 12, 1))


main()
