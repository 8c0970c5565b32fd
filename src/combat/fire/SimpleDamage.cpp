/*
 * Subtracts hits from a prop's hit points and, at zero, hides the object without destroying it.
 * Deserialize has to run before Awake, because the id it reads selects the item row that sets the
 * maximum. Damage gets the final figure from GetDamage, lowers the health and calls Die; the
 * global NEWLEVEL event leads to Restore, which reverses the result. Between the two, m_dead turns
 * further hits and repeated deaths into no-ops.
 */
#include "combat/fire/SimpleDamage.h"

#include <algorithm>

#include "arena/GameStatistics.h"
#include "data/EventName.h"
#include "data/Layers.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderData.h"
#include "platform/scene/FieldReader.h"

namespace hl {

namespace {
// Props take no defence; their bonus is a whole number 0..4.
constexpr int kPropBonusBelow = 5;
// A prop without an item row would otherwise break at the first hit.
constexpr float kDefaultHealth = 50.0f;
}  // namespace

void SimpleDamage::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("itemId", m_itemId);
}

void SimpleDamage::Awake() {
    m_itemData.LoadDataById(m_itemId);
    m_MaxHealth = m_itemData.item_HP > 0.0f ? m_itemData.item_HP : kDefaultHealth;
    m_CurrentHealth = m_MaxHealth;
    EventBus& bus = gameObject().Events();
    m_subs.push_back(bus.listen<ev::DAMAGE>([this](DamageInfo& d) { Damage(d); }));
    m_subs.push_back(EventBus::Global().listen<ev::NEWLEVEL>([this] { Restore(); }));
    ColliderCache& cache = ColliderCache::Instance();
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) cache.Add(*c, &gameObject());
}

void SimpleDamage::OnDestroy() { m_subs.clear(); }

void SimpleDamage::GetDamage(DamageInfo& damage, AttackStu& stu) {
    BattleUtil& util = BattleUtil::Instance();
    util.GetAttackStu(damage, stu);
    damage.m_damageF = util.FinalDamage(stu, 0.0f, kPropBonusBelow);
}

void SimpleDamage::Damage(DamageInfo& damage) {
    // A barrel's own explosion (and its neighbours') does not chain through oil.
    if (damage.m_type == DamageType::OilExplosion || m_dead) return;
    AttackStu stu;
    GetDamage(damage, stu);
    // Damage of zero or less is skipped, since subtracting a negative figure would heal. The floor
    // keeps 30 health minus 45 damage at 0 rather than -15.
    if (damage.m_damageF > 0.0f) m_CurrentHealth = std::max(m_CurrentHealth - damage.m_damageF, 0.0f);
    if (m_CurrentHealth <= 0.0f) Die(1);
}

void SimpleDamage::Die(int kind) {
    if (m_dead) return;
    m_dead = true;
    // Listeners run during the send below and may destroy this object, so self is tested before
    // show touches it again.
    const Ref<GameObject> self(&gameObject());
    if (gameObject().layer() == Layers::Get().Crate) {
        GameStatistics::addCrateCount(1);
        gameObject().Events().send<ev::EXPLOSION_CREATE>(DamageType::OilExplosion, m_itemData);
    }
    if (self) show(false);
}

// Switches renderers and colliders, not the object itself, so the subscriptions stay in place and
// NEWLEVEL can still bring the prop back.
void SimpleDamage::show(bool on) {
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(on);
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) c->SetEnabled(on);
}

void SimpleDamage::Restore() {
    m_dead = false;
    m_CurrentHealth = m_MaxHealth;
    show(true);
}

}  // namespace hl
