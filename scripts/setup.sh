#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the tests and the window need and the machine lacks.
# Sourced by ./test.sh and ./run.sh; safe to run again (it installs nothing that is there).
set -euo pipefail

liftconv_packages=(
  g++ cmake make pkg-config         # the build
  libgtest-dev libgmock-dev         # the test suites
  libmpfr-dev                       # the value text's portable reference (tests only)
  libbenchmark-dev                  # the benchmarks
  nlohmann-json3-dev                # liftconv --json
  libboost-dev                      # Boost.Math: the resampling cubic (header-only)
  libxml2-utils                     # xmllint, which the tests hold the plots against
  qt6-base-dev fonts-dejavu-core    # the window, and a font to draw it with
  clang libclang-rt-14-dev          # the fuzz targets (libFuzzer, sanitizer runtimes)
  xvfb xauth                        # a virtual display where there is no real one
  librsvg2-bin                      # scripts/render-icons.sh: the icon's PNGs from its SVG
  hyperfine time python3            # bench/cli/compare.sh: whole-program timing, peak memory
)

liftconv_missing=()
for package in "${liftconv_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    liftconv_missing+=("$package")
  fi
done

if [ "${#liftconv_missing[@]}" -gt 0 ]; then
  echo "Installing: ${liftconv_missing[*]}"
  liftconv_sudo=()
  [ "$(id -u)" -eq 0 ] || liftconv_sudo=(sudo)
  "${liftconv_sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${liftconv_sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${liftconv_missing[@]}"
fi
