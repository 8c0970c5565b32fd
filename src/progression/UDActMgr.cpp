/*
 * Keeps the time-limited activities: it turns a received document into waiting lists, opens those
 * whose window holds the current time, counts the player's progress and pays out claims.
 * RequestAct fills only the waiting lists, so OpenAct must follow before anything is open;
 * ReadLocal instead rebuilds the lists from Prefs. Reports from the event bus reach
 * StatisticsData, which changes the counts, lets refreshStates move the task states on and then
 * stores everything through SaveDate. The claim methods act on those states, and the highest loot
 * and experience ratios go to GlobalData.
 */
#include "progression/UDActMgr.h"

#include <algorithm>

#include "battle/flow/ModeDataOps.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "profile/GameReports.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/shop/AddObjectManager.h"
#include "weapons/EquipManager.h"
#include "weapons/WeaponDataManager.h"

namespace hl {

namespace {

Prefs& prefs() { return Prefs::Instance(); }

// The id comes first and the task index last: Key(12, "taskCount", 3) gives "12taskCount3". These
// strings name stored progress, so a changed format would lose what players already have.
std::string Key(int id, const char* what) { return std::to_string(id) + what; }
std::string Key(int id, const char* what, size_t k) { return std::to_string(id) + what + std::to_string(k); }

// Packs the date so that whole numbers compare in calendar order, with the time of day dropped: 5
// March 2024 becomes 20240305.
int DateStamp(const DateTime& t) { return t.year * 10000 + t.month * 100 + t.day; }

// A missing key gives nullopt, which lets the callers fall back to the current time.
std::optional<DateTime> StoredTime(const std::string& key) {
    if (!prefs().HasKey(key)) return std::nullopt;
    return ParseActTime(prefs().GetString(key));
}

constexpr int kChapterLevel = 25;
constexpr int kWeaponMode2 = 1304;
constexpr int kWeaponMode3 = 1205;

}  // namespace

// The stored ints are cast straight to the enum, which relies on the 0 to 3 clamp applied when
// they are loaded. An index past the end reads as NotStart.
EN_TASKSTATE UDAct::TaskState(size_t k) const {
    return k < m_mission.m_tasksStates.size() ? static_cast<EN_TASKSTATE>(m_mission.m_tasksStates[k])
                                              : EN_TASKSTATE::NotStart;
}

// The pointer looks into this activity's own map, so it must not be kept once the activity lists
// are rebuilt. Null means that the document gave no reward of that number.
const std::vector<ObjectInfo>* UDAct::RewardFor(int number) const {
    auto it = m_rewards.find(number);
    return it == m_rewards.end() ? nullptr : &it->second;
}

UDActMgr& UDActMgr::Instance() { return ProcessSingleton<UDActMgr>::Instance(); }

UDActMgr::UDActMgr() {
    m_reports = EventBus::Global().listen<GameReports::Statistics>(
        [this](int kind, int amount) { StatisticsData(kind, amount); });
}

// ---------------------------------------------------------------- receiving and opening

UDAct UDActMgr::fromDefinition(const ActDefinition& d) {
    // The mission part stays at its defaults here; openList or ReadLocal fills in tasks, counts
    // and states.
    UDAct a;
    a.m_id = d.id;
    a.m_status = d.status;
    a.m_classify = d.classify;
    a.m_priority = d.priority;
    a.m_mode = d.mode;
    a.m_mark = d.mark;
    a.m_beginTime = d.begin;
    a.m_endTime = d.end;
    a.m_description = d.description;
    a.m_tips = d.tips;
    a.m_title = d.title;
    a.m_name = d.name;
    a.m_pic = d.pic;
    a.m_rewardNum = d.rewardNum;
    a.m_expRatio = d.expRatio;
    a.m_dropRatio = d.dropRatio;
    a.m_rewards = d.rewards;
    return a;
}

bool UDActMgr::RequestAct(std::string_view document) {
    // Parsing comes before any list is touched, which is what lets a refused document leave
    // everything as it was.
    ActDocumentResult r = ParseActivityDocument(document);
    if (!r.activities) {
        LogSystem::Logger::Warning("Activities: the document was refused (" + r.error + "); keeping the stored ones");
        return false;
    }
    // The open lists are emptied as well, so nothing is open between this call and the next
    // OpenAct.
    m_waitActList.clear();
    m_openActList.clear();
    m_waitNoticeList.clear();
    m_openNoticeList.clear();
    for (const ActDefinition& d : *r.activities) {
        // Only status 1 is taken; class 2 goes to the activities, class 3 to the notices, and
        // other classes are dropped.
        if (d.status != 1) continue;
        if (d.classify == 2) m_waitActList.push_back(fromDefinition(d));
        else if (d.classify == 3) m_waitNoticeList.push_back(fromDefinition(d));
    }
    // The raw text is stored, not the parsed form, because ReadLocal parses it again for texts and
    // rewards.
    prefs().SetString(kDocumentKey, document);
    return true;
}

void UDActMgr::raise(const UDAct& act) {
    // Ratios of several open activities don't add up or multiply, the highest wins: 1.5 and 2.0
    // give 2.0. Since this can only raise the values, callers must set them back to 1 first.
    GlobalData& g = GlobalData::Instance();
    g.m_dropRatio = std::max(g.m_dropRatio, act.m_dropRatio);
    g.m_expRatio = std::max(g.m_expRatio, act.m_expRatio);
}

// Yes-or-no kinds answer 1 or 0, so a task on them needs a target of 1. Kinds without a case start
// at 0.
int UDActMgr::ReadDefault(EN_CDTYPE kind) {
    switch (kind) {
        case EN_CDTYPE::Chapter: {
            SaveManager& save = SaveManager::Instance();
            const auto& modes = save.ModeGroup();
            return !modes.empty() && ModeDataOps::GetlevelIsUnlock(modes[0], kChapterLevel) ? 1 : 0;
        }
        case EN_CDTYPE::Level: return PlayerDataManager::GetInstance().m_playerData.hero_cur_level;
        case EN_CDTYPE::Buy_1304: return WeaponDataManager::Instance().IsNoHaveGunById(kWeaponMode2) ? 0 : 1;
        case EN_CDTYPE::Buy_1205: return WeaponDataManager::Instance().IsNoHaveGunById(kWeaponMode3) ? 0 : 1;
        default: return 0;
    }
}

namespace {

// How much can still be upgraded for an upgrade kind; nullopt for any other kind (or when it
// cannot be known here).
std::optional<int> RemainingUpgrades(EN_CDTYPE kind) {
    if (kind == EN_CDTYPE::UpgradeWeaponPart) return WeaponDataManager::Instance().GetAllWeaponUpCount();
    if (kind == EN_CDTYPE::UpgradeEquip) {
        if (const EquipManager* e = EquipManager::Instance()) return e->GetAllEquipUpCount();
    }
    return std::nullopt;
}

}  // namespace

void UDActMgr::openList(std::vector<UDAct>& from, std::vector<UDAct>& to, bool raiseRatios) {
    // Entries are prepared in place and those inside their window are then copied to the open
    // list, while the waiting list keeps its own. The target list is not cleared here; the callers
    // do that first.
    for (UDAct& act : from) {
        UDActMission& m = act.m_mission;
        m.m_tasks = GetConfig(act.m_mode);
        if (!CanOpenAct(act)) continue;
        m.m_chapterIndex = std::max(1, prefs().GetInt(Key(act.m_id, "chapterIndex"), 1));
        m.m_chapterTime = StoredTime(Key(act.m_id, "chapterTime")).value_or(Clock::Current().Now());
        if (raiseRatios) raise(act);
        m.m_taskCount.assign(m.m_tasks.size(), 0);
        m.m_tasksStates.assign(m.m_tasks.size(), 0);
        for (size_t k = 0; k < m.m_tasks.size(); ++k) {
            const ST_ACTTASK& t = m.m_tasks[k];
            const std::string countKey = Key(act.m_id, "taskCount", k);
            // Progress of type 1 is a current value, so it is read from the game again instead of
            // from the store.
            if (t.m_readType == 1) {
                m.m_taskCount[k] = ReadDefault(t.m_cdtType);
            } else {
                // With 3 upgrades left and a target of 5 the count is set to 5, so the task can
                // still be finished. For kinds that are not upgrades `left` is empty and the
                // stored count is used.
                const std::optional<int> left = RemainingUpgrades(t.m_cdtType);
                // A target the remaining upgrades could no longer reach counts as reached.
                const bool beyond = left && t.m_cdtCount > *left;
                m.m_taskCount[k] = beyond ? t.m_cdtCount : prefs().GetInt(countKey, 0);
            }
            // The clamp keeps a damaged stored value within the four task states.
            m.m_tasksStates[k] = std::clamp(prefs().GetInt(Key(act.m_id, "taskStates", k), 0), 0, 3);
        }
        // This is a copy: later progress changes the open entry and not the waiting one.
        to.push_back(act);
    }
}

void UDActMgr::OpenAct() {
    // Back to 1 before openList raises them again; otherwise the bonus of an activity that has
    // ended would stay in force.
    GlobalData::Instance().m_dropRatio = 1.0f;
    GlobalData::Instance().m_expRatio = 1.0f;
    m_openActList.clear();
    m_openNoticeList.clear();
    openList(m_waitActList, m_openActList, true);
    openList(m_waitNoticeList, m_openNoticeList, false);
    // States are refreshed before saving so that tasks reached already are stored as such.
    InitTaskState();
    SaveDate();
}

void UDActMgr::ReadLocal() {
    GlobalData::Instance().m_dropRatio = 1.0f;
    GlobalData::Instance().m_expRatio = 1.0f;
    // Texts and rewards come from the last document taken; the stored keys say what was open.
    std::map<int, ActDefinition> known;
    m_waitNoticeList.clear();
    m_openNoticeList.clear();
    if (prefs().HasKey(kDocumentKey)) {
        ActDocumentResult r = ParseActivityDocument(prefs().GetString(kDocumentKey));
        if (r.activities)
            for (const ActDefinition& d : *r.activities) {
                // Definitions are kept whatever their status or class, since a stored activity is
                // looked up by id alone. Of two with the same id the later one wins.
                known[d.id] = d;
                if (d.status == 1 && d.classify == 3) m_waitNoticeList.push_back(fromDefinition(d));
            }
    }
    openList(m_waitNoticeList, m_openNoticeList, false);
    m_waitActList.clear();
    m_openActList.clear();
    const DateTime now = Clock::Current().Now();
    // The clamp bounds the loop when the stored count is negative or too large.
    const int count = std::clamp(prefs().GetInt("ActivityCount"), 0, static_cast<int>(ActDocumentLimits::kMaxActivities));
    for (int i = 0; i < count; ++i) {
        const int id = prefs().GetInt("ActivityCount" + std::to_string(i));
        auto def = known.find(id);
        // An id the document doesn't hold still comes back with its stored mode, window, ratios
        // and progress, but with no texts or rewards.
        UDAct act = def != known.end() ? fromDefinition(def->second) : UDAct{};
        act.m_id = id;
        act.m_mode = prefs().GetInt("ActivityCountMode" + std::to_string(i));
        act.m_beginTime = StoredTime(Key(id, "activityBeginTime")).value_or(now);
        act.m_endTime = StoredTime(Key(id, "activityEndTime")).value_or(now);
        act.m_dropRatio = prefs().GetFloat(Key(id, "dropRatio"), 1.0f);
        act.m_expRatio = prefs().GetFloat(Key(id, "expRatio"), 1.0f);
        UDActMission& m = act.m_mission;
        m.m_tasks = GetConfig(act.m_mode);
        m.m_chapterIndex = std::max(1, prefs().GetInt(Key(id, "chapterIndex"), 1));
        m.m_chapterTime = StoredTime(Key(id, "chapterTime")).value_or(now);
        for (size_t k = 0; k < m.m_tasks.size(); ++k) {
            // Unlike in openList, a stored count wins here for both read types; ReadDefault only
            // fills in for a missing key.
            m.m_taskCount.push_back(prefs().GetInt(Key(id, "taskCount", k), ReadDefault(m.m_tasks[k].m_cdtType)));
            m.m_tasksStates.push_back(std::clamp(prefs().GetInt(Key(id, "taskStates", k), 0), 0, 3));
        }
        // The waiting list also receives activities outside their window; only the ones inside it
        // go on to raise the ratios and open.
        m_waitActList.push_back(act);
        if (!CanOpenAct(act)) continue;
        raise(act);
        m_openActList.push_back(act);
    }
    // Nothing is saved at this point, so state changes made by this refresh stay in memory until
    // the next SaveDate.
    InitTaskState();
}

void UDActMgr::SaveDate() {
    // Numbered keys such as "ActivityCount0" hold the ids, and the keys that start with an id hold
    // its progress. When fewer activities are open the old numbered keys remain, but ReadLocal
    // stops at the count. Notices are not stored.
    Prefs::Batch batch(prefs());
    prefs().SetInt("ActivityCount", static_cast<int>(m_openActList.size()));
    for (size_t i = 0; i < m_openActList.size(); ++i) {
        const UDAct& a = m_openActList[i];
        const UDActMission& m = a.m_mission;
        prefs().SetInt("ActivityCount" + std::to_string(i), a.m_id);
        prefs().SetInt("ActivityCountMode" + std::to_string(i), a.m_mode);
        prefs().SetInt(Key(a.m_id, "chapterIndex"), m.m_chapterIndex);
        prefs().SetString(Key(a.m_id, "chapterTime"), FormatActTime(m.m_chapterTime));
        prefs().SetString(Key(a.m_id, "activityBeginTime"), FormatActTime(a.m_beginTime));
        prefs().SetString(Key(a.m_id, "activityEndTime"), FormatActTime(a.m_endTime));
        prefs().SetFloat(Key(a.m_id, "dropRatio"), a.m_dropRatio);
        prefs().SetFloat(Key(a.m_id, "expRatio"), a.m_expRatio);
        // Counts and states share one index, so both vectors must keep the same length as the task
        // list.
        for (size_t k = 0; k < m.m_taskCount.size(); ++k) {
            prefs().SetInt(Key(a.m_id, "taskCount", k), m.m_taskCount[k]);
            prefs().SetInt(Key(a.m_id, "taskStates", k), m.m_tasksStates[k]);
        }
    }
}

// ---------------------------------------------------------------- task states

void UDActMgr::refreshStates(UDAct& act, const DateTime& now) {
    UDActMission& m = act.m_mission;
    auto& st = m.m_tasksStates;
    const auto reached = [&m](size_t k) { return m.m_taskCount[k] >= m.m_tasks[k].m_cdtCount; };
    // The two checks follow each other without an else, so a task whose target is already met goes
    // from 0 to 2 in one call. Taken tasks (3) are left alone.
    if (act.m_mode != 1) {
        for (size_t k = 0; k < st.size(); ++k) {
            if (st[k] == 0) st[k] = 1;
            if (st[k] == 1 && reached(k)) st[k] = 2;
        }
        return;
    }
    // Chapters: the current one counts from the day after it was reached (the first at once);
    // when both its tasks are done the next one is reached.
    for (;;) {
        // Say both tasks of chapter 1 are done on 5 March: the index becomes 2 and the chapter
        // time 5 March. The next pass compares 20240305 with itself, so chapter 2 stays shut and
        // its tasks stay at 0, which ends the loop. From 6 March on it opens.
        const int c = m.m_chapterIndex;
        const bool open = c == 1 || DateStamp(now) > DateStamp(m.m_chapterTime);
        int done = 0, inChapter = 0;
        for (size_t k = 0; k < st.size(); ++k) {
            if (m.m_tasks[k].m_chapter != c) continue;
            ++inChapter;
            if (open && (st[k] == 0 || st[k] == 1)) st[k] = 1;
            if (st[k] == 1 && reached(k)) st[k] = 2;
            // Reached and taken both count as done, so the next chapter doesn't wait for the
            // claim.
            if (st[k] >= 2) ++done;
        }
        if (inChapter == 0 || done < 2) return;
        // After the last chapter the index ends one past it, where no tasks match and the loop
        // returns. CheckActTask relies on this to find the last chapter.
        ++m.m_chapterIndex;
        m.m_chapterTime = now;
    }
}

void UDActMgr::InitTaskState() { RefreshTaskState(); }

void UDActMgr::RefreshTaskState() {
    const DateTime now = Clock::Current().Now();
    for (UDAct& a : m_openActList) refreshStates(a, now);
}

void UDActMgr::StatisticsData(EN_CDTYPE kind, int amount) {
    if (m_openActList.empty()) return;
    for (UDAct& a : m_openActList) {
        UDActMission& m = a.m_mission;
        for (size_t k = 0; k < m.m_tasks.size(); ++k) {
            // Only started tasks count, so reports for a chapter that is not open yet are not
            // collected.
            if (m.m_tasksStates[k] != 1 || m.m_tasks[k].m_cdtType != kind) continue;
            // With a count of 7, a report of 3 gives 3 for type 1 and 10 for type 2. The sum
            // starts from 0LL to be made in 64 bits and is capped, so it can't overflow.
            if (m.m_tasks[k].m_readType == 1) m.m_taskCount[k] = amount;
            else m.m_taskCount[k] = static_cast<int>(std::min<long long>(INT32_MAX, 0LL + m.m_taskCount[k] + amount));
        }
    }
    // Refresh first, then save: the stored states would otherwise lag behind the stored counts.
    RefreshTaskState();
    SaveDate();
}

bool UDActMgr::CheckActTask(int mode, const UDAct& act) {
    if (!CanOpenAct(act) || mode == 5) return false;
    const UDActMission& m = act.m_mission;
    if (mode == 1) {
        // refreshStates has already moved the index past a finished chapter, so the one to claim
        // is index - 1: at index 3 both tasks of chapter 2 must be waiting.
        int waiting = 0;
        for (size_t k = 0; k < m.m_tasks.size(); ++k)
            if (m.m_tasks[k].m_chapter == m.m_chapterIndex - 1 && m.m_tasksStates[k] == 2) ++waiting;
        return waiting >= 2;
    }
    return std::any_of(m.m_tasksStates.begin(), m.m_tasksStates.end(), [](int s) { return s == 2; });
}

bool UDActMgr::CanOpenAct(const UDAct& act) {
    const DateTime now = Clock::Current().Now();
    // Both ends belong to the window. Open lists aren't trimmed as time passes, so claims ask this
    // again.
    return act.m_beginTime <= now && now <= act.m_endTime;
}

std::vector<ST_ACTTASK> UDActMgr::GetConfig(int mode) {
    // Tasks keep the table's row order, and that position is the index in the stored keys and
    // picks the reward. Moving rows of a mode would attach old progress to other tasks.
    std::vector<ST_ACTTASK> tasks;
    const data::active_mission& t = data::active_mission::Instance();
    for (int i = 0; i < t.num(); ++i) {
        if (t.getInt(i, "active_mode").value_or(-1) != mode) continue;
        ST_ACTTASK task;
        task.m_chapter = t.getInt(i, "active_days").value_or(0);
        task.m_chapterCount = t.getInt(i, "active_mission_type").value_or(0);
        task.m_Desciption = t.get(i, "active_mission_describe").value_or("");
        task.m_readType = t.getInt(i, "mission_complete_type").value_or(2) == 1 ? 1 : 2;
        task.m_cdtType = static_cast<EN_CDTYPE>(t.getInt(i, "active_mission_complete").value_or(0));
        task.m_cdtCount = t.getInt(i, "active_mission_complete_number").value_or(0);
        tasks.push_back(task);
    }
    return tasks;
}

// The pointer goes stale as soon as the open list is rebuilt or cleared.
UDAct* UDActMgr::FindOpen(int actId) {
    auto it = std::find_if(m_openActList.begin(), m_openActList.end(), [actId](const UDAct& a) { return a.m_id == actId; });
    return it == m_openActList.end() ? nullptr : &*it;
}

bool UDActMgr::AnythingToClaim() const {
    return std::any_of(m_openActList.begin(), m_openActList.end(),
                       [](const UDAct& a) { return CheckActTask(a.m_mode, a); });
}

// ---------------------------------------------------------------- claims

ActClaim UDActMgr::ClaimTask(int actId, size_t task) {
    UDAct* act = FindOpen(actId);
    // Mode 1 is claimed by chapter through ClaimChapter, and mode 5 has nothing to claim.
    if (!act || act->m_mode == 1 || act->m_mode == 5 || task >= act->m_mission.m_tasks.size() || !CanOpenAct(*act))
        return ActClaim::Unknown;
    int& state = act->m_mission.m_tasksStates[task];
    if (state == 3) return ActClaim::AlreadyTaken;
    if (state != 2) return ActClaim::NotReady;
    {
        // The state is set before SaveDate so that the stored copy says taken. The inner scope
        // ends the batch before the change event goes out.
        Prefs::Batch batch(prefs());
        state = 3;
        SaveDate();
        // Rewards are numbered from 1, so task 0 gives reward 1. Without a reward the task is
        // still marked taken and the claim counts as granted.
        if (const auto* reward = act->RewardFor(static_cast<int>(task) + 1))
            AddObjectManager::Instance().AddObjectByObjectInfoList(*reward);
    }
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
    return ActClaim::Granted;
}

ActClaim UDActMgr::ClaimChapter(int actId, int chapter) {
    UDAct* act = FindOpen(actId);
    if (!act || act->m_mode != 1 || !CanOpenAct(*act)) return ActClaim::Unknown;
    UDActMission& m = act->m_mission;
    std::vector<size_t> tasks;
    for (size_t k = 0; k < m.m_tasks.size(); ++k)
        if (m.m_tasks[k].m_chapter == chapter) tasks.push_back(k);
    if (tasks.empty()) return ActClaim::Unknown;
    // All taken is asked before all waiting. A chapter whose tasks are partly waiting and partly
    // taken passes neither test and is NotReady.
    if (std::all_of(tasks.begin(), tasks.end(), [&m](size_t k) { return m.m_tasksStates[k] == 3; }))
        return ActClaim::AlreadyTaken;
    if (!std::all_of(tasks.begin(), tasks.end(), [&m](size_t k) { return m.m_tasksStates[k] == 2; }))
        return ActClaim::NotReady;
    {
        Prefs::Batch batch(prefs());
        for (size_t k : tasks) m.m_tasksStates[k] = 3;
        SaveDate();
        if (const auto* reward = act->RewardFor(chapter)) AddObjectManager::Instance().AddObjectByObjectInfoList(*reward);
    }
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
    return ActClaim::Granted;
}

}  // namespace hl
