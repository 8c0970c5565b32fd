// Cost of one durable write and one read in the preference store, on a store the size of a
// late-game save (a few thousand keys).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Prefs.h"

namespace {

namespace fs = std::filesystem;

class StoreFile {
public:
    StoreFile() : dir_(fs::temp_directory_path() / ("holdline-prefs-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        prefs_.emplace(hl::Prefs::Open(dir_ / "prefs.db"));
        for (int i = 0; i < 3000; ++i) prefs_->SetInt("Mode0LevelStates" + std::to_string(i), i % 3);
    }
    ~StoreFile() {
        prefs_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    hl::Prefs& prefs() { return *prefs_; }

private:
    fs::path dir_;
    std::optional<hl::Prefs> prefs_;
};

void BM_PrefsSetInt(benchmark::State& state) {
    StoreFile store;
    int32_t gold = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs().SetInt("gold", ++gold));
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    StoreFile store;
    store.prefs().SetInt("gold", 120);
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs().GetInt("gold"));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
