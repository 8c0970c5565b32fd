#include "enemies/ai/EnemyAiHost.h"

#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/bt/BehaviorTree.h"

namespace hl {

EnemyAiHost& EnemyAiHost::On(GameObject& enemy) {
    if (auto* host = enemy.GetComponent<EnemyAiHost>()) return *host;
    return *enemy.AddComponent<EnemyAiHost>();
}

void EnemyAiHost::Awake() {
    m_subs.push_back(gameObject().Events().listen<ev::RESURGENCE>([this] { restartTree(); }));
}

void EnemyAiHost::OnDestroy() { m_subs.clear(); }

void EnemyAiHost::restartTree() {
    grenade.reset();
    rocket.reset();
    shrapnel.reset();
    if (auto* tree = gameObject().GetComponentInChildren<BehaviorTree>(true)) tree->Restart();
}

}  // namespace hl
