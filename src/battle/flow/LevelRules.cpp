/*
 * Turns a campaign level number into its tab, page, position and label by plain arithmetic, and
 * reads that level's table cells for scene, energy, mode and successor. The numbering functions
 * build on the range check and on NumberInTab, so a number outside the campaign gives 0 or an
 * empty string. EnergyCell, LevelMode and WaveProblem do no range check and go straight to the
 * tables. Nothing is kept between calls.
 */
#include "battle/flow/LevelRules.h"

#include "data/GlobalData.h"
#include "data/tables/ConfigManager.h"
#include "data/tables/Tables.h"

namespace hl::LevelRules {

bool IsCampaignLevel(int level) { return level >= 1 && level <= kLevelCount; }

bool isLevelSimple(int level) { return IsCampaignLevel(level) && level <= kGeneralCount; }

int NumberInTab(int level) {
    if (!IsCampaignLevel(level)) return 0;
    return isLevelSimple(level) ? level : level - kGeneralCount;
}

int getLevelPage(int level) {
    const int n = NumberInTab(level);
    // Level 47 is number 7 in its tab: (7 - 1) / 5 + 1 is page 2.
    return n == 0 ? 0 : (n - 1) / kLevelsPerPage + 1;
}

int getLevelPagePos(int level) {
    const int n = NumberInTab(level);
    if (n == 0) return 0;
    // A multiple of 5 leaves no remainder but is the last place on its page, so level 10 gives 5.
    const int pos = n % kLevelsPerPage;
    return pos == 0 ? kLevelsPerPage : pos;
}

int getLevelPageEx(int level) {
    if (!IsCampaignLevel(level)) return 0;
    // Rounds up across both tabs: 43 gives 47 / 5 = 9, the first difficult page.
    return (level + kLevelsPerPage - 1) / kLevelsPerPage;
}

std::string GetLevel(int level) {
    if (!IsCampaignLevel(level)) return {};
    return std::string(isLevelSimple(level) ? "Simple" : "Difficult") + std::to_string(getLevelPage(level)) + "-" +
           std::to_string(getLevelPagePos(level));
}

std::optional<std::string> BattleScene(int level) {
    if (!IsCampaignLevel(level)) return std::nullopt;
    const auto cell = data::level::Instance().getById(level, "playscene");
    // A missing row reads "-1": no scene by that name exists, so say there is none.
    if (!cell || cell->empty() || *cell == "-1") return std::nullopt;
    return std::string(GlobalData::PRE_BATTLESCENE_NAME) + *cell;
}

int EnergyCell(int level) { return data::level::Instance().getIntById(level, "energy"); }

int EnergyCost(int level) {
    const int cell = EnergyCell(level);
    return cell < 0 ? 0 : cell;
}

int LevelMode(int level) { return data::level::Instance().getIntById(level, "level_mode"); }

std::optional<int> NextLevel(int level) {
    if (!IsCampaignLevel(level)) return std::nullopt;
    const int next = data::level::Instance().getIntById(level, "unlock_1_param");
    // A missing cell fails the range check; a row naming itself would offer the same level again.
    if (!IsCampaignLevel(next) || next == level) return std::nullopt;
    return next;
}

std::string WaveProblem(int level) {
    const std::string name = "level_" + std::to_string(level);
    const data::CSVReader* table = data::ConfigManager::GetCsvData(name);
    if (!table) return "no wave table " + name;
    if (table->num() == 0) return name + " has no rows";
    // Whether the named enemy exists is the table check's; the spawner says so if none loads.
    for (const data::CsvRowPtr& row : table->DataList()) {
        const auto id = row->Find("enemy_ID");
        if (id && !id->empty() && *id != "-1") return {};
    }
    return "no row of " + name + " brings an enemy";
}

}  // namespace hl::LevelRules
