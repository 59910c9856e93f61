#!/bin/sh
# Installs what the build and the tests need on Debian 12, and only what is missing.
# Safe to run again: when everything is there it installs nothing and asks for no password.
set -eu

# The native build, its tests and benchmarks.
PACKAGES="build-essential cmake ninja-build pkg-config libgtest-dev libbenchmark-dev"
# cairo, only for the benchmark that measures it against the project's own rasterizer.
PACKAGES="$PACKAGES libcairo2-dev"
# The fuzz targets: clang with its libFuzzer and sanitizer runtimes.
PACKAGES="$PACKAGES clang libclang-rt-14-dev clang-format"
# The desktop window, its sound and text, the pictures of the stage, and a display for their tests
# on machines without one (xdotool clicks in it for the recording test).
PACKAGES="$PACKAGES libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev zlib1g-dev fonts-dejavu-core xvfb xdotool"
# The browser build (Debian's emscripten, whose optimiser needs acorn) and its test in chromium
# (playwright-core comes from npm into tests/browser/node_modules; it never downloads a browser).
PACKAGES="$PACKAGES emscripten node-acorn chromium"
# The browser bundle's precompressed copies (.br beside the .gz), and for the window tests: a look
# at its fullscreen state and icon, keys and clicks, and a window manager to grant fullscreen.
PACKAGES="$PACKAGES brotli x11-utils xdotool openbox"
# A machine that already has node and npm (from another source than Debian's, whose npm package
# would conflict with it) keeps them.
command -v node >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs"
command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  echo "setup: everything needed is installed"
  exit 0
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: these packages are missing and there is no apt-get to install them:$missing" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "setup: these packages are missing; install them as root:$missing" >&2
  exit 1
fi

echo "setup: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086  # the package list is meant to split into words
$SUDO apt-get install -y -q --no-install-recommends $missing
