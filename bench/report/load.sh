#!/usr/bin/env bash
# The batch page of a large batch: FILES lobes of 720 lines (bench/cli/make_data.py) checked with
# --report, and again held against the first as the master (--reference); and FILES noisy lobes
# as a rig measures them, two a file (bench/report/make_noisy.py: FILES / 2 whole turns of 720
# lines with noise of 0.001), held against the first with --max-deviation 0.01. Each page is
# opened five times in headless Chromium (ReportLoadBench.js). Prints each page's size and the
# medians of its load time and of the time to the first frame after it (targets for 1,000
# lobes: with the master under 10 MB and 1.5 s; noisy within 6 MiB and 0.8 s).
# Usage: bench/report/load.sh [BUILD] [FILES]   (BUILD holds cli/liftconv; default build, 1000)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
files=${2:-1000}
[ -x "$build/cli/liftconv" ] || { echo "load: build $build/cli/liftconv first"; exit 1; }
source scripts/lib/packages.sh
source scripts/lib/npm.sh
liftconv_install_missing chromium fonts-dejavu-core python3
liftconv_npm_packages "$build/npm"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 bench/cli/make_data.py "$data" "$files" 0
python3 bench/report/make_noisy.py "$data/noisy" $((files / 2))
program=$(realpath "$build/cli/liftconv")
# Exit 1 tells of warnings (the lobes' long S96 tables); the pages are written all the same.
report() {
  local folder=$1 status=0
  shift
  (cd "$data/$folder" && "$program" --check -q "$@" cam*.txt) || status=$?
  [ "$status" -le 1 ] || { echo "load: liftconv exited $status"; exit 1; }
}
report batch --report ../plain.html
report batch --reference cam0000.txt --report ../reference.html
report noisy --reference cam0000.txt --max-deviation 0.01 --report ../noisy.html

for page in plain reference noisy; do
  NODE_PATH="$build/npm/node_modules" node bench/report/ReportLoadBench.js "$data/$page.html" 5 \
    >"$data/$page.json"
  node - "$page" "$data/$page.json" <<'SCRIPT'
const fs = require('fs');
const result = JSON.parse(fs.readFileSync(process.argv[3]));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const label = { plain: '--report', reference: '--report --reference',
                noisy: 'noisy, --max-deviation' }[process.argv[2]];
console.log(`${label.padEnd(22)} ${(result.bytes / 1e6).toFixed(1)} MB ` +
            `(${(result.bytes / 1048576).toFixed(2)} MiB), load ${median(result.load_ms)} ms, ` +
            `first frame ${median(result.frame_ms)} ms (medians of ${result.load_ms.length})`);
SCRIPT
done
