#!/usr/bin/env python3
"""Reads the contour DXF of an eccentric disc back with ezdxf (Debian's python3-ezdxf): the
document loads, its audit finds nothing to mend, the CONTOUR layer holds one closed polyline whose every
vertex lies on the disc (radius RD about (E, 0)) and which has a point a degree round the turn,
and the BASE_CIRCLE layer holds the base circle (RD - E about the origin).

    check_contour_dxf.py SAMPLE_PROGRAM
"""
import math
import os
import subprocess
import sys
import tempfile

try:
    import ezdxf
except ImportError:
    sys.exit("python3-ezdxf is missing (scripts/setup.sh installs it)")

RD, E = 20.0, 5.0
FOLLOWERS = ["flat", "knife", "roller:8"]
# The contour is exact to far better than this; the DXF writes ten decimals.
ON_CURVE = 1e-6


def check(program, follower):
    text = subprocess.run([program, str(RD), str(E), follower], check=True,
                          capture_output=True).stdout
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "cam.dxf")
        with open(path, "wb") as out:
            out.write(text)
        doc = ezdxf.readfile(path)
    problems = []
    auditor = doc.audit()
    if auditor.has_errors:
        problems += [f"audit: {e.message}" for e in auditor.errors]
    # Clean means nothing to mend either (a layer or line type used but not declared, say).
    problems += [f"audit had to fix: {f.message}" for f in auditor.fixes]
    msp = doc.modelspace()
    polylines = [e for e in msp if e.dxftype() in ("POLYLINE", "LWPOLYLINE")]
    circles = [e for e in msp if e.dxftype() == "CIRCLE"]
    if len(polylines) != 1:
        return problems + [f"{len(polylines)} polylines, not one"]
    contour = polylines[0]
    if contour.dxf.layer != "CONTOUR":
        problems.append(f"the contour is on layer {contour.dxf.layer}")
    if not contour.is_closed:
        problems.append("the contour is not closed")
    points = [(v.dxf.location.x, v.dxf.location.y) for v in contour.vertices]
    if len(points) != 360:
        problems.append(f"{len(points)} contour points, not 360")
    worst = max(abs(math.hypot(x - E, y) - RD) for x, y in points)
    if worst > ON_CURVE:
        problems.append(f"a contour point lies {worst:g} off the disc")
    for i, (x, y) in enumerate(points):
        if abs(math.remainder(math.degrees(math.atan2(y, x)) - i, 360)) > 1e-6:
            problems.append(f"point {i} is not at polar angle {i}")
            break
    if len(circles) != 1:
        problems.append(f"{len(circles)} circles, not one")
    else:
        base = circles[0]
        if base.dxf.layer != "BASE_CIRCLE":
            problems.append(f"the base circle is on layer {base.dxf.layer}")
        if abs(base.dxf.radius - (RD - E)) > 1e-9 or math.hypot(base.dxf.center.x, base.dxf.center.y) > 1e-9:
            problems.append(f"the base circle is {base.dxf.radius} about {base.dxf.center}")
    if not {"CONTOUR", "BASE_CIRCLE"} <= {layer.dxf.name for layer in doc.layers}:
        problems.append("the layers are not in the layer table")
    return problems


def main():
    failed = 0
    for follower in FOLLOWERS:
        problems = check(sys.argv[1], follower)
        for p in problems:
            print(f"{follower}: {p}")
        failed += bool(problems)
        if not problems:
            print(f"{follower}: ezdxf reads the contour clean, on the disc")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
