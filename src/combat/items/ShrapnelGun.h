#pragma once
// The shrapnel launcher some enemies carry: the rocket launcher's handling with the enemies'
// shrapnel charge (a player's launcher of this kind would fire rockets).
#include "combat/items/Launcher.h"

namespace hl {

class ShrapnelGun final : public Launcher {
public:
    Ref<GameObject> m_ShrapnelProjectile;
    bool m_IsShrapnelFireOut = false;

    void InitShrapnelGun(GameObject* holder, DamageType type, const ItemUseData& record);
    void FireShrapnel(const Vector3& target);
    void ShrapnelDestoryByCustom();

    void Arm(GameObject* holder, DamageType type, const ItemUseData& record) override { InitShrapnelGun(holder, type, record); }
    void FireAt(const Vector3& target) override { FireShrapnel(target); }

private:
    Ref<GameObject>& loadedSlot() override { return m_ShrapnelProjectile; }
};

}  // namespace hl
