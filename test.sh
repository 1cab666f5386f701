#!/usr/bin/env bash
# Builds everything and runs every test:
#   1. the whole project (window included) with its test suites;
#   2. the Qt-free suites again under AddressSanitizer and UndefinedBehaviorSanitizer.
# Installs what is missing first (apt-get; sudo when not root).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)

echo "== Build and test =="
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Qt-free suites under ASan+UBSan =="
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLIFTCONV_SANITIZE=ON \
  -DLIFTCONV_BUILD_GUI=OFF -DLIFTCONV_BUILD_BENCH=OFF
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
