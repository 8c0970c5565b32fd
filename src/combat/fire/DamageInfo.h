#pragma once
// One attack: who attacks, with what kind of attack, from which object, what it struck and how
// much damage it carries. Made by the attacker, handed to the receiver with "DAMAGE"; the
// receiver writes the final damage back into it.
#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class Collider;
class Transform;

enum class DamageType : std::int32_t {
    Unknown = 0,
    EnemyBullet = 1,
    PlayerBullet = 2,
    EnemyExplosion = 3,
    PlayerExplosion = 4,
    OilExplosion = 5,
    MineExplosion = 6,
    EnemyAxe = 7,
    PartnerBullet = 8,
    EnemyFireGround = 9,
    AllExplosion = 10,
    ZombieExplosion = 11,
    EnemyHand = 12,
    ZombieStorm = 13,
};

// What a ray or an area attack struck.
class Hit {
public:
    Ref<Collider> hit;
    Vector3 hit_pos;
    Vector3 hit_normal;

    // The object carrying the struck collider; null when nothing was struck or it is gone.
    GameObject* HitObject() const;
};

class DamageInfo {
public:
    DamageInfo() = default;
    DamageInfo(GameObject* attackSource, DamageType type, Transform* attackItem, float damage);

    DamageType Type() const { return m_type; }
    void SetType(DamageType t) { m_type = t; }
    GameObject* AttackSource() const { return m_attackSource.get(); }
    void SetAttackSource(GameObject* source) { m_attackSource = Ref<GameObject>(source); }
    Hit& GetHit() { return m_hit; }
    const Hit& GetHit() const { return m_hit; }
    float DamageF() const { return m_damageF; }
    void SetDamageF(float d) { m_damageF = d; }
    // The bullet, grenade or rocket: its position and forward are where the attack comes from.
    Transform* AttackItem() const;
    void SetAttackItem(Transform* item);

    // The source is an enemy (carries an IEnemyModel), the player (carries PlayerData), or a
    // cannon or partner gun (carries an ICannonSource).
    static bool IsEnemy(const GameObject* source);
    static bool IsPlayer(const GameObject* source);
    static bool IsPlayerItem(const GameObject* source);

    DamageType m_type = DamageType::Unknown;
    Ref<GameObject> m_attackSource;
    Hit m_hit;
    float m_damageF = 0;
    Ref<GameObject> m_attackItem;
};

// Bullet types get a random whole-number bonus on their final damage.
constexpr bool IsBulletType(DamageType t) {
    return t == DamageType::EnemyBullet || t == DamageType::PlayerBullet || t == DamageType::PartnerBullet;
}

}  // namespace hl
