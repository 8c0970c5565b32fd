#pragma once
// What an enemy's tree keeps on the enemy's object between ticks: the grenade (or fire bomb) its
// throw task holds in the hand (the launchers keep their own loads). A reused enemy ("Resurgence" on its object)
// gives back what the earlier life still held.
#include <map>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class EnemyAiHost final : public Component {
public:
    // The host of the enemy object, added when it has none.
    static EnemyAiHost& On(GameObject& enemy);

    // Loaded into the hand and not yet gone.
    Ref<GameObject> grenade;
    // The cowboy's fire bomb in his hand, until thrown.
    Ref<GameObject> fireBomb;
    // The table effects made on the enemy, by effect id.
    std::map<int, Ref<GameObject>> effects;

    void Awake() override;
    void OnDestroy() override;

private:
    void giveBack();
    std::vector<Subscription> m_subs;
};

}  // namespace hl
