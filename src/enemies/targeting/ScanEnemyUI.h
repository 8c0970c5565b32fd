#pragma once
// The covert mode's scope scan: the player must find the real target among look-alikes by holding
// a sniper scope on each one for 2 s. EnemyScan keeps one enemy's scan and reacts to the
// crosshair's "SightEnemy" on its object; ScanEnemyUI is the battle screen's display of the scan
// under way, the verdict, the escape warning and the count of targets killed.
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/TimerUtil.h"

namespace hl {

class EnemyModel;
class Image;
class RectTransform;
class Text;

enum class EN_ScanState { T_None, T_Scaning, T_NotTarget, T_Target, T_Dead };

class ScanEnemyUI final : public Component {
public:
    static constexpr float kScanTime = 2.0f;
    static constexpr int kTargetType = 9;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowScanUI(EN_ScanState state);
    void ShowWarning(bool shown);
    void ShowKillNum(bool shown);

    // Targets killed, of the level's total.
    int current() const { return m_current; }
    int total() const { return m_total; }
    bool running() const { return m_running; }
    // The scan bar's share, 0 to 1.
    float progress() const;

private:
    GameObject* child(const char* path) const;
    void show(const char* path, bool shown) const;
    void writeCount();
    void stopBar();

    RectTransform* m_bar = nullptr;
    float m_fullWidth = 0;
    bool m_running = false;
    int m_current = 0;
    int m_total = 0;
    std::vector<Subscription> m_subs;
};

class EnemyScan final : public Component {
public:
    // The crosshair's verdict on this enemy: 1 aimed, 0 not.
    void OnSight(int aimed);
    // A new life: not scanned, not aimed, nothing pending.
    void Reset();
    // The plate's refresh (every 0.1 s): keeps the display, the escape warning and the counter in
    // line with the player's view. False while the plate stays hidden (before the scan is done).
    bool Refresh();

    EN_ScanState state() const { return m_state; }
    bool scanned() const { return m_scanned; }
    int aimValue() const { return m_aim; }

    void Awake() override;
    void OnDestroy() override;

private:
    void complete();
    EnemyModel* enemy() const;
    static ScanEnemyUI* display();
    // The player scopes with a sniper rifle in first person.
    static bool scoping();

    EN_ScanState m_state = EN_ScanState::T_None;
    bool m_scanned = false;
    int m_aim = 0;
    TimerUtil::TimerId m_pending = 0;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
