/*
 * Lays out the six drop points and flies a single bomb straight to its target. CREATE_AVATARBOMB
 * on the object's own bus stores the type, record and target, then FireBomb aims the bomb and sets
 * m_IsFire, which lets Update move it. Coming within 1 unit of the target, or going beyond
 * m_CheckDistence from the launch point, ends in DoExplosion, which sends the blast event and
 * gives the object up.
 */
#include "combat/items/AvatarBomb.h"

#include "arena/BattlePool.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/pool/ObjectPool.h"

namespace hl {

std::array<Vector3, 6> AvatarBombTargets(const Vector3& position, const Vector3& forward, const Vector3& right) {
    const Vector3 base = position + forward * 6.0f - right * 4.0f;
    std::array<Vector3, 6> out;
    // i / 2 picks the column and i % 2 the row. For a player at the origin, as (right, forward)
    // pairs, the order is (-4, 6), (-4, 2), (0, 6), (0, 2), (4, 6), (4, 2).
    for (int i = 0; i < 6; ++i)
        out[static_cast<std::size_t>(i)] =
            base + right * (4.0f * static_cast<float>(i / 2)) - forward * (4.0f * static_cast<float>(i % 2));
    return out;
}

void AvatarBomb::Awake() {
    m_transform = &transform();
    m_subs.push_back(gameObject().Events().listen<ev::CREATE_AVATARBOMB>(
        [this](DamageType type, ItemUseData& record, Vector3 target) { CreateAvaterBomb(type, record, target); }));
}

void AvatarBomb::CreateAvaterBomb(DamageType type, const ItemUseData& record, const Vector3& target) {
    m_damageType = type;
    m_itemData = record;
    m_target = target;
    FireBomb();
}

void AvatarBomb::FireBomb() {
    const Vector3 dir = m_target - transform().position();
    // A bomb already on its target has no direction to face, so it keeps its old one.
    if (dir.Magnitude() > 0.0f) transform().SetForward(dir);
    m_pos = transform().position();
    m_IsFire = true;
}

void AvatarBomb::Update() {
    if (!m_IsFire) return;
    const Vector3 here = transform().position();
    const Vector3 to = m_target - here;
    const float step = m_speed * Time::deltaTime();
    // Never step past the target: a long frame would otherwise carry the bomb through the floor.
    const Vector3 next = to.Magnitude() <= step ? m_target : here + transform().forward() * step;
    transform().SetPosition(next);
    if (Vector3::Distance(next, m_pos) > m_CheckDistence || Vector3::Distance(next, m_target) < kExplodeDistance)
        DoExplosion(next);
}

void AvatarBomb::DoExplosion(const Vector3& point) {
    m_IsFire = false;
    transform().SetPosition(point);
    const Ref<GameObject> self(&gameObject());
    gameObject().Events().send<ev::EXPLOSION_CREATE>(m_damageType, m_itemData);
    if (self) CusDestory();
}

void AvatarBomb::CusDestory() {
    m_IsFire = false;
    if (!BattlePool::Despawn(&gameObject())) gameObject().SetActive(false);
}

}  // namespace hl
