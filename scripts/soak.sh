#!/usr/bin/env bash
# The bot through every campaign level that has waves, once per seed, each battle its own
# holdline-sim process, and any sanitizer report a failure. Levels without wave rows are left
# out (and come in as the tables fill). Usage: scripts/soak.sh SIM [SEED...] (default seed 1);
# SOAK_JOBS battles at a time (default 2), SOAK_LEVELS=A-B to play only levels A to B, ASSETS to
# point at other assets.
set -uo pipefail

SIM=${1:?holdline-sim binary}
shift
SEEDS=("$@")
[ ${#SEEDS[@]} -eq 0 ] && SEEDS=(1)
ROOT=$(cd "$(dirname "$0")/.." && pwd)
ASSETS=${ASSETS:-$ROOT/assets}
JOBS=${SOAK_JOBS:-2}
OUT=$(mktemp -d "${TMPDIR:-/tmp}/holdline-soak-XXXXXX")
trap 'rm -rf "$OUT"' EXIT

first=1 last=80
if [ -n "${SOAK_LEVELS:-}" ]; then
  if [[ ! "$SOAK_LEVELS" =~ ^([0-9]+)-([0-9]+)$ ]]; then
    echo "soak: SOAK_LEVELS must be A-B, not '$SOAK_LEVELS'" >&2
    exit 2
  fi
  first=${BASH_REMATCH[1]} last=${BASH_REMATCH[2]}
fi

# A level plays when its wave table has a row naming an enemy.
levels=()
for n in $(seq "$first" "$last"); do
  table="$ASSETS/tables/level_$n.csv"
  [ -f "$table" ] || continue
  if awk -F, 'NR > 2 && $4 != "" && $4 != "-1" { found = 1 } END { exit !found }' "$table"; then
    levels+=("$n")
  fi
done

export SIM ASSETS OUT
# A sanitizer report ends the process with its own code, told apart from a lost battle (1).
export ASAN_OPTIONS="exitcode=86:detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="exitcode=87:print_stacktrace=1:${UBSAN_OPTIONS:-}"
battle() {
  local level=$1 seed=$2 log="$OUT/level$1-seed$2"
  "$SIM" --level "$level" --seed "$seed" --bot --assets "$ASSETS" >"$log.out" 2>"$log.err"
  echo $? >"$log.code"
}
export -f battle

start=$SECONDS
for seed in "${SEEDS[@]}"; do
  for level in "${levels[@]}"; do echo "$level $seed"; done
done | xargs -P "$JOBS" -n 2 bash -c 'battle "$0" "$1"'

failed=0 reports=0 battles=0
for seed in "${SEEDS[@]}"; do
  for level in "${levels[@]}"; do
    log="$OUT/level$level-seed$seed"
    battles=$((battles + 1))
    code=$(cat "$log.code")
    result=$(sed -n 's/^level [0-9]*, seed [0-9]*: //p' "$log.out")
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log.err"; then
      reports=$((reports + 1))
      failed=1
      echo "level $level seed $seed: sanitizer report"
      grep -E -A12 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log.err" | head -30
    elif [ "$code" != 0 ] && [ "$code" != 1 ]; then
      failed=1
      echo "level $level seed $seed: exit $code"
      tail -5 "$log.err"
    elif [ "$code" = 1 ] && [ "$result" != undecided ]; then
      failed=1
      echo "level $level seed $seed: $(head -3 "$log.err")"
    else
      echo "level $level seed $seed: ${result:-?}"
    fi
  done
done
echo "soak: ${#levels[@]} levels x ${#SEEDS[@]} seeds = $battles battles, $reports sanitizer reports, $((SECONDS - start)) s"
exit $failed
