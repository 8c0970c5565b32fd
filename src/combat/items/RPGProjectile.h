#pragma once
// The rocket of the player and of the rocket soldiers: loaded in the launcher, then flies
// straight, probes ahead and explodes on contact, near its target, or in the air once it has
// gone 150 units.
#include <optional>

#include "combat/fire/DamageInfo.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "profile/items/ItemUseData.h"

namespace hl {

class RPGProjectile final : public Component {
public:
    static constexpr float kExplodeDistance = 2.0f;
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
    float speed = 50.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override { m_subs.clear(); }

    void SetData(DamageType type, const ItemUseData& record);
    void Fire(const Vector3& target);
    // What lies just ahead; nothing when the probe is clear (a hit at the world origin is a hit).
    std::optional<Vector3> GetTargetByRay() const;
    void DoExplosion(const Vector3& point);
    void DestoryRPG();

private:
    std::vector<Subscription> m_subs;
};

}  // namespace hl
