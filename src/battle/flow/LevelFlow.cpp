/*
 * Keeps the chosen level, the mode and the next scene name in step, and writes campaign progress
 * after a win. Choosing either a level or a mode updates the shared GlobalData that scene loading
 * reads from. WinLevel works on the saved records alone and leaves the current choice untouched.
 */
#include "battle/flow/LevelFlow.h"

#include <algorithm>
#include <string>

#include "battle/flow/LevelRules.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/Log.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

namespace hl::LevelFlow {

namespace {
constexpr int kUnlockColumns = 3;
constexpr int kStatusOpen = 1;
constexpr int kStatusWon = 2;
}  // namespace

int levelNum() { return GlobalData::Instance().m_levelNum; }

bool SetLevelNum(int level) {
    if (!LevelRules::IsCampaignLevel(level)) {
        LogSystem::Logger::Warning("LevelFlow: no campaign level " + std::to_string(level));
        return false;
    }
    GlobalData& g = GlobalData::Instance();
    g.m_levelNum = level;
    const auto scene = LevelRules::BattleScene(level);
    if (!scene) LogSystem::Logger::Error("LevelFlow: level " + std::to_string(level) + " names no battle scene");
    g.m_nextScene = scene.value_or("");
    return true;
}

EN_MODETYPE CurModeType() { return GlobalData::Instance().m_curModeType; }

void SetModeType(EN_MODETYPE mode) {
    GlobalData::Instance().m_curModeType = mode;
    GetCurModeData();
}

// More than a getter: it also rewrites m_nextScene. After an endless run has left the endless
// scene there, switching to the campaign with level 5 chosen puts level 5's scene back.
const ModeData* GetCurModeData() {
    GlobalData& g = GlobalData::Instance();
    switch (g.m_curModeType) {
        case EN_MODETYPE::E_Infinite:
            g.m_nextScene = std::string(GlobalData::PRE_BATTLESCENE_NAME) + "Base";
            return nullptr;
        case EN_MODETYPE::E_Adventure: {
            // Level 0 (nothing chosen yet) leaves the scene name alone.
            if (LevelRules::IsCampaignLevel(g.m_levelNum)) SetLevelNum(g.m_levelNum);
            const auto& modes = SaveManager::Instance().ModeGroup();
            return modes.empty() ? nullptr : &modes.front();
        }
        default:
            return nullptr;
    }
}

std::optional<int> nextLevelNum() { return LevelRules::NextLevel(levelNum()); }

bool WinLevel(int level, int stars) {
    if (!LevelRules::IsCampaignLevel(level)) return false;
    SaveManager& save = SaveManager::Instance();
    // Read before the status is overwritten. A level that is still locked or already won is no
    // first win, yet its stars and unlocks are processed below.
    const bool firstWin = save.loadLevelStatusForLevel(level) == kStatusOpen;
    if (firstWin) {
        save.saveLevelStatus(level, kStatusWon);
        PlayerDataManager& profile = PlayerDataManager::GetInstance();
        P_GameData& game = profile.P_gameData;
        // The furthest level won per difficulty; the split is the same 40/41 as everywhere.
        if (LevelRules::isLevelSimple(level))
            game.m_level_no_s = std::max(game.m_level_no_s, level);
        else
            game.m_level_no_d = std::max(game.m_level_no_d, level - LevelRules::kGeneralCount);
        save.SaveGameData(game);
    }
    if (stars >= save.loadLevelStarForLevel(level)) save.saveLevelStar(level, stars);

    const auto& table = data::level::Instance();
    for (int k = 1; k <= kUnlockColumns; ++k) {
        const std::string n = std::to_string(k);
        // Unlock columns of a type other than 1 are skipped; only type 1 has its param read as a
        // level number.
        if (table.getIntById(level, "unlock_" + n + "_type") != 1) continue;
        const int target = table.getIntById(level, "unlock_" + n + "_param");
        // Only status 0 is raised to open, so replaying a level cannot turn a won target back into
        // a merely open one.
        if (LevelRules::IsCampaignLevel(target) && save.loadLevelStatusForLevel(target) == 0)
            save.saveLevelStatus(target, kStatusOpen);
    }
    return firstWin;
}

void SetEndlessStart(int startWave) {
    // A negative start wave becomes 0.
    GlobalData::Instance().InfiniteLevelCount = std::max(0, startWave);
    SetModeType(EN_MODETYPE::E_Infinite);
}

// Integer division drops the last digit: a best of 37 gives 3, then wave 30, and a best of 9 gives
// 0.
int ContinueWave(int bestWaves) { return std::max(0, bestWaves / 10 * 10); }

}  // namespace hl::LevelFlow
