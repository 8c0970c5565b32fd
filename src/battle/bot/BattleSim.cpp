#include "battle/bot/BattleSim.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "battle/RegisterGameComponents.h"
#include "battle/bot/AutoplayBot.h"
#include "battle/bot/BattleProbe.h"
#include "battle/bot/StateHash.h"
#include "battle/flow/BattleRoads.h"
#include "battle/flow/GameModeManager.h"
#include "battle/flow/LevelFlow.h"
#include "battle/flow/LevelRules.h"
#include "battle/menus/StartScreens.h"
#include "battle/spawner/EnemyBornManager.h"
#include "battle/stats/GameStatistics.h"
#include "data/EventName.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"

namespace hl::sim {

namespace {

// Every run starts from the same calendar moment, so energy, sign-in and the weekly ranking
// see the same day whatever the machine's clock says.
constexpr std::int64_t kStartMillis = 1798761600000;  // 2027-01-01 00:00 UTC
constexpr double kReachBattleSeconds = 30;
constexpr double kTraceEvery = 5;

bool inBattleScene() { return SceneManager::GetActiveSceneName().rfind("PlayScene_", 0) == 0; }

// A folder of the run's own for the profile, removed when the run ends.
class FreshDataDir {
public:
    explicit FreshDataDir(std::filesystem::path given) {
        if (!given.empty()) {
            path_ = std::move(given);
            return;
        }
        std::error_code ec;
        const auto base = std::filesystem::temp_directory_path(ec);
        path_ = (ec ? std::filesystem::path(".") : base) / ("holdline-sim-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_, ec);
        owned_ = true;
    }
    ~FreshDataDir() {
        if (!owned_) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool owned_ = false;
};

}  // namespace

const char* SimResultName(SimResult r) {
    switch (r) {
        case SimResult::Won: return "won";
        case SimResult::Lost: return "lost";
        case SimResult::Undecided: return "undecided";
        case SimResult::Error: return "error";
    }
    return "?";
}

SimReport RunBattle(const SimOptions& options) {
    SimReport report;
    report.level = options.level;
    report.seed = options.seed;
    if (!LevelRules::IsCampaignLevel(options.level)) {
        report.error = "no campaign level " + std::to_string(options.level);
        return report;
    }

    resetProcessState();
    FreshDataDir data(options.dataDir);
    Prefs::SetDataDir(data.path());
    if (!options.assets.empty()) Resources::SetRoot(options.assets);
    auto clock = std::make_shared<ManualClock>(kStartMillis);
    Clock::Install(clock);
    Random::Global().Reseed(options.seed);
    RegisterGameComponents();
    Engine& engine = Engine::Instance();
    engine.AddHook(Engine::Phase::Input, [] { Services::Pump(); }, 100);
    engine.AddHook(Engine::Phase::Input, [clock] { clock->AdvanceMillis(static_cast<std::int64_t>(Time::unscaledDeltaTime() * 1000.0)); }, 99);

    auto frame = [&] { engine.Step(Engine::kHeadlessFrame); };

    // What the title screen sets up from the save, then the level's start button, as the
    // information board presses it.
    TitleMain::initGameData();
    LevelFlow::SetLevelNum(options.level);
    if (StartBattle::StartLoading() != StartResult::Loading) {
        report.error = "level " + std::to_string(options.level) + " would not start";
        return report;
    }
    for (double waited = 0; !inBattleScene() && waited < kReachBattleSeconds; waited += Engine::kHeadlessFrame) frame();
    if (!inBattleScene()) {
        report.error = "the battle scene never loaded (scene " + SceneManager::GetActiveSceneName() + ")";
        return report;
    }

    BattleProbe probe;
    std::unique_ptr<AutoplayBot> bot;
    if (options.replay) {
        Input::Instance().StartReplay(*options.replay);
    } else if (options.bot) {
        bot = std::make_unique<AutoplayBot>(probe);
    }
    Input::Instance().StartRecording();

    const int startFrame = Time::frameCount();
    const double start = Time::time();
    double nextTrace = 0;
    SimResult result = SimResult::Undecided;
    const double startUnscaled = Time::unscaledTime();
    // Boards that pause the game (revive, offers) stop game time; the wall of frames does not.
    const double frameLimit = options.maxBattleSeconds * 2 + 120;
    while (Time::time() - start < options.maxBattleSeconds && Time::unscaledTime() - startUnscaled < frameLimit) {
        if (bot) bot->Think();
        frame();
        probe.Observe();
        if (options.trace && Time::time() - start >= nextTrace) {
            std::fprintf(stderr, "%7.2f %s\n", Time::time() - start, probe.Describe().c_str());
            nextTrace += kTraceEvery;
        }
        if (probe.Decided()) {
            result = probe.Won() ? SimResult::Won : SimResult::Lost;
            break;
        }
        if (!inBattleScene()) {
            report.error = "the battle scene was left undecided (scene " + SceneManager::GetActiveSceneName() + ")";
            return report;
        }
    }

    if (bot && options.trace) {
        std::string spent = "bot frames:";
        for (const auto& [what, n] : bot->Frames()) spent += " " + what + " " + std::to_string(n);
        std::fprintf(stderr, "%s\n", spent.c_str());
    }
    report.result = result;
    report.battleSeconds = Time::time() - start;
    report.frames = Time::frameCount() - startFrame;
    report.kills = GameStatistics::GetKillEnemyCount();
    report.headShots = GameStatistics::GetHitHeadCount();
    report.shotsFired = probe.ShotsFired();
    report.damageTaken = probe.DamageTaken();
    report.hpLeft = probe.PlayerHp();
    report.loot = probe.Loot();
    report.inputs = Input::Instance().StopRecording();
    report.hash = HashBattleState(report);
    if (Input::Instance().replaying()) Input::Instance().StopReplay();
    return report;
}

std::string FormatText(const SimReport& r) {
    std::ostringstream out;
    if (r.result == SimResult::Error) {
        out << "error: " << r.error << "\n";
        return out.str();
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", r.battleSeconds);
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.hash));
    out << "level " << r.level << ", seed " << r.seed << ": " << SimResultName(r.result) << "\n"
        << "  battle time   " << time << " s (" << r.frames << " frames)\n"
        << "  kills         " << r.kills << " (" << r.headShots << " head shots)\n"
        << "  shots fired   " << r.shotsFired << "\n"
        << "  damage taken  " << r.damageTaken << " (" << r.hpLeft << " hit points left)\n"
        << "  loot         ";
    if (r.loot.empty()) out << " none";
    for (const auto& [name, n] : r.loot) out << " " << name << " " << n;
    out << "\n  inputs        " << r.inputs.entries.size() << "\n"
        << "  state hash    " << hash << "\n";
    return out.str();
}

std::string FormatJson(const SimReport& r) {
    nlohmann::json j;
    j["result"] = SimResultName(r.result);
    if (r.result == SimResult::Error) j["error"] = r.error;
    j["level"] = r.level;
    j["seed"] = r.seed;
    j["battleSeconds"] = r.battleSeconds;
    j["frames"] = r.frames;
    j["kills"] = r.kills;
    j["headShots"] = r.headShots;
    j["shotsFired"] = r.shotsFired;
    j["damageTaken"] = r.damageTaken;
    j["hpLeft"] = r.hpLeft;
    j["loot"] = r.loot;
    j["inputs"] = r.inputs.entries.size();
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.hash));
    j["hash"] = hash;
    return j.dump(2) + "\n";
}

}  // namespace hl::sim
