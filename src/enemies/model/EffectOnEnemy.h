#pragma once
// The invincibility aura of an enemy: "ENEMY_EFFECT_INVICCIBLE" (enemy, state) on its object sets
// the enemy's state and shows the aura ("wudi") exactly while the state is Invincible.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

class EffectOnEnemy final : public Component {
public:
    static constexpr std::string_view kInvincible = "wudi";

    // The enemy effect list, id -> effect path.
    static const std::vector<std::pair<std::string_view, std::string_view>>& EnemyEffectSheet();

    // Shows or hides one effect; false for an id it does not have.
    bool SetEff(std::string_view id, bool show);

    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, GameObject*, std::less<>> m_effects;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
