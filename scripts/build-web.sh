#!/usr/bin/env bash
# Builds the page build-web/web/liftconv.html with Emscripten, installing with apt-get what is
# missing (emscripten, node, npm; chromium and a font for the page's test). Only the page's
# target is built: the native programs, tests and benchmarks are the ordinary build's.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each package unless its command is there already (node and npm may come from elsewhere).
missing=()
for pair in emcc:emscripten node:nodejs npm:npm chromium:chromium cmake:cmake make:make g++:g++; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || missing+=("${pair#*:}")
done
dpkg-query -W -f='${Status}' fonts-dejavu-core 2>/dev/null | grep -q 'install ok installed' ||
  missing+=(fonts-dejavu-core)
if [ "${#missing[@]}" -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

# Debian's emscripten finds its JavaScript optimizer's modules (acorn) only here.
export NODE_PATH=/usr/share/nodejs
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1

emcmake cmake -S . -B build-web -DLIFTCONV_BUILD_WEB=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$(nproc 2>/dev/null || echo 2)" --target liftconv_page
