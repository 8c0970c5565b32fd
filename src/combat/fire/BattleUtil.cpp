/*
 * Finds what an attack strikes, hands the hit to it as a DAMAGE event and works out how strong the
 * attack is. The AttackOnePoint, AttackOneScope and AttackMulti calls fill the hit into a
 * DamageInfo and send it to the struck object's receiver. GetAttackStu() chooses the formula by
 * damage type and fills an AttackStu, which FinalDamage() sets against a defence. The hit must be
 * filled in before GetAttackStu() runs, because the head-shot test reads it.
 */
#include "combat/fire/BattleUtil.h"

#include <algorithm>

#include "arena/BodyPoints.h"
#include "arena/ColliderCache.h"
#include "combat/fire/AttackSources.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "profile/items/SpecialBulletItem.h"
#include "weapons/WeaponData.h"

namespace hl {

namespace {

// A table cell missing (-1) or 0 would turn the multiplier into a heal or nothing at all.
float multiplier(float v) { return v > 0.0f ? v : 1.0f; }

bool struckHead(const DamageInfo& damage) { return ZoneOf(damage.m_hit.HitObject()) == BodyZone::Head; }

void showBulletEffect(DamageInfo& damage) {
    if (GameObject* bullet = damage.m_attackItem.get()) bullet->Events().send<ev::SHOW_BULLETEFFECT>(damage);
}

}  // namespace

BattleUtil& BattleUtil::Instance() { return ProcessSingleton<BattleUtil>::Instance(); }

// A source set in m_random serves the critical rolls and the damage bonus alike, so a seeded one
// makes both repeatable.
Random& BattleUtil::random() const { return m_random ? *m_random : Random::Global(); }

// The comparison is strict: a chance of 0.25 succeeds on rolls below 0.25, and a chance of 0 never
// does, not even on a roll of 0.
bool BattleUtil::rollCrit(float chance) const { return random().Range(0.0f, 1.0f) < chance; }

void BattleUtil::weaponMultipliers(const DamageInfo& damage, AttackStu& stu, float crit, float critDamage,
                                   float headshot) const {
    const bool critical = rollCrit(crit);
    stu.Iscrit = critical ? kHitCrit : kHitNormal;
    stu.critDamage = critical ? multiplier(critDamage) : 1.0f;
    // A head shot reports as one, and a critical rolled with it keeps its multiplier.
    if (struckHead(damage)) {
        // The two factors stay apart and multiply in FinalDamage(): a head shot of 1.5 with a
        // critical of 2 gives 3 times the damage, though only the head shot is reported.
        stu.attackWeight = multiplier(headshot);
        stu.Iscrit = kHitHead;
    } else {
        stu.attackWeight = 1.0f;
    }
}

bool BattleUtil::deliver(DamageInfo& damage, const RaycastHit& hit) {
    // Written into the caller's own DamageInfo, so the hit is there for the DAMAGE listeners and
    // still there after the call returns.
    damage.m_hit.hit = hit.collider;
    damage.m_hit.hit_pos = hit.point;
    damage.m_hit.hit_normal = hit.normal;
    if (GameObject* node = hit.gameObject.get()) {
        if (GameObject* receiver = ColliderCache::Instance().GetRootDamages(node))
            receiver->Events().send<ev::DAMAGE>(damage);
    }
    // True as well when the surface has no damage receiver: the result says that something was
    // struck, not that it was hurt.
    return true;
}

bool BattleUtil::AttackOnePoint(DamageInfo& damage, float range, std::uint32_t mask) {
    Transform* item = damage.AttackItem();
    if (!item) return false;
    // The attack item's position and forward direction are the ray, so it has to be placed and
    // aimed before the call.
    const auto hit = Physics::Raycast(item->position(), item->forward(), range, mask);
    if (!hit) return false;
    return deliver(damage, *hit);
}

bool BattleUtil::AttackOneScope(DamageInfo& damage, float radius, std::uint32_t mask, float distance) {
    Transform* item = damage.AttackItem();
    if (!item) return false;
    // Sweeps a sphere along the same line, so a target up to about radius beside the line is
    // struck too.
    const auto hit = Physics::SphereCast(item->position(), radius, item->forward(), distance, mask);
    if (!hit) return false;
    return deliver(damage, *hit);
}

std::vector<GameObject*> BattleUtil::AttackMulti(const DamageInfo& damage, float radius, std::uint32_t mask) {
    return AttackMulti(damage, radius, mask, nullptr);
}

std::vector<GameObject*> BattleUtil::AttackMulti(const DamageInfo& damage, float radius, std::uint32_t mask,
                                                 ItemUseData* item) {
    std::vector<GameObject*> struck;
    Transform* origin = damage.AttackItem();
    if (!origin) return struck;
    const Vector3 center = origin->position();
    // Sent before the search, so an oil explosion shakes the camera even when it reaches nobody.
    if (damage.m_type == DamageType::OilExplosion) EventBus::Global().send<ev::SHAKECAMERA>(1, center);

    std::vector<Ref<GameObject>> seen;
    for (const RaycastHit& hit : Physics::OverlapSphere(center, radius, mask)) {
        GameObject* node = hit.gameObject.get();
        if (!node || node == &origin->gameObject()) continue;
        GameObject* receiver = ColliderCache::Instance().GetRootDamages(node);
        if (!receiver) continue;
        const Ref<GameObject> key(receiver);
        // Several colliders can lead to one receiver. An object with three of them in the sphere
        // is hurt once, through the first one listed.
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(key);
        struck.push_back(receiver);

        // Every receiver gets its own copy, so neither the hit data nor a listener's changes carry
        // over to the next target.
        DamageInfo own = damage;
        own.m_hit.hit = hit.collider;
        own.m_hit.hit_pos = node->transform().position();
        own.m_hit.hit_normal = own.m_hit.hit_pos;
        // The DAMAGE event may destroy the receiver. This Ref shows whether it still exists, and
        // only then does the debuff event follow.
        const Ref<GameObject> alive(receiver);
        receiver->Events().send<ev::DAMAGE>(own);
        if (!alive) continue;
        if (item) {
            receiver->Events().send<ev::DEBUFF_CREATE_DamageItem>(own, *item);
        } else {
            receiver->Events().send<ev::DEBUFF_CREATE_Damage>(own);
        }
    }
    return struck;
}

void BattleUtil::GetAttackStu(DamageInfo& damage, AttackStu& stu) {
    switch (damage.m_type) {
        case DamageType::PlayerBullet: PoliceAttack(damage, stu); break;
        case DamageType::PartnerBullet: PartnerAttack(damage, stu); break;
        case DamageType::EnemyBullet:
        case DamageType::EnemyHand: EnemyAttack(damage, stu); break;
        // Damage types without a formula of their own use the amount carried in m_damageF.
        default: SimpleAttack(damage, stu); break;
    }
}

void BattleUtil::PoliceAttack(DamageInfo& damage, AttackStu& stu) {
    showBulletEffect(damage);
    // The crosshair's hit ring is for enemies: a barrier or crate struck does not flash it.
    if (const GameObject* struck = damage.GetHit().HitObject(); !struck || struck->GetComponentInParent<IEnemyModel>(true))
        EventBus::Global().send<ev::PLAYER_GUN_ENEMY>();
    GameObject* source = damage.AttackSource();
    PlayerData* player = source ? source->GetComponent<PlayerData>() : nullptr;
    // A source that is gone or has no PlayerData leaves no weapon to read, so the attack falls
    // back to the damage it carries.
    if (!player) {
        SimpleAttack(damage, stu);
        return;
    }
    HeroWeaponData& weapon = player->GetCurWeapon();
    float fixed = 0.0f;
    float percent = 0.0f;
    if (weapon.m_IsLoadSpecialBullet && weapon.BulletItem()) {
        fixed = static_cast<float>(weapon.BulletItem()->fixed_damage);
        percent = weapon.BulletItem()->Percent_damage;
    }
    weaponMultipliers(damage, stu, weapon.Weapon_crit(), weapon.Crit_damage(), weapon.headshot_damage);
    // The percentages add up before they scale the fire power, and the fixed part is added
    // unscaled. Fire power 100, a bullet percentage of 0.2, a hero bonus of 0.1 and 15 fixed give
    // 15 + 100 * 1.3 = 145.
    stu.attack = fixed + weapon.Weapon_fire_power() * (percent + player->Hero().hero_total_wpn + 1.0f);
}

void BattleUtil::PartnerAttack(DamageInfo& damage, AttackStu& stu) {
    showBulletEffect(damage);
    GameObject* source = damage.AttackSource();
    ICannonSource* cannon = source ? source->GetComponent<ICannonSource>() : nullptr;
    if (!cannon) {
        SimpleAttack(damage, stu);
        return;
    }
    WeaponData& weapon = cannon->GetWeaponData();
    weaponMultipliers(damage, stu, weapon.Weapon_crit(), weapon.Crit_damage(), weapon.headshot_damage);
    // Partner guns use the bare fire power; the hero bonus and special bullets count only for the
    // player.
    stu.attack = weapon.Weapon_fire_power();
}

void BattleUtil::EnemyAttack(DamageInfo& damage, AttackStu& stu) {
    GameObject* source = damage.AttackSource();
    IEnemyModel* enemy = source ? source->GetComponent<IEnemyModel>() : nullptr;
    if (!enemy) {
        SimpleAttack(damage, stu);
        return;
    }
    stu.critDamage = 1.0f;
    stu.Iscrit = kHitNormal;
    // Hand attacks leave here, before the bullet effect and the rolls, so they are never critical
    // and gain nothing from striking the head.
    if (damage.m_type == DamageType::EnemyHand) {
        stu.attack = enemy->Enemy_atk();
        stu.attackWeight = 1.0f;
        return;
    }
    showBulletEffect(damage);
    WeaponData& weapon = enemy->GetWeaponData();
    stu.attack = weapon.Weapon_fire_power();
    // An enemy's head shot raises the damage but is not reported as kHitHead, unlike in
    // weaponMultipliers(); Iscrit tells only normal from critical here.
    stu.attackWeight = struckHead(damage) ? multiplier(weapon.headshot_damage) : 1.0f;
    if (rollCrit(weapon.Weapon_crit())) {
        stu.Iscrit = kHitCrit;
        stu.critDamage = multiplier(weapon.Crit_damage());
    }
}

void BattleUtil::SimpleAttack(DamageInfo& damage, AttackStu& stu) {
    stu.attack = damage.m_damageF;
    stu.attackWeight = 1.0f;
    stu.critDamage = 1.0f;
    // Reported as an area hit, also when a bullet formula fell back to this one.
    stu.Iscrit = kHitArea;
}

float BattleUtil::FinalDamage(const AttackStu& stu, float defence, int bonusBelow) const {
    // The floor of 1 applies before the multipliers. Attack 50 against defence 80 leaves 1, and
    // with factors of 1.5 and 2 deals 3; against defence 20 it deals 30 * 3 = 90.
    const float base = std::max(stu.attack - defence, 1.0f) * stu.attackWeight * stu.critDamage;
    // The random bonus is added last, so neither defence nor the multipliers touch it; a
    // bonusBelow of 0 or less adds none.
    return bonusBelow > 0 ? base + static_cast<float>(random().Range(0, bonusBelow)) : base;
}

}  // namespace hl
