#!/usr/bin/env bash
# `make bench`: the benchmarks of this tree and of a base commit (BENCH_BASE, default 732a25a,
# the commit before the headless speed work) in one run, printed side by side. The base is built
# in its own worktree below build-bench-base/ with this tree's bench/ sources, so both sides run
# the same benchmarks; sources that need what the base lacks see HOLDLINE_BENCH_BASE.
# Usage: scripts/bench.sh [benchmark args...]   (e.g. --benchmark_filter=Crowd)
# BENCH_BASE=none skips the base.
set -euo pipefail

cd "$(dirname "$0")/.."
JOBS=${JOBS:-3}
BASE=${BENCH_BASE:-732a25a}
NOW_BUILD=build-bench
BASE_ROOT=build-bench-base
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

build() {  # source-dir build-dir extra-cmake-args...
  local src=$1 dir=$2
  shift 2
  cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOLDLINE_BENCH=ON -DHOLDLINE_FRONTEND=OFF "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS" --target holdline_bench holdline-sim >/dev/null
}

echo "bench: building this tree ($(git rev-parse --short HEAD)$(git diff --quiet || echo ', with changes'))" >&2
build . "$NOW_BUILD"

if [ "$BASE" != none ]; then
  base_commit=$(git rev-parse --verify "$BASE^{commit}")
  src="$BASE_ROOT/src"
  if [ ! -e "$src/.git" ] || [ "$(git -C "$src" rev-parse HEAD)" != "$base_commit" ]; then
    rm -rf "$src"
    git worktree prune
    git worktree add --detach "$src" "$base_commit" >/dev/null 2>&1
  fi
  # The same benchmarks on both sides.
  rm -rf "$src/bench"
  cp -r bench "$src/bench"
  cp cmake/bench.cmake "$src/cmake/bench.cmake"
  # The simulator of the base links without the front end only with this tree's app rules.
  cp cmake/apps.cmake "$src/cmake/apps.cmake"
  echo "bench: building the base ${base_commit:0:7}" >&2
  build "$src" "$BASE_ROOT/build" -DHOLDLINE_BENCH_BASE=ON
fi

echo "bench: running" >&2
"./$NOW_BUILD/holdline_bench" --benchmark_out="$OUT/now.json" --benchmark_out_format=json "$@" >&2
if [ "$BASE" != none ]; then
  # The base's assets: its own battles, as it shipped them.
  (cd "$BASE_ROOT/src" && "../build/holdline_bench" --benchmark_out="$OUT/base.json" --benchmark_out_format=json "$@") >&2
fi

# A new process from its start to the first battle frame: the simulator on level 10 for one
# frame, with caches of its own (the first run fills them; the median is of the runs after it).
cold_start() {  # simulator name -> "first median" in ms
  python3 - "$1" "$OUT/cache-$2" <<'EOF'
import os, statistics, subprocess, sys, time
sim, cache = sys.argv[1], sys.argv[2]
env = dict(os.environ, XDG_CACHE_HOME=cache)
def once():
    t = time.perf_counter()
    subprocess.run([sim, "--level", "10", "--max-seconds", "0.01"], env=env, check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return (time.perf_counter() - t) * 1000
first = once()
print("%.1f %.1f" % (first, statistics.median(once() for _ in range(9))))
EOF
}
echo "bench: timing new processes" >&2
now_start=$(cold_start "./$NOW_BUILD/holdline-sim" now)
base_start=-
if [ "$BASE" != none ]; then base_start=$(cold_start "$BASE_ROOT/build/holdline-sim" base); fi

python3 - "$OUT/now.json" "$OUT/base.json" "$BASE" "$now_start" "$base_start" <<'EOF'
import json, os, sys

def load(path):
    if not os.path.exists(path):
        return {}
    runs = json.load(open(path))["benchmarks"]
    return {r["name"]: r for r in runs if r.get("run_type", "iteration") == "iteration"}

now, base, base_name = load(sys.argv[1]), load(sys.argv[2]), sys.argv[3]
skip = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
        "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "error_occurred",
        "error_message", "aggregate_name", "aggregate_unit"}

def cell(r):
    if r is None:
        return "-"
    if r.get("error_occurred"):
        return "error: " + r.get("error_message", "")
    return "%.4g %s" % (r["real_time"], r["time_unit"])

def counters(r):
    if r is None or r.get("error_occurred"):
        return {}
    return {k: v for k, v in r.items() if k not in skip and isinstance(v, (int, float))}

names = list(now) + [n for n in base if n not in now]
print()
print("%-44s %16s %16s %8s" % ("benchmark", "base " + base_name[:7], "now", "speed-up"))
for n in names:
    a, b = base.get(n), now.get(n)
    ratio = ""
    if a and b and not a.get("error_occurred") and not b.get("error_occurred") and b["real_time"] > 0:
        ratio = "%.2fx" % (a["real_time"] / b["real_time"])
    print("%-44s %16s %16s %8s" % (n, cell(a), cell(b), ratio))
    ca, cb = counters(a), counters(b)
    for k in sorted(set(ca) | set(cb)):
        va, vb = ca.get(k), cb.get(k)
        fa = "%.4g" % va if va is not None else "-"
        fb = "%.4g" % vb if vb is not None else "-"
        print("%-44s %16s %16s" % ("    " + k, fa, fb))

# The cost of each added enemy, from the crowd frames.
def per_enemy(runs):
    pts = sorted((int(r["name"].split("/")[1]), r["real_time"]) for n, r in runs.items()
                 if n.startswith("BM_CrowdFrame/") and not r.get("error_occurred"))
    if len(pts) < 2:
        return None
    (n0, t0), (n1, t1) = pts[0], pts[-1]
    return (t1 - t0) / (n1 - n0), t0
for label, runs in (("base " + base_name[:7], base), ("now", now)):
    fit = per_enemy(runs)
    if fit:
        print("%-44s %.2f us per added enemy per frame (%.1f us with one)" % ("crowd cost, " + label, fit[0], fit[1]))
def start(v):
    if v == "-":
        return "-", "-"
    a, b = v.split()
    return a + " ms", b + " ms"
nf, nm = start(sys.argv[4])
bf, bm = start(sys.argv[5])
print("%-44s %16s %16s" % ("new process to first frame, first run", bf, nf))
print("%-44s %16s %16s" % ("new process to first frame, median of 9", bm, nm))
EOF
