#include "combat/items/RPGGun.h"

#include "combat/items/RPGProjectile.h"
#include "data/EventName.h"
#include "enemies/model/ResoucesLoading.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TimerUtil.h"
#include "platform/Transform.h"
#include "platform/pool/ObjectPool.h"

namespace hl {

namespace {
constexpr Vector3 kProjectileOffset{-0.008f, 0.123f, -0.243f};
}

void RPGGun::initRPG(GameObject* holder, DamageType type, const ItemUseData& record) {
    m_itemData = record;
    m_damageType = type;
    m_IsRPGFireOut = false;
    if (!holder) {
        LogSystem::Logger::Warning("_righthand is null");
        return;
    }
    m_rightHand = Ref<GameObject>(holder);
    transform().SetParent(&holder->transform(), false);
    transform().SetLocalScale(Vector3::one() * 0.8f);
    if (!m_fireEf) {
        if (GameObject* flame = ResoucesLoading::Spawn("ef_huojiantong_qiangkou01", {}, Quaternion(), &gameObject())) {
            flame->SetActive(false);
            m_fireEf = Ref<GameObject>(flame);
        }
    }
    const char* pool = type == DamageType::PlayerExplosion  ? "RP_projectile"
                       : type == DamageType::EnemyExplosion ? "RP_projectile_enemy"
                                                            : nullptr;
    if (!pool) return;
    RemoveProjectile();
    GameObject* projectile = ResoucesLoading::Spawn(pool, transform().position(), transform().rotation(), &gameObject());
    if (!projectile) return;
    projectile->SetActive(true);
    projectile->transform().SetLocalPosition(kProjectileOffset);
    projectile->Events().send<ev::CREATE_RPG>(type, m_itemData);
    m_rpgProjectile = Ref<GameObject>(projectile);
    if (GameObject* flame = m_fireEf.get()) flame->transform().SetPosition(projectile->transform().position());
}

void RPGGun::FireRPG(const Vector3& target) {
    GameObject* projectile = m_rpgProjectile.get();
    if (!projectile) return;
    // No point given: fire at the sight.
    const Vector3 aim =
        target == Vector3::zero() ? EventBus::Global().ask<ev::GETSIGHTPOINT>().value_or(target) : target;
    PlayFireEf(true);
    m_rpgProjectile.reset();
    projectile->Events().send<ev::RPG_FIRE_Vec>(aim);
    m_IsRPGFireOut = true;
    TimerUtil::In(kFlameTime, Method(this, "SetActiveFale", &RPGGun::SetActiveFale));
}

void RPGGun::PlayFireEf(bool on) {
    m_IsFire = on;
    if (GameObject* flame = m_fireEf.get()) flame->SetActive(on);
}

void RPGGun::RemoveProjectile() {
    if (GameObject* projectile = m_rpgProjectile.get()) ResoucesLoading::Despawn(projectile);
    m_rpgProjectile.reset();
}

void RPGGun::RPGDestoryByCustom() {
    EventBus::Global().send<ev::GRENADERBOOM>();
    RemoveProjectile();
    SetActiveFale();
    gameObject().SetActive(false);
    m_IsRPGFireOut = false;
}

void RPGGun::SetflySpeed(float speed) {
    if (GameObject* projectile = m_rpgProjectile.get())
        if (auto* p = projectile->GetComponent<RPGProjectile>()) p->speed = speed;
}

}  // namespace hl
