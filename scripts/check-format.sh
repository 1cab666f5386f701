#!/usr/bin/env bash
# One style over the tree: clang-format-14 with the repository's .clang-format checks every C++
# header and source that git tracks, changing nothing. Shows the first places that differ, names
# every file that does, and fails when there is one. To mend a file: clang-format-14 -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
liftconv_install_missing clang-format-14

mapfile -d '' files < <(git ls-files -z -- '*.h' '*.cpp')
[ "${#files[@]}" -gt 0 ] || { echo "check-format: git lists no C++ files here"; exit 1; }
if report=$(clang-format-14 --dry-run --Werror "${files[@]}" 2>&1); then
  echo "check-format: all ${#files[@]} files formatted"
  exit 0
fi
echo "$report" | head -n 60
mapfile -t unformatted < <(echo "$report" |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
echo "check-format: ${#unformatted[@]} of ${#files[@]} files differ from clang-format-14's layout:"
printf '  %s\n' "${unformatted[@]}"
exit 1
