#pragma once
// The energy rules: spending and gaining energy, regeneration while the game runs, the catch-up
// for time spent away (by the network clock), purchases, the video-reward board and the three
// daily energy tasks. Process-wide; Init starts it once the profile is loaded.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "profile/EnergyBuyBoard.h"
#include "profile/EnergyData.h"

namespace hl {

class GameObject;

enum class EN_TASKENERGY : std::int32_t { Morning = 0, Noon = 1, Afternoon = 2 };

// A daily energy task's window, minutes of the local day, both ends included (so 14:00 runs to
// 14:00:59).
struct EnergyTaskWindow {
    int fromMinute;
    int toMinute;
    bool Contains(const DateTime& t) const {
        const int m = t.hour * 60 + t.minute;
        return m >= fromMinute && m <= toMinute;
    }
};

class EnergyMgr {
public:
    static constexpr int kTaskCount = 3;
    // Task states.
    static constexpr int kTaskClosed = 0;
    static constexpr int kTaskOpen = 1;
    static constexpr int kTaskTaken = 2;
    // Tasks 0, 1, 2: 12:00-14:00, 18:00-20:00 and 21:00-23:00. Offering a task and granting it
    // both read this table, so no task pays outside the hours it is shown in.
    static constexpr std::array<EnergyTaskWindow, kTaskCount> kTaskWindows{{
        {12 * 60, 14 * 60},
        {18 * 60, 20 * 60},
        {21 * 60, 23 * 60},
    }};
    // Seconds between two task checks.
    static constexpr float kCheckInterval = 60.0f;
    // What m_lastConnetTime holds before the first network time.
    static constexpr DateTime kNever{1, 1, 1, 0, 0, 0, 0, 1};

    static EnergyMgr& Instance();

    EnergyMgr();
    ~EnergyMgr();
    EnergyMgr(const EnergyMgr&) = delete;
    EnergyMgr& operator=(const EnergyMgr&) = delete;

    // Builds the data (loading the saved energy after the first run), creates the EnergySystem
    // object and listens for the network time. Once per process; later calls do nothing.
    void Init();
    bool IsInit() const { return m_myData != nullptr; }

    // False, and nothing changes, when there is not enough. A cost of 0 or less is free.
    bool UseEnergy(int n);
    // Never above m_saveLimit; a gain of 0 or less changes nothing.
    void AddEnergy(int n);
    // A video top-up: counts as a purchase.
    void BuyEnergy(int n);
    // A diamond purchase at the current price; false when the diamonds were not taken.
    bool BuyEnergy();
    // Opens the video-reward board unless one is open; type 0 diamonds, 1 gold, 2 energy.
    // Returns the open board; null (and a warning) for another type or an amount below 1.
    UIBuyEnergy* ShowBuyBoard(const std::string& title, int type, int amount);
    // The open board, or null.
    UIBuyEnergy* BuyBoard() { return m_buyBoard.get(); }
    void CloseBuyBoard();

    void UpdateEnergyLimitUp(int bonus);

    // The state of a task after re-checking the windows now.
    int GetTimeOver(EN_TASKENERGY task);
    // Opens the task whose window is on now and closes the others, by the device clock.
    void OnCheckTime();
    // Marks a task taken when the network time lies in its window on the device's date and it
    // was not taken that day. True when it was marked: the caller then grants its reward.
    bool TakeEnergyTask(EN_TASKENERGY task, const DateTime& networkTime);
    // The task whose window holds this time, if any.
    static std::optional<EN_TASKENERGY> TaskAt(const DateTime& t);
    // The energy reward of whichever task is on at the network time: taken and granted once a day.
    bool GrantEnergyTask(const DateTime& networkTime, int amount);

    void ResetBuyCount();
    void ResetEnergyTask();

    void Save();
    void Load();
    void SaveEnergyTask();
    void LoadEnergyTask();
    // True on the first run (and marks the store as existing).
    bool IsFirst();

    // One frame of regeneration; the EnergySystem calls it with the frame time.
    void UpdateEnergy(float deltaTime);
    // Credits `elapsed` seconds spent away: whole periods as points, the rest off the countdown.
    void AddRecoverEnergy(double elapsed);
    // The "RETURNENERGYTIME" handler: the catch-up when the network time was obtained.
    void OnReturnEnergyTime(bool ok);

    // Countdown display.
    int GetMinute() const;
    int GetSecond() const;
    bool IsRecoverOver() const;
    float GetPercent() const;

    EnergyData* MyData() { return m_myData.get(); }
    const EnergyData* MyData() const { return m_myData.get(); }
    int CurEnergy() const { return m_myData ? m_myData->m_curEnergy : 0; }
    float BeginTime() const { return m_beginTime; }
    const DateTime& LastConnetTime() const { return m_lastConnetTime; }
    // The moment the energy state holds for: the last network time plus the game time run
    // since. This is what is saved, so time regenerated in game is never credited again.
    DateTime StateTime() const;
    int TaskState(EN_TASKENERGY task) const;
    GameObject* System() const;
    // Expires with this manager, for answers that arrive later.
    std::weak_ptr<char> AliveToken() const { return m_alive; }

    static bool IsNever(const DateTime& t) { return t.year <= kNever.year; }
    // "yyyy-MM-dd HH:mm:ss".
    static std::string FormatTime(const DateTime& t);
    // nullopt for any text not of that form or not a real date.
    static std::optional<DateTime> ParseTime(const std::string& text);

private:
    void createSystem();
    static int dayStamp(const DateTime& t) { return t.year * 10000 + t.month * 100 + t.day; }

    std::unique_ptr<EnergyData> m_myData;
    float m_beginTime = 0.0f;
    DateTime m_lastConnetTime = kNever;
    double m_runSinceConnect = 0.0;  // game seconds regenerated since m_lastConnetTime
    std::array<int, kTaskCount> m_timeOverArray{};
    // yyyymmdd of the network date each task was last taken on: once a day, even when the
    // task states are reset again that day.
    std::array<int, kTaskCount> m_taskTakenDay{};
    std::unique_ptr<UIBuyEnergy> m_buyBoard;
    Subscription m_returnTime;
    Ref<GameObject> m_system;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

}  // namespace hl
