#!/bin/sh
# The layers as the includes show them, in one grep: every include names the layer it comes from,
# so an include that points the wrong way is a line of its output.
#   core <- text <- rig <- curve <- cam <- card <- settings <- plot <- report <- run
#   core <- names <- files
#   each of the first row uses only those before it; names uses core, files names and core.
#   cli and ui use every layer (ui over platform too); platform uses files, names and core only
#   (it is the component stand-in, not the application); web uses every layer but files (the
#   page has no file system).
# A folder's internal/ headers are its library's own: only that layer and the tests include them.
# A layer's CMake source lists (add_library, add_executable, target_sources, and the set and list
# that feed them) name only files in its own folder: a path into another layer's folder
# ("${PROJECT_SOURCE_DIR}/files/X.cpp", "../curve/X.cpp") would compile that layer's code into
# this one past the include check.
# Prints each include or source path that breaks a rule, and fails when there is one.
#   scripts/check-layers.sh [ROOT]   ROOT: the tree to check (default: this one)
set -eu
cd "${1:-$(dirname "$0")/..}"

layers="core text rig curve cam card settings plot report run names files cli platform ui web"
folders=""
for folder in $layers tests bench fuzz; do
  [ -d "$folder" ] && folders="$folders $folder"
done
status=0

# The folders are words: unquoted on purpose.
grep -rnoE '^#include "[a-z]+/[^"]*"' $folders |
  awk -F: '
    BEGIN {
      below["core"] = "core"
      below["text"] = "text core"
      below["rig"] = "rig text core"
      below["curve"] = "curve rig text core"
      below["cam"] = "cam curve rig text core"
      below["card"] = "card cam curve rig text core"
      below["settings"] = "settings card cam curve rig text core"
      below["plot"] = "plot settings card cam curve rig text core"
      below["report"] = "report plot settings card cam curve rig text core"
      below["run"] = "run report plot settings card cam curve rig text core"
      below["names"] = "names core"
      below["files"] = "files names core"
      below["cli"] = "cli run report plot settings card cam curve rig text core files names"
      below["platform"] = "platform files names core"
      below["ui"] = "ui platform run report plot settings card cam curve rig text core files names"
      below["web"] = "web run report plot settings card cam curve rig text core names"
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
  ' || status=1

cmake_files=$(for layer in $layers; do
  [ -d "$layer" ] && find "$layer" -name CMakeLists.txt -o -name '*.cmake'
done | sort)
[ -z "$cmake_files" ] && exit "$status"
awk '
  # "a/./b/../c" -> "a/c"; a path that climbs out of the tree keeps its leading "..".
  function normal(path,    parts, n, i, kept, k, out) {
    n = split(path, parts, "/")
    k = 0
    for (i = 1; i <= n; i++) {
      if (parts[i] == "" || parts[i] == ".") continue
      if (parts[i] == ".." && k > 0 && kept[k] != "..") { k--; continue }
      kept[++k] = parts[i]
    }
    out = ""
    for (i = 1; i <= k; i++) out = out (i > 1 ? "/" : "") kept[i]
    return out
  }
  function check(word,    path, top) {
    gsub(/"/, "", word)
    if (word == "") return
    if (word ~ /^\$\{(PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR|liftconv_SOURCE_DIR)\}\//) {
      path = word
      sub(/^\$\{[A-Za-z_]+\}\//, "", path)
    } else if (word ~ /^\$\{(CMAKE_CURRENT_SOURCE_DIR|CMAKE_CURRENT_LIST_DIR)\}\//) {
      path = word
      sub(/^\$\{[A-Za-z_]+\}\//, "", path)
      path = folder "/" path
    } else if (word ~ /[$]/ || word ~ /^\//) {
      return  # the build folder, a variable, a generator expression, or outside the tree
    } else {
      path = folder "/" word
    }
    path = normal(path)
    top = path
    sub(/\/.*/, "", top)
    if (top != layer) {
      print FILENAME ":" FNR ": " word ": a source list of " layer " reaches into " top "/"
      failed = 1
    }
  }
  FNR == 1 {
    inside = 0
    folder = FILENAME
    sub(/\/[^\/]*$/, "", folder)
    layer = folder
    sub(/\/.*/, "", layer)
  }
  {
    line = $0
    sub(/#.*/, "", line)
    if (!inside) {
      if (!match(line, /(^|[^A-Za-z_])(add_library|add_executable|target_sources|set|list)[ \t]*\(/))
        next
      inside = 1
      line = substr(line, RSTART + RLENGTH)
    }
    closing = index(line, ")")
    if (closing > 0) {
      line = substr(line, 1, closing - 1)
      inside = 0
    }
    n = split(line, words, /[ \t]+/)
    for (i = 1; i <= n; i++) check(words[i])
  }
  END { exit failed }
' $cmake_files || status=1
exit "$status"
