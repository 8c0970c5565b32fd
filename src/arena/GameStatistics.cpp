/*
 * Tallies the running battle in one process-wide State that the static methods share. The add
 * methods drop amounts of 0 or less, then raise their counter. Kills and head shots go on through
 * record() to the profile, the daily data and the activity report; grenades and health items go to
 * the activity report alone, and crates and rockets stay in the counters. ResetData clears the
 * counters but takes back nothing already passed on.
 */
#include "arena/GameStatistics.h"


#include "data/EventName.h"
#include "data/GameDefine.h"
#include "platform/EventBus.h"
#include "platform/ProcessState.h"
#include "profile/GameReports.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

namespace hl {

namespace {

// Activity statistic kinds the battle reports.
constexpr int kActHeadShoot = 4;
constexpr int kActCureBag = 6;
constexpr int kActKillEnemy = 7;
constexpr int kActGrenade = 9;

struct Counters {
    bool killAllEnemy = false;
    int killEnemyCount = 0;
    int maxCommboCount = 0;
    int hitHeadCount = 0;
    int grenadeHitHeadCount = 0;
    int snipeHitHeadCount = 0;
    int addHPHitHeadCount = 0;
    int rpgHitHeadCount = 0;
    int machiHitHeadCount = 0;
    int crateCount = 0;
    int hpPercent = 0;
    int costTime = 0;
    int grenadeCount = 0;
    int hpItemCount = 0;
    int rpgCount = 0;
};

// The flag sits beside the counters, not among them, because ResetData replaces the whole Counters
// object and would otherwise clear it.
struct State {
    Counters c;
    bool onlyWeapon = false;
};

State& state() { return ProcessSingleton<State>::Instance(); }
Counters& counters() { return state().c; }

// Counts only what happened: a negative or empty report changes nothing.
bool counts(int n) { return n > 0; }

// A kill or head shot also goes to the profile's lifetime record, today's counter and the
// activities.
void record(int P_GameData::*lifetime, DailyDataType today, int activity, int n) {
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    // The pointer to member lets one body serve both m_KillNum and m_HeadShootNum. The total is
    // raised before SaveGameData, so the save is handed the new value.
    profile.P_gameData.*lifetime += n;
    SaveManager::Instance().SaveGameData(profile.P_gameData);
    SaveManager::Instance().addDailyDataByType(today, n);
    GameReports::StatisticsData(activity, n);
}

}  // namespace

void GameStatistics::ResetData() { counters() = Counters{}; }

void GameStatistics::SetKillAllEnemy() { counters().killAllEnemy = true; }
bool GameStatistics::GetKillAllEnemy() { return counters().killAllEnemy; }

void GameStatistics::addKillEnemyCount(int n) {
    if (!counts(n)) return;
    // Tested before n is added, so the count must already stand at 11: with single kills the
    // twelfth is the first to send. Nothing here remembers the sending, so later kills in the
    // battle send the step again.
    if (counters().killEnemyCount > kKillGuideAfter) EventBus::Global().send<ev::GUIDE_START>(kKillGuideStep);
    counters().killEnemyCount += n;
    record(&P_GameData::m_KillNum, DailyDataType::e_killNum, kActKillEnemy, n);
}
int GameStatistics::GetKillEnemyCount() { return counters().killEnemyCount; }

void GameStatistics::setOnlyUseWeapon(bool only) { state().onlyWeapon = only; }
bool GameStatistics::getIsOnlyWeapon() { return state().onlyWeapon; }

void GameStatistics::setMaxCommboCount(int combo) {
    // A combo that does not beat the battle's best returns before the save is touched. With a
    // battle best of 12 and a saved best of 20, a combo of 15 raises the battle's value and leaves
    // the save alone.
    if (combo <= counters().maxCommboCount) return;
    counters().maxCommboCount = combo;
    SaveManager& save = SaveManager::Instance();
    if (combo > save.loadCommboNum()) save.saveCommboNum(combo);
}
int GameStatistics::GettMaxCommboCount() { return counters().maxCommboCount; }

void GameStatistics::addCrateCount(int n) {
    if (counts(n)) counters().crateCount += n;
}
int GameStatistics::GetCrateCount() { return counters().crateCount; }

void GameStatistics::addHitHeadCount(int n, int enemyType) {
    if (!counts(n)) return;
    Counters& c = counters();
    // The total rises for any enemy type, while a type without a case below adds nowhere else, so
    // the separate counts may sum to less than the total. With n = 2 and kSnipeType, both
    // hitHeadCount and snipeHitHeadCount rise by 2.
    c.hitHeadCount += n;
    switch (enemyType) {
        case kCureType: c.addHPHitHeadCount += n; break;
        case kSnipeType: c.snipeHitHeadCount += n; break;
        case kGrenadeType: c.grenadeHitHeadCount += n; break;
        case kMachiType: c.machiHitHeadCount += n; break;
        case kRpgType: c.rpgHitHeadCount += n; break;
        default: break;
    }
    record(&P_GameData::m_HeadShootNum, DailyDataType::e_headShoot, kActHeadShoot, n);
}
int GameStatistics::GetHitHeadCount() { return counters().hitHeadCount; }
int GameStatistics::GetHitHeadCount(int taskType) {
    const Counters& c = counters();
    // Task types are numbered apart from enemy types and must not be swapped: enemy type 5 adds to
    // machiHitHeadCount, but task type 5 reads grenadeHitHeadCount.
    switch (taskType) {
        case 3: return c.hitHeadCount;
        case 5: return c.grenadeHitHeadCount;
        case 6: return c.snipeHitHeadCount;
        case 13: return c.addHPHitHeadCount;
        case 14: return c.rpgHitHeadCount;
        case 16: return c.machiHitHeadCount;
        default: return 0;
    }
}

void GameStatistics::setHpPercent(int percent) { counters().hpPercent = percent; }
int GameStatistics::GetHpPercent() { return counters().hpPercent; }

void GameStatistics::setCostTime(int seconds) { counters().costTime = seconds; }
int GameStatistics::GetCostTime() { return counters().costTime; }

void GameStatistics::addGreanadeCount(int n) {
    if (!counts(n)) return;
    counters().grenadeCount += n;
    GameReports::StatisticsData(kActGrenade, n);
}
int GameStatistics::GetGreanadeCount() { return counters().grenadeCount; }

void GameStatistics::addHpItemCount(int n) {
    if (!counts(n)) return;
    counters().hpItemCount += n;
    GameReports::StatisticsData(kActCureBag, n);
}
int GameStatistics::GetHpItemCount() { return counters().hpItemCount; }

void GameStatistics::addRPGCount(int n) {
    if (counts(n)) counters().rpgCount += n;
}
int GameStatistics::GetRPGCount() { return counters().rpgCount; }

}  // namespace hl
