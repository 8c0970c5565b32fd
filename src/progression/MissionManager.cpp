/*
 * Builds the missions from the table, measures them against live counters and pays their rewards.
 * MissionDataManager owns the full list, and MissionManager keeps a daily and a main-line list of
 * copies for display. A refresh sets progress and state from the counters and the stored taken
 * marks, then sorts. A claim trusts just the mission's id: it measures the table's row again, then
 * stores the mark and the reward in one batch. The full list must exist before the other two are
 * built, because they dereference it unchecked.
 */
#include "progression/MissionManager.h"

#include <algorithm>

#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "profile/EnergyMgr.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveKeys.h"
#include "profile/SaveManager.h"
#include "profile/shop/AddObjectManager.h"
#include "weapons/WeaponDataManager.h"

namespace hl {

namespace {

using Cond = EN_missionConditionId;

// Relies on the three energy conditions having consecutive ids, 109 to 111.
bool IsEnergyTask(int conditionId) {
    return conditionId >= static_cast<int>(Cond::e_dailyAddEnergy1) &&
           conditionId <= static_cast<int>(Cond::e_dailyAddEnergy3);
}

// Maps 109, 110 and 111 to 0, 1 and 2. Call it only for an id that IsEnergyTask accepts, or the
// result lies outside that range.
EN_TASKENERGY EnergyTaskOf(int conditionId) {
    return static_cast<EN_TASKENERGY>(conditionId - static_cast<int>(Cond::e_dailyAddEnergy1));
}

// Packs a date into one number that sorts like the calendar: 9 March 2024 gives 20240309, which is
// below 20240310. The hour is dropped.
int DateStamp(const DateTime& t) { return t.year * 10000 + t.month * 100 + t.day; }

}  // namespace

// ---------------------------------------------------------------- STR_MissionContent

int STR_MissionContent::SortKey() const {
    // The mission type has to be tested too, because in the main line `type` is the chain number
    // and chain 1 would otherwise be pinned. The other keys put waiting rewards (1) first, then
    // open goals (2), then taken ones (3).
    if (missionType == EN_MissionType::e_daily && type == 1) return -1;
    return static_cast<int>(state);
}

bool STR_MissionContent::operator<(const STR_MissionContent& other) const {
    const int a = SortKey(), b = other.SortKey();
    if (a != b) return a < b;
    return id < other.id;
}

std::string STR_MissionContent::ProgressText() const {
    // The state must have been refreshed before. A counting goal at 3 of 10 gives "3/10"; once it
    // is done the text is empty.
    if (state != EN_missionState::e_unComplete || condition.conditionType != EN_conditionType::e_canAdd) return {};
    return std::to_string(condition.conditionCurrentNum) + "/" + std::to_string(condition.conditionMaxNum);
}

bool STR_MissionContent::NeedsNetworkTime() const {
    return condition.conditionId == static_cast<int>(Cond::e_buyVip) || IsEnergyTask(condition.conditionId);
}

// ---------------------------------------------------------------- MissionDataManager

MissionDataManager& MissionDataManager::Instance() { return ProcessSingleton<MissionDataManager>::Instance(); }

void MissionDataManager::InitMissionList() {
    // The optional tells a list not yet built from an empty table, so the table is read once.
    if (m_missionList) return;
    m_missionList.emplace();
    const int rows = data::mission::Instance().num();
    // Rows are looked up by the keys 1 to the row count, so those keys must run without gaps. The
    // mission's own id comes from the mission_ID column.
    for (int r = 1; r <= rows; ++r) m_missionList->push_back(GetMissionCsvDataById(r));
}

STR_MissionContent MissionDataManager::GetMissionCsvDataById(int rowId) const {
    const data::mission& t = data::mission::Instance();
    STR_MissionContent c;
    c.missionType = static_cast<EN_MissionType>(t.getIntById(rowId, "mission_type"));
    c.id = t.getIntById(rowId, "mission_ID");
    c.type = t.getIntById(rowId, "mission_main_type");
    c.name = t.getById(rowId, "mission_name").value_or("-1");
    c.describe = t.getById(rowId, "mission_describe").value_or("-1");
    c.condition.conditionId = t.getIntById(rowId, "mission_complete");
    c.condition.conditionType = static_cast<EN_conditionType>(t.getIntById(rowId, "mission_complete_type"));
    c.condition.conditionMaxNum = t.getIntById(rowId, "mission_complete_number");
    // Empty rewards are kept, so index n - 1 is always reward column n.
    for (int n = 1; n <= 3; ++n) {
        const std::string k = std::to_string(n);
        c.objList.push_back(ObjectInfo{static_cast<EN_ObjectType>(t.getIntById(rowId, "mission_reward_type" + k)),
                                       t.getIntById(rowId, "mission_reward_ID" + k),
                                       t.getIntById(rowId, "mission_reward_number" + k)});
    }
    return c;
}

// Most conditions answer with a count to hold against the target. VIP answers 0 or 1, and the
// energy tasks answer with a window status that RefreshSingleMissionData must treat apart.
int MissionDataManager::GetMissionConditionNumById(int conditionId) {
    SaveManager& save = SaveManager::Instance();
    auto daily = [&save](DailyDataType t) { return save.loadDailyDataByType(t); };
    switch (static_cast<Cond>(conditionId)) {
        case Cond::e_weaponNum: return WeaponDataManager::Instance().getWeaponHaveNum();
        case Cond::e_weaponUp: return save.loadWeaponUpNum();
        case Cond::e_equieUp: return save.loadEquipUpNum();
        case Cond::e_roleLevel: return PlayerDataManager::GetInstance().m_playerData.hero_cur_level;
        case Cond::e_fightSuccess: return save.loadSuccessNum();
        case Cond::e_headShoot: return PlayerDataManager::GetInstance().P_gameData.m_HeadShootNum;
        // Chapters reached: a level reached counts its chapter from the second chapter on.
        case Cond::e_generalMaxLevel: return std::max(0, save.getGeneralMaxLevel() - 1) / 5;
        // Five levels make a chapter, and the division drops the rest: level 5 gives 0, level 6
        // gives 1 and level 11 gives 2.
        case Cond::e_difficultMaxLevel: return std::max(0, save.getDifficultMaxLevel() - 1) / 5;
        case Cond::e_buyVip: return save.loadVIPPresent() ? 1 : 0;
        case Cond::e_dailyFightLevel: return daily(DailyDataType::e_fightLevel);
        case Cond::e_dailyUseBuff: return daily(DailyDataType::e_useBuff);
        case Cond::e_dailyHeadShoot: return daily(DailyDataType::e_headShoot);
        case Cond::e_dailyKill: return daily(DailyDataType::e_killNum);
        case Cond::e_dailyWeaponUp: return daily(DailyDataType::e_weaponUp);
        case Cond::e_dailyEquipUp: return daily(DailyDataType::e_equipUp);
        case Cond::e_dailyUseItem: return daily(DailyDataType::e_useItem);
        case Cond::e_dailyAddEnergy1:
        case Cond::e_dailyAddEnergy2:
        case Cond::e_dailyAddEnergy3: return EnergyMgr::Instance().GetTimeOver(EnergyTaskOf(conditionId));
        // A mission with an unknown condition stays undone as long as its target is above 0.
        default: return 0;
    }
}

// ---------------------------------------------------------------- MissionManager

MissionManager& MissionManager::Instance() { return ProcessSingleton<MissionManager>::Instance(); }

MissionManager::MissionManager() {
    // Must come before the catch-up, which clears the marks of the missions in the daily list;
    // with that list still empty, nothing would be cleared.
    InitMission();
    m_dailyReset = EventBus::Global().listen<SaveManager::DailyReset>([this] { CatchUpDailyReset(); });
    // A reset sent before the line above subscribed would be missed, so the stored day is compared
    // once here.
    CatchUpDailyReset();
}

void MissionManager::CatchUpDailyReset() {
    // The day check runs at the title, maybe before this manager exists: the daily flags follow
    // the day the store's counters were last cleared on, whenever this first looks.
    Prefs& prefs = Prefs::Instance();
    const int day = prefs.GetInt(SaveKeys::DayOfYear);
    // Day 0 means no day is recorded yet. An equal day means its marks were already cleared, so
    // rewards taken today survive further calls and restarts.
    if (day == 0 || prefs.GetInt(kClearedDayKey) == day) return;
    Prefs::Batch batch(prefs);
    // A store from before this key: today's flags are today's.
    if (!prefs.HasKey(kClearedDayKey)) {
        prefs.SetInt(kClearedDayKey, day);
        return;
    }
    // Clearing and the new day share the batch. A day stored without the clearing would leave
    // yesterday's rewards marked as taken.
    ClearDailyAwardData();
    prefs.SetInt(kClearedDayKey, day);
}

void MissionManager::InitMission() {
    MissionDataManager::Instance().InitMissionList();
    InitCurrentDailyMission();
    InitCurrentMainMission();
}

void MissionManager::InitCurrentDailyMission() {
    // The list is appended to, so a second pass would show each mission twice.
    if (m_dailyBuilt) return;
    m_dailyBuilt = true;
    for (const STR_MissionContent& m : *MissionDataManager::Instance().m_missionList)
        if (m.missionType == EN_MissionType::e_daily) m_dailyMissionList.push_back(m);
}

// Takes the first mission of each run of equal chain numbers: chains 1, 1, 1, 2, 2 give the first
// and the fourth. Nothing is measured here; RefreshCurrentMainMission later replaces this list.
void MissionManager::InitCurrentMainMission() {
    if (m_mainBuilt) return;
    m_mainBuilt = true;
    const STR_MissionContent* last = nullptr;
    for (const STR_MissionContent& m : *MissionDataManager::Instance().m_missionList) {
        if (m.missionType != EN_MissionType::e_mainLine) continue;
        if (!last || last->type != m.type) m_mainMissionList.push_back(m);
        last = &m;
    }
}

// 0 refreshes both lists, 1 the daily one and 2 the main line; another value does nothing.
void MissionManager::RefreshCurrentMission(int type) {
    if (type == 0 || type == 1) RefreshCurrentDailyMission();
    if (type == 0 || type == 2) RefreshCurrentMainMission();
}

// Overwrites the progress and the state in place, so it works on list entries and on a loose copy
// alike.
void MissionManager::RefreshSingleMissionData(STR_MissionContent& content) {
    STR_Condition& c = content.condition;
    c.conditionCurrentNum = MissionDataManager::GetMissionConditionNumById(c.conditionId);
    const bool taken = IsMissionAwardGet(content.id);
    if (IsEnergyTask(c.conditionId)) {
        // Done only while its window is open and the task not taken; a task taken with this
        // mission's reward shows as taken for the rest of the day.
        if (c.conditionCurrentNum == EnergyMgr::kTaskOpen)
            content.state = taken ? EN_missionState::e_alreadyGet : EN_missionState::e_completeUnGet;
        else if (c.conditionCurrentNum == EnergyMgr::kTaskTaken && taken)
            content.state = EN_missionState::e_alreadyGet;
        else
            content.state = EN_missionState::e_unComplete;
        // Leaves here because the number is a window status, and comparing it with the target
        // below would mean nothing.
        return;
    }
    if (!IsMissionComplete(c))
        content.state = EN_missionState::e_unComplete;
    else
        content.state = taken ? EN_missionState::e_alreadyGet : EN_missionState::e_completeUnGet;
}

void MissionManager::RefreshCurrentDailyMission() {
    for (STR_MissionContent& m : m_dailyMissionList) RefreshSingleMissionData(m);
    // Positions can change with each refresh, so refer to a mission by its id and not by its
    // index.
    std::sort(m_dailyMissionList.begin(), m_dailyMissionList.end());
}

// Shows one mission per chain: the first whose reward is not taken, or the last one when all are.
// If chain 1 holds A (taken), B (waiting) and C, A is passed over, B is listed and the search
// moves to chain 2, which skips C. Chains must be numbered from 1 without gaps and stand in that
// order in the table, with each chain's rows adjacent.
void MissionManager::RefreshCurrentMainMission() {
    m_mainMissionList.clear();
    std::vector<STR_MissionContent>& all = *MissionDataManager::Instance().m_missionList;
    int chain = 1;
    for (size_t i = 0; i < all.size(); ++i) {
        STR_MissionContent& m = all[i];
        if (m.missionType != EN_MissionType::e_mainLine || m.type != chain) continue;
        // Works on the full list's own entry, so the measured state is written there as well as
        // into the copy listed.
        RefreshSingleMissionData(m);
        const bool nextInChain = i + 1 < all.size() && all[i + 1].missionType == EN_MissionType::e_mainLine &&
                                 all[i + 1].type == chain;
        // The last of a chain is listed even when taken; otherwise the chain number would not
        // advance and the later chains would be lost.
        if (m.state == EN_missionState::e_alreadyGet && nextInChain) continue;
        m_mainMissionList.push_back(m);
        ++chain;
    }
    std::sort(m_mainMissionList.begin(), m_mainMissionList.end());
}

bool MissionManager::IsMissionComplete(const STR_Condition& condition) {
    // Reaching the target is enough: 10 of 10 is complete.
    return condition.conditionMaxNum <= condition.conditionCurrentNum;
}

bool MissionManager::IsMissionAwardGet(int missionId) { return SaveManager::Instance().getMissionAwardDataById(missionId); }

// Refreshes before it looks, so asking also re-sorts the daily list and rebuilds the main one.
// Pointers into MainList do not survive the call.
bool MissionManager::IsAnyMissionCompleteNotGetByType(int type) {
    RefreshCurrentMission(type);
    auto waiting = [](const std::vector<STR_MissionContent>& list) {
        return std::any_of(list.begin(), list.end(),
                           [](const STR_MissionContent& m) { return m.state == EN_missionState::e_completeUnGet; });
    };
    if (type == 0) return waiting(m_dailyMissionList) || waiting(m_mainMissionList);
    if (type == 1) return waiting(m_dailyMissionList);
    if (type == 2) return waiting(m_mainMissionList);
    return false;
}

void MissionManager::ClearDailyAwardData() {
    SaveManager& save = SaveManager::Instance();
    Prefs::Batch batch(Prefs::Instance());
    // Only the stored marks change; the states in the list follow at the next refresh.
    for (const STR_MissionContent& m : m_dailyMissionList) save.saveMissionAwardDataById(m.id, false);
}

// The pointer leads into the full list, whose state may be out of date; measure copies the row and
// refreshes the copy.
const STR_MissionContent* MissionManager::FindMission(int id) const {
    const auto& all = *MissionDataManager::Instance().m_missionList;
    auto it = std::find_if(all.begin(), all.end(), [id](const STR_MissionContent& m) { return m.id == id; });
    return it == all.end() ? nullptr : &*it;
}

// Checks nothing itself, so callers must have passed measure first. `vipDate` is given only for
// the daily VIP reward, whose date then has to be stored with it.
MissionClaim MissionManager::grant(const STR_MissionContent& asked, const std::vector<ObjectInfo>& list,
                                   const std::optional<DateTime>& vipDate) {
    SaveManager& save = SaveManager::Instance();
    {
        // The mark and every entry of the reward reach the store together.
        Prefs::Batch batch(Prefs::Instance());
        save.saveMissionAwardDataById(asked.id, true);
        if (vipDate) save.saveLastGetVipAwardDate(*vipDate);
        AddObjectManager::Instance().AddObjectByObjectInfoList(list);
    }
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
    return MissionClaim::Granted;
}

// nullopt means the claim may go on and `current` holds the fresh row. Of `content` only the id is
// used.
std::optional<MissionClaim> MissionManager::measure(const STR_MissionContent& content, STR_MissionContent& current) const {
    // The table's row measured now: a caller's copy may be stale or forged.
    const STR_MissionContent* row = FindMission(content.id);
    if (!row) return MissionClaim::NotDone;
    current = *row;
    RefreshSingleMissionData(current);
    if (current.state == EN_missionState::e_alreadyGet) return MissionClaim::AlreadyTaken;
    if (current.state != EN_missionState::e_completeUnGet) return MissionClaim::NotDone;
    return std::nullopt;
}

MissionClaim MissionManager::ReceiveAward(const STR_MissionContent& content) {
    STR_MissionContent current;
    if (const auto refused = measure(content, current)) return *refused;
    // Asked after measure, so this answer also tells the caller that the goal is done and only the
    // time is lacking.
    if (current.NeedsNetworkTime()) return MissionClaim::NeedsNetworkTime;
    return grant(current, current.objList, std::nullopt);
}

MissionClaim MissionManager::ReceiveAwardAt(const STR_MissionContent& content, bool timeObtained,
                                            const DateTime& networkTime) {
    STR_MissionContent current;
    // Measured again, because an energy window may have closed or the reward been taken while the
    // time was being fetched.
    if (const auto refused = measure(content, current)) return *refused;
    // A mission that needs no time is paid here even when none was obtained.
    if (!current.NeedsNetworkTime()) return grant(current, current.objList, std::nullopt);
    if (!timeObtained) return MissionClaim::WrongTime;
    const int cond = current.condition.conditionId;
    if (IsEnergyTask(cond)) {
        // The task is marked taken first; its own check refuses another date or hour.
        Prefs::Batch batch(Prefs::Instance());
        if (!EnergyMgr::Instance().TakeEnergyTask(EnergyTaskOf(cond), networkTime)) return MissionClaim::WrongTime;
        return grant(current, current.objList, std::nullopt);
    }
    // The daily VIP reward: once per network date.
    if (DateStamp(networkTime) <= DateStamp(SaveManager::Instance().getLastGetVipAwardDate()))
        return MissionClaim::AlreadyTaken;
    // Passing the network time makes grant store it as the new last date, which the comparison
    // above uses next time.
    return grant(current, current.objList, networkTime);
}

}  // namespace hl
