#pragma once
// The blast of a grenade, rocket, bomb, barrel or burning ground: on "EXPLOSION_CREATE" it rolls
// its damage from the item record (through BattleUtil's generator), shows the effect for the record's kind and strikes every
// receiver in range once, each with its own damage record.
#include <cstdint>
#include <string_view>
#include <vector>

#include "combat/fire/DamageInfo.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Vector3.h"
#include "profile/items/ItemUseData.h"

namespace hl {

class Explosion final : public Component {
public:
    DamageType m_ExplosionType = DamageType::Unknown;
    float m_damageF = 0;
    float m_Radius = 0;
    Vector3 m_rotation;  // Euler angles given to the effect
    ItemUseData m_itemData;

    void Awake() override;
    void OnDestroy() override { m_subs.clear(); }

    // Returns the receivers struck.
    std::vector<GameObject*> Create(DamageType type, const ItemUseData* record);

    // The layers an explosion of this type reaches.
    static std::uint32_t MaskFor(DamageType type);
    // The pooled effect for a record's item_type; empty for none.
    static std::string_view EffectFor(int itemType);
    // The level's items_multiply, 1 when there is no level or the cell is empty.
    static float LevelItemsMultiply();

private:
    std::vector<Subscription> m_subs;
};

}  // namespace hl
