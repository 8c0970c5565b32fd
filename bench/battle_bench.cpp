// Whole battles: one frame with 30 enemies fighting at once, and a level-10 battle played by the
// autoplay bot, in wall time per minute of game time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "battle/bot/BattleProbe.h"
#include "battle/bot/BattleSim.h"
#include "battle/spawner/EnemyBornManager.h"
#include "combat/role/PlayerData.h"
#include "platform/ProcessState.h"
#include "platform/Time.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCrowd = 30;
constexpr int kCrowdLevel = 10;

// A copy of the shipped assets whose level-10 wave table sends 30 riflemen in its first wave,
// from every spawn point to every cover, so 30 are alive at once.
fs::path CrowdAssets() {
    static const fs::path dir = [] {
        std::error_code ec;
        const fs::path d = fs::temp_directory_path(ec) / ("holdline-bench-assets-" + std::to_string(::getpid()));
        fs::remove_all(d, ec);
        fs::copy(HOLDLINE_ASSETS_DIR, d, fs::copy_options::recursive, ec);
        std::ofstream t(d / "tables" / ("level_" + std::to_string(kCrowdLevel) + ".csv"));
        t << "Thirty riflemen in one wave.\n"
          << "ID,wave,enemy_number,enemy_ID,spawn_pos,attack_pos,spawn_delay,pm_ID,pm_spawn,pm_delay,pm_move,kidnap_ID\n";
        const char* covers[] = {"F1|M1|N1", "F2|M2|N2", "F3|M3|N3", "F4|M4|N4", "F5|M5|N5"};
        for (int i = 1; i <= kCrowd; ++i)
            t << i << ",1,0,1001," << (i % 9) + 1 << "," << covers[i % 5] << ",0,-1,-1,-1,-1,-1\n";
        return d;
    }();
    return dir;
}

void BM_BattleFrame30Enemies(benchmark::State& state) {
    hl::sim::SimOptions options;
    options.level = kCrowdLevel;
    options.assets = CrowdAssets();
    options.bot = false;
    options.maxBattleSeconds = 1e9;
    hl::sim::BattleSession session(options);
    std::string error;
    if (!session.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The player stands it, so the fight goes on as long as the benchmark needs.
    auto keepAlive = [&] {
        if (hl::PlayerData* p = session.probe().Player()) {
            p->Hero().hero_total_HP = 1 << 30;
            p->ResurgenceInit();
        }
    };
    int alive = 0;
    for (int i = 0; i < 60 * 30 && alive < kCrowd; ++i) {
        keepAlive();
        session.Step();
        alive = hl::EnemyBornManager::Instance() ? hl::EnemyBornManager::Instance()->aliveCount() : 0;
    }
    if (alive < kCrowd) {
        state.SkipWithError(("only " + std::to_string(alive) + " enemies came out").c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        keepAlive();
        state.ResumeTiming();
        if (!session.Step()) {
            state.SkipWithError("the battle ended");
            return;
        }
    }
    state.counters["enemies"] = alive;
}
BENCHMARK(BM_BattleFrame30Enemies)->Unit(benchmark::kMicrosecond);

void BM_BotBattleLevel10(benchmark::State& state) {
    double wallMs = 0, gameMinutes = 0;
    for (auto _ : state) {
        hl::sim::SimOptions options;
        options.level = 10;
        options.seed = 1;
        hl::sim::BattleSession session(options);
        std::string error;
        if (!session.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto begin = std::chrono::steady_clock::now();
        while (session.Step()) {
        }
        const auto end = std::chrono::steady_clock::now();
        const hl::sim::SimReport report = session.Finish();
        wallMs += std::chrono::duration<double, std::milli>(end - begin).count();
        gameMinutes += report.battleSeconds / 60.0;
    }
    state.counters["ms_per_game_minute"] = gameMinutes > 0 ? wallMs / gameMinutes : 0;
}
BENCHMARK(BM_BotBattleLevel10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
