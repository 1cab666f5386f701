#!/usr/bin/env bash
# Builds the page build-web/web/liftconv.html with Emscripten, installing with apt-get what is
# missing (emscripten, node, npm; chromium and a font for the page's test). Only the page's
# target is built: the native programs, tests and benchmarks are the ordinary build's.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/lib/packages.sh
source scripts/lib/npm.sh
liftconv_install_missing emscripten chromium fonts-dejavu-core cmake make g++
liftconv_install_node

# Debian's emscripten finds its JavaScript optimizer's modules (acorn) only here.
export NODE_PATH=/usr/share/nodejs
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1

emcmake cmake -S . -B build-web -DLIFTCONV_BUILD_WEB=ON -DCMAKE_BUILD_TYPE=Release \
  -DLIFTCONV_WERROR="${LIFTCONV_WERROR:-ON}" >/dev/null
cmake --build build-web -j"$(nproc 2>/dev/null || echo 2)" --target liftconv_page
