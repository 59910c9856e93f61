#!/bin/sh
# Configures and builds with a CMake preset (default: "default"), after the set-up.
#   tools/build.sh [PRESET]
set -eu
cd "$(dirname "$0")/.."
preset="${1:-default}"
tools/setup.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
