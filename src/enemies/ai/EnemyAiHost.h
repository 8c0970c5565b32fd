#pragma once
// What an enemy's tree keeps on the enemy's object between ticks and across its lives: the
// objects its throw and launch tasks have in hand, and the tree's fresh start for every new life.
//
// An enemy object is reused: a later spawn re-initialises it ("Resurgence" on its object) instead
// of creating a new one. Its tree then starts over from its start state with every variable at its
// declared default, so nothing of the earlier life (state, points, first arrival, timers) leaks.
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class BehaviorTree;

class EnemyAiHost final : public Component {
public:
    // The host of the enemy object, added when it has none.
    static EnemyAiHost& On(GameObject& enemy);

    // Loaded into the hand and not yet gone.
    Ref<GameObject> grenade;
    Ref<GameObject> rocket;
    Ref<GameObject> shrapnel;

    void Awake() override;
    void OnDestroy() override;

private:
    void restartTree();
    std::vector<Subscription> m_subs;
};

}  // namespace hl
