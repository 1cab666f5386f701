#!/usr/bin/env bash
# Cross-builds the Qt-free suites (core, files, cli) and the liftconv program for other
# architectures with Debian's cross compilers, runs the suites under qemu-user, and converts the
# sample on each, comparing its three tables byte for byte with the committed ones. Any failing
# architecture fails the script; one whose C library Debian does not offer at the machine's
# version is skipped, and the script says why.
#   scripts/cross-test.sh                      arm64, s390x (big-endian) and i686 (x87)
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

source scripts/lib/packages.sh

# What the targets need: the cross compilers, qemu-user, GoogleTest's sources, and for each target
# architecture MPFR and the run-time libraries, its C library at the version of the machine's own
# (multiarch wants them equal). qemu-user finds the target's loader and libraries there. Asked of
# the native architecture alone: dpkg-query on a bare libc6 prints every installed architecture's
# version, run together.
libc_version=$(dpkg-query -W -f='${Version}' "libc6:$(dpkg --print-architecture)")
arches=()
for target in "${targets[@]}"; do arches+=("$(debian_arch "$target")"); done
liftconv_add_architecture "${arches[@]}"

# A target whose C library Debian does not offer at the machine's version cannot be set up (the
# foreign one may lag behind a security update of the native one): it is skipped, with the reason.
runnable=()
skipped=()
for target in "${targets[@]}"; do
  arch=$(debian_arch "$target")
  if ! liftconv_installed "libc6:$arch"; then
    liftconv_read_package_lists
    offered=$(apt-cache madison "libc6:$arch" | awk -F' *[|] *' '{print $2}')
    if ! grep -qxF "$libc_version" <<<"$offered"; then
      echo "$target: skipped: libc6:$arch is offered at ${offered//$'\n'/, } but the machine's libc6" \
        "is $libc_version, and multiarch installs both only at one version"
      skipped+=("$target")
      continue
    fi
  fi
  runnable+=("$target")
done

wanted=(qemu-user googletest cmake make)
for target in "${runnable[@]}"; do
  arch=$(debian_arch "$target")
  wanted+=("g++-$target" "libmpfr-dev:$arch" "libc6:$arch=$libc_version" "libstdc++6:$arch")
done
liftconv_install_missing "${wanted[@]}"

passed=()
failed=()
for target in "${runnable[@]}"; do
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
      -DLIFTCONV_WERROR="${LIFTCONV_WERROR:-ON}" \
      -DCMAKE_PREFIX_PATH="$PWD/$root/prefix" \
      -DLIFTCONV_BUILD_GUI=OFF -DLIFTCONV_BUILD_BENCH=OFF >/dev/null
    # Everything the configuration holds: the program and every Qt-free suite that ctest runs.
    cmake --build "$root/liftconv" -j"$jobs"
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

echo "cross targets: ${#passed[@]} passed (${passed[*]:-none}), ${#failed[@]} failed" \
  "(${failed[*]:-none}), ${#skipped[@]} skipped (${skipped[*]:-none})"
[ "${#failed[@]}" -eq 0 ]
