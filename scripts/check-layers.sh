#!/bin/sh
# The layers as the includes show them, in one grep: every include names the layer it comes from,
# so an include that points the wrong way is a line of its output.
#   core <- curve <- plot <- report      core <- names <- files
#   cli uses report, plot, curve, files, names, core; ui uses platform, plot, curve, files, names,
#   core; platform uses files, names and core only (it is the component stand-in, not the
#   application); web uses plot, curve, names, core (no files: the page has no file system).
# A folder's internal/ headers are its library's own: only that layer and the tests include them.
# Prints each include that breaks either rule, and fails when there is one.
set -eu
cd "$(dirname "$0")/.."

grep -rnoE '^#include "[a-z]+/[^"]*"' core curve plot report names files cli platform ui tests bench fuzz web |
  awk -F: '
    BEGIN {
      below["core"] = "core"
      below["curve"] = "curve core"
      below["plot"] = "plot curve core"
      below["report"] = "report plot curve core"
      below["names"] = "names core"
      below["files"] = "files names core"
      below["cli"] = "cli report plot curve files names core"
      below["platform"] = "platform files names core"
      below["ui"] = "ui platform plot curve files names core"
      below["web"] = "web plot curve names core"
    }
    {
      file = $1
      split(file, parts, "/")
      included = $3
      gsub(/^#include "|"$/, "", included)
      split(included, target, "/")
      wrong = ""
      # liftconv/ is the header that the build generates (the version), open to every layer.
      if (parts[1] in below && target[1] != "liftconv" && index(" " below[parts[1]] " ", " " target[1] " ") == 0)
        wrong = parts[1] " may not include " target[1]
      if (target[2] == "internal" && parts[1] != target[1] && parts[1] != "tests")
        wrong = target[1] "/internal/ is private to " target[1]
      if (wrong != "") {
        print file ":" $2 ": " included ": " wrong
        failed = 1
      }
    }
    END { exit failed }
  '
