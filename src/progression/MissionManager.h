#pragma once
// Missions: daily goals and main-line chains from the `mission` table. A mission's progress is
// never stored: it is measured on each refresh from the counters the rest of the game keeps;
// only "missionIsGet" + id (reward taken) is stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/GameDefine.h"
#include "platform/Clock.h"
#include "platform/EventBus.h"

namespace hl {

enum class EN_MissionType : std::int32_t { e_null = 0, e_daily = 1, e_mainLine = 2, e_max = 3 };

enum class EN_missionState : std::int32_t {
    e_null = 0,
    e_completeUnGet = 1,  // done, reward waiting
    e_unComplete = 2,
    e_alreadyGet = 3,
    e_max = 4,
};

// 1: a yes/no goal (no figures shown); 2: a counting goal shown as "current/target".
enum class EN_conditionType : std::int32_t { e_null = 0, e_notCanAdd = 1, e_canAdd = 2, e_max = 3 };

enum class EN_missionConditionId : std::int32_t {
    e_mainNull = 0,
    e_weaponNum = 1,
    e_weaponUp = 2,
    e_equieUp = 3,
    e_roleLevel = 4,
    e_fightSuccess = 5,
    e_headShoot = 6,
    e_generalMaxLevel = 7,
    e_difficultMaxLevel = 8,
    e_mainMax = 9,
    e_dailyNull = 100,
    e_buyVip = 101,
    e_dailyFightLevel = 102,
    e_dailyUseBuff = 103,
    e_dailyHeadShoot = 104,
    e_dailyKill = 105,
    e_dailyWeaponUp = 106,
    e_dailyEquipUp = 107,
    e_dailyUseItem = 108,
    e_dailyAddEnergy1 = 109,
    e_dailyAddEnergy2 = 110,
    e_dailyAddEnergy3 = 111,
    e_dailyMax = 112,
};

struct STR_Condition {
    int conditionId = 0;
    EN_conditionType conditionType = EN_conditionType::e_null;
    int conditionMaxNum = 0;
    int conditionCurrentNum = 0;
};

struct STR_MissionContent {
    EN_MissionType missionType = EN_MissionType::e_null;
    int id = 0;
    int type = 0;  // main line: the chain number; daily: 1 pins it to the top
    std::string name;
    std::string describe;
    STR_Condition condition;
    std::vector<ObjectInfo> objList;  // always three entries; (-1, -1, -1) grants nothing
    EN_missionState state = EN_missionState::e_null;

    // The sort key: -1 for the pinned daily mission, else the state.
    int SortKey() const;
    // A strict ordering: by key, then by id, so equal keys keep one fixed order.
    bool operator<(const STR_MissionContent& other) const;
    // "{current}/{target}" for a counting goal not yet done; empty otherwise.
    std::string ProgressText() const;
    bool NeedsNetworkTime() const;
};

class MissionDataManager {
public:
    static MissionDataManager& Instance();

    void InitMissionList();
    STR_MissionContent GetMissionCsvDataById(int rowId) const;
    // The current value of a condition; 0 for an id no counter answers.
    static int GetMissionConditionNumById(int conditionId);

    std::optional<std::vector<STR_MissionContent>> m_missionList;
};

enum class MissionClaim {
    Granted,
    NotDone,          // the goal is not reached (or the mission is unknown)
    AlreadyTaken,
    NeedsNetworkTime,  // the VIP and energy-task rewards wait for the network time
    WrongTime,        // the network time is not inside the task's window on the device's date
};

class MissionManager {
public:
    static constexpr const char* kNetTimeMessage = "请联网同步本地时间";

    static MissionManager& Instance();
    MissionManager();

    void InitMission();
    void InitCurrentDailyMission();
    void InitCurrentMainMission();
    void RefreshCurrentMission(int type);
    void RefreshCurrentDailyMission();
    void RefreshCurrentMainMission();
    static void RefreshSingleMissionData(STR_MissionContent& content);
    static bool IsMissionComplete(const STR_Condition& condition);
    static bool IsMissionAwardGet(int missionId);
    bool IsAnyMissionCompleteNotGetByType(int type);
    // Marks every daily mission's reward as not taken (the new day).
    void ClearDailyAwardData();
    // Clears the daily flags once for each new day the store's daily counters were cleared on.
    void CatchUpDailyReset();
    static constexpr const char* kClearedDayKey = "missionDailyClearedDay";

    // Takes a reward: only from state 1 as measured now, whatever the caller thinks; the grant
    // and the taken mark reach the store together. The VIP and energy-task missions are refused
    // here (NeedsNetworkTime) and go through ReceiveAwardAt.
    MissionClaim ReceiveAward(const STR_MissionContent& content);
    // The claim with the network time: an energy task needs the network date to be the device's
    // date and the time inside the task's window; the daily VIP reward needs a network date
    // later than the last one it was taken on.
    MissionClaim ReceiveAwardAt(const STR_MissionContent& content, bool timeObtained, const DateTime& networkTime);

    const std::vector<STR_MissionContent>& DailyList() const { return m_dailyMissionList; }
    const std::vector<STR_MissionContent>& MainList() const { return m_mainMissionList; }
    // The mission of that id from the table; nullptr when there is none.
    const STR_MissionContent* FindMission(int id) const;

private:
    // Refuses (with the reason) unless the mission is done and its reward waiting.
    std::optional<MissionClaim> measure(const STR_MissionContent& content, STR_MissionContent& current) const;
    MissionClaim grant(const STR_MissionContent& current, const std::vector<ObjectInfo>& list,
                       const std::optional<DateTime>& vipDate);

    bool m_dailyBuilt = false;
    bool m_mainBuilt = false;
    std::vector<STR_MissionContent> m_dailyMissionList;
    std::vector<STR_MissionContent> m_mainMissionList;
    Subscription m_dailyReset;
};

}  // namespace hl
