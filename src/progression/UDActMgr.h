#pragma once
// Activities: time-limited events from the activity document, each with bonus ratios for loot and
// experience and tasks (rows of `active_mission` for its mode) that count what the player does.
// The game reports through StatisticsData (the profile, weapons and battle send
// GameReports::Statistics on the bus); progress, states and windows are stored after each change
// and the activities re-open from the store on later starts.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/GameDefine.h"
#include "platform/Clock.h"
#include "platform/EventBus.h"
#include "progression/ActivityDocument.h"

namespace hl {

enum class EN_CDTYPE : std::int32_t {
    Null = 0,
    UpgradeWeaponPart = 1,
    joinEndless = 2,
    UpgradeEquip = 3,
    HeadShoot = 4,
    Chapter = 5,
    CureBag = 6,
    KillEnemy = 7,
    Level = 8,
    Grenade = 9,
    CostDiamond = 10,
    Buy_1304 = 11,
    Buy_1205 = 12,
    Act_Chapter = 13,
    Act_Strength = 14,
};

enum class EN_TASKSTATE : std::int32_t { NotStart = 0, Start = 1, WaitGet = 2, Got = 3 };

struct ST_ACTTASK {
    int m_chapter = 0;       // active_days
    int m_chapterCount = 0;  // active_mission_type
    std::string m_Desciption;
    int m_readType = 2;  // 1: a report replaces the progress, 2: it is added
    EN_CDTYPE m_cdtType = EN_CDTYPE::Null;
    int m_cdtCount = 0;
};

struct UDActMission {
    int m_gotoType = 0;
    std::vector<ST_ACTTASK> m_tasks;
    std::vector<int> m_taskCount;
    std::vector<int> m_tasksStates;
    int m_chapterIndex = 1;
    DateTime m_chapterTime;
};

struct UDAct {
    int m_id = 0, m_status = 0, m_classify = 0, m_priority = 0, m_mode = 0, m_mark = 0;
    DateTime m_beginTime, m_endTime;
    std::string m_description, m_tips, m_title, m_name, m_pic;
    int m_rewardNum = 0;
    float m_expRatio = 1.0f, m_dropRatio = 1.0f;
    std::map<int, std::vector<ObjectInfo>> m_rewards;
    UDActMission m_mission;

    EN_TASKSTATE TaskState(size_t k) const;
    // The reward a claim of task k gives: reward k + 1 (mode 1: the chapter's number).
    const std::vector<ObjectInfo>* RewardFor(int number) const;
};

enum class ActClaim { Granted, NotReady, AlreadyTaken, Unknown };

class UDActMgr {
public:
    static constexpr const char* kDocumentKey = "ActivityDocument";

    static UDActMgr& Instance();
    UDActMgr();

    // Takes a received document. One that cannot be read changes nothing (false): what was open
    // and stored stays as it was.
    bool RequestAct(std::string_view document);
    void OpenAct();
    // Rebuilds the open activities from the store (texts and rewards from the last good document).
    void ReadLocal();
    void SaveDate();
    void InitTaskState();
    void RefreshTaskState();
    void StatisticsData(EN_CDTYPE kind, int amount);
    void StatisticsData(int kind, int amount) { StatisticsData(static_cast<EN_CDTYPE>(kind), amount); }
    static bool CheckActTask(int mode, const UDAct& act);
    static bool CanOpenAct(const UDAct& act);
    static std::vector<ST_ACTTASK> GetConfig(int mode);

    // Claims: the task's reward (mode 1: the chapter's two tasks and its reward) is granted and the
    // task marked taken in one write, once.
    ActClaim ClaimTask(int actId, size_t task);
    ActClaim ClaimChapter(int actId, int chapter);

    const std::vector<UDAct>& OpenActs() const { return m_openActList; }
    const std::vector<UDAct>& OpenNotices() const { return m_openNoticeList; }
    const std::vector<UDAct>& WaitActs() const { return m_waitActList; }
    UDAct* FindOpen(int actId);
    bool AnythingToClaim() const;

    // The initial progress of a kind, from what the game holds now.
    static int ReadDefault(EN_CDTYPE kind);

private:
    static void refreshStates(UDAct& act, const DateTime& now);
    static UDAct fromDefinition(const ActDefinition& d);
    void openList(std::vector<UDAct>& from, std::vector<UDAct>& to, bool raiseRatios);
    void raise(const UDAct& act);

    std::vector<UDAct> m_waitActList, m_openActList, m_waitNoticeList, m_openNoticeList;
    Subscription m_reports;
};

}  // namespace hl
