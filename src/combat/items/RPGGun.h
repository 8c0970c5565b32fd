#pragma once
// The rocket launcher in a hand: carries one loaded projectile with its muzzle flame, fires it
// at a point and puts an unfired one back when it is cleaned up.
#include "combat/items/Launcher.h"

namespace hl {

class RPGGun final : public Launcher {
public:
    Ref<GameObject> m_rpgProjectile;
    bool m_IsRPGFireOut = false;

    void initRPG(GameObject* holder, DamageType type, const ItemUseData& record);
    void FireRPG(const Vector3& target);
    void RPGDestoryByCustom();
    void ResetRPGGunPos();
    void ResetProjectPos();
    void SetflySpeed(float speed);

    void Arm(GameObject* holder, DamageType type, const ItemUseData& record) override { initRPG(holder, type, record); }
    void FireAt(const Vector3& target) override { FireRPG(target); }

private:
    Ref<GameObject>& loadedSlot() override { return m_rpgProjectile; }
};

}  // namespace hl
