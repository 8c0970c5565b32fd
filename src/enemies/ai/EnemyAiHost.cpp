/*
 * Gives an enemy object its single store on first request, and sends a still-held grenade or fire
 * bomb back to the battle pool when the object's RESURGENCE event fires.
 */
#include "enemies/ai/EnemyAiHost.h"

#include "arena/BattlePool.h"
#include "data/EventName.h"
#include "platform/GameObject.h"

namespace hl {

EnemyAiHost& EnemyAiHost::On(GameObject& enemy) {
    if (auto* host = enemy.GetComponent<EnemyAiHost>()) return *host;
    return *enemy.AddComponent<EnemyAiHost>();
}

void EnemyAiHost::Awake() {
    m_subs.push_back(gameObject().Events().listen<ev::RESURGENCE>([this] { giveBack(); }));
}

// The listener captures this, so its subscription must not outlive the component.
void EnemyAiHost::OnDestroy() { m_subs.clear(); }

void EnemyAiHost::giveBack() {
    if (GameObject* obj = grenade.get()) BattlePool::Despawn(obj);
    grenade.reset();
    if (GameObject* obj = fireBomb.get()) BattlePool::Despawn(obj);
    fireBomb.reset();
}

}  // namespace hl
