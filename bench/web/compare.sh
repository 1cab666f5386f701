#!/usr/bin/env bash
# The page against the native program on the million-line benchmark file (bench/cli/make_data.py):
# the same work (bytes to pane text, conversion, figures, plot) in memory, natively by web_bench
# and in headless Chromium by the page's engine in its worker. The two sides take turns, a few
# rounds of five runs each, so that a machine that slows down for a while slows both; prints the
# medians of all runs of each side and their ratio (target: the page, pick to finished, within
# 2 times the native time), and each round's. Both sides in their steady state: web_bench reports
# the mean of many runs, and the page's first conversion after it opens, while the browser still
# compiles the engine, is printed apart.
# Usage: bench/web/compare.sh [BUILD] [ROUNDS]   (BUILD: a Release build with web_bench; default
# build-rel. ROUNDS: default 3.) The page is built first (scripts/build-web.sh) when build-web/
# lacks it.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-rel}
rounds=${2:-3}
[ -x "$build/bench/web/web_bench" ] || { echo "compare: build $build/bench/web/web_bench first"; exit 1; }
[ -f build-web/web/liftconv.html ] || scripts/build-web.sh

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 bench/cli/make_data.py "$data" 0 1000000
file="$data/large/large.txt"

for round in $(seq 1 "$rounds"); do
  "$build/bench/web/web_bench" "$file" --benchmark_out="$data/native-$round.json" \
    --benchmark_out_format=json >/dev/null 2>&1
  NODE_PATH=build-web/web/npm/node_modules node bench/web/PageBench.js \
    build-web/web/liftconv.html "$file" 5 >"$data/page-$round.json"
done

node - "$data" "$rounds" <<'SCRIPT'
const fs = require('fs');
const path = require('path');
const [data, rounds] = [process.argv[2], Number(process.argv[3])];
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const native = [], engine = [], page = [], first = [];
for (let round = 1; round <= rounds; ++round) {
  const runs = JSON.parse(fs.readFileSync(path.join(data, `native-${round}.json`)))
      .benchmarks.filter((b) => b.run_type === 'iteration').map((b) => b.real_time);
  const pageRuns = JSON.parse(fs.readFileSync(path.join(data, `page-${round}.json`)));
  native.push(...runs);
  engine.push(...pageRuns.engine_ms);
  page.push(...pageRuns.page_ms);
  first.push(pageRuns.first_ms);
  console.log(`round ${round}: native ${median(runs).toFixed(0)} ms, page ` +
              `${median(pageRuns.page_ms).toFixed(0)} ms ` +
              `(${(median(pageRuns.page_ms) / median(runs)).toFixed(2)}x)`);
}
const nativeMs = median(native), engineMs = median(engine), pageMs = median(page);
console.log(`native, in memory:          ${nativeMs.toFixed(0)} ms`);
console.log(`page engine, in the worker: ${engineMs.toFixed(0)} ms (${(engineMs / nativeMs).toFixed(2)}x native)`);
console.log(`page, pick to finished:     ${pageMs.toFixed(0)} ms (${(pageMs / nativeMs).toFixed(2)}x native)`);
console.log(`page, first file after it opens: ${median(first).toFixed(0)} ms`);
SCRIPT
