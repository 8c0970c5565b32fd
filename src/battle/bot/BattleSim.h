#pragma once
// One campaign battle played headless at full speed, from the level's start button to its
// decision, or one endless run from the endless screen's start until the player dies, on a fresh
// profile, with game time, the clock and the random source fixed by the
// seed, so the same seed and the same inputs play the same battle.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/bot/BotSkill.h"
#include "battle/bot/CampaignLoadout.h"
#include "platform/input/InputEvent.h"

namespace hl::sim {

struct SimOptions {
    int level = 1;
    bool endless = false;                  // an endless run instead of a campaign level
    int startWave = 0;                     // endless: the wave count it continues from
    std::uint64_t seed = 1;
    bool bot = true;                       // false: nobody plays (inputs only from `replay`)
    BotSkill skill = ExpertSkill();        // how well the bot plays
    bool campaignLoadout = false;          // bring the loadout of a player who played in order
    std::optional<InputLog> replay;        // inputs to feed instead of the bot's
    std::filesystem::path dataDir;         // empty: a fresh folder of its own, removed after
    std::filesystem::path assets;          // empty: the built-in assets folder
    double maxBattleSeconds = 900;         // of game time; a battle still open then is "undecided"
    bool trace = false;                    // a line of state every few seconds on stderr
    bool escapeSeen = false;               // the profile has seen the level-1 king escape once
};

enum class SimResult { Won, Lost, Undecided, Error };
const char* SimResultName(SimResult r);

// A boss of the battle: how often each of its skills was taken up.
struct BossReport {
    std::string enemyId;
    int type = 0;
    std::map<std::string, int> skills;  // skill id -> times used
};

struct SimReport {
    SimResult result = SimResult::Error;
    std::string error;  // what went wrong, for Error
    int level = 0;
    std::uint64_t seed = 0;
    bool endless = false;
    int startWave = 0;
    int wavesReached = 0;  // endless: the number of the wave being fought at the end
    int score = 0;         // endless: the run's score as the ranking takes it
    double battleSeconds = 0;  // game time from the battle scene's start to the decision
    int frames = 0;
    int kills = 0;
    int headShots = 0;
    int shotsFired = 0;
    int damageTaken = 0;
    int hpLeft = 0;
    int hpMax = 0;
    int grenadesThrown = 0;  // by the bot
    int kitsUsed = 0;
    int rocketsFired = 0;
    std::optional<Loadout> loadout;   // with campaignLoadout
    std::map<std::string, int> loot;  // counter name -> amount
    std::vector<BossReport> bosses;
    bool bossPanelShown = false;
    bool bossEscaped = false;  // the level-1 king got away (and the level was won so)
    std::uint64_t hash = 0;           // of the final state
    InputLog inputs;                  // every input that took effect in the battle
};

class AutoplayBot;
class BattleProbe;

// A battle being played, frame by frame: Start sets everything up and loads the level's battle
// scene; Step plays one frame; Finish writes the report. RunBattle is all three.
class BattleSession {
public:
    explicit BattleSession(SimOptions options);
    ~BattleSession();
    BattleSession(const BattleSession&) = delete;
    BattleSession& operator=(const BattleSession&) = delete;

    // False with the reason in `error` when the battle cannot be played.
    bool Start(std::string* error);
    // One frame: the bot decides, the frame runs, the probe looks. False once the battle is over
    // (decided, out of time, or left) or it was never started.
    bool Step();
    SimReport Finish();

    BattleProbe& probe();
    AutoplayBot* bot();

private:
    struct State;
    SimOptions m_options;
    std::unique_ptr<State> m_state;
};

SimReport RunBattle(const SimOptions& options);

std::string FormatText(const SimReport& report);
std::string FormatJson(const SimReport& report);

}  // namespace hl::sim
