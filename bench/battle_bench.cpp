// Whole battles, headless at full speed: frames with 1 to 60 enemies fighting at once, 30 riflemen
// against the autoplay bot, level 10 played by the bot, and the start of a battle up to its first
// frame. "x_real_time" is game seconds per wall second.
//
// These sources also build against older commits (scripts/bench.sh measures the base commit in
// the same run), so they use only what the battle session and spawner have long offered.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "battle/bot/BattleProbe.h"
#include "battle/bot/BattleSim.h"
#include "battle/spawner/EnemyBornManager.h"
#include "combat/role/PlayerData.h"
#include "platform/Resources.h"
#include "platform/Time.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kCrowdLevel = 10;
const fs::path kShippedAssets = HOLDLINE_ASSETS_DIR;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A copy of the shipped assets whose level-10 wave table sends `count` riflemen in its first
// wave, from every spawn point to every cover. One copy per count, made once.
fs::path CrowdAssets(int count) {
    static std::map<int, fs::path> made;
    if (auto it = made.find(count); it != made.end()) return it->second;
    std::error_code ec;
    const fs::path d = fs::temp_directory_path(ec) /
                       ("holdline-bench-crowd-" + std::to_string(count) + "-" + std::to_string(::getpid()));
    fs::remove_all(d, ec);
    fs::copy(kShippedAssets, d, fs::copy_options::recursive, ec);
    std::ofstream t(d / "tables" / ("level_" + std::to_string(kCrowdLevel) + ".csv"));
    t << count << " riflemen in one wave.\n"
      << "ID,wave,enemy_number,enemy_ID,spawn_pos,attack_pos,spawn_delay,pm_ID,pm_spawn,pm_delay,pm_move,kidnap_ID\n";
    const char* covers[] = {"F1|M1|N1", "F2|M2|N2", "F3|M3|N3", "F4|M4|N4", "F5|M5|N5"};
    for (int i = 1; i <= count; ++i)
        t << i << ",1,0,1001," << (i % 9) + 1 << "," << covers[i % 5] << ",0,-1,-1,-1,-1,-1\n";
    made[count] = d;
    return d;
}

// The player stands it, so the fight goes on as long as the benchmark needs.
void KeepAlive(hl::sim::BattleSession& session) {
    if (hl::PlayerData* p = session.probe().Player()) {
        p->Hero().hero_total_HP = 1 << 30;
        p->ResurgenceInit();
    }
}

int Alive() { return hl::EnemyBornManager::Instance() ? hl::EnemyBornManager::Instance()->aliveCount() : 0; }

// A started crowd battle with all `count` riflemen out, or an error.
bool StartCrowd(hl::sim::BattleSession& session, int count, std::string& error) {
    if (!session.Start(&error)) return false;
    if (auto* born = hl::EnemyBornManager::Instance()) born->SetLiveEnemyCap(count);
    for (int i = 0; i < 60 * 60 && Alive() < count; ++i) {
        KeepAlive(session);
        if (!session.Step()) break;
    }
    if (Alive() < count) {
        error = "only " + std::to_string(Alive()) + " of " + std::to_string(count) + " enemies came out";
        return false;
    }
    return true;
}

// A battle that must play the shipped assets: a session left on another folder by an earlier
// benchmark would measure a different battle under this one's name.
bool OnShippedAssets(std::string& error) {
    std::error_code ec;
    if (fs::equivalent(hl::Resources::Root(), kShippedAssets, ec)) return true;
    error = "the battle played " + hl::Resources::Root().string() + ", not the shipped assets";
    return false;
}

// Frames of a crowd fight nobody plays, the player kept alive: the cost per frame by crowd size.
void BM_CrowdFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    hl::sim::SimOptions options;
    options.level = kCrowdLevel;
    options.assets = CrowdAssets(count);
    options.bot = false;
    options.maxBattleSeconds = 1e9;
    hl::sim::BattleSession session(options);
    std::string error;
    if (!StartCrowd(session, count, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double game0 = hl::Time::time();
    double wall = 0;
    for (auto _ : state) {
        KeepAlive(session);
        const auto t = Clock::now();
        const bool on = session.Step();
        wall += secondsSince(t);
        if (!on) {
            state.SkipWithError(("the battle ended: " + session.probe().Describe()).c_str());
            return;
        }
    }
    state.counters["enemies"] = count;
    state.counters["x_real_time"] = wall > 0 ? (hl::Time::time() - game0) / wall : 0;
}
// A fixed count of frames (60 s of game time), well inside the level's time limit.
BENCHMARK(BM_CrowdFrame)->Arg(1)->Arg(10)->Arg(30)->Arg(60)->Iterations(3600)->Unit(benchmark::kMicrosecond);

// 30 riflemen against the bot for up to 180 s of game time (or until the fight is decided).
void BM_Crowd30Bot(benchmark::State& state) {
    constexpr int kCount = 30;
    double wall = 0, game = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hl::sim::SimOptions options;
        options.level = kCrowdLevel;
        options.assets = CrowdAssets(kCount);
        options.seed = 1;
        options.maxBattleSeconds = 1e9;
        hl::sim::BattleSession session(options);
        std::string error;
        if (!StartCrowd(session, kCount, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.ResumeTiming();
        const double game0 = hl::Time::time();
        const auto t = Clock::now();
        int n = 0;
        while (hl::Time::time() - game0 < 180.0) {
            KeepAlive(session);
            if (!session.Step()) break;
            ++n;
        }
        wall += secondsSince(t);
        game += hl::Time::time() - game0;
        frames += n;
        state.PauseTiming();
        (void)session.Finish();
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = wall > 0 ? game / wall : 0;
    state.counters["us_per_frame"] = frames > 0 ? wall * 1e6 / frames : 0;
}
BENCHMARK(BM_Crowd30Bot)->Unit(benchmark::kMillisecond)->Iterations(2);

// Level 10 of the shipped campaign, played by the bot from its start to its decision.
void BM_BotBattleLevel10(benchmark::State& state) {
    double wall = 0, game = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hl::sim::SimOptions options;
        options.level = 10;
        options.seed = 1;
        options.assets = kShippedAssets;
        hl::sim::BattleSession session(options);
        std::string error;
        if (!session.Start(&error) || !OnShippedAssets(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.ResumeTiming();
        const auto t = Clock::now();
        while (session.Step()) {
        }
        wall += secondsSince(t);
        state.PauseTiming();
        const hl::sim::SimReport report = session.Finish();
        state.ResumeTiming();
        game += report.battleSeconds;
        frames += report.frames;
    }
    state.counters["x_real_time"] = wall > 0 ? game / wall : 0;
    state.counters["us_per_frame"] = frames > 0 ? wall * 1e6 / frames : 0;
}
BENCHMARK(BM_BotBattleLevel10)->Unit(benchmark::kMillisecond)->Iterations(3);

// From a fresh process state to the first frame of the level-10 battle: the title's set-up,
// the loading screen, the battle scene and its navmesh.
void BM_StartToFirstFrame(benchmark::State& state) {
    hl::sim::SimOptions options;
    options.level = 10;
    options.assets = kShippedAssets;
    for (auto _ : state) {
        auto session = std::make_unique<hl::sim::BattleSession>(options);
        std::string error;
        if (!session->Start(&error) || !session->Step()) {
            state.SkipWithError(error.empty() ? "the battle ended at its first frame" : error.c_str());
            return;
        }
        state.PauseTiming();
        (void)session->Finish();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
