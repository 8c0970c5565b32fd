// What a new process pays before its first battle: the full asset check, and (where the tree has
// it) the hash a remembered pass is looked up by instead.
#include <benchmark/benchmark.h>

#include "shell/AssetGate.h"

namespace {

void BM_AssetCheckFull(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(hl::AssetGate::Check(HOLDLINE_ASSETS_DIR).ok());
}
BENCHMARK(BM_AssetCheckFull)->Unit(benchmark::kMillisecond);

#ifndef HOLDLINE_BENCH_BASE
void BM_AssetVerdictKey(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(hl::AssetGate::ContentKey(HOLDLINE_ASSETS_DIR));
}
BENCHMARK(BM_AssetVerdictKey)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
