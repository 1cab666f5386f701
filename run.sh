#!/usr/bin/env bash
# Installs what is missing, builds, and starts the liftconv window. Where there is no display to
# show it on, says so and converts the bundled sample with the command-line tool instead.
#   ./run.sh --web   builds the page liftconv.html instead and opens it in a browser (or prints
#                    where it is when there is no display)
set -euo pipefail
cd "$(dirname "$0")"

if [ "${1:-}" = "--web" ]; then
  scripts/build-web.sh
  page="$(pwd)/build-web/web/liftconv.html"
  echo "The page: $page"
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    if command -v xdg-open >/dev/null 2>&1; then
      exec xdg-open "$page"
    elif command -v chromium >/dev/null 2>&1; then
      exec chromium "file://$page"
    fi
  fi
  echo "No display here: open that file in a browser, or copy it to any computer and open it there."
  exit 0
fi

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
