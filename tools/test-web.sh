#!/bin/sh
# Builds the browser version and plays it in Debian's chromium: every tests/browser/*_test.mjs
# in turn (the page played by taps, the walkthrough pages, two tabs on one record, ...).
# Skipped, saying so, when emscripten, node or chromium is missing.
set -eu
cd "$(dirname "$0")/.."
build="${TR_WEB_BUILD:-build-web}"
for tool in emcmake node npm; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "test-web: SKIPPED the browser build and its test: $tool is missing (tools/setup.sh installs it)"
    exit 0
  fi
done
chromium="${CHROMIUM:-$(command -v chromium || true)}"
if [ -z "$chromium" ]; then
  echo "test-web: SKIPPED the browser test: chromium is missing (tools/setup.sh installs it)"
  exit 0
fi
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
generator=""
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
if [ ! -f "$build/CMakeCache.txt" ]; then
  # shellcheck disable=SC2086  # an empty generator is no argument
  emcmake cmake -S . -B "$build" $generator -DCMAKE_BUILD_TYPE=Release -DTR_TESTS=OFF -DTR_BENCH=OFF -DTR_WERROR=ON >/dev/null
fi
cmake --build "$build" --target twelve-rooms-web-bundle twelve-rooms-painter-check storage-contract-web
# playwright-core only, from the lock file; it is told never to fetch a browser of its own.
if [ ! -d tests/browser/node_modules/playwright-core ]; then
  (cd tests/browser && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi
# Every *_test.mjs in tests/browser, each against the same build; all of them run, and the
# script fails when any did.
status=0
for t in tests/browser/*_test.mjs; do
  echo "test-web: $t"
  CHROMIUM="$chromium" node "$t" "$build/web" || status=$?
done
exit $status
