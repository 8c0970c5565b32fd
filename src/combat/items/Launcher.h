#pragma once
// What the rocket and shrapnel launchers share: held in a hand at 0.8 scale with a muzzle flame
// made once, one projectile loaded below them, fired at a point (the sight when none is given)
// with the flame shown for 0.2 s, and an unfired projectile handed back to the pool.
#include "combat/fire/DamageInfo.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "profile/items/ItemUseData.h"

namespace hl {

class Launcher : public Component {
public:
    static constexpr float kFlameTime = 0.2f;
    static constexpr float kHeldScale = 0.8f;

    Ref<GameObject> m_rightHand;
    bool m_IsFire = false;
    Ref<GameObject> m_fireEf;
    ItemUseData m_itemData;
    DamageType m_damageType = DamageType::Unknown;

    // Into `holder` with a fresh projectile of `type` (initRPG, InitShrapnelGun).
    virtual void Arm(GameObject* holder, DamageType type, const ItemUseData& record) = 0;
    // Fires the load at `target` (FireRPG, FireShrapnel).
    virtual void FireAt(const Vector3& target) = 0;

    void PlayFireEf(bool on);
    void SetActiveFale() { PlayFireEf(false); }
    void RemoveProjectile();
    // Put away: nothing loaded, no flame, hidden.
    void PutAway();

protected:
    // Takes the record and goes into the hand; false (and the warning) without a hand.
    bool attach(GameObject* holder, DamageType type, const ItemUseData& record);
    // A projectile from `pool` below the launcher at `offset`, told what it explodes as. An unfired
    // one still loaded goes back to the pool first.
    GameObject* load(const char* pool, const Vector3& offset);
    // Sends the loaded projectile at `target` (the sight point for the zero point); false with
    // nothing loaded.
    bool fire(const Vector3& target);

private:
    // The launcher's loaded projectile (each kind names its own field).
    virtual Ref<GameObject>& loadedSlot() = 0;
};

}  // namespace hl
