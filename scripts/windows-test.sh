#!/usr/bin/env bash
# Cross-builds the Qt-free suites and liftconv.exe for 64-bit Windows with Debian's MinGW-w64 and
# tests them under wine, in a fresh wine prefix of its own, with no display:
#   1. the suites (core, rig, curve, card, settings, plot, run, names, files, cli), each run once
#      under wine;
#   2. the sample converted, its three tables compared byte for byte with the committed ones;
#   3. a batch given as "*.txt" (the program expands it) with names outside the ANSI code page,
#      and a file whose path is longer than 260 characters;
#   4. seeded random lift files converted by the Linux build and by liftconv.exe, with both
#      decimal symbols: the same tables, the same messages, the same exit status;
#   5. the ZIP package built with cpack, and its README's Windows steps followed as written; the
#      page in it (build-web/web/liftconv.html, built with scripts/build-web.sh where missing, or
#      the one LIFTCONV_WEB_PAGE names) opened from the unpacked ZIP in headless Chromium, where it
#      converts the sample to the committed tables (tests/web/ZipPageTest.js).
# GoogleTest is built for the target from Debian's sources (/usr/src/googletest); Debian has no
# MPFR for MinGW, so that oracle's tests are skipped there, saying so. Warnings are errors unless
# LIFTCONV_WERROR=OFF. Installs what is missing (scripts/lib/packages.sh).
#   scripts/windows-test.sh [LINUX_BUILD]   LINUX_BUILD holds cli/liftconv (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
# wine gives Windows file names to Linux in the locale's character set: with none set (a bare CI
# shell) that is ASCII, and "Köln.OPN" cannot be made. The checks that need another locale name
# it themselves.
export LC_ALL=C.UTF-8
started=$SECONDS

linux_build=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -le 2 ] || jobs=2
random_files=${LIFTCONV_WINDOWS_RANDOM_FILES:-300}

source scripts/lib/packages.sh
liftconv_install_missing g++-mingw-w64-x86-64-posix wine wine64 googletest cmake make \
  nlohmann-json3-dev python3 unzip

web_page=${LIFTCONV_WEB_PAGE:-$PWD/build-web/web/liftconv.html}
[ -f "$web_page" ] || [ -n "${LIFTCONV_WEB_PAGE:-}" ] || scripts/build-web.sh

root="$PWD/build-windows"
toolchain="$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake"
prefix="$root/prefix"

echo "== Cross build (MinGW-w64) == ($((SECONDS - started)) s)"
# GoogleTest for the target, and nlohmann-json's headers and package file where the target's
# search finds them (the toolchain searches only its own roots).
if [ ! -f "$prefix/lib/libgtest.a" ]; then
  cmake -S /usr/src/googletest -B "$root/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$root/googletest" -j"$jobs" >/dev/null
  cmake --install "$root/googletest" >/dev/null
fi
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

cmake -S . -B "$root/liftconv" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DLIFTCONV_WERROR="${LIFTCONV_WERROR:-ON}" \
  -DLIFTCONV_BUILD_GUI=OFF -DLIFTCONV_BUILD_BENCH=OFF -DLIFTCONV_WEB_PAGE="$web_page" >/dev/null
suites=(core rig curve card settings plot run names files cli)
cmake --build "$root/liftconv" -j"$jobs" --target liftconv "${suites[@]/%/_test}"
exe="$root/liftconv/cli/liftconv.exe"
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')
echo "liftconv.exe needs: $dlls"
for dll in $dlls; do
  case "${dll,,}" in
    kernel32.dll | msvcrt.dll | shell32.dll) ;;
    *) echo "liftconv.exe needs $dll, which Windows does not have of its own"; exit 1 ;;
  esac
done

# The Linux program to hold it against.
linux="$linux_build/cli/liftconv"
if [ ! -x "$linux" ]; then
  linux_build="$root/linux"
  cmake -S . -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFTCONV_BUILD_GUI=OFF \
    -DLIFTCONV_WERROR="${LIFTCONV_WERROR:-ON}" \
    -DLIFTCONV_BUILD_TESTS=OFF -DLIFTCONV_BUILD_BENCH=OFF >/dev/null
  cmake --build "$linux_build" -j"$jobs" --target liftconv
  linux="$linux_build/cli/liftconv"
fi
linux="$(cd "$(dirname "$linux")" && pwd)/$(basename "$linux")"

# A fresh wine prefix, removed at the end with everything else the stage made.
scratch=$(mktemp -d)
export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
wineboot -i >/dev/null 2>&1
wineserver -w

passed=0
failed=0
check() {  # check TITLE COMMAND...: runs it, counts it, and says how it went
  local check_title=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $check_title"
  else
    failed=$((failed + 1))
    echo "FAILED: $check_title"
  fi
}

echo "== The suites under wine == ($((SECONDS - started)) s)"
run_suite() {
  local log="$scratch/$1.log"
  if wine "$root/liftconv/tests/$1/$1_test.exe" --gtest_brief=1 >"$log" 2>&1; then
    grep -E '^\[  (PASSED|SKIPPED) ' "$log" | tr '\n' ' '
    grep -A1 ' Skipped$' "$log" | grep -v -e ' Skipped$' -e '^--' | sed 's/^/  skipped: /' || true
    echo
  else
    cat "$log"
    return 1
  fi
}
for suite in "${suites[@]}"; do
  check "${suite}_test" run_suite "$suite"
done

echo "== The sample == ($((SECONDS - started)) s)"
sample_matches() {
  local folder="$scratch/sample"
  mkdir -p "$folder"
  cp examples/cam1.txt "$folder/"
  (cd "$folder" && wine "$exe" cam1.txt) || return 1
  for suffix in OPN CLS S96; do
    cmp "examples/cam1.$suffix" "$folder/cam1.$suffix" || return 1
  done
}
check "the sample's three tables are byte-identical" sample_matches

echo "== Unicode names, a wildcard and a long path == ($((SECONDS - started)) s)"
unicode_batch() {
  local folder="$scratch/unicode"
  mkdir -p "$folder/out"
  local name
  for name in "Köln" "東京" "Ελλάδα"; do cp examples/cam1.txt "$folder/$name.txt"; done
  # Quoted, so that the program itself expands it, as it must under cmd.
  (cd "$folder" && wine "$exe" --output-dir out '*.txt') >"$scratch/unicode.out" || return 1
  cat "$scratch/unicode.out"
  for name in "Köln" "東京" "Ελλάδα"; do
    grep -qF "$name.txt: 271 values" "$scratch/unicode.out" || return 1
    for suffix in OPN CLS S96; do
      cmp "examples/cam1.$suffix" "$folder/out/$name.$suffix" || return 1
    done
  done
}
check "a batch of Unicode names given as *.txt" unicode_batch

long_path() {
  local folder="$scratch/long" part
  for part in 1 2 3; do folder="$folder/$part$(printf -- '-long-folder%.0s' {1..8})"; done
  mkdir -p "$folder"
  cp examples/cam1.txt "$folder/東京.txt"
  local windows="Z:${folder//\//\\}\\東京.txt"
  echo "path of ${#windows} characters"
  [ "${#windows}" -gt 260 ] || return 1
  wine "$exe" "$windows" || return 1
  for suffix in OPN CLS S96; do
    cmp "examples/cam1.$suffix" "$folder/東京.$suffix" || return 1
  done
}
check "a file whose path is over 260 characters" long_path

echo "== Linux and Windows on $random_files seeded random lift files == ($((SECONDS - started)) s)"
# Lift files of every kind a user makes or breaks: rising and falling curves, CR LF, spaces,
# exponents, values past the double range, lines that are not numbers, no peak at all.
python3 - "$scratch/random" "$random_files" <<'PY'
import os, random, sys
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(folder)
rng = random.Random(20261217)
def value(x, symbol, broken):
    kind = rng.random()
    if broken and kind < 0.02: return rng.choice(["abc", "1" + symbol + "2" + symbol + "3", "", " ", "--1", "1e99999", "0x10"])
    if kind < 0.05: return ("%.3e" % x).replace(".", symbol)
    text = ("%." + str(rng.randint(0, 17)) + "f") % x
    if rng.random() < 0.05: text = " " + text + " "
    return text.replace(".", symbol)
for i in range(count):
    symbol = "." if i % 2 == 0 else ","
    n = rng.randint(1, 600)
    peak = rng.uniform(-1, 20) * 10 ** rng.randint(-3, 3)
    top = rng.randint(0, n - 1)
    broken = rng.random() < 0.2  # a fifth of the files hold lines that are not numbers
    values = []
    for k in range(n):
        shape = 1 - abs(k - top) / max(top, n - 1 - top, 1)
        values.append(value(peak * shape + rng.uniform(-0.01, 0.01), symbol, broken))
    ending = "\r\n" if rng.random() < 0.5 else "\n"
    with open(os.path.join(folder, "r%03d%s.txt" % (i, "c" if symbol == "," else "d")), "w", newline="") as f:
        f.write(ending.join(values) + (ending if rng.random() < 0.8 else ""))
PY
# Runs both programs on the same files, named as a user names them, in folders of their own; the
# outputs, the standard streams and the exit status must agree byte for byte.
#   same_on_both NAME GLOB WINE_ENVIRONMENT "LINUX_OPTIONS" "WINDOWS_OPTIONS"
same_on_both() {
  local name=$1 glob=$2 environment=$3
  local -a linux_options windows_options files
  read -r -a linux_options <<<"$4"
  read -r -a windows_options <<<"$5"
  local a="$scratch/$name-linux" b="$scratch/$name-windows"
  cp -r "$scratch/random" "$a"
  cp -r "$scratch/random" "$b"
  mapfile -t files < <(cd "$a" && compgen -G "$glob" | sort)
  local linux_status=0 windows_status=0
  (cd "$a" && LC_ALL=C "$linux" "${linux_options[@]}" "${files[@]}" \
    >"$scratch/$name-linux.out" 2>"$scratch/$name-linux.err") || linux_status=$?
  (cd "$b" && env "$environment" wine "$exe" "${windows_options[@]}" "${files[@]}" \
    >"$scratch/$name-windows.out" 2>"$scratch/$name-windows.err") || windows_status=$?
  echo "$name: ${#files[@]} files, exit $linux_status on Linux and $windows_status on Windows," \
    "$(wc -l <"$scratch/$name-linux.err") lines on standard error," \
    "$(find "$a" -name '*.S96' | wc -l) converted"
  [ "$linux_status" -eq "$windows_status" ] &&
    cmp "$scratch/$name-linux.out" "$scratch/$name-windows.out" &&
    cmp "$scratch/$name-linux.err" "$scratch/$name-windows.err" &&
    diff -r "$a" "$b"
}
check "point files, --decimal-symbol ." same_on_both point '*d.txt' LC_ALL=C \
  "--decimal-symbol ." "--decimal-symbol ."
check "comma files, --decimal-symbol ," same_on_both comma '*c.txt' LC_ALL=C \
  "--decimal-symbol ," "--decimal-symbol ,"
# Windows takes the symbol from the user's locale (GetLocaleInfoEx), which wine derives from
# LC_ALL; the Linux run is told the same symbol.
check "comma files, the symbol of a German locale" same_on_both locale '*c.txt' \
  LC_ALL=de_DE.UTF-8 "--decimal-symbol ," ""
check "every file, --check --json" same_on_both json '*.txt' LC_ALL=C "--check --json" \
  "--check --json"

echo "== The ZIP package, and its README followed under wine's cmd == ($((SECONDS - started)) s)"
zip_package() {
  local zip="$root/liftconv/liftconv-1.0.0.2-win64.zip" unpacked="$scratch/Tools"
  rm -f "$zip"
  (cd "$root/liftconv" && cpack -G ZIP >/dev/null) || return 1
  unzip -l "$zip"
  mkdir -p "$unpacked"
  unzip -q "$zip" -d "$unpacked"
  local top="$unpacked/liftconv-1.0.0.2-win64"
  for file in liftconv.exe liftconv.html README.txt LICENSE.txt examples/cam1.txt; do
    [ -f "$top/$file" ] || { echo "the package lacks $file"; return 1; }
  done
  cmp "$web_page" "$top/liftconv.html" || return 1
  grep -q 'double-click `liftconv.html`' "$top/README.txt" ||
    { echo "README.txt does not say to double-click the page"; return 1; }
  # The window as a Windows user opens it: the page from the unpacked folder, the sample picked.
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 NODE_PATH=build-web/web/npm/node_modules timeout 300 \
    node tests/web/ZipPageTest.js "$top/liftconv.html" "$top/examples/cam1.txt" examples ||
    return 1
  mv "$top" "$unpacked/liftconv"
  # The README's steps for cmd, as written: PATH for this window, then the batch.
  local folder="Z:${unpacked//\//\\}\\liftconv"
  local steps="set PATH=%PATH%;$folder&& cd $folder\\examples&& mkdir out&&"
  steps+=" liftconv --output-dir out *.txt"
  (cd "$scratch" && wine cmd /c "$steps") >"$scratch/readme.out" || return 1
  cat "$scratch/readme.out"
  grep -qxF "$(sed -n '/^cam1.txt: 271 values/p' README.md)" <(tr -d '\r' <"$scratch/readme.out") ||
    { echo "the README shows another line"; return 1; }
  for suffix in OPN CLS S96; do
    cmp "examples/cam1.$suffix" "$unpacked/liftconv/examples/out/cam1.$suffix" || return 1
  done
}
check "liftconv-1.0.0.2-win64.zip, and the README's batch from cmd" zip_package

echo "windows stage: $((SECONDS - started)) s"
echo "windows checks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
