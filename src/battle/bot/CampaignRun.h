#pragma once
// The balance run: every campaign level of a range on seeds 1..N, each battle fought by the bot
// with the loadout a player who played in order would bring (CampaignLoadout.h), each in a
// process of its own (the game's state is process-wide), J at a time. The rows go to a CSV and a
// plot of win rate and hit points left per level, general beside difficult.
#include <filesystem>
#include <string>
#include <vector>

#include "battle/bot/BotSkill.h"

namespace hl::sim {

struct CampaignOptions {
    int firstLevel = 1;
    int lastLevel = 80;
    int seeds = 3;  // seeds 1 to this
    int jobs = 1;
    BotSkill skill = TypicalSkill();
    std::filesystem::path assets;  // empty: the built-in assets folder
    double maxBattleSeconds = 900;

    // Empty when the options can run, else why not.
    std::string Problem() const;
};

struct CampaignRow {
    int level = 0;
    std::string mode;    // the level's mode by name
    int seed = 0;
    std::string result;  // won, lost, undecided or error
    double seconds = 0;  // of game time
    int hpLeft = 0;
    int hpMax = 0;
    int kills = 0;
    int grenades = 0;
    int kits = 0;
    int rockets = 0;
    std::string loadout;  // weapon, parts and hero level brought
    std::string error;    // for an error row: what went wrong (not in the CSV)

    int ItemsUsed() const { return grenades + kits + rockets; }
};

// Plays the battles; the rows come back ordered by level, then seed, whatever order the
// processes finished in. `progress`, when given, is told of each finished battle.
std::vector<CampaignRow> RunCampaign(const CampaignOptions& options,
                                     void (*progress)(const CampaignRow& row, int done, int total) = nullptr);

// One battle of the run in this process (what each process of RunCampaign does).
CampaignRow PlayCampaignBattle(const CampaignOptions& options, int level, int seed);

inline constexpr const char* kCampaignCsvHeader =
    "level,difficulty,mode,seed,result,time_s,hp_left,hp_max,kills,items_used,grenades,kits,rockets,loadout";
std::string CampaignCsv(const std::vector<CampaignRow>& rows);

// The plot as a PNG; false with the reason in `error` when it cannot be written.
bool WriteCampaignPlot(const std::vector<CampaignRow>& rows, const std::filesystem::path& file, const std::string& title,
                       std::string* error);

// Per level (1..80): battles, wins and the mean share of hit points left (won battles only).
struct LevelSummary {
    int battles = 0;
    int wins = 0;
    double hpShare = 0;
};
std::vector<LevelSummary> SummariseCampaign(const std::vector<CampaignRow>& rows);
// The numbers a balance note needs: win rates per difficulty, levels never won, hit points left
// per chapter.
std::string FormatCampaignSummary(const std::vector<CampaignRow>& rows);

}  // namespace hl::sim
