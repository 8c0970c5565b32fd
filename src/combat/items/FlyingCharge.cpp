/*
 * Takes a charge from loading to blast and leaves the differences between charges to virtual
 * hooks. CREATE_RPG leads to SetData and then OnSetData; RPG_FIRE_Vec leads to the subclass's
 * OnFire, for which leaveLauncher and fly are the building blocks. This class only ever clears
 * m_IsFire, so the launching code must set it before fly will move anything. DoExplosion ends the
 * flight and hands over to backToPool.
 */
#include "combat/items/FlyingCharge.h"

#include "arena/BattlePool.h"
#include "data/EventName.h"
#include "data/Layers.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/pool/ObjectPool.h"

namespace hl {

void FlyingCharge::Awake() {
    m_transform = &transform();
    if (Transform* tail = transform().FindDeep("tail")) m_RPGTail = Ref<GameObject>(&tail->gameObject());
    EventBus& bus = gameObject().Events();
    m_subs.push_back(bus.listen<ev::CREATE_RPG>([this](DamageType type, ItemUseData& record) { SetData(type, record); }));
    m_subs.push_back(bus.listen<ev::RPG_FIRE_Vec>([this](Vector3 target) { OnFire(target); }));
}

void FlyingCharge::SetData(DamageType type, const ItemUseData& record) {
    m_damageType = type;
    m_itemData = record;
    m_IsFire = false;
    m_pos = transform().position();
    lightTail(false);
    OnSetData();
}

void FlyingCharge::lightTail(bool on) {
    if (GameObject* tail = m_RPGTail.get()) tail->SetActive(on);
}

void FlyingCharge::leaveLauncher(const Vector3& target) {
    // Detached first, or the charge would go on moving with its launcher. When the pool does not
    // take it back under its own parent, it goes to the scene root.
    if (!BattlePool::Pool().ResetParent(&gameObject())) transform().SetParent(nullptr, true);
    const Vector3 dir = target - transform().position();
    if (dir.Magnitude() > 0.0f) transform().SetForward(dir);
    m_target = target;
    // The range check in fly measures from here, so this replaces the position SetData stored at
    // loading.
    m_pos = transform().position();
}

std::optional<Vector3> FlyingCharge::GetTargetByRay() const {
    const Layers& l = Layers::Get();
    const Vector3 from = transform().position();
    const Vector3 dir = transform().forward();
    if (m_damageType == DamageType::EnemyExplosion) {
        if (auto hit = Physics::Raycast(from, dir, kProbeLength, l.EnemyBlockers)) return hit->point;
        return std::nullopt;
    }
    // The sphere comes first so that an enemy within about 1.2 units of the nose counts as a
    // contact even where the thin ray would pass it by.
    if (auto hit = Physics::SphereCast(from, kProbeRadius, dir, kProbeSweep, Layers::Mask({l.Enemy}))) return hit->point;
    if (auto hit = Physics::Raycast(from, dir, kProbeLength, l.PlayerBlockers)) return hit->point;
    return std::nullopt;
}

void FlyingCharge::fly(float speed, float explodeDistance) {
    if (!m_IsFire) return;
    transform().SetPosition(transform().position() + transform().forward() * (speed * Time::deltaTime()));
    const Vector3 here = transform().position();
    if (Vector3::Distance(here, m_pos) > m_CheckDistence) {
        DoExplosion(here);
        return;
    }
    // Steering may turn the charge, so it runs before the probe, which looks along the current
    // forward direction.
    steer();
    const std::optional<Vector3> ahead = GetTargetByRay();
    // The second test covers a target point in open air, where the probe finds nothing to hit.
    if ((ahead && Vector3::Distance(*ahead, here) < explodeDistance) ||
        Vector3::Distance(here, m_target) < explodeDistance)
        DoExplosion(here);
}

void FlyingCharge::DoExplosion(const Vector3& point) {
    m_IsFire = false;
    transform().SetPosition(point);
    // A listener may destroy the charge during the sends; backToPool runs only if it still exists.
    const Ref<GameObject> self(&gameObject());
    gameObject().Events().send<ev::EXPLOSION_CREATE>(m_damageType, m_itemData);
    EventBus::Global().send<ev::GRENADERBOOM>();
    if (self) backToPool();
}

void FlyingCharge::putBack() {
    m_IsFire = false;
    lightTail(false);
    if (!BattlePool::Despawn(&gameObject())) gameObject().SetActive(false);
}

}  // namespace hl
