#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the tests and the window need and the machine lacks.
# Sourced by ./test.sh and ./run.sh; safe to run again (it installs nothing that is there).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"

liftconv_packages=(
  g++ cmake make pkg-config         # the build
  libgtest-dev libgmock-dev         # the test suites
  libmpfr-dev                       # the value text's portable reference (tests only)
  libbenchmark-dev                  # the benchmarks
  nlohmann-json3-dev                # liftconv --json
  libboost-dev                      # Boost.Math: the resampling cubic (header-only)
  libxml2-utils                     # xmllint, which the tests hold the plots against
  libxml2-dev                       # libxml2, the fuzz targets' oracle for the markup they read
  qt6-base-dev fonts-dejavu-core    # the window, and a font to draw it with
  clang libclang-rt-14-dev          # the fuzz targets (libFuzzer, sanitizer runtimes)
  clang-format-14                   # scripts/check-format.sh: one style over the tree
  xvfb xauth                        # a virtual display where there is no real one
  librsvg2-bin                      # scripts/render-icons.sh: the icon's PNGs from its SVG
  hyperfine time python3            # bench/cli/compare.sh: whole-program timing, peak memory
  python3-ezdxf                     # reads the cam contour's DXF back in its test
)
liftconv_install_missing "${liftconv_packages[@]}"
