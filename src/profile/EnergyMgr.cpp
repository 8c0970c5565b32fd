/*
 * Keeps energy as a number plus a countdown, m_beginTime, moved by game time in UpdateEnergy and
 * by time away in AddRecoverEnergy. m_lastConnetTime and m_runSinceConnect together give the
 * moment up to which that pair is settled; Save stores this moment, and OnReturnEnergyTime credits
 * the time from there to the new network time. Spending and gaining save at once, and purchases
 * also look up the next price. Each daily task has a state and a date stamp, stored apart from the
 * energy. Init must run first: without m_myData the energy methods change nothing.
 */
#include "profile/EnergyMgr.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "profile/EnergyNetTime.h"
#include "profile/EnergySystem.h"
#include "profile/GameReports.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveUtilty.h"

namespace hl {
namespace {

// These names address saved data, so they must keep their exact spelling. A changed first-run key
// would make Init skip loading and write starting values over the saved ones.
constexpr const char* kFirstKey = "EnergyData_first";
constexpr const char* kLastConnetTimeKey = "EnergyData_lastConnetTime";
constexpr const char* kCurEnergyKey = "EnergyData_m_curEnergy";
constexpr const char* kBuyCountKey = "EnergyData_m_buyCount";
constexpr const char* kBeginTimeKey = "EnergyData_m_beginTime";
constexpr const char* kTaskConditionKey = "Energy_TaskCondition";
constexpr const char* kTaskTakenDayKey = "Energy_TaskTakenDay";

// The activity statistic of energy spent.
constexpr int kActStrength = 14;

Prefs& prefs() { return Prefs::Instance(); }

int taskIndex(EN_TASKENERGY task) { return static_cast<int>(task); }
// An enum value can hold a number outside its named ones, so this check comes before a task is
// used as an array index.
bool validTask(EN_TASKENERGY task) { return taskIndex(task) >= 0 && taskIndex(task) < EnergyMgr::kTaskCount; }

bool sameDate(const DateTime& a, const DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

EnergyMgr& EnergyMgr::Instance() { return ProcessSingleton<EnergyMgr>::Instance(); }

EnergyMgr::EnergyMgr() = default;
EnergyMgr::~EnergyMgr() = default;

// Order matters: the fresh defaults are set first, Load then overwrites them with what was stored,
// and the saves come last so that they cannot replace the stored values with defaults.
void EnergyMgr::Init() {
    if (m_myData) return;
    m_myData = std::make_unique<EnergyData>();
    const float heroBonus = PlayerDataManager::GetInstance().m_playerData.hero_Energy_max;
    // Converting NaN or infinity to int is undefined, so a broken bonus counts as 0.
    UpdateEnergyLimitUp(std::isfinite(heroBonus) ? static_cast<int>(heroBonus) : 0);
    m_beginTime = m_myData->m_recoverTime;
    m_lastConnetTime = kNever;
    m_runSinceConnect = 0.0;
    m_timeOverArray.fill(kTaskClosed);
    m_taskTakenDay.fill(0);
    if (!IsFirst()) {
        Load();
        LoadEnergyTask();
    }
    Save();
    SaveEnergyTask();
    EnergyNetTime::Instance();
    createSystem();
    m_returnTime = EventBus::Global().listen<ev::RETURNENERGYTIME>([this](bool ok) { OnReturnEnergyTime(ok); });
}

void EnergyMgr::createSystem() {
    if (m_system) return;
    GameObject* go = GameObject::Create("EnergySystem");
    DontDestroyOnLoad(go);
    go->AddComponent<EnergySystem>();
    m_system = go;
}

GameObject* EnergyMgr::System() const { return m_system.get(); }

// ---------------------------------------------------------------- spending and gaining

bool EnergyMgr::UseEnergy(int n) {
    if (!m_myData) {
        LogSystem::Logger::Error("EnergyMgr: UseEnergy before Init");
        return false;
    }
    // Free levels carry a cost of -1: they must neither fail nor pay out.
    if (n <= 0) return true;
    // The balance may reach exactly 0: with 5 held, a cost of 5 passes and a cost of 6 is refused.
    if (m_myData->m_curEnergy - n < 0) return false;
    m_myData->m_curEnergy -= n;
    Save();
    GameReports::StatisticsData(kActStrength, n);
    return true;
}

// The sum is taken in long long so that a huge gain cannot overflow int. With a cap of 100, 95
// plus 10 gives 100, while 120 plus 10 stays 120.
void EnergyMgr::AddEnergy(int n) {
    if (!m_myData || n <= 0) return;
    const long long sum = static_cast<long long>(m_myData->m_curEnergy) + n;
    // Energy held above the cap (a lowered store_max) is kept, just not raised.
    if (sum > m_myData->m_saveLimit)
        m_myData->m_curEnergy = std::max(m_myData->m_curEnergy, m_myData->m_saveLimit);
    else
        m_myData->m_curEnergy = static_cast<int>(sum);
    Save();
}

// A video top-up also moves the next diamond purchase on to the following price row, since both
// kinds of purchase share m_buyCount.
void EnergyMgr::BuyEnergy(int n) {
    if (!m_myData || n <= 0) return;
    if (m_myData->m_buyCount < INT_MAX) ++m_myData->m_buyCount;
    AddEnergy(n);
    m_myData->LookUpBuyInfo();
    Save();
}

bool EnergyMgr::BuyEnergy() {
    if (!m_myData) return false;
    // A missing price row reads as -1: "spending" it would pay diamonds out.
    if (!m_myData->HasBuyInfo()) {
        LogSystem::Logger::Warning("EnergyMgr: no physical_strength row for purchase " +
                                   std::to_string(m_myData->m_buyCount));
        return false;
    }
    // Payment comes before any change, so a refused one leaves energy, count and price as they
    // were.
    if (!Paid(PlayerDataManager::GetInstance().TrySpendDiamonds(m_myData->m_needDiamond))) return false;
    if (m_myData->m_buyCount < INT_MAX) ++m_myData->m_buyCount;
    AddEnergy(m_myData->m_addEnergy);
    m_myData->LookUpBuyInfo();
    Save();
    return true;
}

UIBuyEnergy* EnergyMgr::ShowBuyBoard(const std::string& title, int type, int amount) {
    // An open board wins over the new arguments: its own title, type and amount stay, and the new
    // ones are not even checked.
    if (m_buyBoard) return m_buyBoard.get();
    if (!UIBuyEnergy::IsKnownType(type) || amount <= 0) {
        LogSystem::Logger::Warning("EnergyMgr: no video reward of type " + std::to_string(type) + " and amount " +
                                   std::to_string(amount));
        return nullptr;
    }
    m_buyBoard = std::make_unique<UIBuyEnergy>(title, type, amount);
    return m_buyBoard.get();
}

// Destroys the board, so pointers from ShowBuyBoard or BuyBoard must not be used afterwards. A
// video still running can pay out, because its callback holds the request itself.
void EnergyMgr::CloseBuyBoard() { m_buyBoard.reset(); }

void EnergyMgr::UpdateEnergyLimitUp(int bonus) {
    if (!m_myData) {
        LogSystem::Logger::Warning("m_myData is null");
        return;
    }
    // Computed from the base each time, so repeated calls replace the bonus instead of adding to
    // it.
    m_myData->m_recoverLimit = m_myData->m_recoverLimitBase + std::max(0, bonus);
}

// ---------------------------------------------------------------- daily tasks

std::optional<EN_TASKENERGY> EnergyMgr::TaskAt(const DateTime& t) {
    for (int i = 0; i < kTaskCount; ++i)
        if (kTaskWindows[size_t(i)].Contains(t)) return static_cast<EN_TASKENERGY>(i);
    return std::nullopt;
}

void EnergyMgr::OnCheckTime() {
    const DateTime now = Clock::Current().Now();
    // ResetEnergyTask clears the states but keeps the dates, so a task already taken today is put
    // back to taken here before any window is opened.
    for (int i = 0; i < kTaskCount; ++i)
        if (m_taskTakenDay[size_t(i)] == dayStamp(now)) m_timeOverArray[size_t(i)] = kTaskTaken;
    const std::optional<EN_TASKENERGY> on = TaskAt(now);
    if (on && m_timeOverArray[size_t(taskIndex(*on))] == kTaskTaken) return;
    for (int& state : m_timeOverArray)
        if (state == kTaskOpen) state = kTaskClosed;
    if (on) m_timeOverArray[size_t(taskIndex(*on))] = kTaskOpen;
}

int EnergyMgr::GetTimeOver(EN_TASKENERGY task) {
    OnCheckTime();
    return TaskState(task);
}

int EnergyMgr::TaskState(EN_TASKENERGY task) const {
    return validTask(task) ? m_timeOverArray[size_t(taskIndex(task))] : kTaskClosed;
}

// The date must match the device's and the hour must lie in the window, both judged on the network
// time. State and date stamp (5 March 2024 becomes 20240305) are each enough to refuse. The mark
// is saved at once, so a restart does not offer the reward again.
bool EnergyMgr::TakeEnergyTask(EN_TASKENERGY task, const DateTime& networkTime) {
    if (!validTask(task)) return false;
    const size_t i = size_t(taskIndex(task));
    if (!sameDate(networkTime, Clock::Current().Now())) return false;
    if (!kTaskWindows[i].Contains(networkTime)) return false;
    if (m_timeOverArray[i] == kTaskTaken || m_taskTakenDay[i] == dayStamp(networkTime)) return false;
    m_timeOverArray[i] = kTaskTaken;
    m_taskTakenDay[i] = dayStamp(networkTime);
    SaveEnergyTask();
    return true;
}

bool EnergyMgr::GrantEnergyTask(const DateTime& networkTime, int amount) {
    const std::optional<EN_TASKENERGY> task = TaskAt(networkTime);
    // The task is marked before the energy is added, so a refusal pays nothing.
    if (!task || !TakeEnergyTask(*task, networkTime)) return false;
    AddEnergy(amount);
    return true;
}

void EnergyMgr::ResetBuyCount() {
    if (!m_myData) return;
    m_myData->m_buyCount = 1;
    m_myData->LookUpBuyInfo();
    Save();
}

void EnergyMgr::ResetEnergyTask() {
    m_timeOverArray.fill(kTaskClosed);
    SaveEnergyTask();
}

// ---------------------------------------------------------------- store

bool EnergyMgr::IsFirst() {
    // Asking also sets the mark, so a second call returns false; Init therefore asks just once.
    if (prefs().GetInt(kFirstKey) != 0) return false;
    prefs().SetInt(kFirstKey, 1);
    return true;
}

// A last network time of 12:00:00 with 90.5 seconds run since gives 12:01:30.500, which Save
// writes as 12:01:31. Without a network time there is nothing to add to, and the result stays
// kNever.
DateTime EnergyMgr::StateTime() const {
    if (IsNever(m_lastConnetTime)) return kNever;
    return DateTime::FromMillis(m_lastConnetTime.ToMillis() + std::llround(m_runSinceConnect * 1000.0));
}

void EnergyMgr::Save() {
    if (!m_myData) return;
    DateTime saved = StateTime();
    if (!IsNever(saved) && saved.millisecond > 0) {
        // The text keeps whole seconds: round up, so no second is credited twice.
        saved = DateTime::FromMillis(saved.ToMillis() + (1000 - saved.millisecond));
    }
    prefs().SetString(kLastConnetTimeKey, FormatTime(saved));
    prefs().SetInt(kCurEnergyKey, m_myData->m_curEnergy);
    prefs().SetInt(kBuyCountKey, m_myData->m_buyCount);
    prefs().SetFloat(kBeginTimeKey, m_beginTime);
}

void EnergyMgr::Load() {
    if (!m_myData) return;
    // Missing or malformed text becomes kNever, so the next network time sets a starting point and
    // credits nothing.
    m_lastConnetTime = ParseTime(prefs().GetString(kLastConnetTimeKey)).value_or(kNever);
    if (IsNever(m_lastConnetTime)) m_lastConnetTime = kNever;
    // The saved moment already includes the time run before it, so counting starts again from
    // zero.
    m_runSinceConnect = 0.0;
    m_myData->m_curEnergy = std::max(0, prefs().GetInt(kCurEnergyKey, m_myData->m_curEnergy));
    m_myData->m_buyCount = std::max(1, prefs().GetInt(kBuyCountKey, 1));
    m_myData->LookUpBuyInfo();
    // std::clamp needs its lower bound not above the upper one; EnergyData ensures this by turning
    // a negative or non-finite period into 0.
    const float begin = prefs().GetFloat(kBeginTimeKey, m_myData->m_recoverTime);
    // A shortened period, or a broken number, must not stretch the wait.
    m_beginTime = std::isfinite(begin) ? std::clamp(begin, 0.0f, m_myData->m_recoverTime) : m_myData->m_recoverTime;
}

void EnergyMgr::SaveEnergyTask() {
    SaveUtilty::SaveIntArray(kTaskConditionKey, {m_timeOverArray.begin(), m_timeOverArray.end()});
    SaveUtilty::SaveIntArray(kTaskTakenDayKey, {m_taskTakenDay.begin(), m_taskTakenDay.end()});
}

void EnergyMgr::LoadEnergyTask() {
    const std::vector<int> states = SaveUtilty::LoadIntArray(kTaskConditionKey, kTaskClosed, kTaskCount);
    const std::vector<int> days = SaveUtilty::LoadIntArray(kTaskTakenDayKey, 0, kTaskCount);
    for (size_t i = 0; i < size_t(kTaskCount); ++i) {
        const int s = states[i];
        // A stored number outside the three known states is read as closed.
        m_timeOverArray[i] = s >= kTaskClosed && s <= kTaskTaken ? s : kTaskClosed;
        m_taskTakenDay[i] = days[i];
    }
}

std::string EnergyMgr::FormatTime(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

// The %c after the seconds catches trailing text: a seventh converted item means something
// follows, so exactly six is required. The month is checked before DaysInMonth uses it, and 30
// February is refused.
std::optional<DateTime> EnergyMgr::ParseTime(const std::string& text) {
    DateTime t;
    char tail = 0;
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &tail) != 6)
        return std::nullopt;
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > t.DaysInMonth() || t.hour > 23 ||
        t.hour < 0 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    // Through millis and back for the day of the week.
    return DateTime::FromMillis(t.ToMillis());
}

// ---------------------------------------------------------------- regeneration and catch-up

void EnergyMgr::UpdateEnergy(float deltaTime) {
    if (!m_myData || !std::isfinite(deltaTime) || deltaTime <= 0.0f) return;
    // Counted even while energy is full. Otherwise time spent at the ceiling would look like time
    // away and be credited once some energy had been used.
    if (!IsNever(m_lastConnetTime)) m_runSinceConnect += deltaTime;
    // At the ceiling the countdown stands still, and it resumes from the same value after energy
    // is spent.
    if (!m_myData->CanRegenerate() || m_myData->m_curEnergy >= m_myData->RegenCeiling()) return;
    m_beginTime -= deltaTime;
    if (m_beginTime > 0.0f) return;
    // Restarted before AddEnergy, because AddEnergy saves the countdown too; the other order would
    // store a finished one and give the next session a point almost at once.
    m_beginTime = m_myData->m_recoverTime;
    AddEnergy(1);
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
}

// With a period of 300, a countdown of 100 and 750 seconds away, there are 2 whole periods and 150
// left over. The countdown falls to -50, which adds a third point and leaves 250 to wait. The
// negated comparison also turns NaN away. Nothing is saved here; OnReturnEnergyTime does that.
void EnergyMgr::AddRecoverEnergy(double elapsed) {
    if (!m_myData || !m_myData->CanRegenerate() || !(elapsed > 0.0)) return;
    const int ceiling = m_myData->RegenCeiling();
    if (m_myData->m_curEnergy >= ceiling) return;
    const double period = m_myData->m_recoverTime;
    double points = std::floor(elapsed / period);
    m_beginTime -= static_cast<float>(std::fmod(elapsed, period));
    // The countdown ran out on the way: that point is due now, and the rest of the time counts
    // towards the next one.
    if (m_beginTime <= 0.0f) {
        points += 1.0;
        m_beginTime += m_myData->m_recoverTime;
    }
    // Compared as double, so a very long absence is caught before the conversion to int could
    // overflow.
    if (static_cast<double>(m_myData->m_curEnergy) + points < ceiling) {
        m_myData->m_curEnergy += static_cast<int>(points);
    } else {
        m_myData->m_curEnergy = ceiling;
        m_beginTime = m_myData->m_recoverTime;
    }
}

void EnergyMgr::OnReturnEnergyTime(bool ok) {
    const std::optional<DateTime> net = ok ? EnergyNetTime::Instance().NetworkTime() : std::nullopt;
    if (m_myData && net) {
        // Without an earlier network time the gap would be measured from year 1 and fill the
        // energy at once.
        if (!IsNever(m_lastConnetTime)) {
            // Game time already run is left out. If the last network time was 10:00, the game ran
            // 600 seconds and it is now 10:30, then 1200 seconds are credited.
            const double since = m_lastConnetTime.ToMillis() / 1000.0 + m_runSinceConnect;
            // A clock set back counts nothing.
            AddRecoverEnergy(std::max(0.0, net->ToMillis() / 1000.0 - since));
        }
        m_lastConnetTime = *net;
        m_runSinceConnect = 0.0;
        Save();
    }
    // Sent after a failed request too. In that case m_runSinceConnect keeps growing, so a later
    // success still leaves out the time played.
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
    EventBus::Global().send<ev::ENERGYRECOVERTIME>();
}

// ---------------------------------------------------------------- countdown display

int EnergyMgr::GetMinute() const { return static_cast<int>(m_beginTime / 60.0f); }
// Whole seconds within the minute, fraction dropped: 125.7 shows as 2 minutes and 5 seconds.
int EnergyMgr::GetSecond() const { return static_cast<int>(std::fmod(m_beginTime, 60.0f)); }
bool EnergyMgr::IsRecoverOver() const { return m_myData && m_myData->m_curEnergy >= m_myData->RegenCeiling(); }
// The share of the wait still to come, so it falls as time passes: 75 of 300 seconds left gives
// 0.25. The CanRegenerate check keeps a period of 0 out of the division.
float EnergyMgr::GetPercent() const {
    return m_myData && m_myData->CanRegenerate() ? m_beginTime / m_myData->m_recoverTime : 0.0f;
}

}  // namespace hl
