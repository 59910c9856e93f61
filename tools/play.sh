#!/bin/sh
# Builds the game and starts it in a window. Arguments go to the program, e.g.
#   tools/play.sh --headless --script tests/replays/start/first_start.replay
set -eu
cd "$(dirname "$0")/.."
tools/build.sh default
exec build/default/twelve-rooms "$@"
