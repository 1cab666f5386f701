#!/usr/bin/env bash
# Installs what is missing, builds, and starts the liftconv window. Where there is no display to
# show it on, says so and converts the bundled sample with the command-line tool instead.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target liftconv liftconv-gui

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  exec build/ui/liftconv-gui
fi

echo "No display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)."
echo "To see the window here, run: xvfb-run -a build/ui/liftconv-gui"
echo "Converting the sample examples/cam1.txt with liftconv instead:"
out=$(mktemp -d)
build/cli/liftconv -o "$out/cam1" examples/cam1.txt
echo "The three tables are in $out"
