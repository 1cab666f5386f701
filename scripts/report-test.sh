#!/usr/bin/env bash
# The batch report in a real browser: converts a small batch (good curves, one with warnings, one
# long one, one bad file) with --check --report, opens the page in headless Chromium,
# checks from the rendered DOM that it holds one plot per converted file and the bad file's error
# line, and saves screenshots of the page and of one plot in BUILD/report-test/.
# Usage: scripts/report-test.sh [BUILD]   (BUILD holds cli/liftconv; default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
liftconv="$build/cli/liftconv"
[ -x "$liftconv" ] || { echo "report-test: $liftconv is not built"; exit 1; }

source scripts/lib/packages.sh
liftconv_install_missing chromium fonts-dejavu-core

out="$build/report-test"
rm -rf "$out"
mkdir -p "$out"
cp examples/cam1.txt "$out/cam1.txt"
# A curve that starts off zero and rises again after its peak.
printf '0.1\n1\n3\n2\n2.5\n0\n' >"$out/warned.txt"
# 20,000 lines, the peak far beyond line 180: a long S96 table.
awk 'BEGIN { for (i = 0; i < 20000; i++) printf "%.4f\n", 8 * sin(3.14159265 * i / 19999) ^ 2 }' \
  >"$out/long.txt"
printf '0\n1\n1,5\n0\n' >"$out/bad.txt"

status=0
"$liftconv" --check --checking-height 1 --degrees-per-line 0.5 --report "$out/batch.html" \
  "$out/cam1.txt" "$out/warned.txt" "$out/long.txt" "$out/bad.txt" >"$out/check.log" 2>&1 ||
  status=$?
[ "$status" -eq 1 ] || { cat "$out/check.log"; echo "report-test: expected exit 1, got $status"; exit 1; }
"$liftconv" -q --plot -o "$out/cam1-plot" "$out/cam1.txt"

browser=(chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run
  --user-data-dir="$out/profile")
page="file://$(realpath "$out/batch.html")"
timeout 120 "${browser[@]}" --dump-dom "$page" >"$out/batch.dom" 2>"$out/chromium.log"
timeout 120 "${browser[@]}" --window-size=1200,3000 --screenshot="$out/report.png" "$page" \
  >>"$out/chromium.log" 2>&1
timeout 120 "${browser[@]}" --window-size=800,450 --screenshot="$out/cam1-plot.png" \
  "file://$(realpath "$out/cam1-plot.svg")" >>"$out/chromium.log" 2>&1

fail() { echo "report-test: $*"; exit 1; }
plots=$(grep -o '<svg ' "$out/batch.dom" | wc -l)
[ "$plots" -eq 3 ] || fail "expected 3 plots in the rendered page, found $plots"
rows=$(sed -n '/<tbody>/,/<\/tbody>/p' "$out/batch.dom" | grep -o '<tr>' | wc -l)
[ "$rows" -eq 3 ] || fail "expected 3 rows in the table, found $rows"
grep -q "bad.txt:3: '1,5' is not a valid floating point value" "$out/batch.dom" ||
  grep -q "bad.txt:3: &#39;1,5&#39; is not a valid floating point value" "$out/batch.dom" ||
  fail "the bad file's error line is not on the page"
grep -q 'line 1: the curve starts at 0.1000000000, not at zero lift' "$out/batch.dom" ||
  fail "the warning of warned.txt is not on the page"
# Sorting: a copy of the page that clicks the "values" header once (ascending), and one that
# clicks it twice (descending); the first row's file tells the order.
first_row_after_clicks() {
  local clicks=$1 copy="$out/sorted-$1.html"
  sed "s|</body>|<script>for (var i = 0; i < $clicks; i++) document.querySelectorAll('table.files th')[1].click();</script></body>|" \
    "$out/batch.html" >"$copy"
  timeout 120 "${browser[@]}" --dump-dom "file://$(realpath "$copy")" 2>>"$out/chromium.log" |
    sed -n '/<tbody>/,/<\/tbody>/p' | grep -o 'report-test/[a-z0-9]*\.txt' | head -n 1
}
[ "$(first_row_after_clicks 1)" = "report-test/warned.txt" ] || fail "values ascending: warned.txt (6) is not first"
[ "$(first_row_after_clicks 2)" = "report-test/long.txt" ] || fail "values descending: long.txt (20000) is not first"
for png in report.png cam1-plot.png; do
  [ -s "$out/$png" ] || fail "no screenshot $out/$png"
done
echo "report-test: 3 plots, the failure and a sortable table on the page; screenshots $out/report.png, $out/cam1-plot.png"
