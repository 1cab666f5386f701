#!/usr/bin/env python3
"""How often SIGKILL in the middle of a batch leaves a file's outputs mixed: a new .OPN beside an
old .CLS, say. A batch of FILES lobes of LINES lines each (default 40 of 100,000) is converted over
old outputs once to time it and keep the new tables; then KILLS times (default 200) the old
outputs are put back, the batch is started and killed with SIGKILL after a moment drawn evenly
from the run's length. Each output must then be the old table or the new one, whole; a kill is
counted as mixed when some file's outputs are not all old or all new. Prints the counts, the
share of mixed kills and the most temporaries one kill left.

Usage: bench/cli/kill-groups.py [LIFTCONV] (default build-rel/cli/liftconv). Scratch files go to
a temporary folder (TMPDIR), removed at the end. LIFTCONV_KILLS, LIFTCONV_KILL_FILES and
LIFTCONV_KILL_LINES change the counts; LIFTCONV_KILL_SEED the moments drawn."""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
liftconv = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(here, "..", "..", "build-rel", "cli", "liftconv"))
kills = int(os.environ.get("LIFTCONV_KILLS", "200"))
files = int(os.environ.get("LIFTCONV_KILL_FILES", "40"))
lines = int(os.environ.get("LIFTCONV_KILL_LINES", "100000"))
seed = int(os.environ.get("LIFTCONV_KILL_SEED", "1"))
suffixes = (".OPN", ".CLS", ".S96")


def lobe(n, shift):
    # A rise to one peak and a fall, a little different for each file.
    half = lines // 2
    return "".join("%.4f\n" % (8.0 - abs(i - half) * 8.0 / half + shift * 1e-4)
                   for i in range(lines))


def main():
    scratch = tempfile.mkdtemp()
    try:
        names = ["lobe%02d" % n for n in range(files)]
        for n, name in enumerate(names):
            with open(os.path.join(scratch, name + ".txt"), "w") as f:
                f.write(lobe(n, n))
        outputs = [name + suffix for name in names for suffix in suffixes]
        command = [liftconv, "-q"] + [name + ".txt" for name in names]

        def put_old():
            for output in outputs:
                with open(os.path.join(scratch, output), "w") as f:
                    f.write("old " + output)

        put_old()
        start = time.perf_counter()
        subprocess.run(command, cwd=scratch, check=True)
        run_time = time.perf_counter() - start
        fresh = {}
        for output in outputs:
            with open(os.path.join(scratch, output), "rb") as f:
                fresh[output] = f.read()

        moments = random.Random(seed)
        mixed = torn = most_temporaries = 0
        for _ in range(kills):
            put_old()
            program = subprocess.Popen(command, cwd=scratch)
            time.sleep(moments.uniform(0, run_time))
            program.send_signal(signal.SIGKILL)
            program.wait()
            states = {}
            for output in outputs:
                with open(os.path.join(scratch, output), "rb") as f:
                    data = f.read()
                state = ("old" if data == ("old " + output).encode() else
                         "new" if data == fresh[output] else "torn")
                torn += state == "torn"
                states.setdefault(output[:-4], set()).add(state)
            mixed += any(len(group) > 1 for group in states.values())
            temporaries = [n for n in os.listdir(scratch) if n.endswith(".tmp")]
            most_temporaries = max(most_temporaries, len(temporaries))
            for name in temporaries:
                os.remove(os.path.join(scratch, name))
        print("liftconv: %s" % liftconv)
        print("batch: %d files of %d lines, %.0f ms a run" % (files, lines, run_time * 1000))
        print("kills: %d, leaving a mixed group: %d (%.1f%%), torn outputs: %d, "
              "most temporaries left: %d" %
              (kills, mixed, 100.0 * mixed / kills, torn, most_temporaries))
    finally:
        shutil.rmtree(scratch)


main()
