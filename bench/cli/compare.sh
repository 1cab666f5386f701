#!/usr/bin/env bash
# liftconv side by side with what a user would otherwise run, whole processes timed by hyperfine:
#   batch: 1,000 files of 720 lines in one call, against `cp` of the same 3,000 outputs plus one
#          `sync -f`, and against the Python script convert.py (float(), "%.10f", no fsync);
#   large: one file of 1,000,000 lines, against `dd conv=fsync` writing the same bytes; and the
#          peak memory of liftconv on it (/usr/bin/time -v) against the outputs' size.
# The sides take turns: ROUNDS rounds (default 3) of RUNS runs of each; each round's ratio of the
# medians is printed, and the median of the rounds' ratios. Usage: bench/cli/compare.sh [LIFTCONV] (default build-rel/cli/liftconv, a
# Release build: cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
# --target liftconv). Scratch files go to a temporary folder (TMPDIR), removed at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
liftconv=$(realpath "${1:-$here/../../build-rel/cli/liftconv}")
files=${LIFTCONV_BENCH_FILES:-1000}
lines=${LIFTCONV_BENCH_LINES:-1000000}
runs=${LIFTCONV_BENCH_RUNS:-10}
rounds=${LIFTCONV_BENCH_ROUNDS:-3}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
python3 "$here/make_data.py" . "$files" "$lines"

# The outputs, once, for cp and dd to copy.
"$liftconv" -q batch/*.txt
mkdir -p copy/ref copy/out
cp batch/*.OPN batch/*.CLS batch/*.S96 copy/ref/
cat batch/*.txt >/dev/null
"$liftconv" -q large/large.txt
cat large/large.OPN large/large.CLS large/large.S96 >large.bytes
output_bytes=$(stat -c %s large.bytes)

median() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][int(sys.argv[2])]["median"])' "$@"; }
ratio() { python3 -c 'import sys; print("%.2f" % (float(sys.argv[1]) / float(sys.argv[2])))' "$1" "$2"; }

middle() { python3 -c 'import statistics,sys; print("%.2f" % statistics.median(float(x) for x in sys.argv[1:]))' "$@"; }
batch_copy=() batch_python=() large_dd=()
for round in $(seq 1 "$rounds"); do
  echo "== round $round: batch of $files files of 720 lines =="
  hyperfine --warmup 2 --runs "$runs" --export-json batch.json \
    -n liftconv "$liftconv -q batch/*.txt" \
    -n "cp + sync -f" "cp copy/ref/* copy/out/ && sync -f copy/out" \
    -n python "python3 $here/convert.py batch/*.txt"
  l=$(median batch.json 0) c=$(median batch.json 1) p=$(median batch.json 2)
  batch_copy+=("$(ratio "$l" "$c")") batch_python+=("$(ratio "$p" "$l")")

  echo "== round $round: one file of $lines lines, $output_bytes bytes of output =="
  hyperfine --warmup 2 --runs "$runs" --export-json large.json \
    -n liftconv "$liftconv -q large/large.txt" \
    -n "dd conv=fsync" "dd if=large.bytes of=large.copy bs=1M conv=fsync status=none"
  ll=$(median large.json 0) d=$(median large.json 1)
  large_dd+=("$(ratio "$ll" "$d")")
done

/usr/bin/time -v "$liftconv" -q large/large.txt 2>time.txt
peak_kib=$(sed -n 's/.*Maximum resident set size (kbytes): //p' time.txt)

echo
echo "== ratios (medians; each round's in brackets) =="
echo "batch: liftconv / (cp + sync -f)  = $(middle "${batch_copy[@]}")   [${batch_copy[*]}]   (target <= 1.1)"
echo "batch: python / liftconv          = $(middle "${batch_python[@]}")   [${batch_python[*]}]   (target >= 3)"
echo "large: liftconv / dd conv=fsync   = $(middle "${large_dd[@]}")   [${large_dd[*]}]   (target <= 2)"
echo "large: peak memory / output size  = $(ratio "$((peak_kib * 1024))" "$output_bytes")   (target <= 3; $((peak_kib / 1024)) MiB peak)"
