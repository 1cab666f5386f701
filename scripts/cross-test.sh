#!/usr/bin/env bash
# Cross-builds the Qt-free suites (core, files, cli) and the liftconv program for other
# architectures with Debian's cross compilers, runs the suites under qemu-user, and converts the
# sample on each, comparing its three tables byte for byte with the committed ones. Any failing
# architecture fails the script.
#   scripts/cross-test.sh                      arm64, s390x (big-endian) and i686 (x87, 32-bit)
#   LIFTCONV_CROSS_TARGETS="arm-linux-gnueabihf" scripts/cross-test.sh
# GoogleTest is built for each target from Debian's sources (/usr/src/googletest), MPFR and GMP
# come from Debian's multiarch packages. Installs what is missing (apt-get; sudo when not root).
# The random tests run a quarter of their cases under emulation (LIFTCONV_RANDOM_SCALE).
set -euo pipefail
cd "$(dirname "$0")/.."

read -r -a targets <<<"${LIFTCONV_CROSS_TARGETS:-aarch64-linux-gnu s390x-linux-gnu i686-linux-gnu}"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -le 2 ] || jobs=2

debian_arch() {
  case "$1" in
    aarch64-linux-gnu) echo arm64 ;;
    s390x-linux-gnu) echo s390x ;;
    i686-linux-gnu) echo i386 ;;
    arm-linux-gnueabihf) echo armhf ;;
    *) echo "no Debian architecture known for $1" >&2; exit 2 ;;
  esac
}

# What the targets need: the cross compilers, qemu-user, GoogleTest's sources, and for each target
# architecture MPFR and the run-time libraries, its C library at the version the machine has
# (multiarch wants them equal). qemu-user finds the target's loader and libraries there.
sudo_=()
[ "$(id -u)" -eq 0 ] || sudo_=(sudo)
libc_version=$(dpkg-query -W -f='${Version}' libc6)
wanted=(qemu-user googletest cmake make)
for target in "${targets[@]}"; do
  arch=$(debian_arch "$target")
  wanted+=("g++-$target" "libmpfr-dev:$arch" "libc6:$arch" "libstdc++6:$arch")
done
missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    case "$package" in
      libc6:*) missing+=("$package=$libc_version") ;;
      *) missing+=("$package") ;;
    esac
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  for target in "${targets[@]}"; do
    arch=$(debian_arch "$target")
    dpkg --print-foreign-architectures | grep -qx "$arch" || "${sudo_[@]}" dpkg --add-architecture "$arch"
  done
  "${sudo_[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

passed=()
failed=()
for target in "${targets[@]}"; do
  echo "== $target =="
  started=$SECONDS
  toolchain="$PWD/cmake/toolchains/$target.cmake"
  root="build-cross/$target"
  # In a subshell of its own, outside any tested context, so that errexit holds inside it.
  set +e
  (
    set -e
    # GoogleTest for the target, installed into the build folder.
    cmake -S /usr/src/googletest -B "$root/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PWD/$root/prefix" >/dev/null
    cmake --build "$root/googletest" -j"$jobs" >/dev/null
    cmake --install "$root/googletest" >/dev/null

    cmake -S . -B "$root/liftconv" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
      -DCMAKE_PREFIX_PATH="$PWD/$root/prefix" \
      -DLIFTCONV_BUILD_GUI=OFF -DLIFTCONV_BUILD_BENCH=OFF >/dev/null
    cmake --build "$root/liftconv" -j"$jobs" --target core_test curve_test plot_test files_test cli_test liftconv
    LIFTCONV_RANDOM_SCALE=4 ctest --test-dir "$root/liftconv" --output-on-failure -j"$jobs"

    # The sample, converted by the cross-built program, against the committed tables.
    sample=$(mktemp -d)
    trap 'rm -rf "$sample"' EXIT
    cp examples/cam1.txt "$sample/"
    emulator=$(sed -n 's/^set(CMAKE_CROSSCOMPILING_EMULATOR \(.*\))$/\1/p' "$toolchain")
    program="$PWD/$root/liftconv/cli/liftconv"
    (cd "$sample" && "$emulator" "$program" cam1.txt)
    for suffix in OPN CLS S96; do
      cmp "examples/cam1.$suffix" "$sample/cam1.$suffix"
    done
    echo "$target: the sample's three tables are byte-identical"
  )
  status=$?
  set -e
  if [ "$status" -eq 0 ]; then passed+=("$target"); else failed+=("$target"); fi
  echo "$target: $((SECONDS - started)) s"
done

echo "cross targets: ${#passed[@]} passed (${passed[*]:-none}), ${#failed[@]} failed (${failed[*]:-none})"
[ "${#failed[@]}" -eq 0 ]
