#!/usr/bin/env bash
# The page against the native program on the million-line benchmark file (bench/cli/make_data.py):
# the same work (bytes to pane text, conversion, figures, plot) in memory, natively by web_bench
# and in headless Chromium by the page's engine in its worker. Prints the medians of five runs
# each and their ratio (target: the page, pick to finished, within 2 times the native time).
# Usage: bench/web/compare.sh [BUILD]   (BUILD: a Release build with web_bench; default build-rel)
# The page is built first (scripts/build-web.sh) when build-web/ lacks it.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-rel}
[ -x "$build/bench/web/web_bench" ] || { echo "compare: build $build/bench/web/web_bench first"; exit 1; }
[ -f build-web/web/liftconv.html ] || scripts/build-web.sh

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 bench/cli/make_data.py "$data" 0 1000000
file="$data/large/large.txt"

"$build/bench/web/web_bench" "$file" --benchmark_out="$data/native.json" \
  --benchmark_out_format=json >/dev/null
NODE_PATH=build-web/web/npm/node_modules node bench/web/PageBench.js build-web/web/liftconv.html \
  "$file" 5 >"$data/page.json"

node - "$data/native.json" "$data/page.json" <<'SCRIPT'
const fs = require('fs');
const native = JSON.parse(fs.readFileSync(process.argv[2]));
const page = JSON.parse(fs.readFileSync(process.argv[3]));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const nativeMs = native.benchmarks.find((b) => b.aggregate_name === 'median').real_time;
const engineMs = median(page.engine_ms), pageMs = median(page.page_ms);
console.log(`native, in memory:          ${nativeMs.toFixed(0)} ms`);
console.log(`page engine, in the worker: ${engineMs.toFixed(0)} ms (${(engineMs / nativeMs).toFixed(2)}x native)`);
console.log(`page, pick to finished:     ${pageMs.toFixed(0)} ms (${(pageMs / nativeMs).toFixed(2)}x native)`);
SCRIPT
