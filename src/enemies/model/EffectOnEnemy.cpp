/*
 * Builds one effect object per sheet row below the enemy and then switches them by id. The event
 * handler and outside callers both go through SetEff.
 */
#include "enemies/model/EffectOnEnemy.h"

#include "data/EventName.h"
#include "enemies/model/EnemyEffects.h"
#include "enemies/model/EnemyModel.h"
#include "platform/GameObject.h"

namespace hl {

const std::vector<std::pair<std::string_view, std::string_view>>& EffectOnEnemy::EnemyEffectSheet() {
    static const std::vector<std::pair<std::string_view, std::string_view>> sheet{{kInvincible, "effect/ef_Wudi"}};
    return sheet;
}

void EffectOnEnemy::Awake() {
    for (const auto& [id, path] : EnemyEffectSheet()) {
        GameObject* fx = EnemyEffects::Make(path, &gameObject());
        // Hidden from the start, so nothing shows before the first event.
        fx->SetActive(false);
        m_effects.emplace(std::string(id), fx);
    }
    m_subs.push_back(gameObject().Events().listen<ev::ENEMY_EFFECT_INVICCIBLE>([this](EnemyModel& enemy, int state) {
        // The state is stored before the aura is switched; any state other than Invincible hides
        // it.
        enemy.SetState(static_cast<E_ENEMY_STATE>(state));
        SetEff(kInvincible, state == static_cast<int>(E_ENEMY_STATE::Invincible));
    }));
}

void EffectOnEnemy::OnDestroy() { m_subs.clear(); }

bool EffectOnEnemy::SetEff(std::string_view id, bool show) {
    const auto it = m_effects.find(id);
    if (it == m_effects.end()) return false;
    it->second->SetActive(show);
    return true;
}

}  // namespace hl
