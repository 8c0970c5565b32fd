#include "combat/items/ShrapnelGun.h"

#include "data/EventName.h"
#include "platform/GameObject.h"

namespace hl {

namespace {
constexpr Vector3 kChargeOffset{-0.085f, 0.0f, 0.5f};
}

void ShrapnelGun::InitShrapnelGun(GameObject* holder, DamageType type, const ItemUseData& record) {
    m_IsShrapnelFireOut = false;
    if (!attach(holder, type, record)) return;
    const char* pool = type == DamageType::PlayerExplosion  ? "RP_projectile"
                       : type == DamageType::EnemyExplosion ? "Shrapnel_enemy"
                                                            : nullptr;
    // An unfired charge still in the launcher goes back to the pool rather than staying in the
    // hand for good.
    if (pool) load(pool, kChargeOffset);
}

void ShrapnelGun::FireShrapnel(const Vector3& target) {
    if (fire(target)) m_IsShrapnelFireOut = true;
}

void ShrapnelGun::ShrapnelDestoryByCustom() {
    EventBus::Global().send<ev::GRENADERBOOM>();
    PutAway();
    m_IsShrapnelFireOut = false;
}

}  // namespace hl
