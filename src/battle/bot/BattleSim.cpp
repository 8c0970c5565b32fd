/*
 * Plays one battle in process, frame by frame, and turns the outcome into a text or JSON report.
 * Start puts the process-wide state (preferences folder, resources, clock, random source, engine
 * hooks) in place and steps the engine until the battle scene is active; Step then plays single
 * frames until a decision, a time limit or a lost scene; Finish gathers the counters, the recorded
 * inputs and a state hash. Because that state is shared by the whole process, sessions have to run
 * one after another, not side by side. RunBattle makes the calls in their required order.
 */
#include "battle/bot/BattleSim.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "arena/GameStatistics.h"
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
#include "battle/stats/EndlessCalculation.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "enemies/boss/BossLog.h"
#include "enemies/boss/BossScene.h"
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
#include "profile/SaveManager.h"

namespace hl::sim {

namespace {

// Every run starts from the same calendar moment, so energy, sign-in and the weekly ranking
// see the same day whatever the machine's clock says.
constexpr std::int64_t kStartMillis = 1798761600000;  // 2027-01-01 00:00 UTC
// Simulated seconds, summed from frame lengths while the scene loads, so a slow machine does not
// run out of them sooner.
constexpr double kReachBattleSeconds = 30;
constexpr double kTraceEvery = 5;

// rfind with position 0 can match only at the very start, so this is a prefix test: "PlayScene_3"
// passes, "OldPlayScene_3" does not.
bool inBattleScene() { return SceneManager::GetActiveSceneName().rfind("PlayScene_", 0) == 0; }

// A folder of the run's own for the profile, removed when the run ends.
class FreshDataDir {
public:
    // A folder the caller gives is used as it stands: it is neither emptied here nor deleted
    // later, so a profile in it carries over.
    explicit FreshDataDir(std::filesystem::path given) {
        if (!given.empty()) {
            path_ = std::move(given);
            return;
        }
        std::error_code ec;
        const auto base = std::filesystem::temp_directory_path(ec);
        // The process id keeps simulators running at the same time apart, for example
        // holdline-sim-4321. Two sessions within one process get the same path, another reason to
        // run them in turn. Without a temp folder the current one is the base.
        path_ = (ec ? std::filesystem::path(".") : base) / ("holdline-sim-" + std::to_string(::getpid()));
        // A process that died early may have left a folder under a reused id; its save would make
        // the profile anything but fresh.
        std::filesystem::remove_all(path_, ec);
        owned_ = true;
    }
    ~FreshDataDir() {
        if (!owned_) return;
        // The error_code overload keeps a failed delete from throwing out of the destructor.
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
    // Reached only by a value outside the enum, since the switch covers each enumerator.
    return "?";
}

// What lasts between Start, Step and Finish. The bot is built on the probe, so it is declared
// after it and destroyed before it; the data folder, declared first, goes last.
struct BattleSession::State {
    std::unique_ptr<FreshDataDir> data;
    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<BattleProbe> probe;
    std::unique_ptr<AutoplayBot> bot;
    std::optional<Loadout> loadout;
    bool started = false;
    bool over = false;
    SimResult result = SimResult::Undecided;
    std::string error;
    int startFrame = 0;
    double start = 0;
    double startUnscaled = 0;
    double nextTrace = 0;
};

BattleSession::BattleSession(SimOptions options) : m_options(std::move(options)), m_state(std::make_unique<State>()) {}

// Finish stops a replay on its normal path. This covers a session dropped before Finish, or one
// whose Finish returned early with an error, so the shared Input does not go on feeding old events
// to the next session.
BattleSession::~BattleSession() {
    if (m_state->started && Input::Instance().replaying()) Input::Instance().StopReplay();
}

// Valid only once Start has succeeded, as the probe is created after the battle scene is reached.
BattleProbe& BattleSession::probe() { return *m_state->probe; }
// Null when a replay drives the battle or the bot is switched off.
AutoplayBot* BattleSession::bot() { return m_state->bot.get(); }

bool BattleSession::Start(std::string* error) {
    State& st = *m_state;
    // The reason is copied into the state before it is moved to the caller, so Finish after a
    // failed Start can still report it.
    auto fail = [&](std::string why) {
        st.error = why;
        if (error) *error = std::move(why);
        return false;
    };
    // An endless run ignores the level number, so only a campaign battle has it checked.
    if (!m_options.endless && !LevelRules::IsCampaignLevel(m_options.level))
        return fail("no campaign level " + std::to_string(m_options.level));
    if (m_options.startWave < 0) return fail("no endless start wave " + std::to_string(m_options.startWave));

    resetProcessState();
    st.data = std::make_unique<FreshDataDir>(m_options.dataDir);
    // The data folder has to be set before initGameData below reads the save.
    Prefs::SetDataDir(st.data->path());
    // An empty folder means the built-in one, not whatever an earlier session left set.
    Resources::SetRoot(m_options.assets.empty() ? Resources::DefaultRoot() : m_options.assets);
    st.clock = std::make_shared<ManualClock>(kStartMillis);
    Clock::Install(st.clock);
    Random::Global().Reseed(m_options.seed);
    RegisterGameComponents();
    Engine& engine = Engine::Instance();
    engine.AddHook(Engine::Phase::Input, [] { Services::Pump(); }, 100);
    // The lambda holds its own shared_ptr, so the clock lives as long as the hook does. Unscaled
    // time is used so the calendar clock keeps moving while a board has paused the game.
    engine.AddHook(
        Engine::Phase::Input,
        [clock = st.clock] { clock->AdvanceMillis(static_cast<std::int64_t>(Time::unscaledDeltaTime() * 1000.0)); }, 99);

    // What the title screen sets up from the save, then the level's start button, as the
    // information board presses it, or the endless screen's.
    TitleMain::initGameData();
    // Needs the fresh profile initGameData has just made, and comes before the level is started so
    // the battle begins with the bought rifle and parts.
    if (m_options.campaignLoadout && !m_options.endless) st.loadout = ApplyCampaignLoadout(m_options.level);
    if (m_options.escapeSeen) SaveManager::Instance().SetGuidSpecial(LevelBoosAk::kSeenFlag);
    if (m_options.endless) {
        StartBattle::StartEndless(m_options.startWave);
    } else {
        LevelFlow::SetLevelNum(m_options.level);
        // Only NoEnemies has a cause worth spelling out, which WaveProblem supplies; other
        // refusals get the general message.
        const StartResult started = StartBattle::StartLoading();
        if (started == StartResult::NoEnemies)
            return fail("level " + std::to_string(m_options.level) + " cannot be fought: " +
                        LevelRules::WaveProblem(m_options.level));
        if (started != StartResult::Loading) return fail("level " + std::to_string(m_options.level) + " would not start");
    }
    // Loading advances through engine frames, so the loop has to step the engine rather than wait.
    // It gives up after 30 simulated seconds.
    for (double waited = 0; !inBattleScene() && waited < kReachBattleSeconds; waited += Engine::kHeadlessFrame)
        engine.Step(Engine::kHeadlessFrame);
    if (!inBattleScene()) return fail("the battle scene never loaded (scene " + SceneManager::GetActiveSceneName() + ")");

    st.probe = std::make_unique<BattleProbe>();
    // A replay takes precedence over the bot, so the two never both produce inputs.
    if (m_options.replay) {
        Input::Instance().StartReplay(*m_options.replay);
    } else if (m_options.bot) {
        if (const std::string why = m_options.skill.Problem(); !why.empty()) return fail("bot skill: " + why);
        st.bot = std::make_unique<AutoplayBot>(*st.probe, m_options.skill, m_options.seed);
    }
    // Recording runs during a replay too, so a replayed battle reports its inputs just as a played
    // one does.
    Input::Instance().StartRecording();
    // The baselines are taken after loading, so the reported time and frames cover the battle
    // alone.
    st.startFrame = Time::frameCount();
    st.start = Time::time();
    st.startUnscaled = Time::unscaledTime();
    // Set last: after any failure above, Step returns false and Finish yields an error report.
    st.started = true;
    return true;
}

bool BattleSession::Step() {
    State& st = *m_state;
    // Makes further calls harmless once the battle has ended; no frame is played past the
    // decision.
    if (!st.started || st.over) return false;
    // Boards that pause the game (revive, offers) stop game time; the count of frames does not.
    const double frameLimit = m_options.maxBattleSeconds * 2 + 120;
    if (Time::time() - st.start >= m_options.maxBattleSeconds || Time::unscaledTime() - st.startUnscaled >= frameLimit) {
        // The result stays Undecided, which Finish treats as a full report and not as an error.
        st.over = true;
        return false;
    }
    // The bot acts first so its input is there for this frame, and the probe looks afterwards so
    // the checks below see the frame's outcome.
    if (st.bot) st.bot->Think();
    Engine::Instance().Step(Engine::kHeadlessFrame);
    st.probe->Observe();
    // nextTrace counts from the battle's start and begins at 0, so the first line comes with the
    // first frame and the next ones at about 5, 10 and 15 seconds.
    if (m_options.trace && Time::time() - st.start >= st.nextTrace) {
        std::fprintf(stderr, "%7.2f %s\n", Time::time() - st.start, st.probe->Describe().c_str());
        st.nextTrace += kTraceEvery;
    }
    // Checked before the scene, so a battle decided in the same frame that leaves the scene still
    // counts as won or lost.
    if (st.probe->Decided()) {
        st.result = st.probe->Won() ? SimResult::Won : SimResult::Lost;
        st.over = true;
    } else if (!inBattleScene()) {
        st.error = "the battle scene was left undecided (scene " + SceneManager::GetActiveSceneName() + ")";
        st.result = SimResult::Error;
        st.over = true;
    }
    return !st.over;
}

// Reads live game singletons, so it belongs right after the last Step, before another session
// resets them.
SimReport BattleSession::Finish() {
    State& st = *m_state;
    SimReport report;
    report.level = m_options.level;
    report.seed = m_options.seed;
    report.endless = m_options.endless;
    report.startWave = m_options.startWave;
    // An error report carries only the options and the reason; the counters keep their zero
    // defaults.
    if (!st.started || st.result == SimResult::Error) {
        report.result = SimResult::Error;
        report.error = st.error.empty() ? "the battle was not started" : st.error;
        return report;
    }
    if (st.bot && m_options.trace) {
        std::string spent = "bot frames:";
        for (const auto& [what, n] : st.bot->Frames()) spent += " " + what + " " + std::to_string(n);
        spent += "; grenades " + std::to_string(st.bot->GrenadesThrown()) + ", kits " + std::to_string(st.bot->KitsUsed()) +
                 ", rockets " + std::to_string(st.bot->RocketsFired());
        std::fprintf(stderr, "%s\n", spent.c_str());
    }
    BattleProbe& probe = *st.probe;
    report.result = st.result;
    report.battleSeconds = Time::time() - st.start;
    report.frames = Time::frameCount() - st.startFrame;
    report.kills = GameStatistics::GetKillEnemyCount();
    report.headShots = GameStatistics::GetHitHeadCount();
    report.shotsFired = probe.ShotsFired();
    report.damageTaken = probe.DamageTaken();
    report.hpLeft = probe.PlayerHp();
    // With no player object, hpMax stays 0.
    if (const PlayerData* player = probe.Player()) report.hpMax = player->GetMaxHP();
    report.loot = probe.Loot();
    if (st.bot) {
        report.grenadesThrown = st.bot->GrenadesThrown();
        report.kitsUsed = st.bot->KitsUsed();
        report.rocketsFired = st.bot->RocketsFired();
    }
    report.loadout = st.loadout;
    for (const auto& [id, boss] : BossLog::Instance().bosses()) report.bosses.push_back({id, boss.type, boss.skills});
    report.bossPanelShown = BossLog::Instance().panelShown();
    report.bossEscaped = probe.BossEscaped();
    // Ends the recording and takes the log, so a second Finish would not find the same inputs.
    report.inputs = Input::Instance().StopRecording();
    if (m_options.endless) {
        // Either object may be absent, in which case its figure stays 0.
        if (const EnemyBornManager* spawner = EnemyBornManager::Instance()) report.wavesReached = spawner->levelWave();
        if (const EndlessCalculation* run = EndlessCalculation::Instance()) report.score = run->FinalScore();
    }
    // Takes the report itself, so it has to follow the fields filled in above; anything set later
    // could not count towards the hash.
    report.hash = HashBattleState(report);
    if (Input::Instance().replaying()) Input::Instance().StopReplay();
    return report;
}

SimReport RunBattle(const SimOptions& options) {
    BattleSession session(options);
    std::string error;
    if (!session.Start(&error)) {
        // A new report already has the result Error, so only the options and the reason need
        // filling in.
        SimReport report;
        report.level = options.level;
        report.seed = options.seed;
        report.endless = options.endless;
        report.startWave = options.startWave;
        report.error = error;
        return report;
    }
    // The body is empty because Step does the work and its return value ends the loop.
    while (session.Step()) {
    }
    return session.Finish();
}

// Sections that may be missing begin with their own line break instead of ending with one, so the
// loot line stays open until the boss lines or the inputs line close it.
std::string FormatText(const SimReport& r) {
    std::ostringstream out;
    if (r.result == SimResult::Error) {
        out << "error: " << r.error << "\n";
        return out.str();
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", r.battleSeconds);
    char hash[32];
    // Zero-padded to 16 hex digits, so a hash of 255 prints as 00000000000000ff and hashes line up
    // between runs. The cast matches the format on platforms where uint64_t is another type.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.hash));
    if (r.endless)
        out << "endless from wave " << r.startWave << ", seed " << r.seed << ": " << SimResultName(r.result) << "\n"
            << "  waves reached " << r.wavesReached << "\n"
            << "  score         " << r.score << "\n";
    else
        out << "level " << r.level << ", seed " << r.seed << ": " << SimResultName(r.result) << "\n";
    out << "  battle time   " << time << " s (" << r.frames << " frames)\n"
        << "  kills         " << r.kills << " (" << r.headShots << " head shots)\n"
        << "  shots fired   " << r.shotsFired << "\n"
        << "  damage taken  " << r.damageTaken << " (" << r.hpLeft << " hit points left)\n"
        << "  items used    " << r.grenadesThrown << " grenades, " << r.kitsUsed << " medical kits, " << r.rocketsFired
        << " rockets\n";
    if (r.loadout) out << "  loadout       " << r.loadout->Describe() << ", " << r.loadout->gold << " gold\n";
    out << "  loot         ";
    if (r.loot.empty()) out << " none";
    for (const auto& [name, n] : r.loot) out << " " << name << " " << n;
    for (const BossReport& boss : r.bosses) {
        out << "\n  boss " << boss.enemyId << " (type " << boss.type << ") skills";
        if (boss.skills.empty()) out << " none";
        for (const auto& [id, n] : boss.skills) out << " " << id << " x" << n;
    }
    if (!r.bosses.empty()) out << "\n  boss panel    " << (r.bossPanelShown ? "shown" : "never shown");
    if (r.bossEscaped) out << "\n  boss escaped";
    out << "\n  inputs        " << r.inputs.entries.size() << "\n"
        << "  state hash    " << hash << "\n";
    return out.str();
}

// Unlike the text form, an error still writes the other fields, with whatever values the report
// holds, so readers find the same keys.
std::string FormatJson(const SimReport& r) {
    nlohmann::json j;
    j["result"] = SimResultName(r.result);
    if (r.result == SimResult::Error) j["error"] = r.error;
    if (r.endless) {
        j["mode"] = "endless";
        j["startWave"] = r.startWave;
        j["wavesReached"] = r.wavesReached;
        j["score"] = r.score;
    } else {
        j["level"] = r.level;
    }
    j["seed"] = r.seed;
    j["battleSeconds"] = r.battleSeconds;
    j["frames"] = r.frames;
    j["kills"] = r.kills;
    j["headShots"] = r.headShots;
    j["shotsFired"] = r.shotsFired;
    j["damageTaken"] = r.damageTaken;
    j["hpLeft"] = r.hpLeft;
    j["loot"] = r.loot;
    j["itemsUsed"] = {{"grenades", r.grenadesThrown}, {"kits", r.kitsUsed}, {"rockets", r.rocketsFired}};
    if (r.loadout)
        j["loadout"] = {{"weapon", r.loadout->weaponId}, {"parts", r.loadout->parts}, {"heroLevel", r.loadout->heroLevel},
                        {"gold", r.loadout->gold}, {"diamonds", r.loadout->diamonds}};
    // Made an array explicitly, so a battle without bosses gives [] and not null.
    nlohmann::json bosses = nlohmann::json::array();
    for (const BossReport& boss : r.bosses)
        bosses.push_back({{"enemyId", boss.enemyId}, {"type", boss.type}, {"skills", boss.skills}});
    j["bosses"] = bosses;
    j["bossPanelShown"] = r.bossPanelShown;
    j["bossEscaped"] = r.bossEscaped;
    // Only the number of inputs is written, not the log.
    j["inputs"] = r.inputs.entries.size();
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.hash));
    // Kept as a string because many JSON readers hold numbers as doubles, which cannot represent
    // every 64-bit value exactly.
    j["hash"] = hash;
    return j.dump(2) + "\n";
}

}  // namespace hl::sim
