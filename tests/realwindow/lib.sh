# What the real-window tests share: a work folder, Xvfb on a free display, bounded polls, and
# skip (77) or fail (1) with the game's output. Source it after setting GAME and LOG's folder.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/holdline-realwindow-XXXXXX")
LOG="$WORK/game.log"
XVFB_PID=""
GAME_PID=""

cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK/save"
}
trap cleanup EXIT

skip() { echo "SKIPPED: $*"; exit 77; }
fail() {
  echo "FAILED: $*"
  echo "--- the game's output:"
  tail -n 40 "$LOG" 2>/dev/null
  exit 1
}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/bootstrap.sh installs it)"
done

# Polls `cond` (a command) every 0.1 s until it holds, for at most $2 seconds.
poll() {
  local cond=$1 limit=$2 waited=0
  until eval "$cond"; do
    [ "$waited" -ge $((limit * 10)) ] && return 1
    sleep 0.1
    waited=$((waited + 1))
  done
}

# A display of its own: Xvfb picks a free number and writes it to the file.
start_display() {
  : >"$WORK/display"
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  poll '[ -s "$WORK/display" ] || ! kill -0 $XVFB_PID 2>/dev/null' 10
  [ -s "$WORK/display" ] || skip "Xvfb could not start: $(tail -n 3 "$WORK/xvfb.log" | tr '\n' ' ')"
  export DISPLAY=":$(tr -d '\n' <"$WORK/display")"
}

# The game's window whose name matches $1, within 30 s; WIN, WX and WY set.
find_window() {
  WIN_NAME=$1
  poll 'WIN=$(xdotool search --name "$WIN_NAME" 2>/dev/null | head -n 1); [ -n "$WIN" ] || ! kill -0 $GAME_PID 2>/dev/null' 30 ||
    fail "no window within 30 s"
  kill -0 $GAME_PID 2>/dev/null || fail "the game ended before its window showed"
  grep -q "no window" "$LOG" && skip "no OpenGL window on Xvfb here: $(grep 'no window' "$LOG")"
  read -r WX WY < <(xdotool getwindowgeometry --shell "$WIN" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
  xdotool mousemove $((WX + 640)) $((WY + 360))
  xdotool windowfocus --sync "$WIN" 2>/dev/null || true
}
