#!/bin/sh
# Desktop window benchmark (not a test): the CPU the window takes while the game is quiet, on the
# play page and in room 1, measured on a virtual display (xvfb-run, started when there is no
# display), with the frames it wakes for, steps, draws and presents a second and the time a
# drawing takes (TR_WINDOW_STATS=1; a program without the time says none). Each page is measured
# with the window's own software drawing (no graphics device), with SDL's software renderer and
# with its OpenGL one (Mesa's software GL here): those two through the kept picture.
#   tools/bench-window.sh [PROGRAM] [SECONDS]      (build/default/twelve-rooms, 10)
set -eu
program="${1:-build/default/twelve-rooms}"
seconds="${2:-10}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$seconds"
fi
for tool in xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "bench-window: needs $tool (tools/setup.sh installs it)"; exit 2; }
done
assets="$(cd "$(dirname "$0")/.." && pwd)/assets"
work="$(mktemp -d)"
game=""
trap 'if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
ticks="$(getconf CLK_TCK)"

cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # user + system, in clock ticks
lines() { wc -l <"$work/err"; }
# One measurement: CPU % of a core and the stats lines written meanwhile, summed a second.
measure() {
  what="$1"
  c0="$(cpu "$game")"
  l0="$(lines)"
  t0="$(date +%s.%N)"
  sleep "$seconds"
  c1="$(cpu "$game")"
  t1="$(date +%s.%N)"
  l1="$(lines)"
  sed -n "$((l0 + 1)),${l1}p" "$work/err" | awk -v what="$what" -v c="$((c1 - c0))" -v hz="$ticks" -v t0="$t0" -v t1="$t1" '
    /^window: / { span += $2; wakes += $4; frames += $6; drawn += $9; shown += $11; ms += $13 }
    END {
      s = t1 - t0
      if (span == 0) span = 1
      printf "%-34s CPU %5.1f %%  a second: %6.1f wakes %5.1f game frames %5.1f drawn %5.1f presented, %6.2f ms a drawing\n",
             what, 100 * c / hz / s, wakes / span, frames / span, drawn / span, shown / span, drawn ? ms / drawn : 0
    }'
}

run() {
  mode="$1"
  rm -rf "$work/data" "$work/state"
  : >"$work/err"
  XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" TR_WINDOW_STATS=1 "$program" --assets "$assets" \
    >/dev/null 2>"$work/err" &
  game=$!
  window="$(xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -n 1)"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  sleep 6  # the loader runs to the play page
  measure "play page, $mode"
  xdotool mousemove --window "$window" $((400 * WIDTH / 800)) $((300 * HEIGHT / 480)) click 1
  sleep 1.5
  xdotool mousemove --window "$window" $((400 * WIDTH / 800)) $((402 * HEIGHT / 480)) click 1
  xdotool mousemove --window "$window" 2 2
  sleep 3
  measure "room 1, $mode"
  kill -TERM "$game"
  wait "$game" || true
  game=""
}

echo "bench-window: $program, ${seconds} s a measurement"
unset SDL_RENDER_DRIVER
run "own software drawing"
SDL_RENDER_DRIVER=software
export SDL_RENDER_DRIVER
run "SDL's software renderer"
SDL_RENDER_DRIVER=opengl
run "SDL's OpenGL renderer"
