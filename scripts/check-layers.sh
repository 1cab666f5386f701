#!/bin/sh
# The layers as the includes show them, in one grep: every include names the layer it comes from,
# so an include that points the wrong way is a line of its output.
#   core <- text <- curve <- plot <- report      core <- files
#   cli uses report, plot, curve, text, files, core; ui uses platform, plot, curve, text, files,
#   core; platform uses files and core only (it is the component stand-in, not the application);
#   web uses plot, curve, text, files, core.
# A folder's internal/ headers are its library's own: only that layer and the tests include them.
# Prints each include that breaks either rule, and fails when there is one.
set -eu
cd "$(dirname "$0")/.."

grep -rnoE '^#include "[a-z]+/[^"]*"' core text curve plot report files cli platform ui tests bench fuzz web |
  awk -F: '
    BEGIN {
      below["core"] = "core"
      below["text"] = "text core"
      below["curve"] = "curve text core"
      below["plot"] = "plot curve text core"
      below["report"] = "report plot curve text core"
      below["files"] = "files core"
      below["cli"] = "cli report plot curve text files core"
      below["platform"] = "platform files core"
      below["ui"] = "ui platform plot curve text files core"
      below["web"] = "web plot curve text files core"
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
