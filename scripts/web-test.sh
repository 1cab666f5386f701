#!/usr/bin/env bash
# The page in a real browser: builds liftconv.html with Emscripten (build-web/, the page's target
# only), builds the native liftconv where BUILD lacks it, and runs tests/web/PageTest.js in
# headless Chromium: picked and dropped files, every downloaded table and the ZIP compared byte
# for byte with liftconv's, the error lines compared, a 16 MiB file converted and a larger one
# refused. Screenshots at 100% and 200% in build-web/web-test/. Then tests/web/CardPageTest.js: the
# page's cam cards held to liftconv --card --json on a set of pairs, the card's text to liftconv's,
# the refusals alike. Then tests/web/AccessibilityTest.js:
# axe-core and the Nu HTML Checker (npm, pinned; Java from Debian) over the page in its states,
# every control reached by Tab with its focus shown, no sideways scroll at 200% zoom.
# Usage: scripts/web-test.sh [BUILD]   (BUILD holds cli/liftconv; default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
started=$(date +%s)

scripts/build-web.sh
source scripts/lib/packages.sh
liftconv_install_missing default-jre-headless  # the Nu HTML Checker
jobs=$(nproc 2>/dev/null || echo 2)

if [ ! -x "$build/cli/liftconv" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$jobs" --target liftconv
fi

PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 NODE_PATH=build-web/web/npm/node_modules timeout 900 \
  node tests/web/PageTest.js build-web/web/liftconv.html "$build/cli/liftconv" build-web/web-test
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 NODE_PATH=build-web/web/npm/node_modules timeout 600 \
  node tests/web/CardPageTest.js build-web/web/liftconv.html "$build/cli/liftconv" build-web/web-test/card
NODE_PATH=build-web/web/npm/node_modules timeout 600 \
  node tests/web/AccessibilityTest.js build-web/web/liftconv.html build-web/web-test/checks
echo "web-test: $(($(date +%s) - started)) s"
