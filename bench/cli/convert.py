#!/usr/bin/env python3
"""The script a user would write instead of liftconv: NAME.txt -> NAME.OPN, NAME.CLS, NAME.S96
with float() and "%.10f", CR LF line ends, no fsync."""
import sys

for name in sys.argv[1:]:
    with open(name) as f:
        values = [float(line) for line in f.read().splitlines()]
    peak_value = max([0.0] + values)
    peak = max(i for i, v in enumerate(values) if v == peak_value)
    lines = ["%.10f\r\n" % v for v in values]
    base = name[:-4] if name.lower().endswith(".txt") else name
    fill = "%.10f\r\n" % 0.0
    leading = max(0, 179 - peak)
    trailing = max(0, 360 - (179 - peak) - len(values))
    with open(base + ".OPN", "w", newline="") as f:
        f.write("".join(lines[peak:0:-1]))
    with open(base + ".CLS", "w", newline="") as f:
        f.write("".join(lines[peak:]))
    with open(base + ".S96", "w", newline="") as f:
        f.write(fill * leading + "".join(lines) + fill * trailing)
