#!/usr/bin/env bash
# Rig files, whole processes timed by hyperfine:
#   columns: a 1,000,000-line file of angle TAB lift after a header against the one-column file
#            of its lift field (target: within 1.5 times its time);
#   resampled: the same pair, both resampled to one value a degree (the two-column file's angles
#            against the one-column file's degrees per line), which gives both the same tables:
#            so the fields' reading is timed, not the tables' writing (target: within 1.2 times);
#   turn:    the same file as one whole turn (0.00036 degrees a line), --columns 1,2 --resample 1
#            with and without --turn (target: under 5% more).
# Prints each ratio. Usage: bench/cli/rig_compare.sh [LIFTCONV] (default build-rel/cli/liftconv,
# a Release build). Scratch files go to a temporary folder (TMPDIR), removed at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
liftconv=$(realpath "${1:-$here/../../build-rel/cli/liftconv}")
lines=${LIFTCONV_BENCH_LINES:-1000000}
runs=${LIFTCONV_BENCH_RUNS:-10}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
python3 - "$lines" <<'PY'
import math, sys
lines = int(sys.argv[1])
step = 360 / lines
with open("one.txt", "w") as one, open("two.txt", "w") as two:
    two.write("Rig export\nAngle\tLift\n")
    for i in range(lines):
        angle = i * step
        x = ((angle + 40) % 360) / 240  # the rig started 40 degrees into the lobe
        lift = 0.0 if x > 1 else 5 * (1 - math.cos(2 * math.pi * x)) + ((i * 7919) % 13) * 1e-4
        one.write("%.4f\n" % lift)
        two.write("%.6f\t%.4f\n" % (angle, lift))
PY

median() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][int(sys.argv[2])]["median"])' "$@"; }
ratio() { python3 -c 'import sys; print("%.2f" % (float(sys.argv[1]) / float(sys.argv[2])))' "$1" "$2"; }

echo "== columns: $lines lines =="
hyperfine --warmup 1 --runs "$runs" --export-json columns.json \
  -n "one column" "$liftconv -q -o one one.txt" \
  -n "two columns" "$liftconv -q --columns 1,2 -o two two.txt"
o=$(median columns.json 0) t=$(median columns.json 1)
echo "two columns / one column: $(ratio "$t" "$o") (target: 1.5 or less)"

echo "== resampled: $lines lines, one value a degree from each =="
step=$(python3 -c "import sys; print(repr(360 / int(sys.argv[1])))" "$lines")
hyperfine --warmup 1 --runs "$runs" --export-json resampled.json \
  -n "one column, resampled" "$liftconv -q --degrees-per-line $step --resample 1 -o one1 one.txt" \
  -n "two columns, resampled" "$liftconv -q --columns 1,2 --resample 1 -o two1 two.txt"
for suffix in OPN CLS S96; do cmp -s "one1.$suffix" "two1.$suffix" || { echo "the $suffix tables differ"; exit 1; }; done
o=$(median resampled.json 0) t=$(median resampled.json 1)
echo "two columns / one column, resampled: $(ratio "$t" "$o") (target: 1.2 or less)"

echo "== turn: $lines lines, one whole turn =="
hyperfine --warmup 1 --runs "$runs" --export-json turn.json \
  -n "resampled" "$liftconv -q --columns 1,2 --resample 1 -o plain two.txt" \
  -n "resampled, --turn" "$liftconv -q --columns 1,2 --resample 1 --turn -o turn two.txt"
p=$(median turn.json 0) r=$(median turn.json 1)
echo "--turn / without: $(ratio "$r" "$p") (target: under 1.05)"
