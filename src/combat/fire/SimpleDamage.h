#pragma once
// A destructible prop (barrel, crate): hit points from its item's Item_HP; at 0 a barrel on the
// Crate layer counts as blown up and explodes; the prop hides and stops taking hits until
// "NEWLEVEL" restores it.
#include <string>
#include <vector>

#include "arena/ColliderCache.h"
#include "combat/fire/BattleUtil.h"
#include "combat/fire/DamageInfo.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "profile/items/ItemUseData.h"

namespace hl {

class SimpleDamage final : public Component, public IDamageReceiver {
public:
    float m_MaxHealth = 0;
    float m_CurrentHealth = 0;
    ItemUseData m_itemData;
    std::string m_itemId = "-1";

    // Fields: "itemId".
    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDestroy() override;

    void Damage(DamageInfo& damage);
    void GetDamage(DamageInfo& damage, AttackStu& stu);
    void Die(int kind);
    // Full hit points, shown and hittable again.
    void Restore();
    bool dead() const { return m_dead; }

private:
    void show(bool on);

    bool m_dead = false;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
