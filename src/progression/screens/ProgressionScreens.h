#pragma once
// The missions screen, the sign-in board, the activities screen and the reward pop-up, and the
// menu's buttons to them. Layouts are written by tools/make_screens.py; these find their objects
// by the names there. RegisterProgressionScreens makes the types known to the scene loader and
// hangs the buttons on every menu that starts.
#include <memory>
#include <string>
#include <vector>

#include "data/GameDefine.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "progression/Attendance.h"

namespace hl {

namespace ProgressionPaths {
inline constexpr const char* kMissions = "mainUI/MissionScreen";
inline constexpr const char* kAttendance = "mainUI/AttendanceBoard";
inline constexpr const char* kActivities = "mainUI/ActivityScreen";
inline constexpr const char* kReward = "common/RewardBoard";
}  // namespace ProgressionPaths

// The reward pop-up's argument: the entries shown ("type:id:amount" joined with "|").
std::string RewardArg(const std::vector<ObjectInfo>& entries);
std::vector<ObjectInfo> ParseRewardArg(const std::string& arg);
// "金币", "钻石", an item's name ...
std::string RewardName(const ObjectInfo& entry);

class RewardBoard : public Component {
public:
    void Awake() override;
    void OnDestroy() override { m_opened.reset(); }

private:
    Subscription m_opened;
};

class MissionScreen : public Component {
public:
    static constexpr int kRows = 5;

    void Awake() override;
    void OnDestroy() override { m_opened.reset(); }
    void Show();
    int Tab() const { return m_tab; }

private:
    void claim(int missionId);
    void granted(const std::vector<ObjectInfo>& list);

    Subscription m_opened;
    int m_tab = 1;  // 1 daily, 2 main line
    int m_page = 0;
    std::vector<int> m_rowIds = std::vector<int>(kRows, 0);
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

class AttendanceBoard : public Component {
public:
    static constexpr int kAwardsPerPage = 5;

    void Awake() override;
    void Update() override;
    void OnDestroy() override { m_opened.reset(); }
    void Show();

private:
    void sign();
    void select(int awardId);

    Subscription m_opened;
    AttendanceMonth m_month;
    bool m_asked = false;
    int m_awardID = 1;
    int m_awardPage = 0;
    int m_checkUntil = -1;  // the frame the sign-in's check text goes
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

class ActivityScreen : public Component {
public:
    void Awake() override;
    void OnDestroy() override { m_opened.reset(); }
    void Show();

private:
    void showChapters(int actIndex);
    void showTasks(int actIndex);
    void showPicture(int actIndex);

    Subscription m_opened;
    int m_selected = 0;
};

// Put on the menu's root when it starts: the 任务, 签到 and 活动 buttons, their red dots, the
// activities' loading and the sign-in board once a day.
class MenuProgression : public Component {
public:
    static constexpr int kGuideLock = 11;

    void Start() override;
    void Update() override;
    void RefreshBadges();

private:
    int m_nextCheck = 0;
};

void RegisterProgressionScreens();

}  // namespace hl
