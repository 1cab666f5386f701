#!/usr/bin/env bash
# Builds everything and runs every test:
#   0. the layout of every C++ file against clang-format (scripts/check-format.sh);
#   1. the whole project (window included) with its test suites;
#   2. the Qt-free suites again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the window's suite under the same sanitizers (offscreen, Qt leaks nothing there to
#      suppress);
#   4. each fuzz target for a short, bounded time (clang and libFuzzer): LIFTCONV_FUZZ_SECONDS
#      seconds each, 20 unless set (LIFTCONV_FUZZ_SECONDS=600 ./test.sh for a longer run);
#   5. the page built with Emscripten and used in headless Chromium, every download held byte
#      for byte against liftconv, then checked by axe-core, the Nu HTML Checker and the keyboard
#      (scripts/web-test.sh; screenshots in build-web/web-test/);
#   6. the install road: the Debian packages built (the page in liftconv-gui), checked by
#      lintian, installed, run, removed;
#   7. the batch report in headless Chromium, checked by axe-core and the Nu HTML Checker
#      (screenshots in build/report-test/);
#   8. the Qt-free suites cross-built for arm64, s390x and i686, run under qemu-user, and the
#      sample converted on each (scripts/cross-test.sh);
#   9. liftconv.exe and the Qt-free suites cross-built for Windows with MinGW-w64 and run under
#      wine, checked byte for byte against the Linux build (scripts/windows-test.sh).
# Every build here, the scripts' builds included, treats warnings as errors: LIFTCONV_WERROR,
# off by default for packagers, is ON unless set (LIFTCONV_WERROR=OFF ./test.sh with a compiler
# that warns where ours does not).
# Installs what is missing first (apt-get; sudo when not root).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
export LIFTCONV_WERROR=${LIFTCONV_WERROR:-ON}
werror=-DLIFTCONV_WERROR=$LIFTCONV_WERROR

echo "== Layout (clang-format) =="
scripts/check-format.sh

jobs=$(nproc 2>/dev/null || echo 2)

echo "== Build and test =="
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$werror"
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Qt-free suites under ASan+UBSan =="
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLIFTCONV_SANITIZE=ON "$werror" \
  -DLIFTCONV_BUILD_GUI=OFF -DLIFTCONV_BUILD_BENCH=OFF
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== The window's suite under ASan+UBSan =="
cmake -S . -B build-asan-gui -DCMAKE_BUILD_TYPE=Debug -DLIFTCONV_SANITIZE=ON "$werror" \
  -DLIFTCONV_BUILD_BENCH=OFF
cmake --build build-asan-gui -j"$jobs" --target ui_test
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan-gui -L ui --output-on-failure -j"$jobs"

echo "== Fuzz targets, briefly =="
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFTCONV_BUILD_FUZZ=ON \
  -DLIFTCONV_BUILD_GUI=OFF -DLIFTCONV_BUILD_TESTS=OFF -DLIFTCONV_BUILD_BENCH=OFF "$werror"
cmake --build build-fuzz -j"$jobs" --target value_text_fuzz file_road_fuzz markup_text_fuzz \
  plot_svg_fuzz batch_report_fuzz rig_columns_fuzz run_settings_fuzz cam_card_fuzz
fuzz_passed=0
for target in value_text file_road markup_text plot_svg batch_report rig_columns run_settings \
  cam_card; do
  # New inputs go to a scratch folder; the committed corpus is only read.
  scratch=$(mktemp -d)
  status=0
  build-fuzz/fuzz/${target}_fuzz -max_total_time="${LIFTCONV_FUZZ_SECONDS:-20}" -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$scratch/" "$scratch" "fuzz/corpus/$target" \
    >"$scratch.log" 2>&1 || status=$?
  grep -E '^(Done|stat::number_of_executed_units)' "$scratch.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$scratch.log"
    echo "fuzz target $target failed"
    exit 1
  fi
  rm -rf "$scratch" "$scratch.log"
  fuzz_passed=$((fuzz_passed + 1))
done
echo "fuzz targets: $fuzz_passed passed, 0 failed"

echo "== The page in headless Chromium, against liftconv =="
scripts/web-test.sh build

echo "== Packages: build, lintian, install, run, remove =="
scripts/package-test.sh

echo "== The batch report in headless Chromium =="
scripts/report-test.sh build

echo "== Qt-free suites on other architectures (qemu-user) =="
scripts/cross-test.sh

echo "== liftconv.exe and the Qt-free suites on Windows (wine) =="
scripts/windows-test.sh build
