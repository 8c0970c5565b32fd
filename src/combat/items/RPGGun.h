#pragma once
// The rocket launcher in a hand: carries one loaded projectile with its muzzle flame, fires it
// at a point and puts an unfired one back when it is cleaned up.
#include "combat/fire/DamageInfo.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "profile/items/ItemUseData.h"

namespace hl {

class RPGGun final : public Component {
public:
    static constexpr float kFlameTime = 0.2f;

    Ref<GameObject> m_rightHand;
    bool m_IsFire = false;
    Ref<GameObject> m_fireEf;
    Ref<GameObject> m_rpgProjectile;
    bool m_IsRPGFireOut = false;
    ItemUseData m_itemData;
    DamageType m_damageType = DamageType::Unknown;

    void initRPG(GameObject* holder, DamageType type, const ItemUseData& record);
    void FireRPG(const Vector3& target);
    void PlayFireEf(bool on);
    void SetActiveFale() { PlayFireEf(false); }
    void RPGDestoryByCustom();
    void RemoveProjectile();
    void SetflySpeed(float speed);
};

}  // namespace hl
