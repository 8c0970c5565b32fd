#pragma once
// The centre of the battle ground the player's root turns toward after each new level: one of the
// scene's "CenterPoint_<v>" nodes, v from the level's settings row (column "BattleGroundCenter").
// Answers the request "BattleGroundCenter" with the current centre.
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class BattleGroundCenter final : public Component {
public:
    static constexpr const char* kPrefix = "CenterPoint_";

    // The level's centre becomes current when its settings row names one that the scene has;
    // otherwise the centre stays as it was.
    void ReloadBylevel(float level);
    // The current centre, loading level 1's when there is none yet; null when none is found.
    GameObject* Current();

    // Every centre of the scene, shared by all instances.
    static const std::map<std::string, Ref<GameObject>>& CentersList();

    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, Ref<GameObject>> m_pointTables;
    Ref<GameObject> m_center;
    std::vector<Subscription> m_subs;
};

// "1" for 1.0, "2.5" for 2.5: how level numbers and centre names are written.
std::string LevelNumberText(float v);

}  // namespace hl
