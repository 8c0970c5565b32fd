/*
 * Carries a launcher through its cycle: attach puts it in the hand and keeps the record, load
 * hangs a projectile below it, and fire lets that go, or RemoveProjectile returns it to the pool.
 * All of them reach the projectile through loadedSlot, which the concrete launcher supplies.
 */
#include "combat/items/Launcher.h"

#include "arena/BattlePool.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TimerUtil.h"
#include "platform/Transform.h"

namespace hl {

namespace {
constexpr const char* kFlame = "ef_huojiantong_qiangkou01";
}

bool Launcher::attach(GameObject* holder, DamageType type, const ItemUseData& record) {
    // Record and type are stored before the hand is checked, so they change even when this returns
    // false.
    m_itemData = record;
    m_damageType = type;
    if (!holder) {
        LogSystem::Logger::Warning("_righthand is null");
        return false;
    }
    m_rightHand = Ref<GameObject>(holder);
    transform().SetParent(&holder->transform(), false);
    transform().SetLocalScale(Vector3::one() * kHeldScale);
    if (!m_fireEf) {
        if (GameObject* flame = BattlePool::Spawn(kFlame, {}, Quaternion(), &gameObject())) {
            flame->SetActive(false);
            m_fireEf = Ref<GameObject>(flame);
        }
    }
    return true;
}

GameObject* Launcher::load(const char* pool, const Vector3& offset) {
    // Must come before the spawn: overwriting the slot would lose the only reference to an unfired
    // projectile.
    RemoveProjectile();
    GameObject* projectile = BattlePool::Spawn(pool, transform().position(), transform().rotation(), &gameObject());
    if (!projectile) return nullptr;
    projectile->SetActive(true);
    projectile->transform().SetLocalPosition(offset);
    // Sends what attach stored, so attach has to run before load.
    projectile->Events().send<ev::CREATE_RPG>(m_damageType, m_itemData);
    loadedSlot() = Ref<GameObject>(projectile);
    if (GameObject* flame = m_fireEf.get()) flame->transform().SetPosition(projectile->transform().position());
    return projectile;
}

bool Launcher::fire(const Vector3& target) {
    GameObject* projectile = loadedSlot().get();
    if (!projectile) return false;
    const Vector3 aim =
        target == Vector3::zero() ? EventBus::Global().ask<ev::GETSIGHTPOINT>().value_or(target) : target;
    PlayFireEf(true);
    // Emptied on firing, so a later RemoveProjectile or load cannot pull the projectile out of its
    // flight.
    loadedSlot().reset();
    projectile->Events().send<ev::RPG_FIRE_Vec>(aim);
    TimerUtil::In(kFlameTime, Method(this, "SetActiveFale", &Launcher::SetActiveFale));
    return true;
}

void Launcher::PlayFireEf(bool on) {
    m_IsFire = on;
    if (GameObject* flame = m_fireEf.get()) flame->SetActive(on);
}

void Launcher::RemoveProjectile() {
    Ref<GameObject>& slot = loadedSlot();
    if (GameObject* projectile = slot.get()) BattlePool::Despawn(projectile);
    slot.reset();
}

void Launcher::PutAway() {
    RemoveProjectile();
    SetActiveFale();
    gameObject().SetActive(false);
}

}  // namespace hl
