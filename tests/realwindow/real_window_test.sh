#!/usr/bin/env bash
# The real holdline in a real X window on a virtual display (Xvfb), played with real X input
# events (xdotool), as a player plays it: title, menu, campaign, level 1; a drag up pitches the
# view up; Space fires and the magazine empties; Esc pauses; back to the menu; the settings
# switch the language and the menu reads English. F12 shots of each step land in OUT.
#
# Usage: real_window_test.sh HOLDLINE [OUT]. Exit 0 passed, 1 failed, 77 skipped (no Xvfb).
# Every wait is a bounded poll for what the game reports; no step sleeps a fixed time.
set -u

GAME=${1:?path to holdline}
OUT=${2:-}
. "$(dirname "$0")/lib.sh"
[ -n "$OUT" ] || OUT="$WORK/shots"
mkdir -p "$OUT"
start_display

# A Chinese desktop: the game starts in Chinese; sound goes nowhere.
LC_ALL=zh_CN.UTF-8 SDL_AUDIODRIVER=dummy "$GAME" --data-dir "$WORK/save" --seed 1 >"$LOG" 2>&1 &
GAME_PID=$!
find_window "^Holdline$"

STATE=""
# F10: the game prints one line of state ("holdline: state ..."); F12 also writes its frame
# ("holdline: shot FILE ..."), kept here as OUT/NAME.png.
ask() {
  local key=$1 kind=$2 before
  before=$(grep -c "^holdline: $kind " "$LOG")
  xdotool key "$key"
  poll '[ "$(grep -c "^holdline: $kind " "$LOG")" -gt "$before" ]' 45 || fail "no $kind line after $key"
  STATE=$(grep "^holdline: $kind " "$LOG" | tail -n 1)
  STATE=${STATE#holdline: $kind }
}
state() { ask F10 state; }
shot() {
  ask F12 shot
  cp "${STATE%% *}" "$OUT/$1.png"
  STATE=${STATE#* }
  echo "$1: $STATE"
}
# States until one matches the pattern (an extended regular expression), for at most $3 s; then
# the shot NAME.
until_state() {
  local name=$1 pattern=$2 limit=${3:-45} start=$SECONDS
  while :; do
    state
    [[ $STATE =~ $pattern ]] && break
    [ $((SECONDS - start)) -ge "$limit" ] && fail "$name: waited $limit s for /$pattern/, last: $STATE"
  done
  shot "$name"
}
frame() { [[ $STATE =~ frame\ ([0-9]+) ]] && echo "${BASH_REMATCH[1]}"; }
# Lets at least $1 frames pass.
frames_pass() {
  local from
  state
  from=$(frame)
  while [ "$(frame)" -lt $((from + $1)) ]; do state; done
}
tap() {
  xdotool mousemove $((WX + $1)) $((WY + $2)) mousedown 1
  frames_pass 2
  xdotool mouseup 1
  frames_pass 10
}
# Taps until the state matches (a screen that was still opening takes the next tap), for at most $5 s.
tap_until() {
  local x=$1 y=$2 name=$3 pattern=$4 limit=${5:-45} start=$SECONDS
  while :; do
    tap "$x" "$y"
    state
    [[ $STATE =~ $pattern ]] && break
    [ $((SECONDS - start)) -ge "$limit" ] && fail "$name: taps at $x,$y never gave /$pattern/, last: $STATE"
  done
  shot "$name"
}

until_state 01-title "scene TitleScene"
tap_until 640 360 02-menu "scene MenuScene"  # the title: anywhere
tap_until 440 350 03-levels "front LevelScreen"  # 战役模式
tap 225 468  # level 1-1: its board
frames_pass 10
shot 04-level-board
tap_until 640 632 05-battle "scene (loading|PlayScene_Yard)"  # 开始战斗
until_state 05-battle "scene PlayScene_Yard.* ammo [0-9]+/"

[[ $STATE =~ pitch\ (-?[0-9.]+) ]] || fail "no pitch in: $STATE"
PITCH0=${BASH_REMATCH[1]}
xdotool mousemove $((WX + 640)) $((WY + 450)) mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((WX + 640)) $((WY + 450 - step * 15))
  frames_pass 1
done
xdotool mouseup 1
frames_pass 5
shot 06-aimed-up
[[ $STATE =~ pitch\ (-?[0-9.]+) ]] || fail "no pitch in: $STATE"
PITCH1=${BASH_REMATCH[1]}
awk -v a="$PITCH0" -v b="$PITCH1" 'BEGIN { exit !(b > a + 1) }' || fail "a drag up left the pitch at $PITCH1 (from $PITCH0)"

[[ $STATE =~ ammo\ ([0-9]+)/ ]] || fail "no ammunition in: $STATE"
AMMO0=${BASH_REMATCH[1]}
xdotool keydown space
start=$SECONDS
while :; do
  state
  [[ $STATE =~ ammo\ ([0-9]+)/ ]] && [ "${BASH_REMATCH[1]}" -lt "$AMMO0" ] && break
  [ $((SECONDS - start)) -ge 45 ] && { xdotool keyup space; fail "Space fired nothing in 45 s: $STATE"; }
done
shot 07-fired
xdotool keyup space

xdotool key Escape
until_state 08-paused "scale 0.00"
tap_until 855 502 09-back-to-levels "scene (loading|MenuScene)"  # 返回关卡
until_state 09-back-to-levels "scene MenuScene.* front LevelScreen"
xdotool key Escape  # the level screen closes
until_state 09-menu "scene MenuScene pitch [-0-9.]+ language"
tap_until 1230 36 10-settings "front SettingBoard"  # 设
tap_until 580 508 11-english "language en"  # the language button
xdotool key Escape  # the settings board closes
until_state 12-menu-english "scene MenuScene pitch [-0-9.]+ language en"
echo "PASSED: shots in $OUT"
