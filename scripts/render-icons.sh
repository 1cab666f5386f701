#!/usr/bin/env bash
# Renders the program's icon from its one picture, desktop/icons/io.github.liftconv.Liftconv.svg,
# into the PNGs that are committed beside it (the hicolor sizes from 16 to 256 pixels) and into
# the window's own icon resource, ui/MAINICON.png. Run it after changing the SVG, then commit the
# PNGs; the build only installs them, so it needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/lib/packages.sh
liftconv_install_missing librsvg2-bin

svg=desktop/icons/io.github.liftconv.Liftconv.svg
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "desktop/icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "desktop/icons/${size}x${size}/io.github.liftconv.Liftconv.png"
done
cp desktop/icons/256x256/io.github.liftconv.Liftconv.png ui/MAINICON.png
echo "Rendered $svg into desktop/icons/*/ and ui/MAINICON.png"
