#!/bin/sh
# A session played in the window by mouse clicks (xdotool, on the virtual display xvfb-run gives)
# is recorded with --record, then replayed headless from the same empty record: the replay's
# own `expect` lines must hold, and the record it leaves must be the window's, byte for byte.
#   record_session.sh PROGRAM        (run inside xvfb-run)
set -eu
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/window" "$work/headless"
# In a sanitizer build, what D-Bus keeps to the end is not the game's leak.
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  XDG_DATA_HOME="$work/window" "$program" --record "$work/session.replay" 2>"$work/window.log" &
game=$!
window="$(xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -n 1)"
# The window opens as large as the screen allows, at the stage's shape: stage points are scaled.
eval "$(xdotool getwindowgeometry --shell "$window")"
click() {  # stage x y, then a pause in seconds
  xdotool mousemove --window "$window" $(($1 * WIDTH / 800)) $(($2 * HEIGHT / 480)) click 1
  sleep "$3"
}
sleep 5               # the loader runs to the play page
click 400 300 1.5     # play: a new game, the instruction page
click 400 402 2       # on to the game page of room 1
click 430 250 1       # a tap in the room
click 220 28 1.5      # home: saves, back to the play page
click 400 300 1.5     # continue
click 220 28 1        # home again
kill -TERM "$game"    # closing the window
wait "$game" || { echo "record_session: the window ended badly:"; cat "$work/window.log"; exit 1; }
echo "record_session: the recorded session:"
cat "$work/session.replay"
grep -q '^press ' "$work/session.replay" || { echo "record_session: no press was recorded"; exit 1; }
grep -q '^expect score == ' "$work/session.replay" || { echo "record_session: no state was recorded"; exit 1; }
"$program" --headless --script "$work/session.replay" --storage "$work/headless"
cmp "$work/window/twelve-rooms/cvsrds20689736" "$work/headless/cvsrds20689736"
echo "record_session: the replay ends in the window's state, and leaves the same record"
