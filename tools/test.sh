#!/bin/sh
# Builds everything and runs every test: the unit tests, the replay scripts, the picture checks.
#   tools/test.sh            the default build
#   tools/test.sh sanitize   the same under AddressSanitizer and UndefinedBehaviorSanitizer
set -eu
cd "$(dirname "$0")/.."
preset="${1:-default}"
tools/build.sh "$preset"
# Tests of the window need a display; a machine without one gets a virtual one.
jobs="$(nproc 2>/dev/null || echo 2)"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a ctest --preset "$preset" -j "$jobs"
else
  ctest --preset "$preset" -j "$jobs"
fi
# The browser build, played in chromium (skipped, saying why, without emscripten or chromium).
tools/test-web.sh
