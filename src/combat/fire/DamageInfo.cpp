/*
 * Keeps the objects of an attack as references that can go empty and looks them up again on each
 * call, so a collider, bullet or attacker destroyed in the meantime reads as null. The source
 * tests go by the component an object carries, and a null source answers false.
 */
#include "combat/fire/DamageInfo.h"

#include "combat/fire/AttackSources.h"
#include "combat/role/PlayerData.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"

namespace hl {

GameObject* Hit::HitObject() const {
    Collider* c = hit.get();
    return c ? &c->gameObject() : nullptr;
}

DamageInfo::DamageInfo(GameObject* attackSource, DamageType type, Transform* attackItem, float damage)
    : m_type(type), m_attackSource(attackSource), m_damageF(damage) {
    SetAttackItem(attackItem);
}

Transform* DamageInfo::AttackItem() const {
    GameObject* go = m_attackItem.get();
    return go ? &go->transform() : nullptr;
}

// Stores the owning object rather than the Transform; AttackItem goes back through it and gives
// null once it is gone.
void DamageInfo::SetAttackItem(Transform* item) { m_attackItem = Ref<GameObject>(item ? &item->gameObject() : nullptr); }

bool DamageInfo::IsEnemy(const GameObject* source) { return source && source->GetComponent<IEnemyModel>(); }
bool DamageInfo::IsPlayer(const GameObject* source) { return source && source->GetComponent<PlayerData>(); }
bool DamageInfo::IsPlayerItem(const GameObject* source) { return source && source->GetComponent<ICannonSource>(); }

}  // namespace hl
