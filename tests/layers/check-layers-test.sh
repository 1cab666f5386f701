#!/bin/sh
# scripts/check-layers.sh on small trees made here, each holding one rule's case, and on this
# tree: a source list that reaches into another layer's folder fails with the line that does,
# one that stays in its own folder passes.
set -eu
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# case NAME EXPECTED FILE TEXT: a tree holding only FILE, checked; EXPECTED is "pass" or the
# line of output that the failure must print.
case_of() {
  name=$1 expected=$2 file=$3 text=$4
  tree="$scratch/$name"
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$text" >"$tree/$file"
  status=0
  output=$("$script" "$tree" 2>&1) || status=$?
  if [ "$expected" = pass ]; then
    [ "$status" -eq 0 ] && [ -z "$output" ] && return
  elif [ "$status" -ne 0 ] && printf '%s\n' "$output" | grep -qxF "$expected"; then
    return
  fi
  echo "FAILED: $name: status $status, output:"
  printf '%s\n' "$output"
  failures=$((failures + 1))
}

case_of project_source_dir \
  'web/CMakeLists.txt:3: ${PROJECT_SOURCE_DIR}/files/PaneText.cpp: a source list of web reaches into files/' \
  web/CMakeLists.txt 'add_executable(engine
  Engine.cpp
  ${PROJECT_SOURCE_DIR}/files/PaneText.cpp
)'
case_of parent_folder \
  'plot/CMakeLists.txt:1: ../curve/Resample.cpp: a source list of plot reaches into curve/' \
  plot/CMakeLists.txt 'target_sources(plot PRIVATE ../curve/Resample.cpp)'
case_of current_source_dir \
  'files/sub/CMakeLists.txt:2: ${CMAKE_CURRENT_SOURCE_DIR}/../../names/Paths.cpp: a source list of files reaches into names/' \
  files/sub/CMakeLists.txt 'add_library(files_sub
  "${CMAKE_CURRENT_SOURCE_DIR}/../../names/Paths.cpp")'
case_of through_a_variable \
  'cli/CMakeLists.txt:1: ../report/Html.cpp: a source list of cli reaches into report/' \
  cli/CMakeLists.txt 'set(entry ../report/Html.cpp)
add_executable(tool ${entry})'
case_of own_folder pass names/CMakeLists.txt '# ../curve/X.cpp in a comment is no source
add_library(names Paths.cpp internal/Rules.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Names.cpp)
if(WIN32)
  target_sources(names PRIVATE sub/../RulesWindows.cpp ${CMAKE_CURRENT_BINARY_DIR}/Made.cpp)
endif()
target_link_libraries(names PUBLIC ${PROJECT_SOURCE_DIR}/core)'
case_of include_upward 'curve/Figures.cpp:1: plot/PlotLayout.h: curve may not include plot' \
  curve/Figures.cpp '#include "plot/PlotLayout.h"'

status=0
output=$("$script" 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAILED: this tree: $output"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "check-layers: every case as expected"
[ "$failures" -eq 0 ]
