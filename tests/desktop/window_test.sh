#!/bin/sh
# The window as a desktop player meets it (run inside xvfb-run, with xdotool and xprop): it opens
# at the stage's 5:3 shape, as large as the screen holds with room to spare; it carries the game's
# icon; F11 makes it fullscreen and F11 again brings it back, Alt+Enter the same; the developer
# log lines are not printed, they are in the log file under XDG_STATE_HOME. A window manager
# (openbox) runs on the virtual display: fullscreen is the window manager's to give.
#   window_test.sh PROGRAM
set -eu
program="$1"
work="$(mktemp -d)"
game=""
openbox >/dev/null 2>&1 &
wm=$!
trap 'if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi; kill "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
fail() {
  echo "window_test: FAIL $*"
  echo "--- stderr of the game:"
  cat "$work/err"
  exit 1
}
XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" "$program" >"$work/out" 2>"$work/err" &
game=$!
window="$(xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -n 1)"
[ -n "$window" ] || fail "no window"
sleep 3  # the loader runs; its advertisement lines are written meanwhile

size() { xdotool getwindowgeometry --shell "$window" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | tr '\n' ' '; }
full() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
set -- $(xdotool getdisplaygeometry)
screen_w=$1
screen_h=$2
set -- $(size)
w=$1
h=$2
echo "window_test: screen ${screen_w}x${screen_h}, window ${w}x${h}"
[ $((w * 3 - h * 5)) -le 5 ] && [ $((h * 5 - w * 3)) -le 5 ] || fail "the window ${w}x${h} is not of the stage's 5:3 shape"
[ "$w" -le "$screen_w" ] && [ "$h" -le "$screen_h" ] || fail "the window ${w}x${h} does not fit the screen"
[ $((w * 10)) -ge $((screen_w * 8)) ] || [ $((h * 10)) -ge $((screen_h * 8)) ] || fail "the window ${w}x${h} leaves most of the screen unused"

xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window has no 64x64 icon"
echo "window_test: ok   the window has the game's icon"

if full; then fail "the window starts fullscreen"; fi
for keys in F11 alt+Return; do
  xdotool key --window "$window" "$keys"
  sleep 1
  full || fail "$keys does not make the window fullscreen"
  set -- $(size)
  [ "$1" -eq "$screen_w" ] && [ "$2" -eq "$screen_h" ] || fail "fullscreen by $keys is ${1}x${2}, not the screen"
  xdotool key --window "$window" "$keys"
  sleep 1
  if full; then fail "$keys again does not leave fullscreen"; fi
  echo "window_test: ok   $keys makes the window fullscreen and back"
done

kill -TERM "$game"
wait "$game" || true
game=""
if grep -q '^\[ads\]' "$work/err" "$work/out"; then fail "developer log lines were printed"; fi
log="$work/state/twelve-rooms/twelve-rooms.log"
[ -f "$log" ] && grep -q '^\[ads\]' "$log" || fail "the log file $log has no advertisement lines"
echo "window_test: ok   the developer lines are in the log file, not on the terminal"
