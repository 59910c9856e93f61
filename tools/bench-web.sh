#!/bin/sh
# Browser benchmark (not a test): builds the browser version as tools/test-web.sh does and runs
# tools/bench-web.mjs in Debian's chromium. Arguments: SECONDS a measurement (10), ROUNDS (3).
set -eu
cd "$(dirname "$0")/.."
build="${TR_WEB_BUILD:-build-web}"
chromium="${CHROMIUM:-$(command -v chromium || true)}"
if [ -z "$chromium" ] || ! command -v emcmake >/dev/null 2>&1 || ! command -v node >/dev/null 2>&1; then
  echo "bench-web: needs emscripten, node and chromium (tools/setup.sh installs them)"
  exit 2
fi
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
generator=""
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
if [ ! -f "$build/CMakeCache.txt" ]; then
  # shellcheck disable=SC2086  # an empty generator is no argument
  emcmake cmake -S . -B "$build" $generator -DCMAKE_BUILD_TYPE=Release -DTR_TESTS=OFF -DTR_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target twelve-rooms-web
if [ ! -d tests/browser/node_modules/playwright-core ]; then
  (cd tests/browser && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi
CHROMIUM="$chromium" node tools/bench-web.mjs "$build/web" "$@"
