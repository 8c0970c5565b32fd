#!/usr/bin/env bash
# holdline --replay in a real X window on Xvfb, with real key presses: a battle recorded by the
# simulator plays at 1x; Space pauses it, Right plays one frame, Up speeds it to 8x, Space goes on
# to the end; the window's title shows the pace and the frame, and the report at the end carries
# the simulator's state hash.
#
# Usage: replay_window_test.sh HOLDLINE HOLDLINE-SIM. Exit 0 passed, 1 failed, 77 skipped.
set -u

GAME=${1:?path to holdline}
SIM=${2:?path to holdline-sim}
. "$(dirname "$0")/lib.sh"
start_display

"$SIM" --level 2 --seed 5 --bot --record "$WORK/fight.txt" >"$WORK/sim.txt" 2>&1 || fail "the simulator: $(tail -n 3 "$WORK/sim.txt")"
HASH=$(awk '/state hash/ {print $3}' "$WORK/sim.txt")
[ -n "$HASH" ] || fail "no hash from the simulator"

# The GL driver's own memory looks lost to the leak checker at exit; the game's leaks are the
# in-process tests' to find.
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$GAME" --replay "$WORK/fight.txt" >"$LOG" 2>&1 &
GAME_PID=$!
find_window "^Holdline replay"

TITLE=""
title() { TITLE=$(xdotool getwindowname "$WIN" 2>/dev/null); }
frame() { [[ $TITLE =~ frame\ ([0-9]+) ]] && echo "${BASH_REMATCH[1]}"; }
until_title() {
  local pattern=$1 limit=$2
  poll 'title; [[ $TITLE =~ $pattern ]]' "$limit" || fail "the title never showed /$pattern/: $TITLE"
  echo "title: $TITLE"
}

until_title " 1x - frame ([1-9][0-9]+)" 45
xdotool key space
until_title "1x, paused - frame" 45
PAUSED=$(frame)
# Paused, the frame stands; Right plays exactly one.
poll 'title; [ "$(frame)" = "$PAUSED" ]' 5 || fail "the frame moved while paused: $TITLE"
xdotool key Right
until_title "paused - frame $((PAUSED + 1))\$" 45
xdotool key Up Up Up
until_title "8x, paused" 45
xdotool key space
until_title "finished" 120
poll 'grep -q "state hash" "$LOG"' 10 || fail "no report at the end"
WATCHED=$(awk '/state hash/ {print $3}' "$LOG")
[ "$WATCHED" = "$HASH" ] || fail "the replay ended on hash $WATCHED, the simulator on $HASH"
echo "PASSED: replay ended on the simulator's hash $HASH"
