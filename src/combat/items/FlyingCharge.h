#pragma once
// What the rocket and the shrapnel charge share: loaded in a launcher ("CreateRpg": explosion
// type and record), sent off ("RPGFire": the target), flown straight along their forward
// direction with a probe ahead, and exploded on contact, near the target or in the air once they
// have gone 150 units from where they left; then back to the pool.
#include <optional>
#include <vector>

#include "combat/fire/DamageInfo.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "profile/items/ItemUseData.h"

namespace hl {

class FlyingCharge : public Component {
public:
    static constexpr float kProbeLength = 5.0f;
    static constexpr float kProbeRadius = 1.2f;
    static constexpr float kProbeSweep = 0.1f;

    DamageType m_damageType = DamageType::Unknown;
    Transform* m_transform = nullptr;
    bool m_IsFire = false;
    Vector3 m_pos;
    Ref<GameObject> m_RPGTail;
    Vector3 m_target;
    ItemUseData m_itemData;
    float m_CheckDistence = 150.0f;

    void Awake() override;
    void OnDestroy() override { m_subs.clear(); }

    void SetData(DamageType type, const ItemUseData& record);
    // What lies just ahead: for an enemy's charge a ray against what blocks enemy fire; for any
    // other a short sphere sweep against enemies, then a ray against what blocks the player's
    // fire. Nothing when the probe is clear (a hit at the world origin is a hit).
    std::optional<Vector3> GetTargetByRay() const;
    // Its explosion on itself and the global "GrenaderBoom", then back to the pool.
    void DoExplosion(const Vector3& point);

protected:
    virtual void OnFire(const Vector3& target) = 0;
    virtual void OnSetData() {}
    // Each flying frame before the probe.
    virtual void steer() {}
    virtual void backToPool() = 0;

    // Out of the launcher, facing the target, which it keeps; where it left is its start.
    void leaveLauncher(const Vector3& target);
    void lightTail(bool on);
    // One frame's flight at `speed`.
    void fly(float speed, float explodeDistance);
    // Flight over, tail out, the object handed back.
    void putBack();

private:
    std::vector<Subscription> m_subs;
};

}  // namespace hl
