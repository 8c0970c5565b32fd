/*
 * Chooses the rocket for a launcher and tracks whether it has left, with the handling itself done
 * by Launcher. initRPG attaches the gun and loads a projectile, FireRPG sends it off, and
 * m_IsRPGFireOut turns true only if fire reports success. RPGDestoryByCustom puts the gun away and
 * clears the flag.
 */
#include "combat/items/RPGGun.h"

#include "combat/items/RPGProjectile.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace hl {

namespace {
constexpr Vector3 kProjectileOffset{-0.008f, 0.123f, -0.243f};
}

void RPGGun::initRPG(GameObject* holder, DamageType type, const ItemUseData& record) {
    m_IsRPGFireOut = false;
    if (!attach(holder, type, record)) return;
    // A damage type other than these two explosions has no pool, so nothing is loaded.
    const char* pool = type == DamageType::PlayerExplosion  ? "RP_projectile"
                       : type == DamageType::EnemyExplosion ? "RP_projectile_enemy"
                                                            : nullptr;
    if (pool) load(pool, kProjectileOffset);
}

void RPGGun::FireRPG(const Vector3& target) {
    if (fire(target)) m_IsRPGFireOut = true;
}

void RPGGun::RPGDestoryByCustom() {
    EventBus::Global().send<ev::GRENADERBOOM>();
    PutAway();
    m_IsRPGFireOut = false;
}

void RPGGun::ResetRPGGunPos() { transform().SetLocalPosition(Vector3::zero()); }

void RPGGun::ResetProjectPos() {
    if (GameObject* projectile = m_rpgProjectile.get()) projectile->transform().SetLocalPosition(Vector3::zero());
}

void RPGGun::SetflySpeed(float speed) {
    if (GameObject* projectile = m_rpgProjectile.get())
        if (auto* p = projectile->GetComponent<RPGProjectile>()) p->speed = speed;
}

}  // namespace hl
