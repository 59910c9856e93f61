#!/usr/bin/env bash
# Builds the browser version of the game and serves it on 127.0.0.1 at the port given:
#   tools/serve-web.sh 8080      then open http://127.0.0.1:8080/
# The build goes to build-web/ (TR_WEB_BUILD names another folder). Needs Debian's emscripten,
# node-acorn and nodejs (tools/setup.sh installs them).
set -euo pipefail

port="${1:-}"
if ! [[ "$port" =~ ^[0-9]+$ ]] || (( port < 1 || port > 65535 )); then
  echo "usage: tools/serve-web.sh PORT   (a port number from 1 to 65535)" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TR_WEB_BUILD:-$root/build-web}"

for tool in emcmake node cmake; do
  if ! command -v "$tool" >/dev/null; then
    echo "serve-web: $tool is missing; run tools/setup.sh (it installs emscripten, node-acorn and nodejs)" >&2
    exit 1
  fi
done
# Debian's emscripten finds its JavaScript optimiser's parser (acorn) here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  emcmake cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DTR_TESTS=OFF -DTR_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target twelve-rooms-web-bundle
exec node "$root/tests/browser/static_server.mjs" "$build/web" "$port"
