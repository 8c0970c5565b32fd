#pragma once
// The plate over an enemy's head: its name, its level, a hit-point bar and, in the covert mode,
// the verdict of the player's scope scan. Bound to its enemy by "EnemyNameCreate"; refreshed every
// 0.1 s while the enemy acts. In the ordinary modes the bar shows while the enemy is aimed at, or
// once it is down to 15 % of its hit points; in the covert mode the plate stays hidden until the
// enemy has been scanned and then shows whether it is the target.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class EnemyModel;
class EnemyScan;
class Image;
class Text;

class NamePlate final : public Component {
public:
    static constexpr float kRefreshTime = 0.1f;
    static constexpr float kLowShare = 0.15f;
    // How far above the head marker the plate hangs.
    static constexpr float kAboveHead = 0.45f;
    static constexpr const char* kLevelSuffix = "级";

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Bind(EnemyModel& enemy);
    void Refresh();

    EnemyModel* enemy() const;
    // What the plate shows now.
    bool ContentShown() const;
    bool BarShown() const;
    float BarFill() const;
    bool TargetIconShown() const;
    bool NotTargetIconShown() const;
    const std::string& NameText() const;
    const std::string& LevelText() const;

private:
    GameObject* part(const char* path) const;
    static void show(GameObject* obj, bool on);
    static bool shown(const GameObject* obj);

    Ref<EnemyModel> m_enemy;
    EnemyScan* m_scan = nullptr;
    Ref<GameObject> m_content;
    Ref<Text> m_name;
    Ref<Text> m_level;
    Ref<GameObject> m_bar;
    Ref<Image> m_fill;
    Ref<GameObject> m_target;
    Ref<GameObject> m_notTarget;
    float m_sinceRefresh = 0;
    std::vector<Subscription> m_subs;
    Subscription m_sight;
};

}  // namespace hl
