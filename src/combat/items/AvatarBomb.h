#pragma once
// The avatar bomb skill: six bombs fall in a grid in front of the player, one every 0.267 s,
// each exploding as it reaches the ground.
#include <array>
#include <vector>

#include "combat/fire/DamageInfo.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/TimerUtil.h"
#include "platform/Vector3.h"
#include "profile/items/ItemUseData.h"

namespace hl {

class AvatarBomb final : public Component {
public:
    static constexpr float kExplodeDistance = 1.0f;

    Transform* m_transform = nullptr;
    bool m_IsFire = false;
    float m_speed = 20.0f;
    DamageType m_damageType = DamageType::Unknown;
    ItemUseData m_itemData;
    Vector3 m_target;
    Vector3 m_pos;
    float m_CheckDistence = 150.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override { m_subs.clear(); }

    void CreateAvaterBomb(DamageType type, const ItemUseData& record, const Vector3& target);
    void FireBomb();
    void DoExplosion(const Vector3& point);
    void CusDestory();

private:
    std::vector<Subscription> m_subs;
};

// Where the six bombs land, in drop order: three columns 4 apart to the right, two rows 4 apart,
// starting 6 ahead and 4 to the left of the player.
std::array<Vector3, 6> AvatarBombTargets(const Vector3& position, const Vector3& forward, const Vector3& right);

}  // namespace hl
