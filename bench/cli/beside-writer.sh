#!/usr/bin/env bash
# One lobe's conversion while a big writer fills the same file system: liftconv waits only for its
# own bytes, so its time should stay near its quiet time however much the writer has in flight.
# Each of RUNS runs (default 5) times the conversion alone, then starts `dd` writing GB gigabytes
# (default 6) into the same folder, lets its dirty pages pile up, and times the conversion beside
# it; it prints the quiet median, the worst and the median beside the writer, and their ratio to
# the quiet median. The writer is killed and its file removed after each run and on any exit.
# Usage: bench/cli/beside-writer.sh [LIFTCONV] [FOLDER] (LIFTCONV default build-rel/cli/liftconv;
# FOLDER, on the file system to try, default a temporary folder under TMPDIR). Not a test: the
# figures depend on the disk.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
liftconv=$(realpath "${1:-$here/../../build-rel/cli/liftconv}")
runs=${LIFTCONV_BENCH_RUNS:-5}
gigabytes=${LIFTCONV_WRITER_GB:-6}
samples=${LIFTCONV_BENCH_SAMPLES:-9}  # conversions timed in each setting of each run

scratch=$(mktemp -d "${2:-${TMPDIR:-/tmp}}/beside-writer.XXXXXX")
writer=""
cleanup() {
  if [ -n "$writer" ]; then kill "$writer" 2>/dev/null || true; wait "$writer" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
cd "$scratch"
python3 "$here/make_data.py" . 1 1000 >/dev/null
lobe=batch/cam0000.txt
"$liftconv" -q "$lobe"  # its outputs exist, as in a user's folder that is converted again

# Milliseconds of each of N conversions, one per line.
times() {
  python3 - "$liftconv" "$lobe" "$1" <<'EOF'
import subprocess, sys, time
liftconv, lobe, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
for _ in range(n):
    start = time.perf_counter()
    subprocess.run([liftconv, "-q", lobe], check=True)
    print("%.2f" % ((time.perf_counter() - start) * 1000))
EOF
}
stats() { python3 -c 'import statistics,sys; v=[float(x) for x in sys.stdin]; print("%.2f %.2f" % (statistics.median(v), max(v)))'; }

echo "liftconv: $liftconv; folder: $scratch; writer: $gigabytes GB of dd"
printf "%-4s %12s %14s %15s %12s %12s\n" run "quiet (ms)" "beside median" "beside worst" "median/quiet" "worst/quiet"
for run in $(seq 1 "$runs"); do
  sync -f .
  read -r quiet _ < <(times "$samples" | stats)
  dd if=/dev/zero of=writer.bin bs=1M count=$((gigabytes * 1024)) status=none &
  writer=$!
  sleep 1  # the writer's dirty pages pile up
  read -r median worst < <(times "$samples" | stats)
  kill "$writer" 2>/dev/null || true
  wait "$writer" 2>/dev/null || true
  writer=""
  rm -f writer.bin
  python3 -c 'import sys; r, q, m, w = sys.argv[1:]; q, m, w = float(q), float(m), float(w); print("%-4s %12.2f %14.2f %15.2f %12.2f %12.2f" % (r, q, m, w, m / q, w / q))' \
    "$run" "$quiet" "$median" "$worst"
done
