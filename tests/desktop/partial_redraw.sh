#!/bin/sh
# The window redraws only what changed, and shows what a whole drawing would: room 1 is played in
# the window (on the virtual display xvfb-run gives) with TR_WINDOW_CHECK=1, which compares every
# partial drawing with a whole one of the same moment. Once with the window's own software
# drawing, once with SDL's software renderer and once with its OpenGL one (Mesa's software GL on
# a virtual display: every figure as triangles), both through the kept picture. The countdown and
# the score change in room 1 every second: each of those is drawn in part, before and after the
# window is resized.
#   partial_redraw.sh PROGRAM        (run inside xvfb-run)
set -eu
program="$1"
supp="$(cd "$(dirname "$0")" && pwd)/lsan.supp"
work="$(mktemp -d)"
game=""
trap 'if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
play() {  # what the drawing is called, then the environment it runs in
  what="$1"
  shift
  rm -rf "$work/data"
  # In a sanitizer build, what D-Bus keeps to the end is not the game's leak.
  LSAN_OPTIONS="suppressions=$supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" env "$@" TR_WINDOW_CHECK=1 \
    XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/data" "$program" 2>"$work/err" &
  game=$!
  window="$(xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -n 1)"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  sleep 5  # the loader runs to the play page
  xdotool mousemove --window "$window" $((400 * WIDTH / 800)) $((300 * HEIGHT / 480)) click 1
  sleep 1.5
  xdotool mousemove --window "$window" $((400 * WIDTH / 800)) $((402 * HEIGHT / 480)) click 1
  sleep 3
  # Resized: the picture is drawn whole at the new size, then in part again.
  xdotool windowsize "$window" 900 540
  sleep 3
  kill -TERM "$game"
  wait "$game" || { echo "partial_redraw: the window ended badly ($what):"; cat "$work/err"; exit 1; }
  game=""
  result="$(grep '^window check: [0-9]* partial drawings' "$work/err" || true)"
  echo "partial_redraw: $what: ${result:-no check}"
  grep '^window check: .* differs' "$work/err" || true
  case "$result" in
    "window check: 0 partial"* | "") echo "partial_redraw: FAIL $what: nothing was drawn in part"; exit 1 ;;
    *", 0 differ") ;;
    *) echo "partial_redraw: FAIL $what: a partial drawing is not the whole one"; exit 1 ;;
  esac
}
play "own software drawing" -u SDL_RENDER_DRIVER
# SDL's renderers load system libraries that keep allocations past their unloading (their frames
# show as unknown modules, so no suppression can name them): in a sanitizer build the game's own
# leaks are looked for in the first run, and in these two only its memory errors.
play "SDL's software renderer" SDL_RENDER_DRIVER=software LSAN_OPTIONS=detect_leaks=0
play "SDL's OpenGL renderer" SDL_RENDER_DRIVER=opengl LSAN_OPTIONS=detect_leaks=0
echo "partial_redraw: every partial drawing shows the whole one's pixels"
