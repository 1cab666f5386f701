#!/usr/bin/env bash
# Installs what is missing, builds, and converts the bundled sample lift file with `liftconv`.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target liftconv

out=$(mktemp -d)
build/cli/liftconv -o "$out/cam1" examples/cam1.txt
echo "The sample's three tables are in $out"
