#!/bin/sh
# Builds everything and runs every test: the unit tests, the replay scripts, the picture checks,
# then all of them again under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz
# targets of the record, artwork and script loaders for a short while.
#   tools/test.sh            all of that
#   tools/test.sh PRESET     the tests of one build only: default, or sanitize
set -eu
cd "$(dirname "$0")/.."
presets="${1:-default sanitize}"
# Tests of the window need a display; a machine without one gets a virtual one.
jobs="$(nproc 2>/dev/null || echo 2)"
# Every C++ file as its .clang-format lays it out (a file that is not fails the run at once).
tools/setup.sh
tools/check-format.sh
for preset in $presets; do
  tools/build.sh "$preset"
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a ctest --preset "$preset" -j "$jobs"
  else
    ctest --preset "$preset" -j "$jobs"
  fi
done
# Damaged input for the loaders, 20 s a target (a crash fails the run and keeps its input).
[ $# -gt 0 ] || tools/fuzz.sh 20
# The browser build, played in chromium (skipped, saying why, without emscripten or chromium).
tools/test-web.sh
