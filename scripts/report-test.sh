#!/usr/bin/env bash
# The batch report in a real browser: converts a small batch (good curves, one with warnings, one
# long one, one bad file) with --check --report, opens the page in headless Chromium,
# checks from the rendered DOM that it holds one plot per converted file and the bad file's error
# line, and saves screenshots of the page and of one plot in BUILD/report-test/. axe-core and the
# Nu HTML Checker (npm, pinned by web/package-lock.json, in BUILD/npm; Java from Debian) check the
# page, one of the same batch held against a master, and a batch of 120 files, whose plots are
# set in as they come near the window (tests/report/LargeBatchTest.js).
# Usage: scripts/report-test.sh [BUILD]   (BUILD holds cli/liftconv; default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
liftconv="$build/cli/liftconv"
[ -x "$liftconv" ] || { echo "report-test: $liftconv is not built"; exit 1; }

source scripts/lib/packages.sh
source scripts/lib/npm.sh
liftconv_install_missing chromium fonts-dejavu-core default-jre-headless
liftconv_npm_packages "$build/npm"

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

# Hostile names: every link of the page is clicked, and none may run script or leave the files
# it names. Each output link must reach the file of its row's name with its own suffix, whatever
# the name holds ("a&amp.txt" -> "a&amp.OPN"). A curve that never reaches the checking height
# must sort after every number, not as 0.
hostile="$out/hostile"
mkdir -p "$hostile"
for name in 'javascript:alert(1)' 'a&amp' "it's <b>" ok; do
  printf '0\n2\n3\n1\n0\n' >"$hostile/$name.txt"
done
printf '0\n0.5\n0\n' >"$hostile/low.txt"
program=$(realpath "$liftconv")
(cd "$hostile" && "$program" -q --plot --checking-height 1 --report page.html ./*.txt) ||
  fail "the hostile batch did not convert"
cat >"$hostile/click.js" <<'JS'
var body = document.body, bad = [], clicked = 0;
window.alert = window.confirm = window.prompt = function () { body.dataset.dialog = 'yes'; };
document.addEventListener('click', function (e) {
  var a = e.target.closest('a');
  if (!a) return;
  var url = new URL(a.href);
  if (url.protocol !== 'file:') { bad.push(a.getAttribute('href')); return; }  // let it run
  e.preventDefault();
  var kind = a.textContent;
  if (kind === 'OPN' || kind === 'CLS' || kind === 'S96' || kind === 'SVG') {
    var file = a.closest('tr').cells[0].textContent.replace(/^\.\//, '').replace(/\.txt$/, '');
    var want = file + '.' + (kind === 'SVG' ? 'svg' : kind);
    var path = decodeURIComponent(url.pathname);
    if (path.slice(-want.length - 1) !== '/' + want) bad.push(a.getAttribute('href'));
  }
});
document.querySelectorAll('a').forEach(function (a) { a.click(); clicked++; });
body.dataset.clicked = clicked;
body.dataset.bad = bad.join(' ');
body.dataset.url = location.protocol;
var lowLast = function () {
  var rows = document.querySelector('table.files').tBodies[0].rows;
  return rows[rows.length - 1].cells[0].textContent;
};
document.querySelectorAll('table.files th')[6].click();
body.dataset.ascendingLast = lowLast();
JS
{ sed 's|</body>||; s|</html>||' "$hostile/page.html"; printf '<script>'; cat "$hostile/click.js"
  printf '</script></body></html>\n'; } >"$hostile/clicked.html"
timeout 120 "${browser[@]}" --dump-dom "file://$(realpath "$hostile/clicked.html")" \
  >"$hostile/clicked.dom" 2>>"$out/chromium.log"
body=$(grep -o '<body[^>]*>' "$hostile/clicked.dom")
case $body in *data-dialog=*) fail "a click opened a dialog: $body" ;; esac
case $body in *'data-url="file:"'*) ;; *) fail "the page left its file: $body" ;; esac
case $body in *'data-bad=""'*) ;; *) fail "links that run script or miss their file: $body" ;; esac
case $body in *'data-clicked="25"'*) ;; *) fail "expected 25 links clicked: $body" ;; esac
case $body in *'data-ascending-last="./low.txt"'*) ;; *) fail "an unreached height did not sort last: $body" ;; esac

# Outside checkers: accessibility (WCAG 2.1 A and AA) and the HTML itself.
"$liftconv" --check -q --reference "$out/cam1.txt" --report "$out/reference.html" \
  "$out/cam1.txt" "$out/warned.txt" "$out/bad.txt" 2>/dev/null || true
[ -s "$out/reference.html" ] || fail "no page held against a master"

# A large batch: its plots held as text and set in as they come near the window.
large="$out/large"
mkdir -p "$large"
for i in $(seq -w 1 120); do cp examples/cam1.txt "$large/cam$i.txt"; done
(cd "$large" && "$program" --check -q --reference cam001.txt --report page.html cam*.txt) ||
  [ $? -eq 1 ] || fail "the large batch did not convert"
NODE_PATH="$build/npm/node_modules" timeout 300 node tests/report/LargeBatchTest.js \
  "$large/page.html" 120
NODE_PATH="$build/npm/node_modules" timeout 300 node tests/report/ReportCheckers.js \
  "$out/batch.html" "$out/reference.html" "$large/page.html"

for png in report.png cam1-plot.png; do
  [ -s "$out/$png" ] || fail "no screenshot $out/$png"
done
echo "report-test: 3 plots, the failure, a sortable table, 25 hostile links clicked safely; screenshots $out/report.png, $out/cam1-plot.png"
