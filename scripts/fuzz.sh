#!/usr/bin/env bash
# Runs every fuzz target for FUZZ_SECONDS (default 60), FUZZ_JOBS (default 4) at a time, each
# from its seed corpus in the shipped assets; prints runs, seconds and crashes per target and
# fails when any target crashed. Usage: scripts/fuzz.sh BUILD_DIR [TARGET...]
set -uo pipefail

BUILD=${1:?build folder}
shift
SECONDS_EACH=${FUZZ_SECONDS:-60}
JOBS=${FUZZ_JOBS:-4}
ALL=(csv_reader scene prefab scene_outline controller tree layers redeem_codes replay model locale navmesh_cache input_script activity_document)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL[@]}")

seeds() {
  case "$1" in
    csv_reader) echo "fuzz/corpus/csv_reader assets/tables" ;;
    scene | scene_outline) echo "assets/scenes" ;;
    prefab) echo "assets/resources" ;;
    controller) echo "assets/controllers" ;;
    model) echo "fuzz/corpus/model assets/models" ;;
    tree) echo "assets/trees" ;;
    layers | redeem_codes) echo "assets/settings" ;;
    replay) echo "fuzz/corpus/replay" ;;
    locale) echo "assets/locale fuzz/corpus/replay" ;;
    navmesh_cache) echo "fuzz/corpus/navmesh_cache" ;;
    input_script) echo "fuzz/corpus/input_script" ;;
    activity_document) echo "fuzz/corpus/activity_document" ;;
    *) echo "fuzz.sh: no seeds for $1" >&2; return 1 ;;
  esac
}

run_one() {
  local t=$1 out="$BUILD/fuzz-out/$1"
  mkdir -p "$out/corpus" "$out/crashes"
  # The first folder takes what the run finds; the shipped seeds stay untouched.
  "$BUILD/fuzz_$t" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/" "$out/corpus" $(seeds "$t") >"$out/log.txt" 2>&1
  echo $? >"$out/status"
}
export -f run_one seeds
export BUILD SECONDS_EACH

printf '%s\n' "${TARGETS[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one {}'

failed=0
for t in "${TARGETS[@]}"; do
  out="$BUILD/fuzz-out/$t"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/log.txt" | grep -o '[0-9]*$')
  secs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$out/log.txt" | grep -o 'in [0-9]*' | grep -o '[0-9]*')
  crashes=$(find "$out/crashes" -type f | wc -l)
  status=$(cat "$out/status")
  printf 'fuzz_%-14s %12s runs %6s s %3s crashes (exit %s)\n' "$t" "${runs:-?}" "${secs:-?}" "$crashes" "$status"
  if [ "$status" != 0 ] || [ "$crashes" != 0 ]; then failed=1; fi
done
exit $failed
