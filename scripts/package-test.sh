#!/usr/bin/env bash
# The install road, end to end: builds the two Debian packages from a build of their own (with
# Debian's hardening flags), checks the desktop files and manual pages, runs lintian, installs
# the packages with apt-get, converts the installed sample with the installed liftconv and
# compares the bytes with examples/, starts the installed liftconv-gui on the sample without a
# screen, and removes the packages again. Installs the tools it uses first.
# With the page built (scripts/build-web.sh, or LIFTCONV_WEB_PAGE naming it), liftconv-gui
# carries it as /usr/share/liftconv/liftconv.html and the checks cover it too.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/lib/packages.sh
liftconv_install_missing dpkg-dev lintian desktop-file-utils appstream man-db file

build=build-package
web_page=${LIFTCONV_WEB_PAGE:-}
[ -n "$web_page" ] || [ ! -f build-web/web/liftconv.html ] || web_page=$PWD/build-web/web/liftconv.html
jobs=$(nproc 2>/dev/null || echo 2)
# Debian's build flags with every hardening feature (bind-now included), as lintian checks them;
# warnings are errors here as in every test build (LIFTCONV_WERROR=OFF to try a newer compiler).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Given as cache values, not through the environment, so that a build folder made before takes
# them too.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DLIFTCONV_BUILD_TESTS=OFF -DLIFTCONV_BUILD_BENCH=OFF -DLIFTCONV_WERROR="${LIFTCONV_WERROR:-ON}" \
  -DLIFTCONV_WEB_PAGE="$web_page" >/dev/null
cmake --build "$build" -j"$jobs" --target liftconv liftconv-gui liftconv_desktop_files
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
cli_deb=$(ls "$build"/liftconv_*.deb)
gui_deb=$(ls "$build"/liftconv-gui_*.deb)
echo "Built $cli_deb and $gui_deb"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

echo "== Desktop entry, metadata, manual pages =="
desktop-file-validate desktop/io.github.liftconv.Liftconv.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net desktop/io.github.liftconv.Liftconv.metainfo.xml ||
  fail "appstreamcli validate"

echo "== Package fields =="
for deb in "$cli_deb" "$gui_deb"; do
  dpkg-deb --field "$deb" Package Version Section Depends
  [ "$(dpkg-deb --field "$deb" Version)" = 1.0.0.2 ] || fail "$deb: version"
  [ -n "$(dpkg-deb --field "$deb" Depends)" ] || fail "$deb: no Depends from dpkg-shlibdeps"
done
if dpkg-deb --field "$cli_deb" Depends | grep -qi qt; then fail "liftconv depends on Qt"; fi

echo "== lintian =="
# Informational tags are shown; an error or a warning fails the check.
lintian --fail-on error,warning --info --display-info "$cli_deb" "$gui_deb" ||
  fail "lintian reports errors or warnings"

echo "== Install =="
remove_packages() {
  liftconv_apt_get purge -y liftconv liftconv-gui >/dev/null 2>&1 || true
}
trap remove_packages EXIT
liftconv_apt_get install -y "./$cli_deb" "./$gui_deb" >/dev/null

for file in /usr/bin/liftconv /usr/bin/liftconv-gui \
    /usr/share/applications/io.github.liftconv.Liftconv.desktop \
    /usr/share/metainfo/io.github.liftconv.Liftconv.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/io.github.liftconv.Liftconv.svg \
    /usr/share/icons/hicolor/16x16/apps/io.github.liftconv.Liftconv.png \
    /usr/share/icons/hicolor/256x256/apps/io.github.liftconv.Liftconv.png \
    /usr/share/bash-completion/completions/liftconv \
    /usr/share/doc/liftconv/examples/cam1.txt /usr/share/doc/liftconv-gui/examples/cam1.txt; do
  [ -e "$file" ] || fail "not installed: $file"
done
if [ -n "$web_page" ]; then
  cmp -s "$web_page" /usr/share/liftconv/liftconv.html ||
    fail "the page is not installed as /usr/share/liftconv/liftconv.html"
  dpkg -S /usr/share/liftconv/liftconv.html | grep -q '^liftconv-gui:' ||
    fail "the page is not in liftconv-gui"
fi
# Each package carries the licence.
for package in liftconv liftconv-gui; do
  cmp -s desktop/copyright "/usr/share/doc/$package/copyright" ||
    fail "$package: /usr/share/doc/$package/copyright is not desktop/copyright"
done
for page in liftconv liftconv-gui; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
  man -w "$page" >/dev/null || fail "man $page finds no page"
done

echo "== The installed liftconv on the installed sample =="
scratch=$(mktemp -d)
trap 'remove_packages; rm -rf "$scratch"' EXIT
/usr/bin/liftconv -o "$scratch/cam1" /usr/share/doc/liftconv/examples/cam1.txt
for suffix in OPN CLS S96; do
  cmp "$scratch/cam1.$suffix" "examples/cam1.$suffix" || fail "cam1.$suffix differs"
done

echo "== The installed liftconv-gui on the installed sample, offscreen =="
status=0
LIFTCONV_GUI_PICTURE="$scratch/window.png" QT_QPA_PLATFORM=offscreen \
  timeout 60 /usr/bin/liftconv-gui /usr/share/doc/liftconv-gui/examples/cam1.txt || status=$?
[ "$status" -eq 0 ] || fail "liftconv-gui ended with status $status"
file "$scratch/window.png" | grep -q 'PNG image data' ||
  fail "liftconv-gui drew no picture of its window: $(file "$scratch/window.png")"

echo "== Remove =="
remove_packages
for file in /usr/bin/liftconv /usr/bin/liftconv-gui; do
  [ ! -e "$file" ] || fail "still there after removal: $file"
done

if [ "$failures" -ne 0 ]; then
  echo "package checks: $failures failed"
  exit 1
fi
echo "package checks: all passed"
