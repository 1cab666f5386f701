#!/usr/bin/env bash
# The batch report in a real browser: converts a small batch (good curves, one with warnings, one
# long one, one bad file) with --check --report, opens the page in headless Chromium,
# checks from the rendered DOM that it holds one plot per converted file and the bad file's error
# line, and saves screenshots of the page and of one plot in BUILD/report-test/. axe-core and the
# Nu HTML Checker (npm, pinned by web/package-lock.json, in BUILD/npm; Java from Debian) check the
# page, one of the same batch held against a master, one with motion too, a cam card's page, and
# a batch of 120 files, whose plots are set in as they come near the window
# (tests/report/LargeBatchTest.js); at 200% and 400% zoom none scrolls sideways
# (tests/report/ReflowTest.js).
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
# A copy of PAGE with SCRIPT (the test's own) run at the end of its body: the copy's policy lets
# it run by its hash, as the page's own script runs, and nothing else changes.
#   with_test_script PAGE SCRIPT [head]   (head: run it first, before the page is read)
with_test_script() {
  python3 - "$@" <<'PY'
import base64, hashlib, re, sys
page = open(sys.argv[1], encoding='utf-8').read()
script = sys.argv[2]
source = "'sha256-%s'" % base64.b64encode(hashlib.sha256(script.encode()).digest()).decode()
policy = re.search(r'<meta http-equiv="Content-Security-Policy" content="[^"]*">', page)
if not policy or "script-src" not in policy.group(0):
    sys.exit("report-test: the page has no policy with script-src")
element = "<script>" + script + "</script>"
meta = policy.group(0).replace("script-src", "script-src " + source, 1)
if len(sys.argv) > 3 and sys.argv[3] == "head":
    meta += element
else:
    page = page.replace("</body>", element + "</body>", 1)
sys.stdout.write(page.replace(policy.group(0), meta, 1))
PY
}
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
  with_test_script "$out/batch.html" \
    "for (var i = 0; i < $clicks; i++) document.querySelectorAll('table.files th')[1].click();" >"$copy"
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
with_test_script "$hostile/page.html" "$(cat "$hostile/click.js")" >"$hostile/clicked.html"
timeout 120 "${browser[@]}" --dump-dom "file://$(realpath "$hostile/clicked.html")" \
  >"$hostile/clicked.dom" 2>>"$out/chromium.log"
body=$(grep -o '<body[^>]*>' "$hostile/clicked.dom")
case $body in *data-dialog=*) fail "a click opened a dialog: $body" ;; esac
case $body in *'data-url="file:"'*) ;; *) fail "the page left its file: $body" ;; esac
case $body in *'data-bad=""'*) ;; *) fail "links that run script or miss their file: $body" ;; esac
case $body in *'data-clicked="25"'*) ;; *) fail "expected 25 links clicked: $body" ;; esac
case $body in *'data-ascending-last="./low.txt"'*) ;; *) fail "an unreached height did not sort last: $body" ;; esac

# The page's Content-Security-Policy. Its hashes are those of its own inline scripts and styles,
# hashed here from the page as written, and it allows nothing else. A batch whose file names and
# lines hold markup shows them as text, and the policy refuses nothing on that page as written;
# a script, an inline handler and a fetch added at run time are refused.
check_policy() {
python3 - "$1" <<'PY' || fail "the policy does not match the page $1"
import base64, hashlib, re, sys
page = open(sys.argv[1], encoding='utf-8').read()
meta = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', page)
assert meta and meta.start() < page.index('<style'), 'no policy before the style'
policy = {d.split()[0]: d.split()[1:] for d in meta.group(1).split(';') if d.strip()}
def hashes(element):
    texts = re.findall(r'<%s\b[^>]*>(.*?)</%s>' % (element, element), page, re.S)
    return ["'sha256-%s'" % base64.b64encode(hashlib.sha256(t.encode()).digest()).decode()
            for t in texts]
want = {'default-src': ["'none'"], 'script-src': hashes('script'), 'style-src': hashes('style'),
        'form-action': ["'none'"], 'base-uri': ["'none'"]}
assert want['script-src'] and want['style-src'], 'the page has no script or no style'
if policy != want:
    sys.exit('report-test: policy %s\n  expected %s' % (policy, want))
PY
}
check_policy "$out/batch.html"
markup="$out/markup"
mkdir -p "$markup"
for name in '<img src=x onerror=alert(1)>' '<svg onload=alert(2)>'; do
  printf '0\n2\n3\n1\n0\n' >"$markup/$name.txt"
done
printf '0\n<script>alert(3)</script>\n0\n' >"$markup/lines.txt"
(cd "$markup" && "$program" -q --check --report page.html ./*.txt >/dev/null 2>&1) || [ $? -eq 1 ] ||
  fail "the batch of markup names did not run"
cat >"$markup/probe.js" <<'JS'
var refused = [], running = [];
document.addEventListener('securitypolicyviolation', function (e) { refused.push(e.effectiveDirective); });
window.alert = function (what) { running.push('alert ' + what); };
window.ran = function (what) { running.push(what); };
document.addEventListener('DOMContentLoaded', function () {
  var body = document.body;
  body.dataset.refusedAsWritten = refused.join(' ');
  body.dataset.elements = document.querySelectorAll('img, [onerror], [onload]').length;
  var script = document.createElement('script');
  script.textContent = "window.ran('script')";
  body.append(script);
  body.insertAdjacentHTML('beforeend', '<img src="x" onerror="window.ran(\'onerror\')">' +
                                       '<button id="injected" onclick="window.ran(\'onclick\')">x</button>');
  document.getElementById('injected').click();
  fetch('https://example.com/report').then(function () { return 'sent'; }, function () { return 'refused'; })
    .then(function (outcome) {
      setTimeout(function () {
        body.dataset.fetch = outcome;
        body.dataset.ran = running.join(' ');
        body.dataset.refused = refused.filter(function (d, i) { return refused.indexOf(d) === i; }).sort().join(' ');
      }, 300);
    });
});
JS
with_test_script "$markup/page.html" "$(cat "$markup/probe.js")" head >"$markup/probed.html"
timeout 120 "${browser[@]}" --virtual-time-budget=5000 --dump-dom "file://$(realpath "$markup/probed.html")" \
  >"$markup/probed.dom" 2>>"$out/chromium.log"
body=$(grep -o '<body[^>]*>' "$markup/probed.dom")
case $body in *'data-refused-as-written="" data-elements="0"'*) ;; *) fail "markup from the files became elements, or was refused: $body" ;; esac
case $body in *'data-fetch="refused"'*) ;; *) fail "a fetch left the page: $body" ;; esac
case $body in *'data-ran=""'*) ;; *) fail "an added script or handler ran: $body" ;; esac
case $body in *'data-refused="connect-src img-src script-src-attr script-src-elem"'*) ;; *) fail "not refused by the policy: $body" ;; esac
for text in '&lt;img src=x onerror=alert(1)&gt;.txt' '&lt;svg onload=alert(2)&gt;.txt' \
  "lines.txt:2: '&lt;script&gt;alert(3)&lt;/script&gt;' is not a valid floating point value"; do
  grep -qF "$text" "$markup/probed.dom" || fail "not shown as text: $text"
done

# Outside checkers: accessibility (WCAG 2.1 A and AA) and the HTML itself.
"$liftconv" --check -q --reference "$out/cam1.txt" --report "$out/reference.html" \
  "$out/cam1.txt" "$out/warned.txt" "$out/bad.txt" 2>/dev/null || true
[ -s "$out/reference.html" ] || fail "no page held against a master"
# The widest table: every figure's column, with motion and a master.
"$liftconv" --check -q --motion --checking-height 1 --degrees-per-line 0.5 \
  --reference "$out/cam1.txt" --max-deviation 0.01 --report "$out/motion.html" \
  "$out/cam1.txt" "$out/warned.txt" "$out/long.txt" "$out/bad.txt" 2>/dev/null || true
[ -s "$out/motion.html" ] || fail "no page with motion and a master"

# A cam card's page: the card's table and both its drawings at its head, the one export's own
# plot below, under the same policy and checkers as every page.
"$liftconv" --card --columns 1,2,3 --checking-height 1.27 --rocker-ratio 1.5 --plot \
  -o "$out/card" --report "$out/card.html" examples/pair.csv >"$out/card.log" 2>&1 ||
  fail "the card's page was not written: $(cat "$out/card.log")"
timeout 120 "${browser[@]}" --dump-dom "file://$(realpath "$out/card.html")" >"$out/card.dom" \
  2>>"$out/chromium.log"
timeout 120 "${browser[@]}" --window-size=1200,1600 --screenshot="$out/card.png" \
  "file://$(realpath "$out/card.html")" >>"$out/chromium.log" 2>&1
card=$(sed -n '/<section class="card" id="card">/,/<\/section>/p' "$out/card.dom")
[ "$(grep -o '<svg ' <<<"$card" | wc -l)" -eq 1 ] || fail "the card's section holds no one drawing"
grep -q '<th scope="row">opens at 1.27</th>' <<<"$card" || fail "the card's table is not on its page"
[ "$(grep -o '<svg ' "$out/card.dom" | wc -l)" -eq 2 ] || fail "expected the card's and the export's plots"
check_policy "$out/card.html"

# A large batch: its plots held as text and set in as they come near the window.
large="$out/large"
mkdir -p "$large"
for i in $(seq -w 1 120); do cp examples/cam1.txt "$large/cam$i.txt"; done
(cd "$large" && "$program" --check -q --reference cam001.txt --report page.html cam*.txt) ||
  [ $? -eq 1 ] || fail "the large batch did not convert"
NODE_PATH="$build/npm/node_modules" timeout 300 node tests/report/LargeBatchTest.js \
  "$large/page.html" 120
NODE_PATH="$build/npm/node_modules" timeout 300 node tests/report/ReportCheckers.js \
  "$out/batch.html" "$out/reference.html" "$out/motion.html" "$out/card.html" "$large/page.html"
# At 200% and 400% zoom nothing scrolls sideways (a wide table scrolls in its own box).
NODE_PATH="$build/npm/node_modules" timeout 300 node tests/report/ReflowTest.js \
  "$out/motion.html" "$out/batch.html" "$out/reference.html" "$out/card.html" "$large/page.html"

for png in report.png cam1-plot.png card.png motion-200.png; do
  [ -s "$out/$png" ] || fail "no screenshot $out/$png"
done
echo "report-test: 3 plots, the failure, a sortable table, 25 hostile links clicked safely, the policy enforced, the card's page, no sideways scroll at 200%; screenshots $out/report.png, $out/cam1-plot.png, $out/card.png, $out/motion-200.png"
